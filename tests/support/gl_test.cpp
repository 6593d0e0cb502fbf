#include "tests/support/gl_test.h"

#include <algorithm>

#include "platform/gl_surface.h"
#include "platform/message_box.h"

#include <GL/glu.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

// The sanitizer runtime's allocation hooks (declared by its own headers only
// in newer releases).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

// The tests run without a display or a sound card, whether ctest starts them
// or someone runs the binary by hand; a setting given outside wins.
const bool headlessDrivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

int recordMessage(const char* text, const char* caption, unsigned type)
{
    recordedMessages().push_back({text, caption});
    return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

struct OrthoBox {
    float xmin = -1, xmax = 1, ymin = -1, ymax = 1, zmin = -1, zmax = 1;
} ortho;

constexpr int viewportSize = 256;

// Keeps every library loaded so far (the GL driver among them) loaded until
// the process ends. The driver is otherwise unloaded when the last context
// goes, and loaded again elsewhere by the next: the sanitizer build tells the
// driver's own memory by where the driver's code lies (below).
void keepLibrariesLoaded()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
// The GL driver's own blocks, which the leak check passes over: tests/lsan.supp.
std::atomic<std::uintptr_t> driverCodeBegin{0};
std::atomic<std::uintptr_t> driverCodeEnd{0};

void passOverDriverBlocks(const volatile void* block, std::size_t)
{
    const std::uintptr_t begin = driverCodeBegin.load(std::memory_order_acquire);
    if (begin == 0)
        return;
    // The first frame is the allocation function, the second its caller.
    void* frames[2] = {};
    int thread = 0;
    if (__asan_get_alloc_stack(const_cast<void*>(block), frames, 2, &thread) < 2)
        return;
    const auto caller = reinterpret_cast<std::uintptr_t>(frames[1]);
    if (caller >= begin && caller < driverCodeEnd.load(std::memory_order_relaxed))
        __lsan_ignore_object(const_cast<const void*>(block));
}

// Finds the loaded DRI driver's code and starts passing over its blocks.
void watchDriverAllocations()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (!name.ends_with("_dri.so"))
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X)) {
                    const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
                    driverCodeEnd.store(begin + segment.p_memsz, std::memory_order_relaxed);
                    driverCodeBegin.store(begin, std::memory_order_release);
                    return 1;
                }
            }
            return 0;
        },
        nullptr);
    // The runtime takes the allocation hook only with a release hook beside it.
    if (driverCodeBegin.load() != 0)
        __sanitizer_install_malloc_and_free_hooks(passOverDriverBlocks, [](const volatile void*) {});
}

// In the sanitizer build every test process opens a context once before its
// tests, so the driver is loaded, kept and watched before any test makes or
// ends a window of its own.
class KeepGlDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (openGlSurface(16, 16)) {
            keepLibrariesLoaded();
            watchDriverAllocations();
            closeGlSurface();
        }
    }
};

const auto* const keepGlDriverLoaded = ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);
#endif

} // namespace

std::vector<RecordedMessage>& recordedMessages()
{
    static std::vector<RecordedMessage> messages;
    return messages;
}

void clearMessages()
{
    recordedMessages().clear();
}

void GlTest::SetUp()
{
    setMessageBoxHook(recordMessage);
    clearMessages();
    ASSERT_TRUE(openGlSurface(viewportSize, viewportSize)) << "no offscreen OpenGL context";
    keepLibrariesLoaded();
    glViewport(0, 0, viewportSize, viewportSize);
}

void GlTest::TearDown()
{
    closeGlSurface();
    setMessageBoxHook(nullptr);
}

void DataFolderGlTest::SetUp()
{
    GlTest::SetUp();
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure())
        return;
    if (!dataSetPresent())
        GTEST_SKIP() << "no generated data set in " << VARNO_DATA_DIR;
    folder_.emplace();
}

void DataFolderGlTest::TearDown()
{
    folder_.reset();
    GlTest::TearDown();
}

namespace {

// What feedback mode returned for a draw: its polygons and line segments in
// order; points, bitmaps, pixel rectangles and pass-through markers skipped.
struct Feedback {
    std::vector<FeedbackPolygon> polygons;
    std::vector<FeedbackLine> lines;
};

Feedback captureFeedback(const std::function<void()>& draw, int bufferFloats)
{
    std::vector<GLfloat> buffer(static_cast<std::size_t>(bufferFloats));
    glFeedbackBuffer(bufferFloats, GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    Feedback feedback;
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    auto readVertex = [&](GLint& i) {
        FeedbackVertex v;
        float* fields = &v.x;
        for (int k = 0; k < 11; ++k)
            fields[k] = buffer[static_cast<std::size_t>(i++)];
        return v;
    };
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(buffer[static_cast<std::size_t>(i++)]);
        switch (token) {
        case GL_POLYGON_TOKEN: {
            const auto count = static_cast<GLint>(buffer[static_cast<std::size_t>(i++)]);
            FeedbackPolygon polygon;
            for (GLint k = 0; k < count; ++k)
                polygon.vertices.push_back(readVertex(i));
            feedback.polygons.push_back(std::move(polygon));
            break;
        }
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: {
            FeedbackLine line;
            line.from = readVertex(i);
            line.to = readVertex(i);
            feedback.lines.push_back(line);
            break;
        }
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            readVertex(i);
            break;
        case GL_PASS_THROUGH_TOKEN:
            ++i;
            break;
        default:
            ADD_FAILURE() << "unknown feedback token " << token;
            return feedback;
        }
    }
    return feedback;
}

} // namespace

std::vector<FeedbackPolygon> capturePolygons(const std::function<void()>& draw, int bufferFloats)
{
    return captureFeedback(draw, bufferFloats).polygons;
}

std::vector<FeedbackLine> captureLines(const std::function<void()>& draw, int bufferFloats)
{
    return captureFeedback(draw, bufferFloats).lines;
}

void setOrthoView(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax)
{
    ortho = {xmin, xmax, ymin, ymax, zmin, zmax};
    glViewport(0, 0, viewportSize, viewportSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Looking down -z: near plane at -zmax, far plane at -zmin.
    glOrtho(xmin, xmax, ymin, ymax, -zmax, -zmin);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void windowToObject(const FeedbackVertex& v, float* x, float* y, float* z)
{
    *x = ortho.xmin + v.x / viewportSize * (ortho.xmax - ortho.xmin);
    *y = ortho.ymin + v.y / viewportSize * (ortho.ymax - ortho.ymin);
    // Window depth 0 is the near plane (z = zmax), 1 the far plane (z = zmin).
    *z = ortho.zmax - v.z * (ortho.zmax - ortho.zmin);
}

WindowPixel pixelOf(double x, double y, double z)
{
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    return {static_cast<int>(wx), static_cast<int>(wy)};
}

ObjectBox objectExtent(const std::vector<FeedbackPolygon>& polygons, std::size_t from, std::size_t to)
{
    ObjectBox box;
    for (std::size_t i = from; i < to && i < polygons.size(); ++i)
        for (const FeedbackVertex& v : polygons[i].vertices) {
            float x, y, z;
            windowToObject(v, &x, &y, &z);
            box = {std::min(box.xmin, x), std::max(box.xmax, x), std::min(box.ymin, y),
                   std::max(box.ymax, y), std::min(box.zmin, z), std::max(box.zmax, z)};
        }
    return box;
}

ObjectPoint objectPoint(const FeedbackVertex& v)
{
    ObjectPoint p;
    windowToObject(v, &p.x, &p.y, &p.z);
    return p;
}
