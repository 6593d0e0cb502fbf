// How the aquarium sends what it draws: nothing while it lies wholly outside
// the view volume, and its fish and plants as client vertex arrays. Against
// the plain stream (every mesh triangle an immediate-mode polygon, everything
// sent wherever the view is) it must leave the same pictures and depth, the
// same selection hit records, the same OpenGL state for the objects after it,
// the same fish and the same random sequence, at the size the program runs.

// For the primitives-generated query (OpenGL 3.0), which the driver offers.
#define GL_GLEXT_PROTOTYPES

#include "aquarium/aquarium.h"
#include "aquarium/aquarium_test_hooks.h"
#include "app/main_window.h"
#include "app/scene.h"
#include "app/scene_objects.h"
#include "app/scene_table.h"
#include "navigation/camera.h"
#include "platform/gl_surface.h"
#include "platform/random.h"
#include "platform/random_test_hooks.h"
#include "tests/support/gl_test.h"
#include "tests/support/test_names.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int width = 1024;
constexpr int height = 768;

constexpr AquariumSending plainStream{false, false};
constexpr AquariumSending streamSkippingOutOfView{true, false};
constexpr AquariumSending programWay{};

const SceneDraw& aquariumRow()
{
    for (int i = 0; i < sceneDrawCount; ++i)
        if (std::strcmp(sceneDrawOrder[i].instance, "aquarium") == 0)
            return sceneDrawOrder[i];
    ADD_FAILURE() << "no aquarium in the drawing order";
    return sceneDrawOrder[0];
}

using FishSet = std::array<Fish, Aquarium::fishCount>;

void placeFish(const FishSet& fish)
{
    std::copy(fish.begin(), fish.end(), aquarium.fish);
}

FishSet currentFish()
{
    FishSet fish;
    std::copy(std::begin(aquarium.fish), std::end(aquarium.fish), fish.begin());
    return fish;
}

// The program at 1024 x 768 with every object loaded, then the aquarium
// loaded again from state 1, which places its fish as the first start does.
class AquariumTwoWays : public DataFolderGlTest {
protected:
    void SetUp() override
    {
        DataFolderGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openGlSurface(width, height));
        resizeView(width, height);
        initScene();
        seedRandom(1);
        aquarium.load();
        loaded = currentFish();
        // Swimming: velocities from steps with fixed seeds in place of the
        // clock's, so that the fish are turned and pitched along their courses.
        for (int step = 0; step < 40; ++step) {
            seedRandom(1000u + static_cast<unsigned>(step));
            for (int i = 0; i < Aquarium::fishCount; ++i)
                aquarium.stepFish(i, 0.02f);
        }
        swimming = currentFish();
    }

    void TearDown() override
    {
        setRandomClockHook(nullptr);
        setAquariumSending(programWay);
        DataFolderGlTest::TearDown();
    }

    FishSet loaded{}, swimming{};
};

struct Pose {
    const char* what;
    float eye[3], centre[3];
};

// A failing case names its pose rather than dumping its bytes.
void PrintTo(const Pose& pose, std::ostream* out)
{
    *out << '"' << pose.what << '"';
}

// The tank spans world x 6.25 (front pane) to 6.85 (back wall), y 1.03 to
// 2.03, z -9.55 to -7.55.
const Pose posesInView[] = {
    {"across the living room", {4.3f, 1.55f, -8.55f}, {9.3f, 1.45f, -8.55f}},
    {"close to the front pane", {5.7f, 1.5f, -8.3f}, {6.85f, 1.45f, -8.7f}},
    {"down into the water", {5.9f, 2.9f, -8.5f}, {6.6f, 1.3f, -8.55f}},
    {"along the front pane", {5.6f, 1.6f, -6.6f}, {6.5f, 1.45f, -8.9f}},
    {"the tank's front corner at the view's left edge", {4.3f, 1.55f, -8.55f}, {8.13f, 1.55f, -5.34f}},
    {"the tank's floor at the view's top edge", {4.3f, 1.0f, -8.55f}, {9.13f, -0.29f, -8.55f}},
};

const Pose posesOutOfView[] = {
    {"behind the walker", {4.3f, 1.55f, -8.55f}, {0.0f, 1.55f, -8.55f}},
    {"the start pose", {3.4f, 1.6f, -5.0f}, {3.4f, 1.6f, 0.0f}},
    {"above the tank, looking up", {6.5f, 2.5f, -8.5f}, {6.5f, 9.0f, -8.51f}},
};

void setPose(const Pose& pose)
{
    camera.set(pose.eye[0], pose.eye[1], pose.eye[2], pose.centre[0], pose.centre[1], pose.centre[2], 0, 1, 0);
}

// The aquarium sent as `how` says, its fish as `fish`, seen from the pose.
void stage(const Pose& pose, const AquariumSending& how, const FishSet& fish)
{
    setAquariumSending(how);
    placeFish(fish);
    setPose(pose);
}

// The same, with the program's projection and a frame begun as the scene
// begins it.
void beginAquariumFrame(const Pose& pose, const AquariumSending& how, const FishSet& fish)
{
    stage(pose, how, fish);
    resizeView(width, height);
    beginSceneFrame();
}

struct Frame {
    std::vector<GLubyte> colour;
    std::vector<GLuint> depth;
};

Frame render(const Pose& pose, const AquariumSending& how, const FishSet& fish)
{
    beginAquariumFrame(pose, how, fish);
    drawSceneRow(aquariumRow());
    glFinish();
    Frame frame{std::vector<GLubyte>(4u * width * height), std::vector<GLuint>(std::size_t{width} * height)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.colour.data());
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, frame.depth.data());
    return frame;
}

// "" when the frames agree, else how many pixels differ and the first one.
std::string frameDifference(const Frame& a, const Frame& b)
{
    int differ = 0, first = -1;
    for (int i = 0; i < width * height; ++i)
        if (std::memcmp(&a.colour[4u * i], &b.colour[4u * i], 4) != 0 || a.depth[i] != b.depth[i]) {
            if (first < 0)
                first = i;
            ++differ;
        }
    if (differ == 0)
        return "";
    char text[256];
    const GLubyte* p = &a.colour[4u * first];
    const GLubyte* q = &b.colour[4u * first];
    std::snprintf(text, sizeof text,
                  "%d pixels differ in colour or depth, the first at (%d, %d): %d %d %d depth %u against "
                  "%d %d %d depth %u",
                  differ, first % width, first / width, p[0], p[1], p[2], a.depth[first], q[0], q[1], q[2],
                  b.depth[first]);
    return text;
}

// How many primitives the aquarium's draw sends, whether or not any of them
// reaches the view: the query counts what enters the pipeline, before
// clipping. Feedback and selection count only what survives clipping, so
// neither can tell an aquarium sent out of view from one not sent.
GLuint primitivesSent(const Pose& pose, const AquariumSending& how, const FishSet& fish)
{
    beginAquariumFrame(pose, how, fish);
    GLuint query = 0, count = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    drawSceneRow(aquariumRow());
    glEndQuery(GL_PRIMITIVES_GENERATED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "no primitives-generated query";
    return count;
}

bool anythingDrawn(const Frame& frame)
{
    return std::any_of(frame.depth.begin(), frame.depth.end(), [](GLuint d) { return d != 0xFFFFFFFFu; });
}

// Everything the aquarium's draw leaves that a later draw could inherit, as
// text, so that a difference reads as one line.
std::string leftState()
{
    GLfloat colour[4], texCoord[4], matrix[16];
    GLint texture = 0, src = 0, dst = 0, matrixDepth = 0, clientDepth = 0;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrixDepth);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientDepth);
    std::string text;
    char part[160];
    std::snprintf(part, sizeof part, "colour %a %a %a %a; texture coordinate %a %a %a %a; ", colour[0], colour[1],
                  colour[2], colour[3], texCoord[0], texCoord[1], texCoord[2], texCoord[3]);
    text += part;
    std::snprintf(part, sizeof part,
                  "texture %d; blend %d %d; texturing %d culling %d blending %d; arrays: vertex %d texture %d; ",
                  texture, src, dst, glIsEnabled(GL_TEXTURE_2D), glIsEnabled(GL_CULL_FACE), glIsEnabled(GL_BLEND),
                  glIsEnabled(GL_VERTEX_ARRAY), glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    text += part;
    std::snprintf(part, sizeof part, "stacks %d %d; error %#x; matrix", matrixDepth, clientDepth, glGetError());
    text += part;
    for (GLfloat m : matrix) {
        std::snprintf(part, sizeof part, " %a", m);
        text += part;
    }
    return text;
}

std::string describeFish(const FishSet& fish)
{
    std::string text;
    char part[200];
    for (const Fish& f : fish) {
        std::snprintf(part, sizeof part, "[%d %a %a %a %a %a %a] ", f.active, f.position.x, f.position.y,
                      f.position.z, f.velocity.x, f.velocity.y, f.velocity.z);
        text += part;
    }
    return text;
}

// The hit records of a selection pass at window point (x, y) that draws the
// aquarium alone, as the program's selection pass projects; the hit count
// first.
std::vector<GLuint> hitRecords(int x, int y, const Pose& pose, const AquariumSending& how, const FishSet& fish)
{
    stage(pose, how, fish);
    GLuint buffer[64] = {};
    GLint viewport[4] = {0, 0, width, height};
    glSelectBuffer(64, buffer);
    glRenderMode(GL_SELECT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPickMatrix(x, height - y, 0.5, 0.5, viewport);
    gluPerspective(45.0, static_cast<double>(width) / height, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    beginSceneFrame();
    drawSceneRow(aquariumRow());
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<GLuint> records{static_cast<GLuint>(hits)};
    records.insert(records.end(), buffer, buffer + 4 * std::max(hits, 0));
    return records;
}

// Window points around the tank as the selection pass sees it: a grid over
// the tank's projection, widened on every side, clamped to the window.
std::vector<std::pair<int, int>> pointsAroundTank(const Pose& pose)
{
    setPose(pose);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / height, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(pose.eye[0], pose.eye[1], pose.eye[2], pose.centre[0], pose.centre[1], pose.centre[2], 0, 1, 0);
    GLdouble model[16], projection[16];
    GLint viewport[4] = {0, 0, width, height};
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    double xmin = width, xmax = 0, ymin = height, ymax = 0;
    for (int corner = 0; corner < 8; ++corner) {
        GLdouble wx, wy, wz;
        gluProject((corner & 1) ? 6.85 : 6.25, (corner & 2) ? 2.03 : 1.03, (corner & 4) ? -7.55 : -9.55, model,
                   projection, viewport, &wx, &wy, &wz);
        xmin = std::min(xmin, wx);
        xmax = std::max(xmax, wx);
        ymin = std::min(ymin, height - wy);
        ymax = std::max(ymax, height - wy);
    }
    const double padX = 0.15 * (xmax - xmin), padY = 0.15 * (ymax - ymin);
    xmin = std::clamp(xmin - padX, 0.0, width - 1.0);
    xmax = std::clamp(xmax + padX, 0.0, width - 1.0);
    ymin = std::clamp(ymin - padY, 0.0, height - 1.0);
    ymax = std::clamp(ymax + padY, 0.0, height - 1.0);
    constexpr int across = 7, down = 5;
    std::vector<std::pair<int, int>> points;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i)
            points.emplace_back(static_cast<int>(xmin + (xmax - xmin) * i / (across - 1)),
                                static_cast<int>(ymin + (ymax - ymin) * j / (down - 1)));
    return points;
}

// The plain stream's picture, depth and left state against those of the
// stream that skips what lies out of view and of the program's way.
void expectSamePicturesAndState(const Pose& pose, const FishSet& fish)
{
    const Frame stream = render(pose, plainStream, fish);
    const std::string streamState = leftState();
    ASSERT_TRUE(anythingDrawn(stream)) << "the pose does not show the tank";

    const Frame skipping = render(pose, streamSkippingOutOfView, fish);
    EXPECT_EQ(frameDifference(stream, skipping), "") << "the view test left out something that can be seen";

    const Frame arrays = render(pose, programWay, fish);
    EXPECT_EQ(leftState(), streamState);
    EXPECT_EQ(frameDifference(skipping, arrays), "")
        << "the client arrays no longer give the plain stream's pixels. They send every triangle as "
           "(c1, c2, c0), the order in which this Mesa rasterises a three-corner GL_POLYGON (c0, c1, c2); "
           "a Mesa that rasterises it otherwise needs the order in meshes/mesh_array.cpp changed";
}

class AquariumInView : public AquariumTwoWays, public ::testing::WithParamInterface<Pose> {};

TEST_P(AquariumInView, SamePicturesStateAndHitRecordsAsThePlainStream)
{
    const Pose& pose = GetParam();
    for (const FishSet* fish : {&loaded, &swimming}) {
        SCOPED_TRACE(fish == &loaded ? "fish as loaded" : "fish swimming");
        ASSERT_NO_FATAL_FAILURE(expectSamePicturesAndState(pose, *fish));
    }
    // The selection pass with the fish turned along their courses.
    int hitPoints = 0;
    for (const auto& [x, y] : pointsAroundTank(pose)) {
        const std::vector<GLuint> want = hitRecords(x, y, pose, plainStream, swimming);
        EXPECT_EQ(hitRecords(x, y, pose, programWay, swimming), want) << "selection at " << x << ", " << y;
        hitPoints += want[0] > 0;
    }
    EXPECT_GT(hitPoints, 0) << "no point of the grid reaches the tank";
}

INSTANTIATE_TEST_SUITE_P(Poses, AquariumInView, ::testing::ValuesIn(posesInView), NamedAfterWhat());

// One fish placed by a test, the others inactive. Its index decides its
// species; position in tank units; the sign of its course (x velocity) says
// which way its head points along the tank.
struct PlacedFish {
    int index; // -1 for none
    float position[3];
    float course;
};

FishSet onlyFish(const FishSet& from, const PlacedFish& placed)
{
    FishSet fish = from;
    for (Fish& f : fish)
        f.active = false;
    if (placed.index >= 0) {
        Fish& f = fish[static_cast<std::size_t>(placed.index)];
        f.active = true;
        f.position = Vector3(placed.position[0], placed.position[1], placed.position[2]);
        f.velocity = Vector3(placed.course, 0, 0);
    }
    return fish;
}

// Poses with an edge of the view volume (the program's: 50 degrees high, 4:3,
// near plane 0.01) running along a side of the boxes the view test tries: a
// side edge along world x, the top or bottom edge straight up or down, the
// near plane square to world z. Each edge passes between a plant's stem box
// and the tips of its leaves, which reach some 0.017 tank units beyond it, or
// between a fish's centre and the end of its head, 0.06 from it: the centre
// lies about 0.05 outside, where a ball of half the fish's radius (0.045 with
// the margin) would lie wholly outside too. So the plant shows by its leaf
// tips alone and the fish by its head alone, and a plant's box without its
// leaves or a fish's ball smaller than the fish drops them. The eye is in the
// water (world x 6.25 to 6.85, y 1.03 to 1.93, z -9.55 to -7.55); the plants
// stand at world x 6.61, z -8.35, -7.95 and -7.75.
struct EdgePose : Pose {
    PlacedFish fish;
};

const EdgePose posesAtTheViewsEdges[] = {
    // Turned 31.87 degrees right, half the view's width: the left edge runs
    // along world x at z -8.284.
    {{"the first plant and a fish across the left edge", {6.27f, 1.35f, -8.284f}, {7.119265f, 1.35f, -7.756034f}},
     {0, {0.58f, 0.21f, -0.4f}, 0.01f}},
    // Turned as far left: the right edge at z -7.791.
    {{"the third plant and a fish across the right edge", {6.27f, 1.35f, -7.791f}, {7.119265f, 1.35f, -8.318966f}},
     {1, {0.932f, 0.21f, -0.4f}, -0.01f}},
    // From the floor, 65 degrees up toward -z: the top edge runs straight up
    // at z -7.791.
    {{"the third plant and a fish across the top edge", {6.55f, 1.06f, -7.791f}, {6.55f, 1.966308f, -8.213618f}},
     {3, {0.932f, 0.21f, -0.125f}, -0.01f}},
    // From under the surface, 65 degrees down toward +z: the bottom edge runs
    // straight down at z -7.884.
    {{"the second plant and a fish across the bottom edge", {6.55f, 1.85f, -7.884f}, {6.55f, 0.943692f, -7.461382f}},
     {2, {0.78f, 0.275f, -0.19f}, 0.01f}},
    // Among the first plant's leaves, just past its stem's box, facing +z:
    // the near plane at z -8.275 cuts a leaf.
    {{"the near plane through a leaf", {6.615f, 1.227f, -8.285f}, {6.615f, 1.227f, -7.285f}}, {-1, {}, 0}},
    // Beside a fish's head, facing the way it swims: the near plane cuts its
    // snout 0.01 tank units short of the tip.
    {{"the near plane through a fish's snout", {6.566f, 1.43f, -8.86f}, {6.566f, 1.43f, -7.86f}},
     {4, {0.3f, 0.2f, -0.25f}, 0.01f}},
};

class AquariumAtViewEdge : public AquariumTwoWays, public ::testing::WithParamInterface<EdgePose> {};

TEST_P(AquariumAtViewEdge, SamePicturesAndStateAsThePlainStream)
{
    const EdgePose& edge = GetParam();
    expectSamePicturesAndState(edge, onlyFish(swimming, edge.fish));
}

INSTANTIATE_TEST_SUITE_P(Poses, AquariumAtViewEdge, ::testing::ValuesIn(posesAtTheViewsEdges), NamedAfterWhat());

// The eye 0.08 from the front pane, facing the back wall, a fish swimming
// above the first plant; the second and third plants lie wholly outside the
// view.
const Pose atTheGlass{"at the glass", {6.17f, 1.45f, -8.35f}, {7.17f, 1.45f, -8.35f}};
const PlacedFish fishAboveThePlant{0, {0.6f, 0.295f, -0.44f}, 0.01f};

class AquariumAtTheGlass : public AquariumTwoWays {};

TEST_F(AquariumAtTheGlass, SamePicturesAsThePlainStreamAndThePlantsOutOfViewNotSent)
{
    const FishSet fish = onlyFish(swimming, fishAboveThePlant);
    ASSERT_NO_FATAL_FAILURE(expectSamePicturesAndState(atTheGlass, fish));
    EXPECT_LT(primitivesSent(atTheGlass, programWay, fish), primitivesSent(atTheGlass, plainStream, fish));
}

// Window points of the selection pass where a fish's head or tail or a leaf's
// tip is the nearest thing: the pass's near plane (0.1) lies beyond the pane
// and the water's front face, which would otherwise be nearest everywhere.
// Each end or tip lies beyond a ball of half the fish's radius or beyond the
// stem's box, so a pass that sent neither there would see only the back wall.
struct PickPoint {
    const char* what;
    int x, y;
    bool onTheFish;
};

const PickPoint picksAtTheGlass[] = {
    {"the fish's head", 676, 126, true},
    {"the fish's tail", 357, 126, true},
    {"a leaf's tip right of the stem, low", 678, 526, false},
    {"a leaf's tip left of the stem, high", 412, 302, false},
};

TEST_F(AquariumAtTheGlass, AFishOrALeafNearestGivesThePlainStreamsHitRecords)
{
    const FishSet fish = onlyFish(swimming, fishAboveThePlant);
    const FishSet noFish = onlyFish(swimming, {-1, {}, 0});
    for (const PickPoint& point : picksAtTheGlass) {
        SCOPED_TRACE(point.what);
        const std::vector<GLuint> want = hitRecords(point.x, point.y, atTheGlass, plainStream, fish);
        EXPECT_EQ(hitRecords(point.x, point.y, atTheGlass, programWay, fish), want);
        ASSERT_GT(want[0], 0u) << "nothing under the point";
        if (point.onTheFish) {
            EXPECT_NE(hitRecords(point.x, point.y, atTheGlass, plainStream, noFish), want)
                << "the fish is not what the pick sees here";
        }
    }
}

// What the draw finds: texturing on or off (key T), and which fish are
// active, which decides the colour left current (black after species B, white
// after species A, the plants' green with no fish).
struct Entry {
    const char* what;
    bool texturing;
    bool active[Aquarium::fishCount];
};

const Entry entries[] = {
    {"every fish, texturing on", true, {true, true, true, true, true}},
    {"every fish, texturing off", false, {true, true, true, true, true}},
    {"last a fish of species A", true, {true, false, false, true, false}},
    {"no fish", true, {false, false, false, false, false}},
};

struct Outcome {
    std::string state, fish;
    int nextDraw;
};

Outcome drawOnce(const Pose& pose, const AquariumSending& how, const FishSet& fish, const Entry& entry)
{
    beginAquariumFrame(pose, how, fish);
    entry.texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
    glColor3f(0.2f, 0.4f, 0.6f);
    glTexCoord2f(0.3f, 0.7f);
    glBindTexture(GL_TEXTURE_2D, 0);
    drawSceneRow(aquariumRow());
    return {leftState(), describeFish(currentFish()), randomDraw()};
}

class AquariumOutOfView : public AquariumTwoWays, public ::testing::WithParamInterface<Pose> {};

TEST_P(AquariumOutOfView, FishRandomSequenceAndStateAsThePlainStream)
{
    const Pose& pose = GetParam();
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.what);
        FishSet fish = swimming;
        for (int i = 0; i < Aquarium::fishCount; ++i)
            fish[i].active = entry.active[i];
        // Both draws seed from the clock: one that stands still, however
        // long the draws take.
        setRandomClockHook([] { return std::time_t{1700000000}; });
        const Outcome stream = drawOnce(pose, plainStream, fish, entry);
        const Outcome program = drawOnce(pose, programWay, fish, entry);
        setRandomClockHook(nullptr);
        EXPECT_EQ(program.state, stream.state);
        EXPECT_EQ(program.fish, stream.fish);
        if (std::count(entry.active, std::end(entry.active), true) > 0) {
            EXPECT_NE(program.fish, describeFish(fish)) << "the fish did not step";
        }
        EXPECT_EQ(program.nextDraw, stream.nextDraw);
    }
    // Nothing of the tank reaches the picture from here, and the program
    // sends none of it, though the plain stream sends all of it.
    EXPECT_FALSE(anythingDrawn(render(pose, plainStream, swimming)));
    EXPECT_GT(primitivesSent(pose, plainStream, swimming), 0u);
    EXPECT_EQ(primitivesSent(pose, programWay, swimming), 0u);
}

INSTANTIATE_TEST_SUITE_P(Poses, AquariumOutOfView, ::testing::ValuesIn(posesOutOfView), NamedAfterWhat());

} // namespace
