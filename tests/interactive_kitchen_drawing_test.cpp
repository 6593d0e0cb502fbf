// What the doors, drawers and appliances draw: faces whose figures are fixed,
// the OpenGL state each draw leaves for the next object, the pick names they
// load themselves, and what a reload keeps.

#include "tests/support/gl_test.h"

#include "objects/interactive/box_face.h"
#include "objects/interactive/cabinet_door.h"
#include "objects/interactive/dishwasher_front.h"
#include "objects/interactive/drawer.h"

#include <GL/gl.h>

#include <cmath>

namespace {

using KitchenDrawingTest = GlTest;

struct Point {
    float x, y, z;
};

Point objectPoint(const FeedbackVertex& v)
{
    Point p;
    windowToObject(v, &p.x, &p.y, &p.z);
    return p;
}

// The polygon's corners as object points, with the texture coordinates.
struct Corner {
    float x, y, z, s, t;
};

// Mesa hands each quad back as two triangles (A, B, D) and (B, C, D): put the
// quads together again.
std::vector<FeedbackPolygon> quads(const std::vector<FeedbackPolygon>& triangles)
{
    std::vector<FeedbackPolygon> result;
    for (std::size_t i = 0; i + 1 < triangles.size(); i += 2) {
        const auto& a = triangles[i].vertices;
        const auto& b = triangles[i + 1].vertices;
        if (a.size() != 3 || b.size() != 3)
            return triangles;
        result.push_back({{a[0], a[1], b[1], b[2]}});
    }
    return result;
}

std::vector<FeedbackPolygon> captureQuads(const std::function<void()>& draw)
{
    return quads(capturePolygons(draw));
}

std::vector<Corner> corners(const FeedbackPolygon& polygon)
{
    std::vector<Corner> result;
    for (const FeedbackVertex& v : polygon.vertices) {
        const Point p = objectPoint(v);
        result.push_back({p.x, p.y, p.z, v.s, v.t});
    }
    return result;
}

// True when the polygon has the expected corners in the same cyclic order
// (starting anywhere), positions within tolerance and texture coordinates exact.
bool sameCycle(const std::vector<Corner>& actual, const std::vector<Corner>& expected, float tolerance = 0.01f)
{
    if (actual.size() != expected.size())
        return false;
    const std::size_t n = expected.size();
    for (std::size_t shift = 0; shift < n; ++shift) {
        bool all = true;
        for (std::size_t i = 0; i < n && all; ++i) {
            const Corner& a = actual[(i + shift) % n];
            const Corner& e = expected[i];
            all = std::fabs(a.x - e.x) < tolerance && std::fabs(a.y - e.y) < tolerance &&
                  std::fabs(a.z - e.z) < tolerance && std::fabs(a.s - e.s) < 1e-5f &&
                  std::fabs(a.t - e.t) < 1e-5f;
        }
        if (all)
            return true;
    }
    return false;
}

bool anyPolygonIs(const std::vector<FeedbackPolygon>& polygons, const std::vector<Corner>& expected,
                  float tolerance = 0.01f)
{
    for (const FeedbackPolygon& polygon : polygons)
        if (sameCycle(corners(polygon), expected, tolerance))
            return true;
    return false;
}

std::string describe(const std::vector<FeedbackPolygon>& polygons)
{
    std::string text;
    for (const FeedbackPolygon& polygon : polygons) {
        for (const Corner& c : corners(polygon))
            text += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z) +
                    " st " + std::to_string(c.s) + "," + std::to_string(c.t) + ") ";
        text += "\n";
    }
    return text;
}

// The normal of a polygon from its first three corners, in object space.
Point normalOf(const FeedbackPolygon& polygon)
{
    const Point a = objectPoint(polygon.vertices[0]);
    const Point b = objectPoint(polygon.vertices[1]);
    const Point c = objectPoint(polygon.vertices[2]);
    const Point u = {b.x - a.x, b.y - a.y, b.z - a.z};
    const Point v = {c.x - a.x, c.y - a.y, c.z - a.z};
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

// ---------------------------------------------------------------------------
// The face helper every box-shaped part is drawn with.

TEST_F(KitchenDrawingTest, BoxFaceWindsCounterClockwiseTowardsTheSideItFaces)
{
    setOrthoView(-2, 2, -2, 2, -2, 2);
    const AxisDirection sides[] = {towardPlusX, towardMinusX, towardPlusY, towardMinusY, towardPlusZ, towardMinusZ};
    for (AxisDirection side : sides) {
        const int axis = (side > 0 ? side : -side) - 1;
        BoxFace face = {{-1, -0.5f, -0.25f}, {1, 0.5f, 0.25f}, side, towardPlusX, towardPlusY};
        face.max[axis] = face.min[axis];
        if (axis == 0)
            face.s = towardPlusZ;
        if (axis == 1)
            face.t = towardPlusZ;
        const auto polygons = captureQuads([&] { drawBoxFaces(&face, 1); });
        ASSERT_EQ(polygons.size(), 1u);
        const Point n = normalOf(polygons[0]);
        const float along[3] = {n.x, n.y, n.z};
        const float sign = side > 0 ? 1.0f : -1.0f;
        EXPECT_GT(along[axis] * sign, 0.0f) << "side " << int(side);
        EXPECT_NEAR(along[(axis + 1) % 3], 0.0f, 1e-4f);
        EXPECT_NEAR(along[(axis + 2) % 3], 0.0f, 1e-4f);
    }
}

// ---------------------------------------------------------------------------
// Cabinet door

TEST_F(KitchenDrawingTest, CabinetDoorFrontShowsItsPictureTurnedAndTheBackUpright)
{
    setOrthoView(-1, 1, -1, 1, -1, 1);
    CabinetDoor& door = cabinetDoor3;
    door.open = 0;
    door.angle = 0;
    const auto polygons = captureQuads([&] {
        glPushMatrix();
        door.draw();
        glPopMatrix();
    });
    ASSERT_EQ(polygons.size(), 6u);
    EXPECT_TRUE(sameCycle(corners(polygons[0]), {{0, 0, 0, 1, 1}, {0.6f, 0, 0, 0, 1}, {0.6f, 0.85f, 0, 0, 0}, {0, 0.85f, 0, 1, 0}}))
        << describe(polygons);
    EXPECT_TRUE(anyPolygonIs(polygons, {{0, 0, -0.03f, 0, 0}, {0, 0.85f, -0.03f, 0, 1}, {0.6f, 0.85f, -0.03f, 1, 1}, {0.6f, 0, -0.03f, 1, 0}}))
        << describe(polygons);
    // The top: s grows towards -z, t along +x.
    EXPECT_TRUE(anyPolygonIs(polygons, {{0, 0.85f, 0, 0, 0}, {0.6f, 0.85f, 0, 0, 1}, {0.6f, 0.85f, -0.03f, 1, 1}, {0, 0.85f, -0.03f, 1, 0}}))
        << describe(polygons);
}

TEST_F(KitchenDrawingTest, CabinetDoorShowsTheAngleThePreviousDrawLeft)
{
    setOrthoView(-1, 1, -1, 1, -1, 1);
    CabinetDoor& door = cabinetDoor3;
    door.open = 1;
    door.angle = 30;
    const auto polygons = captureQuads([&] {
        glPushMatrix();
        door.draw();
        glPopMatrix();
    });
    EXPECT_EQ(door.angle, 31);
    ASSERT_FALSE(polygons.empty());
    // The free edge of the front swings towards +z, the side the front faces.
    const float a = 30.0f * 3.14159265f / 180.0f;
    EXPECT_TRUE(sameCycle(corners(polygons[0]), {{0, 0, 0, 1, 1},
                                                 {0.6f * std::cos(a), 0, 0.6f * std::sin(a), 0, 1},
                                                 {0.6f * std::cos(a), 0.85f, 0.6f * std::sin(a), 0, 0},
                                                 {0, 0.85f, 0, 1, 0}}))
        << describe(polygons);
    door.open = 0;
    door.angle = 0;
}

TEST_F(KitchenDrawingTest, CabinetDoorLeavesItsTurnOnTheCallersMatrix)
{
    CabinetDoor& door = cabinetDoor3;
    door.open = 1;
    door.angle = 90; // any value: the turn shows the angle from before the step
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    door.draw();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // A turn of -90 degrees about y maps +x to +z.
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m[2], 1.0f, 1e-6f);
    door.open = 0;
    door.angle = 0;
}

// ---------------------------------------------------------------------------
// Drawer and dishwasher front

TEST_F(KitchenDrawingTest, DrawerIsDrawnAtTheSlideThePreviousDrawLeftFacingPlusX)
{
    setOrthoView(-1, 1, -1, 1, -1, 1);
    Drawer& drawer = drawer2;
    drawer.open = 0;
    drawer.slide = 0.2f;
    const auto polygons = captureQuads([&] { drawer.draw(); });
    EXPECT_FLOAT_EQ(drawer.slide, 0.19f);
    ASSERT_EQ(polygons.size(), 15u);
    // A box point (x, y, z) lands at (z + slide, y, -x).
    EXPECT_TRUE(sameCycle(corners(polygons[0]), {{0.23f, 0, 0, 0, 0}, {0.23f, 0, -0.6f, 1, 0},
                                                 {0.23f, 0.14f, -0.6f, 1, 1}, {0.23f, 0.14f, 0, 0, 1}}))
        << describe(polygons);
    // The bottom, between the walls, 0.5 deep behind the front.
    EXPECT_TRUE(anyPolygonIs(polygons, {{-0.3f, 0, -0.07f, 1, 0}, {0.2f, 0, -0.07f, 1, 1},
                                        {0.2f, 0, -0.54f, 0, 1}, {-0.3f, 0, -0.54f, 0, 0}}))
        << describe(polygons);
    drawer.slide = 0;
}

TEST_F(KitchenDrawingTest, DishwasherFrontIsDrawnAtTheSlideOfThisDraw)
{
    setOrthoView(-1, 1, -1, 1, -1, 1);
    DishwasherFront& front = dishwasherFront;
    front.open = 1;
    front.slide = 0.2f;
    const auto polygons = captureQuads([&] { front.draw(); });
    ASSERT_EQ(polygons.size(), 15u);
    const float z = 0.03f + front.slide;
    EXPECT_TRUE(sameCycle(corners(polygons[0]), {{0, 0, z, 0, 0}, {0.6f, 0, z, 1, 0},
                                                 {0.6f, 0.14f, z, 1, 1}, {0, 0.14f, z, 0, 1}}))
        << describe(polygons);
    // The back wall's outside, s down the wall and t from x 0.57 to 0.03.
    const float back = -0.5f + front.slide;
    EXPECT_TRUE(anyPolygonIs(polygons, {{0.03f, 0, back, 1, 1}, {0.03f, 0.14f, back, 0, 1},
                                        {0.57f, 0.14f, back, 0, 0}, {0.57f, 0, back, 1, 0}}))
        << describe(polygons);
    front.open = 0;
    front.slide = 0;
}

// Each draw binds its slots at textureSet + k and leaves the last one bound.
struct BindingCase {
    const char* label;
    TexturedObject* object;
    int* textureSet;
    int nightSet;
    void (*draw)();
    int lastSlot; // bound on return, relative to textureSet
};

void PrintTo(const BindingCase& c, std::ostream* out) { *out << c.label; }

class KitchenBindingTest : public GlTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(KitchenBindingTest, LastTextureOfTheSetStaysBound)
{
    const BindingCase& c = GetParam();
    glGenTextures(TexturedObject::slotCount, c.object->bmpTextures);
    for (int set : {0, c.nightSet}) {
        *c.textureSet = set;
        glBindTexture(GL_TEXTURE_2D, 0);
        glPushMatrix();
        c.draw();
        glPopMatrix();
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), c.object->bmpTextures[set + c.lastSlot]) << "set " << set;
    }
    *c.textureSet = 0;
    for (GLuint& name : c.object->bmpTextures)
        name = 0;
}

const BindingCase bindingCases[] = {
    {"cabinetDoorEdges", &cabinetDoor7, &cabinetDoor7.textureSet, CabinetDoor::nightSet,
     [] { cabinetDoor7.draw(); }, 1},
    {"drawerBottom", &drawer9, &drawer9.textureSet, Drawer::nightSet, [] { drawer9.draw(); }, 2},
    {"dishwasherFrontEdges", &dishwasherFront, &dishwasherFront.textureSet, DishwasherFront::nightSet,
     [] { dishwasherFront.draw(); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Draws, KitchenBindingTest, ::testing::ValuesIn(bindingCases),
                         [](const auto& info) { return std::string(info.param.label); });

// load names its files and selects the day set but keeps the motion.
TEST_F(KitchenDrawingTest, CabinetDoorReloadKeepsItsSwing)
{
    CabinetDoor& door = cabinetDoor11;
    door.open = 1;
    door.angle = 40;
    door.textureSet = CabinetDoor::nightSet;
    door.load();
    EXPECT_EQ(door.open, 1);
    EXPECT_EQ(door.angle, 40);
    EXPECT_EQ(door.textureSet, 0);
    EXPECT_STREQ(door.bmpNames[0], "Tekstury\\1drzwiczki.bmp");
    EXPECT_STREQ(door.bmpNames[3], "Tekstury\\3drzwiczki_tyl.bmp");
    EXPECT_TRUE(recordedMessages().empty());
    door.open = 0;
    door.angle = 0;
}

struct ReloadCase {
    const char* label;
    void (*prepare)(); // puts the object in motion at night
    void (*load)();
    bool (*kept)(); // the motion is as prepare left it, the day set selected
};

void PrintTo(const ReloadCase& c, std::ostream* out) { *out << c.label; }

class KitchenReloadTest : public GlTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(KitchenReloadTest, LoadSelectsTheDaySetAndKeepsTheMotion)
{
    const ReloadCase& c = GetParam();
    c.prepare();
    c.load();
    EXPECT_TRUE(c.kept());
    EXPECT_TRUE(recordedMessages().empty());
}

const ReloadCase reloadCases[] = {
    {"drawer", [] { drawer4.open = 1; drawer4.slide = 0.25f; drawer4.textureSet = Drawer::nightSet; },
     [] { drawer4.load(); },
     [] { return drawer4.open == 1 && drawer4.slide == 0.25f && drawer4.textureSet == 0; }},
    {"dishwasherFront",
     [] { dishwasherFront.open = 1; dishwasherFront.slide = 0.25f; dishwasherFront.textureSet = DishwasherFront::nightSet; },
     [] { dishwasherFront.load(); },
     [] { return dishwasherFront.open == 1 && dishwasherFront.slide == 0.25f && dishwasherFront.textureSet == 0; }},
};

INSTANTIATE_TEST_SUITE_P(Objects, KitchenReloadTest, ::testing::ValuesIn(reloadCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
