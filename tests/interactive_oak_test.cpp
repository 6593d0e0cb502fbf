#include "objects/interactive/oak_bookcase.h"
#include "objects/interactive/oak_cabinet.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"

#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using OakTest = GlTest;

GLint boundTexture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

template <typename Object>
void nameJpegTextures(Object& object, GLuint first)
{
    for (int i = 0; i < TexturedObject::slotCount; ++i)
        object.jpegTextures[i] = first + static_cast<GLuint>(i);
}

template <typename Object>
void reset(Object& object)
{
    std::memset(static_cast<void*>(&object), 0, sizeof object);
}

// Draws until the value stops moving; returns the number of draws that moved it.
int drawsUntilRest(const std::function<void()>& draw, const float& value)
{
    int moves = 0;
    for (int i = 0; i < 10000; ++i) {
        const float before = value;
        draw();
        if (value == before)
            return moves;
        ++moves;
    }
    return -1;
}

// ---- Motion tables -----------------------------------------------------------

enum class CabinetPart { LeftDoor, RightDoor, Drawer };

struct CabinetMotion {
    const char* what;
    CabinetPart part;
    float openFrameTime;
    int openMoves;
    float openRest;
    float closeFrameTime;
    int closeMoves;
    float closeRest;
};

class OakCabinetMotionTest : public OakTest, public ::testing::WithParamInterface<CabinetMotion> {};

TEST_P(OakCabinetMotionTest, OpensAndClosesToTheRestValues)
{
    const CabinetMotion& c = GetParam();
    static OakCabinet cabinet;
    reset(cabinet);
    unsigned char* flag = c.part == CabinetPart::LeftDoor    ? &cabinet.leftDoorOpen
                          : c.part == CabinetPart::RightDoor ? &cabinet.rightDoorOpen
                                                             : &cabinet.drawerOpen;
    const float& value = c.part == CabinetPart::LeftDoor    ? cabinet.leftDoorAngle
                         : c.part == CabinetPart::RightDoor ? cabinet.rightDoorAngle
                                                            : cabinet.drawerOffset;
    *flag = 1;
    EXPECT_EQ(drawsUntilRest([&] { cabinet.draw(c.openFrameTime); }, value), c.openMoves) << c.what;
    EXPECT_EQ(value, c.openRest) << c.what;
    *flag = 0;
    EXPECT_EQ(drawsUntilRest([&] { cabinet.draw(c.closeFrameTime); }, value), c.closeMoves) << c.what;
    EXPECT_EQ(value, c.closeRest) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OakCabinetMotionTest,
    ::testing::Values(
        // 20 ms frames: a door rests one step past 100 and one step below 0.
        CabinetMotion{"left door, 20 ms", CabinetPart::LeftDoor, 0.01f, 101, 101.0f, 0.01f, 102, -0.99999994f},
        CabinetMotion{"right door, 20 ms", CabinetPart::RightDoor, 0.01f, 101, 101.0f, 0.01f, 102, -0.99999994f},
        CabinetMotion{"drawer, 20 ms", CabinetPart::Drawer, 0.01f, 41, 0.40999988f, 0.01f, 41, -1.4901161e-8f},
        // A door at exactly 100 takes one more step.
        CabinetMotion{"left door, quarter units", CabinetPart::LeftDoor, 0.25f, 5, 125.0f, 0.25f, 5, 0.0f},
        // A drawer at 0.4f takes one more step; closing, single-precision
        // rounding leaves it a hair above 0 after three steps, so it takes a
        // fourth and rests almost a whole step inside.
        CabinetMotion{"drawer, 0.2 units", CabinetPart::Drawer, 0.2f, 3, 0.6f, 0.2f, 4, -0.199999973f},
        CabinetMotion{"a stalled second", CabinetPart::RightDoor, 0.5f, 3, 150.0f, 0.5f, 3, 0.0f},
        CabinetMotion{"frame time 0 freezes", CabinetPart::Drawer, 0.0f, 0, 0.0f, 0.0f, 0, 0.0f}));

enum class BookcasePart { Door, Drawer };

struct BookcaseMotion {
    const char* what;
    BookcasePart part;
    int index;
    float openFrameTime;
    std::vector<float> opening; // values after each moving draw
    float closeFrameTime;
    std::vector<float> closing;
};

class OakBookcaseMotionTest : public OakTest, public ::testing::WithParamInterface<BookcaseMotion> {};

TEST_P(OakBookcaseMotionTest, RunsThroughTheValuesAndRests)
{
    const BookcaseMotion& c = GetParam();
    static OakBookcase bookcase;
    reset(bookcase);
    unsigned char& flag = c.part == BookcasePart::Door ? bookcase.doorOpen[c.index] : bookcase.drawerOpen[c.index];
    const float& value = c.part == BookcasePart::Door ? bookcase.doorAngle[c.index] : bookcase.drawerOffset[c.index];
    flag = 1;
    for (float expected : c.opening) {
        bookcase.draw(c.openFrameTime);
        EXPECT_EQ(value, expected) << c.what;
    }
    for (int rest = 0; rest < 3; ++rest)
        bookcase.draw(c.openFrameTime);
    EXPECT_EQ(value, c.opening.empty() ? 0.0f : c.opening.back()) << c.what;
    flag = 0;
    for (float expected : c.closing) {
        bookcase.draw(c.closeFrameTime);
        EXPECT_EQ(value, expected) << c.what;
    }
    for (int rest = 0; rest < 3; ++rest)
        bookcase.draw(c.closeFrameTime);
    EXPECT_EQ(value, c.closing.empty() ? value : c.closing.back()) << c.what;
    // No other part moved.
    for (int i = 0; i < 4; ++i) {
        if (!(c.part == BookcasePart::Door && i == c.index)) {
            EXPECT_EQ(bookcase.doorAngle[i], 0.0f);
        }
        if (!(c.part == BookcasePart::Drawer && i == c.index)) {
            EXPECT_EQ(bookcase.drawerOffset[i], 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OakBookcaseMotionTest,
    ::testing::Values(
        BookcaseMotion{"door 2, quarter units", BookcasePart::Door, 1, 0.25f, {25, 50, 75, 100}, 0.25f, {75, 50, 25, 0}},
        BookcaseMotion{"door 4 closes past 0", BookcasePart::Door, 3, 0.25f, {25, 50, 75, 100}, 0.375f,
                       {62.5f, 25, -12.5f}},
        BookcaseMotion{"drawer 3, eighth units", BookcasePart::Drawer, 2, 0.125f, {0.125f, 0.25f, 0.375f, 0.5f},
                       0.125f, {0.375f, 0.25f, 0.125f, 0}},
        // 0.1 + 0.1 + 0.1 + 0.1 in single precision is 0.4f exactly, not past
        // the bound, so the drawer takes a fifth step.
        BookcaseMotion{"drawer 1 at the bound takes one more step", BookcasePart::Drawer, 0, 0.1f,
                       {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 0.1f, {0.4f, 0.3f, 0.20000002f, 0.10000002f, 1.4901161e-8f,
                                                               -0.09999999f}},
        BookcaseMotion{"a whole unit swings at once", BookcasePart::Door, 0, 1.0f, {100}, 1.0f, {0}},
        BookcaseMotion{"frame time 0 freezes", BookcasePart::Door, 2, 0.0f, {}, 0.0f, {}}));

// A click during a motion turns it back from where it stands; the selection
// pass draws once more with the state from before the click.
TEST_F(OakTest, ClickDuringMotionTurnsBackAfterTheSelectionPassStep)
{
    static OakBookcase bookcase;
    reset(bookcase);
    static OakCabinet cabinet;
    reset(cabinet);
    GLuint buffer[64];
    auto selectionPass = [&] {
        glSelectBuffer(64, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        bookcase.draw(0.25f);
        cabinet.draw(0.25f);
        glRenderMode(GL_RENDER);
    };
    bookcase.doorOpen[0] = 1;
    cabinet.leftDoorOpen = 1;
    bookcase.draw(0.25f);
    cabinet.draw(0.25f);
    selectionPass(); // the click's own pass: one more step while opening
    EXPECT_EQ(bookcase.doorAngle[0], 50.0f);
    EXPECT_EQ(cabinet.leftDoorAngle, 50.0f);
    bookcase.doorOpen[0] = 0; // right click on the bookcase door
    cabinet.leftDoorOpen = cabinet.leftDoorOpen == 0 ? 1 : 0; // any click on the cabinet door
    const float bookcaseSteps[] = {25, 0, 0};
    const float cabinetSteps[] = {25, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bookcase.draw(0.25f);
        cabinet.draw(0.25f);
        EXPECT_EQ(bookcase.doorAngle[0], bookcaseSteps[i]);
        EXPECT_EQ(cabinet.leftDoorAngle, cabinetSteps[i]);
    }
}

TEST_F(OakTest, LoadShutsEverythingAndSelectsDay)
{
    static OakBookcase bookcase;
    reset(bookcase);
    static OakCabinet cabinet;
    reset(cabinet);
    for (int i = 0; i < 4; ++i) {
        bookcase.doorOpen[i] = 1;
        bookcase.drawerOpen[i] = 1;
    }
    cabinet.leftDoorOpen = cabinet.rightDoorOpen = cabinet.drawerOpen = 1;
    for (int i = 0; i < 3; ++i) {
        bookcase.draw(0.3f);
        cabinet.draw(0.3f);
    }
    bookcase.textureSet = 9;
    cabinet.textureSet = 4;
    bookcase.load();
    cabinet.load();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bookcase.doorOpen[i], 0);
        EXPECT_EQ(bookcase.drawerOpen[i], 0);
        EXPECT_EQ(bookcase.doorAngle[i], 0.0f);
        EXPECT_EQ(bookcase.drawerOffset[i], 0.0f);
    }
    EXPECT_EQ(bookcase.textureSet, 0);
    EXPECT_EQ(cabinet.leftDoorOpen + cabinet.rightDoorOpen + cabinet.drawerOpen, 0);
    EXPECT_EQ(cabinet.leftDoorAngle, 0.0f);
    EXPECT_EQ(cabinet.rightDoorAngle, 0.0f);
    EXPECT_EQ(cabinet.drawerOffset, 0.0f);
    EXPECT_EQ(cabinet.textureSet, 0);
}

// ---- Pick names ------------------------------------------------------------

struct View {
    float xmin, xmax, ymin, ymax, zmin, zmax;
};

// Draws in selection mode under an orthographic view from the front and
// returns the names of the hit records in order. With a pick point, only a
// 0.5 x 0.5 pixel region around it counts, as in the program's picking.
std::vector<GLuint> hitNames(const std::function<void()>& draw, const View& view, const float* pick = nullptr)
{
    GLuint buffer[256] = {};
    glSelectBuffer(256, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (pick) {
        GLint viewport[4] = {0, 0, 256, 256};
        gluPickMatrix((pick[0] - view.xmin) / (view.xmax - view.xmin) * 256,
                      (pick[1] - view.ymin) / (view.ymax - view.ymin) * 256, 0.5, 0.5, viewport);
    }
    glOrtho(view.xmin, view.xmax, view.ymin, view.ymax, -view.zmax, -view.zmin);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    draw();
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<GLuint> names;
    GLuint* record = buffer;
    for (GLint i = 0; i < hits; ++i) {
        const GLuint count = record[0];
        if (count > 0)
            names.push_back(record[3 + count - 1]);
        record += 3 + count;
    }
    return names;
}

struct PickCase {
    const char* what;
    float x, y; // object coordinates of the pick point; 0 none
    bool whole;
    std::vector<GLuint> names;
};

class OakCabinetPickTest : public OakTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(OakCabinetPickTest, PartsCarryTheirOwnNames)
{
    const PickCase& c = GetParam();
    static OakCabinet cabinet;
    reset(cabinet);
    const View view{-0.2f, 1.3f, -0.1f, 1.5f, -1, 1};
    const float pick[2] = {c.x, c.y};
    EXPECT_EQ(hitNames([&] { cabinet.draw(0.0f); }, view, c.whole ? nullptr : pick), c.names) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OakCabinetPickTest,
    ::testing::Values(PickCase{"whole cabinet", 0, 0, true, {400, 500, 600, 0}},
                      PickCase{"left door", 0.28f, 0.65f, false, {400, 0}},
                      PickCase{"right door", 0.85f, 0.65f, false, {500, 0}},
                      PickCase{"drawer front", 0.56f, 1.27f, false, {600, 0}},
                      PickCase{"a foot", 0.12f, 0.07f, false, {0}},
                      PickCase{"top board", 0.56f, 1.385f, false, {0}}));

class OakBookcasePickTest : public OakTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(OakBookcasePickTest, PartsCarryTheirOwnNames)
{
    const PickCase& c = GetParam();
    static OakBookcase bookcase;
    reset(bookcase);
    const View view{-0.9f, 2.4f, -0.1f, 2.6f, -1, 1};
    const float pick[2] = {c.x, c.y};
    EXPECT_EQ(hitNames([&] { bookcase.draw(0.0f); }, view, c.whole ? nullptr : pick), c.names) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OakBookcasePickTest,
    ::testing::Values(PickCase{"whole bookcase", 0, 0, true, {710, 720, 730, 740, 750, 760, 770, 780, 0}},
                      PickCase{"door 1", 0.28f, 0.5f, false, {710, 0}},
                      PickCase{"door 2", 0.85f, 0.5f, false, {720, 0}},
                      PickCase{"door 3", 1.41f, 0.5f, false, {730, 0}},
                      PickCase{"door 4", 1.97f, 0.5f, false, {740, 0}},
                      PickCase{"drawer 1", -0.38f, 0.125f, false, {750, 0}},
                      PickCase{"drawer 2", -0.38f, 0.375f, false, {760, 0}},
                      PickCase{"drawer 3", -0.38f, 0.625f, false, {770, 0}},
                      PickCase{"drawer 4", -0.38f, 0.875f, false, {780, 0}},
                      PickCase{"a binder", -0.7f, 1.2f, false, {0}},
                      PickCase{"the aquarium's compartment", 1.1f, 1.7f, false, {0}}));

// ---- Geometry --------------------------------------------------------------

void expectBox(const ObjectBox& box, const ObjectBox& expected, const char* what)
{
    EXPECT_NEAR(box.xmin, expected.xmin, 1e-3) << what;
    EXPECT_NEAR(box.xmax, expected.xmax, 1e-3) << what;
    EXPECT_NEAR(box.ymin, expected.ymin, 1e-3) << what;
    EXPECT_NEAR(box.ymax, expected.ymax, 1e-3) << what;
    EXPECT_NEAR(box.zmin, expected.zmin, 1e-3) << what;
    EXPECT_NEAR(box.zmax, expected.zmax, 1e-3) << what;
}

// Feedback hands every quad back as two triangles.
constexpr std::size_t tri(int quad)
{
    return static_cast<std::size_t>(2 * quad);
}

TEST_F(OakTest, CabinetGeometry)
{
    static OakCabinet cabinet;
    reset(cabinet);
    setOrthoView(-0.2f, 1.3f, -0.1f, 1.5f, -1, 1);
    cabinet.drawerOffset = 0.25f;
    cabinet.rightDoorAngle = 90.0f;
    const auto polygons = capturePolygons([&] { cabinet.draw(0.0f); });
    // 6 quads per door, 11 for the drawer, 17 for the carcass, 4 per foot.
    ASSERT_EQ(polygons.size(), tri(6 + 6 + 11 + 17 + 16));
    // The whole cabinet stands on the floor and reaches 1.39 up.
    const ObjectBox all = objectExtent(polygons, 0, polygons.size());
    EXPECT_NEAR(all.ymin, 0.0, 1e-4);
    EXPECT_NEAR(all.ymax, 1.39, 1e-4);
    // The left door, shut, corner by corner with its texture.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(0)),
                          {{0, 0.15f, 0, 0, 0}, {0.564f, 0.15f, 0, 1, 0}, {0.564f, 1.15f, 0, 1, 1}, {0, 1.15f, 0, 0, 1}}));
    // The right door turned 90 degrees about its hinge at x 1.128 stands out
    // of the front along +z.
    expectBox(objectExtent(polygons, tri(6), tri(12)), {1.108f, 1.128f, 0.15f, 1.15f, 0.0f, 0.564f}, "right door open");
    // The drawer slid out by 0.25; its front board and, mirrored, the right
    // wall's top edge.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(12)), {{0, 1.17f, 0.25f, 0, 0},
                                                        {1.128f, 1.17f, 0.25f, 1, 0},
                                                        {1.128f, 1.37f, 0.25f, 1, 1},
                                                        {0, 1.37f, 0.25f, 0, 1}}));
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(12 + 7)), {{1.108f, 1.37f, 0.25f, 1, 0},
                                                            {1.128f, 1.37f, 0.25f, 0, 0},
                                                            {1.128f, 1.37f, -0.15f, 0, 1},
                                                            {1.108f, 1.37f, -0.15f, 1, 1}}));
    expectBox(objectExtent(polygons, tri(12), tri(23)), {0.0f, 1.128f, 1.17f, 1.37f, -0.25f, 0.25f}, "drawer");
    // The carcass, and the back foot at the right.
    expectBox(objectExtent(polygons, tri(23), tri(40)), {-0.02f, 1.148f, 0.15f, 1.39f, -0.5f, 0.0f}, "carcass");
    expectBox(objectExtent(polygons, tri(48), tri(52)), {1.028f, 1.078f, 0.0f, 0.15f, -0.45f, -0.4f}, "third foot");
}

TEST_F(OakTest, BookcaseGeometry)
{
    static OakBookcase bookcase;
    reset(bookcase);
    setOrthoView(-0.9f, 2.4f, -0.1f, 2.6f, -1, 1);
    bookcase.drawerOffset[2] = 0.5f;
    bookcase.doorAngle[3] = 90.0f;
    const auto polygons = capturePolygons([&] { bookcase.draw(0.0f); });
    // 4 doors of 6 quads, 4 drawers of 11, 20 carcass faces, 18 binders of 4.
    ASSERT_EQ(polygons.size(), tri(24 + 44 + 20 + 72));
    expectBox(objectExtent(polygons, 0, polygons.size()), {-0.7611f, 2.2756f, 0.0f, 2.5f, -0.8f, 0.564f}, "bookcase");
    // Door 4 turned 90 degrees about its hinge at x 2.2556.
    expectBox(objectExtent(polygons, tri(18), tri(24)), {2.2356f, 2.2556f, 0.0f, 1.0f, 0.0f, 0.564f}, "door 4 open");
    // Door 3 shut, its front from the table.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(12)), {{1.128f, 0, 0, 0, 0},
                                                        {1.692f, 0, 0, 1, 0},
                                                        {1.692f, 1, 0, 1, 1},
                                                        {1.128f, 1, 0, 0, 1}}));
    // Drawer 3, raised by 0.5 and slid out by 0.5.
    expectBox(objectExtent(polygons, tri(24 + 22), tri(24 + 33)), {-0.7411f, -0.02f, 0.5f, 0.75f, 0.0f, 0.5f}, "drawer 3");
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(24 + 22)), {{-0.7411f, 0.5f, 0.5f, 0, 0},
                                                             {-0.02f, 0.5f, 0.5f, 1, 0},
                                                             {-0.02f, 0.75f, 0.5f, 1, 1},
                                                             {-0.7411f, 0.75f, 0.5f, 0, 1}}));
    // The back panel repeats its texture 5 x 5.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(68 + 11)), {{-0.7611f, 0, -0.8f, 0, 0},
                                                             {2.2556f, 0, -0.8f, 5, 0},
                                                             {2.2556f, 2.5f, -0.8f, 5, 5},
                                                             {-0.7611f, 2.5f, -0.8f, 0, 5}}));
    // The first binder's spine, 0.6 of 0.1442 x 0.6714, mirrored left to right,
    // and the last binder of the top row standing on the upper shelf.
    const float w = 0.6f * 0.1442f;
    const float h = 0.6f * 0.6714f;
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(88)), {{-0.7411f, 1.02f, -0.1f, 1, 0},
                                                        {-0.7411f + w, 1.02f, -0.1f, 0, 0},
                                                        {-0.7411f + w, 1.02f + h, -0.1f, 0, 1},
                                                        {-0.7411f, 1.02f + h, -0.1f, 1, 1}}));
    const float x5 = -0.7411f + 5 * 0.086532f;
    expectBox(objectExtent(polygons, tri(88 + 17 * 4), tri(88 + 18 * 4)), {x5, x5 + w, 2.02f, 2.02f + h, -0.4f, -0.1f},
              "last binder");
}

// ---- State left behind -------------------------------------------------------

TEST_F(OakTest, StateTheDrawsLeave)
{
    static OakBookcase bookcase;
    reset(bookcase);
    static OakCabinet cabinet;
    reset(cabinet);
    nameJpegTextures(bookcase, 100);
    nameJpegTextures(cabinet, 200);
    glEnable(GL_TEXTURE_2D);
    for (int night : {0, 1}) {
        cabinet.textureSet = night ? 4 : 0;
        glColor3f(0.3f, 0.6f, 0.9f);
        cabinet.draw(0.01f);
        // The plain oak texture of the set; the colour is untouched.
        EXPECT_EQ(boundTexture(), static_cast<GLint>(200 + cabinet.textureSet + 3));
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[1], 0.6f);

        bookcase.textureSet = night ? 9 : 0;
        bookcase.draw(0.01f);
        // The binder tops' texture, black from the binder sides, texturing on.
        EXPECT_EQ(boundTexture(), static_cast<GLint>(100 + bookcase.textureSet + 8));
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], 0.0f);
        EXPECT_FLOAT_EQ(colour[1], 0.0f);
        EXPECT_FLOAT_EQ(colour[2], 0.0f);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    }
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

} // namespace
