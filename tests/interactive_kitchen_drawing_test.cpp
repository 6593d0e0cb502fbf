// What the doors, drawers and appliances draw: faces whose figures are fixed,
// the OpenGL state each draw leaves for the next object, the pick names they
// load themselves, and what a reload keeps.

#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"
#include "tests/support/test_names.h"

#include "objects/face.h"
#include "objects/interactive/cabinet_door.h"
#include "objects/interactive/cooker.h"
#include "objects/interactive/dishwasher_front.h"
#include "objects/interactive/drawer.h"
#include "objects/interactive/fridge.h"
#include "objects/interactive/tap.h"

#include <GL/gl.h>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Each test has a fresh context; the load made in it names the textures (the
// files need not exist) and creates the cooker's quadric.
class KitchenDrawingTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        cooker.load();
        tap.load();
    }
};

// The polygon's corners as object points, with the texture coordinates.
struct Corner {
    float x, y, z, s, t;
};

// The draw's quads, each put together again from the two triangles feedback
// hands it back as.
std::vector<FeedbackPolygon> captureQuads(const std::function<void()>& draw)
{
    const std::vector<FeedbackPolygon> triangles = capturePolygons(draw);
    std::vector<FeedbackPolygon> quads;
    for (std::size_t i = 0; i + 1 < triangles.size(); i += 2)
        quads.push_back(joinQuad(triangles, i));
    return quads;
}

std::vector<Corner> corners(const FeedbackPolygon& polygon)
{
    std::vector<Corner> result;
    for (const FeedbackVertex& v : polygon.vertices) {
        const ObjectPoint p = objectPoint(v);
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
            text.append("(").append(std::to_string(c.x)).append(",").append(std::to_string(c.y)).append(",")
                .append(std::to_string(c.z)).append(" st ").append(std::to_string(c.s)).append(",")
                .append(std::to_string(c.t)).append(") ");
        text += "\n";
    }
    return text;
}

// The normal of a polygon from its first three corners, in object space.
ObjectPoint normalOf(const FeedbackPolygon& polygon)
{
    const ObjectPoint a = objectPoint(polygon.vertices[0]);
    const ObjectPoint b = objectPoint(polygon.vertices[1]);
    const ObjectPoint c = objectPoint(polygon.vertices[2]);
    const ObjectPoint u = {b.x - a.x, b.y - a.y, b.z - a.z};
    const ObjectPoint v = {c.x - a.x, c.y - a.y, c.z - a.z};
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

// ---------------------------------------------------------------------------
// The face helper every box-shaped part is drawn with.

TEST_F(KitchenDrawingTest, FaceWindsCounterClockwiseTowardsTheSideItFaces)
{
    setOrthoView(-2, 2, -2, 2, -2, 2);
    const Side sides[] = {Side::posX, Side::negX, Side::posY, Side::negY, Side::posZ, Side::negZ};
    for (Side side : sides) {
        const int axis = static_cast<int>(side) / 2;
        Face face = {side, -1, 1, -0.5f, 0.5f, -0.25f, 0.25f, Side::posX, Side::posY};
        if (axis == 0) {
            face.x1 = face.x0;
            face.s = Side::posZ;
        }
        if (axis == 1) {
            face.y1 = face.y0;
            face.t = Side::posZ;
        }
        if (axis == 2)
            face.z1 = face.z0;
        const auto polygons = captureQuads([&] { drawFace(face); });
        ASSERT_EQ(polygons.size(), 1u);
        const ObjectPoint n = normalOf(polygons[0]);
        const float along[3] = {n.x, n.y, n.z};
        const float sign = static_cast<int>(side) % 2 == 0 ? 1.0f : -1.0f;
        EXPECT_GT(along[axis] * sign, 0.0f) << "side " << static_cast<int>(side);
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
    const float a = 30.0f * std::numbers::pi_v<float> / 180.0f;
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

// ---------------------------------------------------------------------------
// Fridge and cooker

TEST_F(KitchenDrawingTest, FridgeDoorSwingsIntoTheRoomAboutItsHingeLine)
{
    setOrthoView(12, 14.5f, -0.5f, 2.5f, -1.5f, 0.5f);
    fridge.lowerDoorOpen = 1;
    fridge.lowerDoorAngle = 30;
    const auto polygons = captureQuads([] { fridge.draw(); });
    EXPECT_EQ(fridge.lowerDoorAngle, 31);
    ASSERT_EQ(polygons.size(), 32u);
    // The front, upright for a viewer in the room, shown at the angle from
    // before the step: the free edge at x = 12.85 - 1.1 sin a, z = -1.1 cos a.
    const float a = 30.0f * std::numbers::pi_v<float> / 180.0f;
    const float x = 12.85f - 1.1f * std::sin(a);
    const float z = -1.1f * std::cos(a);
    EXPECT_TRUE(sameCycle(corners(polygons[0]), {{x, 0, z, 0, 0}, {12.85f, 0, 0, 1, 0},
                                                 {12.85f, 1.47f, 0, 1, 1}, {x, 1.47f, z, 0, 1}}))
        << describe(polygons);
    // The upper door, shut, starts at 1.53.
    EXPECT_TRUE(sameCycle(corners(polygons[5]), {{12.85f, 1.53f, -1.1f, 0, 0}, {12.85f, 1.53f, 0, 1, 0},
                                                 {12.85f, 2.2f, 0, 1, 1}, {12.85f, 2.2f, -1.1f, 0, 1}}))
        << describe(polygons);
    // The middle frame strip shows through the gap between the doors.
    EXPECT_TRUE(anyPolygonIs(polygons, {{12.95f, 1.45f, -1.1f, 0, 0}, {12.95f, 1.45f, 0, 1, 0},
                                        {12.95f, 1.55f, 0, 1, 1}, {12.95f, 1.55f, -1.1f, 0, 1}}))
        << describe(polygons);
    fridge.lowerDoorOpen = 0;
    fridge.lowerDoorAngle = 0;
}

TEST_F(KitchenDrawingTest, OvenDoorTiltsOutAboutTheFloorLine)
{
    setOrthoView(12, 14.5f, -0.5f, 1.5f, -5.5f, -3.5f);
    cooker.ovenDoorOpen = 1;
    cooker.ovenDoorAngle = 46;
    const auto polygons = captureQuads([] { cooker.draw(); });
    EXPECT_EQ(cooker.ovenDoorAngle, 46);
    // At 46 degrees the top of the front is at about x 12.62, height 0.56.
    const float a = 46.0f * std::numbers::pi_v<float> / 180.0f;
    auto at = [&](float y, float z, float s, float t) {
        return Corner{13.2f - y * std::sin(a), y * std::cos(a), z, s, t};
    };
    EXPECT_TRUE(anyPolygonIs(polygons, {at(0.08f, -4.97f, 0, 0), at(0.08f, -4.03f, 1, 0),
                                        at(0.8f, -4.03f, 1, 1), at(0.8f, -4.97f, 0, 1)}))
        << describe(polygons);
    EXPECT_NEAR(13.2f - 0.8f * std::sin(a), 12.62f, 0.01f);
    cooker.ovenDoorOpen = 0;
    cooker.ovenDoorAngle = 0;
}

// The flame vertices at a height, as distances from a burner's centre.
// Neighbouring flames lie at least 0.2 from a burner's centre.
std::vector<float> flameRadii(const std::vector<FeedbackPolygon>& polygons, float height, float cx, float cz)
{
    std::vector<float> radii;
    for (const FeedbackPolygon& polygon : polygons)
        for (const FeedbackVertex& v : polygon.vertices) {
            const ObjectPoint p = objectPoint(v);
            const float r = std::hypot(p.x - cx, p.z - cz);
            if (std::fabs(p.y - height) < 0.005f && r < 0.19f)
                radii.push_back(r);
        }
    return radii;
}

TEST_F(KitchenDrawingTest, LitBurnerShowsItsFlamesOnTheHobAndAnUnlitOneUnderTheFloor)
{
    setOrthoView(12.5f, 14.5f, -3.5f, 1.5f, -5.5f, -3.5f);
    glDisable(GL_CULL_FACE);
    for (Burner& burner : cooker.burners)
        burner.lit = 0;
    cooker.burners[0].lit = 1;
    cooker.burners[3].lit = 1;
    const auto polygons = capturePolygons([] { cooker.draw(); });
    struct Expectation {
        int burner;
        float cx, cz, outer;
        bool lit;
    } expectations[] = {
        {0, 13.42f, -4.38f, 0.16f, true},
        {1, 13.81f, -4.35f, 0.12f, false},
        {2, 13.39f, -4.8f, 0.12f, false},
        {3, 13.76f, -4.75f, 0.175f, true},
    };
    for (const Expectation& e : expectations) {
        const auto onHob = flameRadii(polygons, 0.952f, e.cx, e.cz);
        const auto underFloor = flameRadii(polygons, -3.048f, e.cx, e.cz);
        const auto& shown = e.lit ? onHob : underFloor;
        EXPECT_TRUE(e.lit ? underFloor.empty() : onHob.empty()) << "burner " << e.burner;
        ASSERT_FALSE(shown.empty()) << "burner " << e.burner;
        EXPECT_NEAR(*std::max_element(shown.begin(), shown.end()), e.outer, 0.005f) << "burner " << e.burner;
        EXPECT_NEAR(*std::min_element(shown.begin(), shown.end()), 0.0f, 0.005f) << "burner " << e.burner;
        EXPECT_EQ(cooker.burners[e.burner].flameOffset, e.lit ? 2 : -2);
    }
    for (Burner& burner : cooker.burners)
        burner.lit = 0;
}

// The hit records of a selection pass over the whole object, in drawing order.
std::vector<GLuint> hitNames(void (*draw)())
{
    GLuint buffer[256] = {};
    glSelectBuffer(256, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    draw();
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<GLuint> names;
    for (GLint i = 0, at = 0; i < hits; ++i) {
        const GLuint count = buffer[at];
        if (count > 0)
            names.push_back(buffer[at + 3 + count - 1]);
        at += 3 + static_cast<GLint>(count);
    }
    return names;
}

TEST_F(KitchenDrawingTest, FridgeNamesItsDoorsBeforeItsBody)
{
    setOrthoView(12, 14.5f, -0.5f, 2.5f, -1.5f, 0.5f);
    EXPECT_EQ(hitNames([] { fridge.draw(); }), (std::vector<GLuint>{330, 340, 0}));
}

TEST_F(KitchenDrawingTest, CookerNamesItsKnobsAndOvenDoorBeforeItsBody)
{
    setOrthoView(12, 14.5f, -0.5f, 1.5f, -5.5f, -3.5f);
    EXPECT_EQ(hitNames([] { cooker.draw(); }), (std::vector<GLuint>{350, 360, 370, 380, 390, 0}));
}

// Picking from above at the middle of each knob reaches that knob's name first.
TEST_F(KitchenDrawingTest, EachKnobIsPickedAtItsOwnPlace)
{
    const float knobCentres[4] = {13.4f, 13.52f, 13.64f, 13.76f};
    for (int k = 0; k < 4; ++k) {
        // Looking down from above: the turn maps (x, y, z) to (x, -z, y), so
        // the window shows x 13..14 across and z -4.6..-3.6 upwards.
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPickMatrix((knobCentres[k] - 13) * viewport[2], (4.1 - 3.6) * viewport[3], 1, 1, viewport);
        glOrtho(13, 14, 3.6, 4.6, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90, 1, 0, 0);
        const auto names = hitNames([] { cooker.draw(); });
        ASSERT_FALSE(names.empty()) << "knob " << k;
        EXPECT_EQ(names[0], Cooker::knobNames[k]);
        for (int other = 0; other < 4; ++other) {
            if (other != k) {
                EXPECT_EQ(std::count(names.begin(), names.end(), Cooker::knobNames[other]), 0);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Tap

struct StreamCase {
    float offset;
    float top, bottom; // heights of the cone's narrow and wide ends
};

TEST_F(KitchenDrawingTest, TapStreamHangsFromTheMouthOrLiesUnderTheFloor)
{
    setOrthoView(-0.5f, 0.5f, -4.5f, 0.5f, -0.5f, 0.5f);
    const StreamCase cases[] = {{2, -0.1f, -0.3f}, {0, -2.1f, -2.3f}, {-2, -4.1f, -4.3f}};
    for (const StreamCase& c : cases) {
        tap.running = 0;
        tap.waterLevel = 0; // a shut, empty tap moves nothing
        tap.streamOffset = c.offset;
        const auto polygons = capturePolygons([] { tap.draw(); });
        // Spout 6 quads, four handle rods and the stream of 20 x 20 quads each,
        // the surface one quad; every quad comes back as two triangles.
        ASSERT_EQ(polygons.size(), 2u * (6 + 5 * 400 + 1)) << "offset " << c.offset;
        float top = -10, bottom = 10, widest = 0;
        for (std::size_t i = polygons.size() - 2 - 800; i < polygons.size() - 2; ++i)
            for (const FeedbackVertex& v : polygons[i].vertices) {
                const ObjectPoint p = objectPoint(v);
                top = std::max(top, p.y);
                bottom = std::min(bottom, p.y);
                widest = std::max(widest, std::hypot(p.x - 0.02f, p.z - 0.05f));
            }
        EXPECT_NEAR(top, c.top, 0.002f) << "offset " << c.offset;
        EXPECT_NEAR(bottom, c.bottom, 0.002f) << "offset " << c.offset;
        EXPECT_NEAR(widest, 0.1f, 0.002f) << "offset " << c.offset;
        // The surface of an empty tap lies at -0.35.
        const FeedbackPolygon surface = joinQuad(polygons, polygons.size() - 2);
        EXPECT_TRUE(sameCycle(corners(surface), {{0.45f, -0.35f, 0.4f, 1, 0}, {0.45f, -0.35f, -0.1f, 1, 1},
                                                    {-0.37f, -0.35f, -0.1f, 0, 1}, {-0.37f, -0.35f, 0.4f, 0, 0}}))
            << describe({surface});
    }
    tap.streamOffset = 0;
}

TEST_F(KitchenDrawingTest, TapSurfaceRisesWithTheLevelOfThisDraw)
{
    setOrthoView(-0.5f, 0.5f, -4.5f, 0.5f, -0.5f, 0.5f);
    tap.running = 1;
    tap.waterLevel = 0.05f;
    const auto polygons = capturePolygons([] { tap.draw(); });
    ASSERT_GE(polygons.size(), 2u);
    const float y = tap.waterLevel - 0.35f;
    EXPECT_FLOAT_EQ(tap.waterLevel, 0.0505f);
    const FeedbackPolygon surface = joinQuad(polygons, polygons.size() - 2);
    EXPECT_TRUE(sameCycle(corners(surface), {{0.45f, y, 0.4f, 1, 0}, {0.45f, y, -0.1f, 1, 1},
                                                {-0.37f, y, -0.1f, 0, 1}, {-0.37f, y, 0.4f, 0, 0}}, 0.005f))
        << describe({surface});
    tap.running = 0;
    tap.waterLevel = 0;
    tap.streamOffset = 0;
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

class KitchenBindingTest : public GlTest, public ::testing::WithParamInterface<BindingCase> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        tap.load();
    }
};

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
    {"fridgeShelves", &fridge, &fridge.textureSet, Fridge::nightSet, [] { fridge.draw(); }, 4},
    {"tapWater", &tap, &tap.textureSet, Tap::nightSet, [] { tap.draw(); }, 0},
    {"drawerBottom", &drawer9, &drawer9.textureSet, Drawer::nightSet, [] { drawer9.draw(); }, 2},
    {"dishwasherFrontEdges", &dishwasherFront, &dishwasherFront.textureSet, DishwasherFront::nightSet,
     [] { dishwasherFront.draw(); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Draws, KitchenBindingTest, ::testing::ValuesIn(bindingCases),
                         NamedAfterLabel());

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

// What a draw leaves for the objects drawn after it: blending off, a blend
// function that later blended objects inherit, and the current texture
// coordinate that the next untextured-coordinate vertices take.
struct LeftStateCase {
    const char* label;
    void (*draw)();
    GLenum source, destination;
    float s, t; // negative: not relied upon
};

void PrintTo(const LeftStateCase& c, std::ostream* out) { *out << c.label; }

class KitchenLeftStateTest : public GlTest, public ::testing::WithParamInterface<LeftStateCase> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        cooker.load();
        tap.load();
    }
};

TEST_P(KitchenLeftStateTest, BlendFunctionAndTextureCoordinateLeftBehind)
{
    const LeftStateCase& c = GetParam();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ZERO);
    glTexCoord2f(0.5f, 0.25f);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    c.draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(static_cast<GLenum>(source), c.source);
    EXPECT_EQ(static_cast<GLenum>(destination), c.destination);
    if (c.s >= 0) {
        GLfloat coordinate[4];
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coordinate);
        EXPECT_EQ(coordinate[0], c.s);
        EXPECT_EQ(coordinate[1], c.t);
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(before[i], after[i]) << "model-view entry " << i;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

const LeftStateCase leftStateCases[] = {
    {"fridge", [] { fridge.draw(); }, GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR, -1, -1},
    // The glass cabinets drawn after the tap blend with what it leaves.
    {"tapShut", [] { tap.draw(); }, GL_DST_COLOR, GL_DST_ALPHA, 0, 0},
    {"tapRunning",
     [] {
         tap.running = 1;
         tap.draw();
         tap.running = 0;
         tap.waterLevel = 0;
         tap.streamOffset = 0;
     },
     GL_DST_COLOR, GL_DST_ALPHA, 0, 0},
    // The flames take (1, 1) from the body's last corner and leave it.
    {"cookerOff", [] { cooker.draw(); }, GL_DST_COLOR, GL_DST_ALPHA, 1, 1},
    {"cookerLit",
     [] {
         cooker.burners[1].lit = 1;
         cooker.draw();
         cooker.burners[1].lit = 0;
     },
     GL_DST_COLOR, GL_DST_ALPHA, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Draws, KitchenLeftStateTest, ::testing::ValuesIn(leftStateCases),
                         NamedAfterLabel());

TEST_F(KitchenDrawingTest, CookerFlamesBindTheirFireByDayAndByNightAndLeaveSlot6)
{
    glGenTextures(TexturedObject::slotCount, cooker.bmpTextures);
    for (int set : {0, Cooker::nightSet}) {
        cooker.textureSet = set;
        cooker.draw();
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), cooker.bmpTextures[6]) << "set " << set;
    }
    cooker.textureSet = 0;
    for (GLuint& name : cooker.bmpTextures)
        name = 0;
}

TEST_F(KitchenDrawingTest, CookerReloadKeepsItsOneQuadric)
{
    cooker.load();
    GLUquadric* first = cooker.flameQuadric;
    ASSERT_NE(first, nullptr);
    cooker.load();
    EXPECT_EQ(cooker.flameQuadric, first);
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
    {"fridge",
     [] { fridge.lowerDoorOpen = 1; fridge.lowerDoorAngle = 20; fridge.upperDoorAngle = 86; fridge.upperDoorOpen = 1; fridge.textureSet = Fridge::nightSet; },
     [] { fridge.load(); },
     [] {
         const bool kept = fridge.lowerDoorOpen == 1 && fridge.lowerDoorAngle == 20 && fridge.upperDoorOpen == 1 &&
                           fridge.upperDoorAngle == 86 && fridge.textureSet == 0;
         fridge.lowerDoorOpen = fridge.lowerDoorAngle = fridge.upperDoorOpen = fridge.upperDoorAngle = 0;
         return kept;
     }},
    {"cooker",
     [] { cooker.burners[2].lit = 1; cooker.ovenDoorOpen = 1; cooker.ovenDoorAngle = 12; cooker.textureSet = Cooker::nightSet; },
     [] { cooker.load(); },
     [] {
         const bool kept = cooker.burners[2].lit == 1 && cooker.ovenDoorOpen == 1 && cooker.ovenDoorAngle == 12 &&
                           cooker.textureSet == 0 && cooker.flameQuadric != nullptr;
         cooker.burners[2].lit = cooker.ovenDoorOpen = cooker.ovenDoorAngle = 0;
         return kept;
     }},
    {"tap",
     [] { tap.running = 1; tap.waterLevel = 0.03f; tap.streamOffset = 2; tap.textureSet = Tap::nightSet; tap.load(); },
     [] { tap.load(); },
     [] {
         GLUquadric* handle = tap.handleQuadric;
         GLUquadric* stream = tap.streamQuadric;
         tap.load();
         const bool kept = tap.running == 1 && tap.waterLevel == 0.03f && tap.streamOffset == 2 && tap.textureSet == 0 &&
                           handle != nullptr && stream != nullptr && tap.handleQuadric == handle &&
                           tap.streamQuadric == stream;
         tap.running = 0;
         tap.waterLevel = tap.streamOffset = 0;
         return kept;
     }},
    {"dishwasherFront",
     [] { dishwasherFront.open = 1; dishwasherFront.slide = 0.25f; dishwasherFront.textureSet = DishwasherFront::nightSet; },
     [] { dishwasherFront.load(); },
     [] { return dishwasherFront.open == 1 && dishwasherFront.slide == 0.25f && dishwasherFront.textureSet == 0; }},
};

INSTANTIATE_TEST_SUITE_P(Objects, KitchenReloadTest, ::testing::ValuesIn(reloadCases),
                         NamedAfterLabel());

} // namespace
