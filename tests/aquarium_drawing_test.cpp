// What the aquarium draws: the tank's back wall and floor, the plants' feet,
// the water and glass faces with their texture coordinates, each fish turned
// along its course with its species' texture, the state the draw leaves for
// the objects after it, and the fish's steps in every draw, the selection
// pass's included.

#include "aquarium/aquarium.h"
#include "app/picking.h"
#include "app/scene.h"
#include "app/scene_objects.h"
#include "meshes/fish_a/fish_model_a.h"
#include "meshes/fish_b/fish_model_b.h"
#include "meshes/water_plant/water_plant_model.h"
#include "navigation/camera.h"
#include "platform/random.h"
#include "platform/random_test_hooks.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_rows.h"
#include "tests/support/slot_textures.h"
#include "tests/support/test_names.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <string>
#include <vector>

namespace {

using AquariumDrawing = GlTest;

// Tank units to the aquarium's own frame, in which the draw is captured.
WorldVertex tankCorner(float x, float y, float z, float s, float t)
{
    return {2 * x, 2 * y, 1.2f * z, s, t};
}

QuadRow tankQuad(const float c[4][5])
{
    QuadRow row;
    for (int i = 0; i < 4; ++i)
        row.corners[i] = tankCorner(c[i][0], c[i][1], c[i][2], c[i][3], c[i][4]);
    return row;
}

const WorldBox aquariumBox{-0.1f, 2.1f, -0.1f, 1.1f, -0.7f, 0.1f};

Aquarium withoutFish()
{
    Aquarium a{};
    assignSlotNames(a);
    return a;
}

TEST_F(AquariumDrawing, BackWallFloorWaterAndGlass)
{
    Aquarium a = withoutFish();
    const auto tris = captureWorld([&] { a.draw(0.01f); }, aquariumBox);
    ASSERT_GE(tris.size(), 4u + 14u);

    // x, y, z (tank units), s, t
    const float backWall[4][5] = {{1, 0, -0.5f, 0, 0}, {1, 0.5f, -0.5f, 0, 1}, {0, 0.5f, -0.5f, 1, 1}, {0, 0, -0.5f, 1, 0}};
    const float floor[4][5] = {{1, 0, 0, 0, 0}, {1, 0, -0.5f, 0, 1}, {0, 0, -0.5f, 1, 1}, {0, 0, 0, 1, 0}};
    EXPECT_TRUE(quadMatches(tris, 0, tankQuad(backWall))) << describeTriangle(tris[0]);
    EXPECT_TRUE(quadMatches(tris, 1, tankQuad(floor))) << describeTriangle(tris[2]);

    // Last, in this order: the surface, the water's front, right and left
    // faces 0.01 inside the glass, then the right, left and front panes.
    const float faces[7][4][5] = {
        {{0, 0.45f, 0, 0, 1}, {0, 0.45f, -0.5f, 1, 1}, {1, 0.45f, -0.5f, 1, 0}, {1, 0.45f, 0, 0, 0}},
        {{1, 0, -0.01f, 0, 1}, {1, 0.45f, -0.01f, 1, 1}, {0, 0.45f, -0.01f, 1, 0}, {0, 0, -0.01f, 0, 0}},
        {{0.99f, 0, -0.5f, 0, 1}, {0.99f, 0.45f, -0.5f, 1, 1}, {0.99f, 0.45f, -0.01f, 1, 0}, {0.99f, 0, -0.01f, 0, 0}},
        {{0.01f, 0, -0.01f, 0, 0}, {0.01f, 0.45f, -0.01f, 1, 0}, {0.01f, 0.45f, -0.5f, 1, 1}, {0.01f, 0, -0.5f, 0, 1}},
        {{1, 0, -0.5f, 0, 1}, {1, 0.5f, -0.5f, 1, 1}, {1, 0.5f, 0, 1, 0}, {1, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 1}, {0, 0.5f, 0, 1, 1}, {0, 0.5f, -0.5f, 1, 0}, {0, 0, -0.5f, 0, 0}},
        {{1, 0, 0, 0, 1}, {1, 0.5f, 0, 1, 1}, {0, 0.5f, 0, 1, 0}, {0, 0, 0, 0, 0}},
    };
    const std::size_t firstFace = tris.size() / 2 - 7;
    for (int f = 0; f < 7; ++f)
        EXPECT_TRUE(quadMatches(tris, firstFace + f, tankQuad(faces[f])))
            << "face " << f + 1 << ": " << describeTriangle(tris[2 * (firstFace + f)]);
}

TEST_F(AquariumDrawing, ThreePlantsStandOnTheFloorAtTheirFeet)
{
    Aquarium a = withoutFish();
    setOrthoView(aquariumBox.xmin, aquariumBox.xmax, aquariumBox.ymin, aquariumBox.ymax, aquariumBox.zmin,
                 aquariumBox.zmax);
    glDisable(GL_CULL_FACE);
    const auto polygons = capturePolygons([&] { a.draw(0.01f); });
    // Between the floor's two triangles and the water and glass's fourteen,
    // with no fish: the plants, in their green.
    ASSERT_GE(polygons.size(), 4u + 14u);
    std::vector<FeedbackPolygon> green(polygons.begin() + 4, polygons.end() - 14);
    for (const FeedbackPolygon& p : green) {
        ASSERT_NEAR(p.vertices[0].r, 0.5f, 1e-3f);
        ASSERT_NEAR(p.vertices[0].g, 1.0f, 1e-3f);
        ASSERT_NEAR(p.vertices[0].b, 0.5f, 1e-3f);
    }
    ASSERT_FALSE(green.empty()) << "the plants drew nothing";
    ASSERT_EQ(green.size() % 3, 0u);
    const std::size_t perPlant = green.size() / 3;

    // The model as its meshes send it, in model units.
    const auto model = captureWorld(drawWaterPlantMeshes, {-1000, 1000, -10, 6000, -1000, 1000});
    ASSERT_EQ(model.size(), perPlant);
    // Back to the view the plants were captured in, to read their corners.
    setOrthoView(aquariumBox.xmin, aquariumBox.xmax, aquariumBox.ymin, aquariumBox.ymax, aquariumBox.zmin,
                 aquariumBox.zmax);

    // Each plant is the model at 0.00005 with its foot at (foot, 0, -0.3),
    // in the tank frame.
    const float feet[3] = {0.6f, 0.8f, 0.9f};
    for (int plant = 0; plant < 3; ++plant) {
        SCOPED_TRACE("plant " + std::to_string(plant + 1));
        double worst = 0;
        for (std::size_t k = 0; k < perPlant; ++k) {
            const FeedbackPolygon& p = green[plant * perPlant + k];
            ASSERT_EQ(p.vertices.size(), 3u);
            for (int v = 0; v < 3; ++v) {
                const ObjectPoint d = objectPoint(p.vertices[v]);
                const WorldVertex& m = model[k].v[v];
                const double want[3] = {2 * (feet[plant] + 0.00005 * m.x), 2 * 0.00005 * m.y,
                                        1.2 * (-0.3 + 0.00005 * m.z)};
                worst = std::max({worst, std::fabs(d.x - want[0]), std::fabs(d.y - want[1]), std::fabs(d.z - want[2])});
            }
        }
        EXPECT_LT(worst, 1e-3);
    }
}

// The state the draw leaves for the objects after it, whatever it found.
struct EntryState {
    const char* what;
    bool texturing, culling, blending;
};

const EntryState entryStates[] = {
    {"as the scene keeps it", true, true, false},
    {"texturing off with key T", false, true, false},
    {"culling off", true, false, false},
    {"blending on", true, true, true},
    {"all off but blending", false, false, true},
};

class AquariumLeaves : public GlTest, public ::testing::WithParamInterface<EntryState> {};

TEST_P(AquariumLeaves, TheStateTheObjectsAfterItInherit)
{
    const EntryState& c = GetParam();
    Aquarium a = withoutFish();
    for (int i = 0; i < Aquarium::fishCount; ++i)
        a.fish[i] = {true, {0.5f, 0.2f, -0.25f}, {0.004f, 0, 0}};
    c.texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
    c.culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    c.blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glColor4f(0.3f, 0.6f, 0.9f, 0.5f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(6.25f, 1.03f, -9.55f);
    glRotatef(-90, 0, 1, 0);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

    a.draw(0.01f);

    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), c.texturing ? GL_TRUE : GL_FALSE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint src = 0, dst = 0, bound = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE);
    EXPECT_EQ(static_cast<GLuint>(bound), jpegName(Aquarium::glassTexture));
    GLfloat colour[4], texCoord[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    // Black from before the last fish, of species B, which sets no colour.
    EXPECT_EQ(colour[0], 0.0f);
    EXPECT_EQ(colour[1], 0.0f);
    EXPECT_EQ(colour[2], 0.0f);
    EXPECT_EQ(colour[3], 1.0f);
    EXPECT_EQ(texCoord[0], 0.0f);
    EXPECT_EQ(texCoord[1], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AquariumLeaves, ::testing::ValuesIn(entryStates), NamedAfterWhat());

TEST_F(AquariumDrawing, EachFishDrawsWithItsSpeciesTextureAndLeavesTheMatrix)
{
    Aquarium a = withoutFish();
    for (int index = 0; index < Aquarium::fishCount; ++index) {
        SCOPED_TRACE("fish " + std::to_string(index));
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLint depthBefore = 0, depthAfter = 0, bound = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        a.drawFish({0.5f, 0.2f, -0.25f}, {0.01f, 0.003f, 0}, index);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(depthAfter, depthBefore);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        const bool speciesA = index == 1 || index == 3;
        EXPECT_EQ(static_cast<GLuint>(bound),
                  bmpName(speciesA ? Aquarium::speciesATexture : Aquarium::speciesBTexture));
    }
}

// A fish's turn: the model is pitched about z, turned half round about y when
// it swims toward +x, scaled by (0.3, 0.3, 0.33) and moved to its place.
struct TurnCase {
    const char* what;
    float vx, vy, vz;
    bool halfTurn;
    double pitchDegrees;
};

// atan(1) x 180 / 3.141 = 45.0084907: half a turn rounded to 3.141 makes
// every pitch a little steeper than the course.
const TurnCase turnCases[] = {
    {"up toward plus x", 0.01f, 0.01f, 0, true, -45.0084907},
    {"up toward minus x", -0.01f, 0.01f, 0, false, -45.0084907},
    {"down toward minus x", -0.01f, -0.01f, 0, false, 45.0084907},
    {"level toward plus x", 0.01f, 0, 0, true, 0},
    {"vx 0 stays level toward minus x", 0, 0.01f, 0, false, 0},
    {"steep course a little past vertical", 1e-6f, 1e-2f, 0, true, -90.0112508},
    {"vz changes nothing", -0.01f, 0.01f, 0.5f, false, -45.0084907},
};

class AquariumFishTurn : public GlTest, public ::testing::WithParamInterface<TurnCase> {};

std::vector<WorldTriangle> speciesMeshes(int index)
{
    return captureWorld(
        [index] {
            if (index == 1 || index == 3) {
                drawFishAMeshes();
            } else {
                drawFishBMeshes();
            }
        },
        {-0.3f, 0.3f, -0.3f, 0.3f, -0.3f, 0.3f});
}

TEST_P(AquariumFishTurn, EveryCornerTurnedAlongTheCourse)
{
    const TurnCase& c = GetParam();
    for (int index : {0, 1}) {
        SCOPED_TRACE(index == 1 ? "species A" : "species B");
        const auto model = speciesMeshes(index);
        ASSERT_FALSE(model.empty()) << "the fish drew nothing";
        Aquarium a = withoutFish();
        const float place[3] = {0.5f, 0.25f, -0.25f};
        const auto drawn = captureWorld([&] { a.drawFish({place[0], place[1], place[2]}, {c.vx, c.vy, c.vz}, index); },
                                        {0.3f, 0.7f, 0.05f, 0.45f, -0.45f, -0.05f});
        ASSERT_EQ(drawn.size(), model.size());
        const double p = c.pitchDegrees * std::numbers::pi / 180;
        const double turn = c.halfTurn ? -1 : 1;
        double worst = 0;
        for (std::size_t k = 0; k < model.size(); ++k)
            for (int v = 0; v < 3; ++v) {
                const WorldVertex& m = model[k].v[v];
                const double x = m.x * std::cos(p) - m.y * std::sin(p);
                const double y = m.x * std::sin(p) + m.y * std::cos(p);
                const double want[3] = {place[0] + 0.3 * turn * x, place[1] + 0.3 * y, place[2] + 0.33 * turn * m.z};
                const WorldVertex& d = drawn[k].v[v];
                worst = std::max({worst, std::fabs(d.x - want[0]), std::fabs(d.y - want[1]), std::fabs(d.z - want[2])});
                EXPECT_EQ(d.s, m.s);
                EXPECT_EQ(d.t, m.t);
            }
        EXPECT_LT(worst, 2e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AquariumFishTurn, ::testing::ValuesIn(turnCases), NamedAfterWhat());

// moveFish reseeds from the clock and then draws and steps every active fish
// in index order; an inactive fish takes no draws, so the next one takes its
// numbers.
TEST_F(AquariumDrawing, MoveFishStepsTheActiveFishFromTheClockSeed)
{
    constexpr std::time_t now = 1700000123;
    setRandomClockHook([] { return now; });
    Aquarium a = withoutFish();
    for (int i = 0; i < Aquarium::fishCount; ++i)
        a.fish[i] = {i != 2, {0.3f + 0.1f * i, 0.2f, -0.25f}, {0.002f, 0.0004f, 0}};
    Aquarium expected = a;
    seedRandom(12345); // whatever came before: moveFish reseeds
    a.moveFish(0.02f);
    setRandomClockHook(nullptr);
    seedRandom(static_cast<std::uint32_t>(now));
    for (int i = 0; i < Aquarium::fishCount; ++i)
        if (expected.fish[i].active)
            expected.stepFish(i, 0.02f);
    for (int i = 0; i < Aquarium::fishCount; ++i) {
        SCOPED_TRACE("fish " + std::to_string(i));
        EXPECT_EQ(a.fish[i].position.x, expected.fish[i].position.x);
        EXPECT_EQ(a.fish[i].position.y, expected.fish[i].position.y);
        EXPECT_EQ(a.fish[i].velocity.x, expected.fish[i].velocity.x);
        EXPECT_EQ(a.fish[i].velocity.y, expected.fish[i].velocity.y);
    }
    // The inactive fish neither moved nor changed its velocity.
    EXPECT_EQ(a.fish[2].position.x, 0.5f);
    EXPECT_EQ(a.fish[2].velocity.x, 0.002f);
}

// The scene draws the aquarium in every frame and again in the selection pass
// of a click: the pass moves every fish one step.
using AquariumInScene = DataFolderGlTest;

TEST_F(AquariumInScene, ASelectionPassStepsEveryFish)
{
    initScene();
    // Facing the tank on the oak bookcase from the living room.
    camera.set(4.6f, 1.5f, -8.55f, 6.55f, 1.5f, -8.55f, 0, 1, 0);
    for (int frame = 0; frame < 3; ++frame)
        drawScene();
    // Mid-water with a small stored step, whatever the frames before took
    // (a slow frame stores a long step that may reach the tank's edge).
    Fish before[Aquarium::fishCount];
    for (int i = 0; i < Aquarium::fishCount; ++i) {
        aquarium.fish[i].position.x = 0.3f + 0.1f * static_cast<float>(i);
        aquarium.fish[i].position.y = 0.2f;
        aquarium.fish[i].velocity.x = i % 2 == 0 ? 0.01f : -0.01f;
        aquarium.fish[i].velocity.y = 0.001f;
        before[i] = aquarium.fish[i];
    }
    pickAt(128, 128, 1);
    for (int i = 0; i < Aquarium::fishCount; ++i) {
        SCOPED_TRACE("fish " + std::to_string(i));
        const Fish& f = aquarium.fish[i];
        // Inside the band, the step is the stored velocity.
        EXPECT_NEAR(f.position.x, before[i].position.x + before[i].velocity.x, 0.021f);
        EXPECT_NE(f.position.x, before[i].position.x);
        EXPECT_EQ(f.position.z, before[i].position.z);
    }
}

} // namespace
