#include "tests/support/gl_test.h"

#include <algorithm>

#include "platform/gl_surface.h"
#include "platform/message_box.h"

#include <cstdlib>
#include <dlfcn.h>
#include <link.h>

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
// goes, and the leak check at exit, which runs in the sanitizer build, could
// not name it in the stacks of the caches it keeps: its leaks could not be
// told from ours (tests/lsan.supp names the libraries whose leaks are not).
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
// In the sanitizer build every test process opens a context once before its
// tests, so the driver is loaded and kept before any test makes or ends a
// window of its own.
class KeepGlDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (openGlSurface(16, 16)) {
            keepLibrariesLoaded();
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
