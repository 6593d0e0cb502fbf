#include "objects/interactive/ceiling_fan.h"
#include "objects/interactive/wall_lamp.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <ostream>

namespace {

using LampFanTest = GlTest;

GLint boundTexture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

ObjectPoint centroid(const FeedbackPolygon& polygon)
{
    ObjectPoint sum{0, 0, 0};
    for (const FeedbackVertex& v : polygon.vertices) {
        const ObjectPoint p = objectPoint(v);
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    }
    const auto n = static_cast<float>(polygon.vertices.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

// Gives the object fixed texture names, so that binds can be told apart even
// where the data set is not at hand.
template <typename Object>
void nameTextures(Object& object, GLuint first)
{
    for (int i = 0; i < TexturedObject::slotCount; ++i)
        object.bmpTextures[i] = first + static_cast<GLuint>(i);
}

// ---- Ceiling fan -----------------------------------------------------------

struct FanCase {
    const char* what;
    int startAngle;
    int spinningDraws; // draws with spinning 1
    int stoppedDraws;  // then draws with spinning 0
    int angleAfter;
};

void PrintTo(const FanCase& c, std::ostream* os) { *os << c.what; }

class FanMotionTest : public LampFanTest, public ::testing::WithParamInterface<FanCase> {};

// Feedback returns every quad as two triangles: the fan's quads are the 3 hub
// sides, then 2 per blade; its underside triangle follows them.
constexpr std::size_t fanQuadTriangle(int quad)
{
    return static_cast<std::size_t>(2 * quad);
}

// The first blade's tip quad, its centre (0, 2.52, -0.75) before the turn.
ObjectPoint drawnBladeTip(CeilingFan& fan)
{
    setOrthoView(-1, 1, 0, 3.2f, -1, 1);
    const auto polygons = capturePolygons([&] { fan.draw(); });
    const FeedbackPolygon tip = joinQuad(polygons, fanQuadTriangle(4));
    EXPECT_EQ(tip.vertices.size(), 4u);
    return tip.vertices.empty() ? ObjectPoint{0, 0, 0} : centroid(tip);
}

TEST_P(FanMotionTest, TurnsThreeDegreesPerDrawWithinOneTurn)
{
    const FanCase& c = GetParam();
    static CeilingFan fan;
    std::memset(static_cast<void*>(&fan), 0, sizeof fan);
    fan.load();
    fan.angle = c.startAngle;
    fan.spinning = 1;
    for (int i = 0; i < c.spinningDraws; ++i) {
        fan.draw();
        ASSERT_GE(fan.angle, 0);
        ASSERT_LT(fan.angle, 360);
    }
    fan.spinning = 0;
    for (int i = 0; i < c.stoppedDraws; ++i)
        fan.draw();
    EXPECT_EQ(fan.angle, c.angleAfter) << c.what;

    // One more draw, standing: it shows the angle reached; the angle stays.
    const ObjectPoint tip = drawnBladeTip(fan);
    const double turn = c.angleAfter * std::numbers::pi / 180.0;
    EXPECT_NEAR(tip.x, 0.75 * std::sin(turn), 0.002) << c.what;
    EXPECT_NEAR(tip.y, 2.52, 0.002) << c.what;
    EXPECT_NEAR(tip.z, -0.75 * std::cos(turn), 0.002) << c.what;
    EXPECT_EQ(fan.angle, c.angleAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FanMotionTest,
    ::testing::Values(FanCase{.what = "standing fan", .startAngle = 0, .spinningDraws = 0, .stoppedDraws = 5,
                              .angleAfter = 0},
                      FanCase{.what = "one draw", .startAngle = 0, .spinningDraws = 1, .stoppedDraws = 0,
                              .angleAfter = 3},
                      FanCase{.what = "a quarter turn", .startAngle = 0, .spinningDraws = 30, .stoppedDraws = 0,
                              .angleAfter = 90},
                      FanCase{.what = "stopped after 10, stays", .startAngle = 0, .spinningDraws = 10,
                              .stoppedDraws = 7, .angleAfter = 30},
                      FanCase{.what = "a full turn is back at 0", .startAngle = 0, .spinningDraws = 120,
                              .stoppedDraws = 0, .angleAfter = 0},
                      FanCase{.what = "past a full turn", .startAngle = 0, .spinningDraws = 125, .stoppedDraws = 0,
                              .angleAfter = 15},
                      FanCase{.what = "wraps from the last step", .startAngle = 357, .spinningDraws = 1,
                              .stoppedDraws = 0, .angleAfter = 0},
                      FanCase{.what = "many turns", .startAngle = 0, .spinningDraws = 1207, .stoppedDraws = 3,
                              .angleAfter = 21}));

TEST_F(LampFanTest, FanShowsTheAngleOfThePreviousDraws)
{
    static CeilingFan fan;
    std::memset(static_cast<void*>(&fan), 0, sizeof fan);
    fan.load();
    fan.spinning = 1;
    for (int i = 0; i < 29; ++i)
        fan.draw();
    // The 30th draw shows 87 degrees and leaves 90 behind.
    const ObjectPoint tip = drawnBladeTip(fan);
    const double turn = 87 * std::numbers::pi / 180.0;
    EXPECT_NEAR(tip.x, 0.75 * std::sin(turn), 0.002);
    EXPECT_NEAR(tip.z, -0.75 * std::cos(turn), 0.002);
    EXPECT_EQ(fan.angle, 90);
}

TEST_F(LampFanTest, FanReloadKeepsMotionAndQuadricAndSelectsDay)
{
    static CeilingFan fan;
    std::memset(static_cast<void*>(&fan), 0, sizeof fan);
    fan.load();
    GLUquadric* const quadric = fan.rodQuadric;
    ASSERT_NE(quadric, nullptr);
    fan.spinning = 1;
    fan.angle = 123;
    fan.textureSet = 1;
    fan.load();
    EXPECT_EQ(fan.rodQuadric, quadric);
    EXPECT_EQ(fan.angle, 123);
    EXPECT_EQ(fan.spinning, 1);
    EXPECT_EQ(fan.textureSet, 0);
}

TEST_F(LampFanTest, FanGeometryAndTheStateItLeaves)
{
    static CeilingFan fan;
    std::memset(static_cast<void*>(&fan), 0, sizeof fan);
    fan.load();
    nameTextures(fan, 40);
    for (int set : {0, 1}) {
        fan.textureSet = set;
        setOrthoView(-1, 1, 0, 3.2f, -1, 1);
        const auto polygons = capturePolygons([&] { fan.draw(); });
        // 3 hub sides, 3 blades of 2 quads, the underside, then the rod.
        const std::size_t underside = fanQuadTriangle(9);
        ASSERT_GT(polygons.size(), underside + 1);
        // The third blade, turned by -240 degrees: its tip centre at
        // (0.75 sin 240, 2.52, -0.75 cos 240).
        const ObjectPoint tip = centroid(joinQuad(polygons, fanQuadTriangle(8)));
        EXPECT_NEAR(tip.x, 0.75 * std::sin(240 * std::numbers::pi / 180), 0.002);
        EXPECT_NEAR(tip.z, -0.75 * std::cos(240 * std::numbers::pi / 180), 0.002);
        // The hub's first side, corner by corner.
        EXPECT_TRUE(sameCycle(joinQuad(polygons, fanQuadTriangle(0)),
                              {{0.05f, 2.5f, 0.03f, 1, 0},
                               {0.05f, 2.53f, 0.03f, 1, 1},
                               {-0.05f, 2.53f, 0.03f, 0, 1},
                               {-0.05f, 2.5f, 0.03f, 0, 0}},
                              1e-3f));
        // The underside triangle at y 2.5 and the rod up to y 3.
        EXPECT_TRUE(sameCycle(polygons[underside],
                              {{-0.05f, 2.5f, 0.03f, 1, 0}, {0, 2.5f, -0.03f, 0, 1}, {0.05f, 2.5f, 0.03f, 1, 1}},
                              1e-3f));
        float top = 0;
        for (std::size_t i = underside + 1; i < polygons.size(); ++i)
            for (const auto& v : polygons[i].vertices)
                top = std::max(top, objectPoint(v).y);
        EXPECT_NEAR(top, 3.0, 0.002);
        // The rod takes the last texture coordinate sent, (1, 1).
        EXPECT_FLOAT_EQ(polygons.back().vertices[0].s, 1.0f);
        EXPECT_FLOAT_EQ(polygons.back().vertices[0].t, 1.0f);

        fan.draw();
        EXPECT_EQ(boundTexture(), static_cast<GLint>(40 + set));
        GLfloat coords[4];
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coords);
        EXPECT_FLOAT_EQ(coords[0], 1.0f);
        EXPECT_FLOAT_EQ(coords[1], 1.0f);
    }
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

// ---- Wall lamp -------------------------------------------------------------

struct LampCase {
    int switchFlag;
    int beamOffset;
    float lowest; // lowest point of the beam and discs, lamp frame
};

void PrintTo(const LampCase& c, std::ostream* os) { *os << "switch flag " << c.switchFlag; }

class WallLampSwitchTest : public LampFanTest, public ::testing::WithParamInterface<LampCase> {};

float lowestPoint(const std::vector<FeedbackPolygon>& polygons, std::size_t from)
{
    float lowest = 1e9f;
    for (std::size_t i = from; i < polygons.size(); ++i)
        for (const auto& v : polygons[i].vertices)
            lowest = std::min(lowest, objectPoint(v).y);
    return lowest;
}

TEST_P(WallLampSwitchTest, BeamAndDiscsMoveUnderTheFloorBodyAndGlowStay)
{
    const LampCase& c = GetParam();
    static WallLamp lamp;
    std::memset(static_cast<void*>(&lamp), 0, sizeof lamp);
    lamp.load();
    lamp.switchFlag = c.switchFlag;
    setOrthoView(-2, 2, -7, 1, -2, 2);
    const auto polygons = capturePolygons([&] { lamp.draw(); });
    EXPECT_EQ(lamp.beamOffset, c.beamOffset);
    // 10 body quads and 3 glow quads (two triangles each), always at their place.
    ASSERT_GT(polygons.size(), 26u);
    const std::vector<FeedbackPolygon> fixed(polygons.begin(), polygons.begin() + 26);
    EXPECT_NEAR(lowestPoint(fixed, 0), 0.0, 0.001);
    for (std::size_t i = 20; i < 26; ++i)
        EXPECT_NEAR(centroid(polygons[i]).y, 0.0, 0.001);
    // The beam's far ring reaches 0.5 sin 10 degrees below its centre at
    // y -2.462, which hangs 4 lower while switched.
    EXPECT_NEAR(lowestPoint(polygons, 26), c.lowest, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallLampSwitchTest,
                         ::testing::Values(LampCase{.switchFlag = 0, .beamOffset = 2, .lowest = -2.5488f},
                                           LampCase{.switchFlag = 1, .beamOffset = -2, .lowest = -6.5488f}));

TEST_F(LampFanTest, WallLampBodyFaceFromTheTable)
{
    static WallLamp lamp;
    std::memset(static_cast<void*>(&lamp), 0, sizeof lamp);
    lamp.load();
    setOrthoView(-1, 1, -3, 1, -1, 1);
    const auto polygons = capturePolygons([&] { lamp.draw(); });
    ASSERT_GT(polygons.size(), 0u);
    // The front's outer face and the top's inner face, and the half of the
    // glow under x 0.15..0.3, corner by corner with their texture coordinates.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, 0),
                          {{0.3f, 0, 0, 1, 0}, {0.25f, 0.05f, -0.03f, 1, 1}, {0.05f, 0.05f, -0.03f, 0, 1}, {0, 0, 0, 0, 0}},
                          1e-3f));
    EXPECT_TRUE(sameCycle(joinQuad(polygons, 18),
                          {{0.05f, 0.05f, -0.03f, 1, 0},
                           {0.05f, 0.05f, -0.09f, 0, 0},
                           {0.25f, 0.05f, -0.09f, 0, 1},
                           {0.25f, 0.05f, -0.03f, 1, 1}},
                          1e-3f));
    EXPECT_TRUE(sameCycle(joinQuad(polygons, 24),
                          {{0.3f, 0, -0.12f, 1, 0}, {0.3f, 0, 0, 1, 1}, {0.15f, 0, 0, 0, 1}, {0.15f, 0, -0.12f, 0, 0}},
                          1e-3f));
}

TEST_F(LampFanTest, WallLampLeavesBlendingOffItsFunctionAndTheBeamTexture)
{
    static WallLamp lamp;
    std::memset(static_cast<void*>(&lamp), 0, sizeof lamp);
    lamp.load();
    nameTextures(lamp, 60);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glTexCoord2f(0.5f, 0.5f);
    lamp.draw();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE);
    EXPECT_EQ(boundTexture(), 62);
    GLfloat coords[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coords);
    EXPECT_FLOAT_EQ(coords[0], 0.0f);
    EXPECT_FLOAT_EQ(coords[1], 0.0f);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

// After a window re-creation a lamp looks as the user left it: the switch
// flag is kept and the body's texture follows it.
TEST_F(LampFanTest, WallLampReloadKeepsTheSwitchedLookTogether)
{
    struct Case {
        int switchFlag;
        int shadeBefore;
        int shadeAfter;
    };
    const Case cases[] = {{0, 0, 0}, {1, 3, 3}, {0, 3, 0}, {1, 0, 3}};
    for (const Case& c : cases) {
        static WallLamp lamp;
        std::memset(static_cast<void*>(&lamp), 0, sizeof lamp);
        lamp.load();
        GLUquadric* const quadric = lamp.beamQuadric;
        lamp.switchFlag = c.switchFlag;
        lamp.shadeOffset = c.shadeBefore;
        lamp.load();
        EXPECT_EQ(lamp.switchFlag, c.switchFlag);
        EXPECT_EQ(lamp.shadeOffset, c.shadeAfter);
        EXPECT_EQ(lamp.beamQuadric, quadric);
        // The next case clears the lamp, pointer and all.
        gluDeleteQuadric(lamp.beamQuadric);
    }
}

} // namespace
