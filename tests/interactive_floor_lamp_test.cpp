// The floor lamp: where its light cones and glows are drawn when it is on and
// off, that they face outwards and show one colour, what the draw leaves
// behind, and that a new window keeps the lamp as the user left it.

#include "tests/support/gl_test.h"

#include "objects/interactive/floor_lamp.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace {

class FloorLampTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // The whole lamp, and 4 units below the floor what a switch hides.
        setOrthoView(0, 2, -4.5f, 2.5f, -7.5f, -5.5f);
    }
    void TearDown() override
    {
        floorLamp.switchFlag = 0;
        GlTest::TearDown();
    }
};

constexpr float pi = std::numbers::pi_v<float>;

struct Cone {
    float apexHeight; // the top of its shade
    float turn;       // degrees about the pole
};

constexpr Cone cones[3] = {{2.0f, 0}, {1.5f, -120}, {1.0f, -240}};

// Where the axis of a cone meets the floor: 0.53 out from the pole at
// (0.9, -6.4), in the direction of its arm.
ObjectPoint coneCentre(const Cone& cone)
{
    const float a = cone.turn * pi / 180;
    return {0.9f + 0.53f * std::sin(a), 0, -6.4f + 0.53f * std::cos(a)};
}

// The triangles of a cone: one corner at its apex height, two on the floor
// (or each 4 lower while the lamp is switched off).
std::vector<std::vector<FeedbackVertex>> coneTriangles(const std::vector<FeedbackPolygon>& polygons,
                                                       const Cone& cone, float shift)
{
    std::vector<std::vector<FeedbackVertex>> result;
    for (const FeedbackPolygon& polygon : polygons) {
        if (polygon.vertices.size() != 3)
            continue;
        int apex = 0, rim = 0;
        for (const FeedbackVertex& v : polygon.vertices) {
            const float y = objectPoint(v).y;
            apex += std::fabs(y - (cone.apexHeight + shift)) < 0.002f;
            rim += std::fabs(y - shift) < 0.002f;
        }
        if (apex == 1 && rim == 2)
            result.push_back(polygon.vertices);
    }
    return result;
}

int trianglesAtHeight(const std::vector<FeedbackPolygon>& polygons, float y)
{
    int count = 0;
    for (const FeedbackPolygon& polygon : polygons) {
        bool all = polygon.vertices.size() == 3;
        for (const FeedbackVertex& v : polygon.vertices)
            all = all && std::fabs(objectPoint(v).y - y) < 0.002f;
        count += all;
    }
    return count;
}

struct SwitchCase {
    int switchFlag;
    float shift;     // where the cones and the lowest glow are drawn
    int coneOffset;  // as the draw sets it
};

TEST_F(FloorLampTest, ConesAndLowestGlowGoUnderTheFloorWhenSwitched)
{
    const SwitchCase cases[] = {{0, 0, 2}, {1, -4, -2}};
    for (const SwitchCase& c : cases) {
        floorLamp.switchFlag = c.switchFlag;
        const auto polygons = capturePolygons([] { floorLamp.draw(); });
        EXPECT_EQ(floorLamp.coneOffset, c.coneOffset);
        for (const Cone& cone : cones) {
            const auto triangles = coneTriangles(polygons, cone, c.shift);
            ASSERT_EQ(triangles.size(), 20u) << "cone at " << cone.apexHeight << " flag " << c.switchFlag;
            const ObjectPoint centre = coneCentre(cone);
            for (const auto& triangle : triangles)
                for (const FeedbackVertex& v : triangle) {
                    const ObjectPoint p = objectPoint(v);
                    const float r = std::hypot(p.x - centre.x, p.z - centre.z);
                    if (std::fabs(p.y - c.shift) < 0.002f)
                        EXPECT_NEAR(r, 0.3f, 0.003f);
                    else
                        EXPECT_NEAR(r, 0.0f, 0.003f);
                }
        }
        // The two upper glows stay where they are; the lowest goes with the cones.
        EXPECT_EQ(trianglesAtHeight(polygons, 1.8f), 2);
        EXPECT_EQ(trianglesAtHeight(polygons, 1.3f), 2);
        EXPECT_EQ(trianglesAtHeight(polygons, 0.8f + c.shift), 2);
        EXPECT_EQ(trianglesAtHeight(polygons, c.switchFlag ? 0.8f : 0.8f - 4), 0);
    }
}

TEST_F(FloorLampTest, ConesShowOneColourOfTheGlassTextureAtTheGlowsLastCorner)
{
    glTexCoord2f(0.25f, 0.75f);
    const auto polygons = capturePolygons([] { floorLamp.draw(); });
    for (const Cone& cone : cones) {
        const auto triangles = coneTriangles(polygons, cone, 0);
        ASSERT_EQ(triangles.size(), 20u);
        for (const auto& triangle : triangles)
            for (const FeedbackVertex& v : triangle) {
                EXPECT_EQ(v.s, 1.0f);
                EXPECT_EQ(v.t, 1.0f);
            }
    }
    // The foot takes the coordinate the previous draw left.
    bool footSeen = false;
    for (const FeedbackPolygon& polygon : polygons) {
        const ObjectPoint p = objectPoint(polygon.vertices[0]);
        if (std::fabs(p.y - 0.05f) < 0.002f && std::hypot(p.x - 0.9f, p.z + 6.4f) < 0.21f) {
            EXPECT_EQ(polygon.vertices[0].s, 0.25f);
            EXPECT_EQ(polygon.vertices[0].t, 0.75f);
            footSeen = true;
            break;
        }
    }
    EXPECT_TRUE(footSeen);
}

TEST_F(FloorLampTest, ConesFaceOutwards)
{
    // Seen from +z with back faces culled, only the half of each cone turned
    // towards +z is left.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const auto polygons = capturePolygons([] { floorLamp.draw(); });
    glDisable(GL_CULL_FACE);
    for (const Cone& cone : cones) {
        const auto triangles = coneTriangles(polygons, cone, 0);
        const ObjectPoint centre = coneCentre(cone);
        EXPECT_GE(triangles.size(), 9u);
        EXPECT_LE(triangles.size(), 11u);
        for (const auto& triangle : triangles) {
            float z = 0;
            for (const FeedbackVertex& v : triangle) {
                const ObjectPoint p = objectPoint(v);
                if (std::fabs(p.y) < 0.002f)
                    z += (p.z - centre.z) / 2;
            }
            EXPECT_GT(z, -0.05f) << "cone at " << cone.apexHeight;
        }
    }
}

TEST_F(FloorLampTest, LeavesAdditiveBlendFunctionGlassTextureAndCoordinate)
{
    glGenTextures(TexturedObject::slotCount, floorLamp.bmpTextures);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ZERO);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    floorLamp.draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0, bound = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE);
    EXPECT_EQ(static_cast<GLuint>(bound), floorLamp.bmpTextures[0]);
    GLfloat coordinate[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coordinate);
    EXPECT_EQ(coordinate[0], 1.0f);
    EXPECT_EQ(coordinate[1], 1.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(before[i], after[i]);
    for (GLuint& name : floorLamp.bmpTextures)
        name = 0;
}

// The parquet keeps its lamp-lit picture across a new window, so the lamp must
// keep its switch too, or the two would disagree.
TEST_F(FloorLampTest, NewWindowKeepsTheLampAsTheUserLeftIt)
{
    for (int flag : {1, 0}) {
        floorLamp.switchFlag = flag;
        floorLamp.load();
        EXPECT_EQ(floorLamp.switchFlag, flag);
        floorLamp.draw();
        EXPECT_EQ(floorLamp.coneOffset, flag ? -2 : 2);
    }
    EXPECT_STREQ(floorLamp.bmpNames[0], "Tekstury\\1glass.bmp");
    EXPECT_STREQ(floorLamp.bmpNames[1], "Tekstury\\1lampa_ab.bmp");
    EXPECT_STREQ(floorLamp.bmpNames[2], "Tekstury\\1Particle.bmp");
    EXPECT_TRUE(recordedMessages().empty());
}

} // namespace
