/*
 * These tests check the oak cabinet and oak bookcase on their own under the GL test fixture,
 * covering four things. The first is how a door or drawer moves from frame to frame. The second is
 * the pick name each part carries. The third is the polygons each object draws, and the last is
 * the GL state left behind after drawing. Every test zeroes a function-static instance, sets the
 * open flags, angles or offsets directly, then calls draw with a frame time. It compares the
 * fields, the selection records or the captured polygons against tabulated numbers. Opening is
 * driven by setting a flag to 1 and closing by setting it back to 0, so the closing figures of
 * each row start from wherever opening came to rest.
 */
#include "objects/interactive/oak_bookcase.h"
#include "objects/interactive/oak_cabinet.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"

#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using OakTest = GlTest;

// Returns the name bound to GL_TEXTURE_2D. Because nameJpegTextures gives the slots known names,
// this tells which slot a draw left bound.
GLint boundTexture()
{
    GLint name = 0;
    // name starts at 0, so a failed query reads as no texture bound.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// Gives the texture slots consecutive names from first, so a bound name minus first is the slot
// index; with first 200, slot 7 is named 207.
template <typename Object>
void nameJpegTextures(Object& object, GLuint first)
{
    for (int i = 0; i < TexturedObject::slotCount; ++i)
        object.jpegTextures[i] = first + static_cast<GLuint>(i);
}

template <typename Object>
void reset(Object& object)
{
    // Every object in these tests is function-static and persists across parameter runs and tests.
    // Zeroing its bytes is what starts each run with closed parts, zero angles, texture set 0 and
    // zero texture names.
    std::memset(static_cast<void*>(&object), 0, sizeof object);
}

// Draws until the value stops moving; returns the number of draws that moved it.
int drawsUntilRest(const std::function<void()>& draw, const float& value)
{
    // value refers to the field the draw updates, so reading it before and after each call detects
    // motion. Exact float equality means a part at rest must leave the field bit-for-bit
    // unchanged.
    int moves = 0;
    for (int i = 0; i < 10000; ++i) {
        const float before = value;
        draw();
        if (value == before)
            return moves;
        ++moves;
    }
    // Still moving after 10000 draws gives -1, which no table count equals.
    return -1;
}

// ---- Motion tables -----------------------------------------------------------

enum class CabinetPart { LeftDoor, RightDoor, Drawer };

// One motion row: the part, and for opening and then closing, the frame time, the number of draws
// that move the value and the value it rests at.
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

// Lets gtest name each parameter by its what text in test names and failure output instead of
// dumping its bytes.
void PrintTo(const CabinetMotion& c, std::ostream* os) { *os << c.what; }

class OakCabinetMotionTest : public OakTest, public ::testing::WithParamInterface<CabinetMotion> {};

TEST_P(OakCabinetMotionTest, OpensAndClosesToTheRestValues)
{
    const CabinetMotion& c = GetParam();
    // The flag pointer and value reference below pick the same part's fields; value stays a
    // reference so drawsUntilRest sees each update live.
    static OakCabinet cabinet;
    reset(cabinet);
    unsigned char* flag = c.part == CabinetPart::LeftDoor    ? &cabinet.leftDoorOpen
                          : c.part == CabinetPart::RightDoor ? &cabinet.rightDoorOpen
                                                             : &cabinet.drawerOpen;
    const float& value = c.part == CabinetPart::LeftDoor    ? cabinet.leftDoorAngle
                         : c.part == CabinetPart::RightDoor ? cabinet.rightDoorAngle
                                                            : cabinet.drawerOffset;
    *flag = 1;
    // Opening starts from zero. For the 20 ms left door row that is 101 moving draws ending at
    // 101.0, after which closing takes 102 draws from 101.0 down to -0.99999994.
    EXPECT_EQ(drawsUntilRest([&] { cabinet.draw(c.openFrameTime); }, value), c.openMoves) << c.what;
    EXPECT_EQ(value, c.openRest) << c.what;
    *flag = 0;
    EXPECT_EQ(drawsUntilRest([&] { cabinet.draw(c.closeFrameTime); }, value), c.closeMoves) << c.what;
    EXPECT_EQ(value, c.closeRest) << c.what;
}

// In the 0.2-unit drawer row, each draw adds 0.2: 0.2, then 0.4, where a third draw changes
// nothing. Closing from 0.4 takes 0.2 and then 0. The frame-time-0 row shows a zero frame moves
// nothing either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, OakCabinetMotionTest,
    ::testing::Values(
        // 20 ms frames: a door rests one step past 100 and one step below 0.
        CabinetMotion{.what = "left door, 20 ms", .part = CabinetPart::LeftDoor, .openFrameTime = 0.01f,
                      .openMoves = 101, .openRest = 101.0f, .closeFrameTime = 0.01f, .closeMoves = 102,
                      .closeRest = -0.99999994f},
        CabinetMotion{.what = "right door, 20 ms", .part = CabinetPart::RightDoor, .openFrameTime = 0.01f,
                      .openMoves = 101, .openRest = 101.0f, .closeFrameTime = 0.01f, .closeMoves = 102,
                      .closeRest = -0.99999994f},
        CabinetMotion{.what = "drawer, 20 ms", .part = CabinetPart::Drawer, .openFrameTime = 0.01f, .openMoves = 41,
                      .openRest = 0.40999988f, .closeFrameTime = 0.01f, .closeMoves = 41, .closeRest = -1.4901161e-8f},
        // A door at exactly 100 takes one more step; a frame this long (half
        // a second) ends that step back at 100.
        CabinetMotion{.what = "left door, quarter units", .part = CabinetPart::LeftDoor, .openFrameTime = 0.25f,
                      .openMoves = 4, .openRest = 100.0f, .closeFrameTime = 0.25f, .closeMoves = 4, .closeRest = 0.0f},
        // A drawer at 0.4f takes one more step, which a long frame ends back
        // at 0.4f; closing, it comes back to 0 in two steps.
        CabinetMotion{.what = "drawer, 0.2 units", .part = CabinetPart::Drawer, .openFrameTime = 0.2f, .openMoves = 2,
                      .openRest = 0.4f, .closeFrameTime = 0.2f, .closeMoves = 2, .closeRest = 0.0f},
        CabinetMotion{.what = "a stalled second", .part = CabinetPart::RightDoor, .openFrameTime = 0.5f,
                      .openMoves = 2, .openRest = 100.0f, .closeFrameTime = 0.5f, .closeMoves = 2, .closeRest = 0.0f},
        CabinetMotion{.what = "frame time 0 freezes", .part = CabinetPart::Drawer, .openFrameTime = 0.0f,
                      .openMoves = 0, .openRest = 0.0f, .closeFrameTime = 0.0f, .closeMoves = 0, .closeRest = 0.0f}));

enum class BookcasePart { Door, Drawer };

// Unlike the cabinet rows, these list the value after every moving draw, so a row pins the whole
// path and not only the count and the end.
struct BookcaseMotion {
    const char* what;
    BookcasePart part;
    // index picks one of the four doors or four drawers.
    int index;
    float openFrameTime;
    std::vector<float> opening; // values after each moving draw
    float closeFrameTime;
    std::vector<float> closing;
};

void PrintTo(const BookcaseMotion& c, std::ostream* os) { *os << c.what; }

class OakBookcaseMotionTest : public OakTest, public ::testing::WithParamInterface<BookcaseMotion> {};

TEST_P(OakBookcaseMotionTest, RunsThroughTheValuesAndRests)
{
    const BookcaseMotion& c = GetParam();
    static OakBookcase bookcase;
    reset(bookcase);
    // flag and value are references into the arrays at index, so the writes below and the draws
    // act on the same part.
    unsigned char& flag = c.part == BookcasePart::Door ? bookcase.doorOpen[c.index] : bookcase.drawerOpen[c.index];
    const float& value = c.part == BookcasePart::Door ? bookcase.doorAngle[c.index] : bookcase.drawerOffset[c.index];
    flag = 1;
    // Each listed value is checked after exactly one draw; the three extra draws that follow must
    // leave the last value unchanged, which is what shows the part rests.
    for (float expected : c.opening) {
        bookcase.draw(c.openFrameTime);
        EXPECT_EQ(value, expected) << c.what;
    }
    for (int rest = 0; rest < 3; ++rest)
        bookcase.draw(c.openFrameTime);
    // An empty opening list means the part never moved from 0.
    EXPECT_EQ(value, c.opening.empty() ? 0.0f : c.opening.back()) << c.what;
    flag = 0;
    for (float expected : c.closing) {
        bookcase.draw(c.closeFrameTime);
        EXPECT_EQ(value, expected) << c.what;
    }
    for (int rest = 0; rest < 3; ++rest)
        bookcase.draw(c.closeFrameTime);
    // With an empty closing list the value is compared with itself; the frozen row is checked
    // instead by the opening check at 0 and by the loop below.
    EXPECT_EQ(value, c.closing.empty() ? value : c.closing.back()) << c.what;
    // No other part moved.
    for (int i = 0; i < 4; ++i) {
        // Loops over all four doors and all four drawers, skipping only the part under test, which
        // must be the only one away from 0.
        if (!(c.part == BookcasePart::Door && i == c.index)) {
            EXPECT_EQ(bookcase.doorAngle[i], 0.0f);
        }
        if (!(c.part == BookcasePart::Drawer && i == c.index)) {
            EXPECT_EQ(bookcase.drawerOffset[i], 0.0f);
        }
    }
}

// Tracing the door 2 row: 0.25 frames step by 25, giving 25, 50, 75, and the step from 75 would
// pass 80 so it stops at 80. Closing gives 80 − 25 = 55, then 30 and 5, and the last step would
// pass 0 so it stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OakBookcaseMotionTest,
    ::testing::Values(
        // Half-second frames are long: the step that would pass 80 or 0 ends
        // there.
        BookcaseMotion{.what = "door 2, quarter units", .part = BookcasePart::Door, .index = 1,
                       .openFrameTime = 0.25f, .opening = {25, 50, 75, 80}, .closeFrameTime = 0.25f,
                       .closing = {55, 30, 5, 0}},
        BookcaseMotion{.what = "door 4 closes to 0, not past it", .part = BookcasePart::Door, .index = 3,
                       .openFrameTime = 0.25f, .opening = {25, 50, 75, 80}, .closeFrameTime = 0.375f,
                       .closing = {42.5f, 5, 0}},
        BookcaseMotion{.what = "drawer 3, eighth units", .part = BookcasePart::Drawer, .index = 2,
                       .openFrameTime = 0.125f, .opening = {0.125f, 0.25f, 0.375f, 0.4f}, .closeFrameTime = 0.125f,
                       .closing = {0.275f, 0.15f, 0.025000006f, 0}},
        // 0.1 + 0.1 + 0.1 + 0.1 in single precision is 0.4f exactly, not past
        // the bound, so the drawer takes a fifth step, which a frame this long
        // ends back at 0.4f.
        BookcaseMotion{.what = "drawer 1 at the bound takes one more step", .part = BookcasePart::Drawer, .index = 0,
                       .openFrameTime = 0.1f, .opening = {0.1f, 0.2f, 0.3f, 0.4f, 0.4f}, .closeFrameTime = 0.1f,
                       .closing = {0.3f, 0.20000002f, 0.10000002f, 1.4901161e-8f, 0}},
        BookcaseMotion{.what = "a whole unit swings at once", .part = BookcasePart::Door, .index = 0,
                       .openFrameTime = 1.0f, .opening = {80}, .closeFrameTime = 1.0f, .closing = {0}},
        BookcaseMotion{.what = "frame time 0 freezes", .part = BookcasePart::Door, .index = 2, .openFrameTime = 0.0f,
                       .opening = {}, .closeFrameTime = 0.0f, .closing = {}}));

// A click during a motion turns it back from where it stands; the selection
// pass draws once more with the state from before the click.
TEST_F(OakTest, ClickDuringMotionTurnsBackAfterTheSelectionPassStep)
{
    // Both objects are checked side by side to show the door of each turns back the same way.
    static OakBookcase bookcase;
    reset(bookcase);
    static OakCabinet cabinet;
    reset(cabinet);
    GLuint buffer[64];
    // Draws both objects in GL_SELECT with one name pushed, as a click's selection pass does.
    // These draws also advance motion, which is the step the test counts.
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
    // One render draw at 0.25 gives 25, and the pass adds another 25, giving 50 for both doors.
    selectionPass(); // the click's own pass: one more step while opening
    EXPECT_EQ(bookcase.doorAngle[0], 50.0f);
    EXPECT_EQ(cabinet.leftDoorAngle, 50.0f);
    // The bookcase flag is cleared directly, while the cabinet flag is toggled, so that either
    // click turns a moving cabinet door back.
    bookcase.doorOpen[0] = 0; // right click on the bookcase door
    cabinet.leftDoorOpen = cabinet.leftDoorOpen == 0 ? 1 : 0; // any click on the cabinet door
    // From 50 with 0.25 frames: one step back to 25, then 0, then the door stays at 0.
    const float bookcaseSteps[] = {25, 0, 0};
    const float cabinetSteps[] = {25, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bookcase.draw(0.25f);
        cabinet.draw(0.25f);
        EXPECT_EQ(bookcase.doorAngle[0], bookcaseSteps[i]);
        EXPECT_EQ(cabinet.leftDoorAngle, cabinetSteps[i]);
    }
}

// Three 0.3 frames move every part away from zero and the texture sets are made non-zero first, so
// load's effect is visible on each field.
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
    // The chained assignment opens all three cabinet parts.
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
    // The sum of the three flags is 0 only if every flag is 0, since each is unsigned.
    EXPECT_EQ(cabinet.leftDoorOpen + cabinet.rightDoorOpen + cabinet.drawerOpen, 0);
    EXPECT_EQ(cabinet.leftDoorAngle, 0.0f);
    EXPECT_EQ(cabinet.rightDoorAngle, 0.0f);
    EXPECT_EQ(cabinet.drawerOffset, 0.0f);
    EXPECT_EQ(cabinet.textureSet, 0);
}

// ---- Pick names ------------------------------------------------------------

struct View {
    // An object-space box seen from the front. The z bounds are object z values; hitNames negates
    // them for glOrtho, because the eye looks down −z.
    float xmin, xmax, ymin, ymax, zmin, zmax;
};

// Draws in selection mode under an orthographic view from the front and
// returns the names of the hit records in order. With a pick point, only a
// 0.5 x 0.5 pixel region around it counts, as in the program's picking.
std::vector<GLuint> hitNames(const std::function<void()>& draw, const View& view, const float* pick = nullptr)
{
    // Zero-filled so records read after a short pass are not garbage.
    GLuint buffer[256] = {};
    glSelectBuffer(256, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (pick) {
        GLint viewport[4] = {0, 0, 256, 256};
        // Maps the pick point from object coordinates into the 256 x 256 viewport. For the cabinet
        // view's left door, x is (0.28 + 0.2) / 1.5 × 256 = 81.92.
        gluPickMatrix((pick[0] - view.xmin) / (view.xmax - view.xmin) * 256,
                      (pick[1] - view.ymin) / (view.ymax - view.ymin) * 256, 0.5, 0.5, viewport);
    }
    // near = −zmax and far = −zmin put object z from zmin to zmax inside the view volume.
    glOrtho(view.xmin, view.xmax, view.ymin, view.ymax, -view.zmax, -view.zmin);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    draw();
    // glRenderMode returns the hit count, or a negative count if the buffer overflowed; a negative
    // count makes the loop below read no records.
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<GLuint> names;
    GLuint* record = buffer;
    // Each record holds a name count, two depth words and then the names. The last name is the
    // innermost one on the stack. A record with no names adds nothing, and the walk skips 3 +
    // count words to reach the next record.
    for (GLint i = 0; i < hits; ++i) {
        const GLuint count = record[0];
        if (count > 0)
            names.push_back(record[3 + count - 1]);
        record += 3 + count;
    }
    return names;
}

// what names the case; whole draws without a pick region, and the x and y fields are then unused.
struct PickCase {
    const char* what;
    float x, y; // object coordinates of the pick point; 0 none
    bool whole;
    std::vector<GLuint> names;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.what; }

class OakCabinetPickTest : public OakTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(OakCabinetPickTest, PartsCarryTheirOwnNames)
{
    const PickCase& c = GetParam();
    static OakCabinet cabinet;
    reset(cabinet);
    // The view frames the whole cabinet. In the expected lists, 0 is the name hitNames pushes
    // first, so a 0 record is geometry drawn with no part name of its own. Records are compared in
    // order.
    const View view{-0.2f, 1.3f, -0.1f, 1.5f, -1, 1};
    const float pick[2] = {c.x, c.y};
    // Frame time 0 keeps the zeroed, closed parts where they are during the pick.
    EXPECT_EQ(hitNames([&] { cabinet.draw(0.0f); }, view, c.whole ? nullptr : pick), c.names) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OakCabinetPickTest,
    ::testing::Values(PickCase{.what = "whole cabinet", .x = 0, .y = 0, .whole = true, .names = {400, 500, 600, 0}},
                      PickCase{.what = "left door", .x = 0.28f, .y = 0.65f, .whole = false, .names = {400, 0}},
                      PickCase{.what = "right door", .x = 0.85f, .y = 0.65f, .whole = false, .names = {500, 0}},
                      PickCase{.what = "drawer front", .x = 0.56f, .y = 1.27f, .whole = false, .names = {600, 0}},
                      PickCase{.what = "a foot", .x = 0.12f, .y = 0.07f, .whole = false, .names = {0}},
                      PickCase{.what = "top board", .x = 0.56f, .y = 1.385f, .whole = false, .names = {0}}));

class OakBookcasePickTest : public OakTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(OakBookcasePickTest, PartsCarryTheirOwnNames)
{
    const PickCase& c = GetParam();
    static OakBookcase bookcase;
    reset(bookcase);
    // The bookcase view reaches further left and up than the cabinet's so that the drawers,
    // binders and upper shelves fall inside it.
    const View view{-0.9f, 2.4f, -0.1f, 2.6f, -1, 1};
    const float pick[2] = {c.x, c.y};
    EXPECT_EQ(hitNames([&] { bookcase.draw(0.0f); }, view, c.whole ? nullptr : pick), c.names) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OakBookcasePickTest,
    ::testing::Values(PickCase{.what = "whole bookcase", .x = 0, .y = 0, .whole = true,
                               .names = {710, 720, 730, 740, 750, 760, 770, 780, 0}},
                      PickCase{.what = "door 1", .x = 0.28f, .y = 0.5f, .whole = false, .names = {710, 0}},
                      PickCase{.what = "door 2", .x = 0.85f, .y = 0.5f, .whole = false, .names = {720, 0}},
                      PickCase{.what = "door 3", .x = 1.41f, .y = 0.5f, .whole = false, .names = {730, 0}},
                      PickCase{.what = "door 4", .x = 1.97f, .y = 0.5f, .whole = false, .names = {740, 0}},
                      PickCase{.what = "drawer 1", .x = -0.38f, .y = 0.125f, .whole = false, .names = {750, 0}},
                      PickCase{.what = "drawer 2", .x = -0.38f, .y = 0.375f, .whole = false, .names = {760, 0}},
                      PickCase{.what = "drawer 3", .x = -0.38f, .y = 0.625f, .whole = false, .names = {770, 0}},
                      PickCase{.what = "drawer 4", .x = -0.38f, .y = 0.875f, .whole = false, .names = {780, 0}},
                      PickCase{.what = "a binder", .x = -0.7f, .y = 1.2f, .whole = false, .names = {0}},
                      PickCase{.what = "the aquarium's compartment", .x = 1.1f, .y = 1.7f, .whole = false,
                               .names = {0}}));

// ---- Geometry --------------------------------------------------------------

// Feedback hands every quad back as two triangles.
constexpr std::size_t tri(int quad)
{
    // Quad indices in the comments become triangle indices into the captured list; quad 6 starts
    // at triangle 12.
    return static_cast<std::size_t>(2 * quad);
}

TEST_F(OakTest, CabinetGeometry)
{
    static OakCabinet cabinet;
    reset(cabinet);
    setOrthoView(-0.2f, 1.3f, -0.1f, 1.5f, -1, 1);
    cabinet.drawerOffset = 0.25f;
    cabinet.rightDoorAngle = 90.0f;
    // Frame time 0 keeps the set offset and angle from moving. The polygons come in draw order:
    // left door, right door, drawer, carcass, feet. Every index range below relies on that order,
    // and 56 quads give 112 triangles.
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
    expectBox(objectExtent(polygons, tri(6), tri(12)), {1.108f, 1.128f, 0.15f, 1.15f, 0.0f, 0.564f}, 1e-3, "right door open");
    // The drawer slid out by 0.25; its front board and, mirrored, the right
    // wall's top edge.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(12)), {{0, 1.17f, 0.25f, 0, 0},
                                                        {1.128f, 1.17f, 0.25f, 1, 0},
                                                        {1.128f, 1.37f, 0.25f, 1, 1},
                                                        {0, 1.37f, 0.25f, 0, 1}}));
    // Quad 12 + 7 is the drawer's eighth quad.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(12 + 7)), {{1.108f, 1.37f, 0.25f, 1, 0},
                                                            {1.128f, 1.37f, 0.25f, 0, 0},
                                                            {1.128f, 1.37f, -0.15f, 0, 1},
                                                            {1.108f, 1.37f, -0.15f, 1, 1}}));
    expectBox(objectExtent(polygons, tri(12), tri(23)), {0.0f, 1.128f, 1.17f, 1.37f, -0.25f, 0.25f}, 1e-3, "drawer");
    // The carcass, and the back foot at the right.
    expectBox(objectExtent(polygons, tri(23), tri(40)), {-0.02f, 1.148f, 0.15f, 1.39f, -0.5f, 0.0f}, 1e-3, "carcass");
    // The feet start at quad 6 + 6 + 11 + 17 = 40, so quads 48 to 51 are the third foot.
    expectBox(objectExtent(polygons, tri(48), tri(52)), {1.028f, 1.078f, 0.0f, 0.15f, -0.45f, -0.4f}, 1e-3, "third foot");
}

// In draw order the quads are doors 0–23, drawers 24–67, carcass 68–87 and binders from 88, 160
// quads in all.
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
    expectBox(objectExtent(polygons, 0, polygons.size()), {-0.7611f, 2.2756f, 0.0f, 2.5f, -0.8f, 0.564f}, 1e-3, "bookcase");
    // Door 4 turned 90 degrees about its hinge at x 2.2556.
    expectBox(objectExtent(polygons, tri(18), tri(24)), {2.2356f, 2.2556f, 0.0f, 1.0f, 0.0f, 0.564f}, 1e-3, "door 4 open");
    // Door 3 shut, its front from the table.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(12)), {{1.128f, 0, 0, 0, 0},
                                                        {1.692f, 0, 0, 1, 0},
                                                        {1.692f, 1, 0, 1, 1},
                                                        {1.128f, 1, 0, 0, 1}}));
    // Drawer 3, raised by 0.5 and slid out by 0.5.
    expectBox(objectExtent(polygons, tri(24 + 22), tri(24 + 33)), {-0.7411f, -0.02f, 0.5f, 0.75f, 0.0f, 0.5f}, 1e-3, "drawer 3");
    // Drawer 3 is index 2, so its eleven quads are 24 + 22 to 24 + 32, and its front is the first
    // of them.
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
    // The texture's s coordinate runs 1 to 0 across the spine, which is the left-to-right
    // mirroring.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, tri(88)), {{-0.7411f, 1.02f, -0.1f, 1, 0},
                                                        {-0.7411f + w, 1.02f, -0.1f, 0, 0},
                                                        {-0.7411f + w, 1.02f + h, -0.1f, 0, 1},
                                                        {-0.7411f, 1.02f + h, -0.1f, 1, 1}}));
    // The last binder, index 17, takes quads 88 + 68 to 88 + 71.
    const float x5 = -0.7411f + 5 * 0.086532f;
    expectBox(objectExtent(polygons, tri(88 + 17 * 4), tri(88 + 18 * 4)), {x5, x5 + w, 2.02f, 2.02f + h, -0.4f, -0.1f},
              1e-3, "last binder");
}

// ---- State left behind -------------------------------------------------------

TEST_F(OakTest, StateTheDrawsLeave)
{
    static OakBookcase bookcase;
    reset(bookcase);
    static OakCabinet cabinet;
    reset(cabinet);
    // The offsets 100 and 200 keep the two objects' texture names apart, so a bound name shows
    // which object and slot it came from.
    nameJpegTextures(bookcase, 100);
    nameJpegTextures(cabinet, 200);
    glEnable(GL_TEXTURE_2D);
    // Day uses texture set 0, and night uses 4 for the cabinet and 9 for the bookcase. The cabinet
    // should leave slot set + 3 bound, 203 by day and 207 by night, and the bookcase slot set + 8,
    // 108 or 117.
    for (int night : {0, 1}) {
        cabinet.textureSet = night ? 4 : 0;
        // Set just before the cabinet draws, so a green still at 0.6 afterwards shows the cabinet
        // did not change the current colour.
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
    // A modelview stack depth of 1 after every draw shows each object popped as many matrices as
    // it pushed.
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

} // namespace
