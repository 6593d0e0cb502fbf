// The aquarium's chance and motion: the shared generator's sequence, the
// ranged draws and signs it gives the aquarium, the first start's placement,
// and one fish step for a table of frame times, signs and entry states; the
// fish stay in the water at any frame rate.

#include "aquarium/aquarium.h"
#include "platform/random.h"
#include "tests/support/gl_test.h"
#include "tests/support/test_names.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

namespace {

TEST(AquariumRandom, SequenceFromStateOne)
{
    seedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724};
    for (int value : expected)
        EXPECT_EQ(randomDraw(), value);
}

TEST(AquariumRandom, SignsFromStateOne)
{
    seedRandom(1);
    EXPECT_EQ(Aquarium::randomSign(), -1); // 41
    EXPECT_EQ(Aquarium::randomSign(), 1);  // 18467
    EXPECT_EQ(Aquarium::randomSign(), -1); // 6334
    EXPECT_EQ(Aquarium::randomSign(), -1); // 26500
    EXPECT_EQ(Aquarium::randomSign(), 1);  // 19169
}

struct RangeCase {
    const char* what;
    int skip; // draws taken from state 1 before the call
    float lo, hi;
    int divisor, scale;
    float result;
    int draws; // taken by the call, rejected tries included
};

// From state 1, whose draws are 41, 18467, 6334, 26500, 19169, 15724, 11478,
// 29358, 26962, 24464, 5705, ...: grid indices 0, 184, 63, 265, 191, 157,
// 114, 293, 269, 244, 57 at divisor 100.
const RangeCase rangeCases[] = {
    {"zero rejected then 0.063", 0, 0.05f, 0.95f, 100, 100, 0.063f, 4},
    // 0 and 0.063 on the bounds, 0.191, 0.114 and 0.269 above: the sixth try.
    {"candidate equal to hi rejected", 0, 0.05f, 0.063f, 100, 100, 0.057f, 12},
    {"candidate equal to lo rejected", 0, 0.063f, 0.95f, 100, 100, 0.191f, 6},
    // 41 is odd, so the sign stays +; 18467 / 10000 = 1: 1e-7 at the first try.
    {"symmetric range takes three draws", 0, -0.01f, 0.01f, 10000, 1000000, 1e-7f, 3},
    // 6334 is even, so the sign is -; 26500 / 10000 = 2.
    {"symmetric range with an even sign draw", 2, -0.01f, 0.01f, 10000, 1000000, -2e-7f, 3},
};

class AquariumRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AquariumRange, ResultAndDrawsTaken)
{
    const RangeCase& c = GetParam();
    seedRandom(1);
    for (int i = 0; i < c.skip + c.draws; ++i)
        randomDraw();
    const int next = randomDraw();

    seedRandom(1);
    for (int i = 0; i < c.skip; ++i)
        randomDraw();
    EXPECT_EQ(Aquarium::randomInRange(c.lo, c.hi, c.divisor, c.scale), c.result);
    EXPECT_EQ(randomDraw(), next);
}

INSTANTIATE_TEST_SUITE_P(Cases, AquariumRange, ::testing::ValuesIn(rangeCases), NamedAfterWhat());

TEST(AquariumRandom, LargestDrawGivesTheTopOfTheGrid)
{
    // Whatever hi is, 32767 / 100 = 327 is the largest grid index.
    for (std::uint32_t seed = 0; seed < 200000; ++seed) {
        seedRandom(seed);
        if (randomDraw() == 32767) {
            seedRandom(seed);
            EXPECT_EQ(Aquarium::randomInRange(0.05f, 0.95f, 100, 100), 0.327f);
            return;
        }
    }
    FAIL() << "no seed below 200000 draws 32767 first";
}

// The first start: five places from state 1 with three rejected tries, then
// the generator seeded from the clock.
using AquariumLoad = DataFolderGlTest;

TEST_F(AquariumLoad, FirstLoadPlacesTheFishFromStateOne)
{
    seedRandom(1);
    Aquarium a{};
    std::time_t before = std::time(nullptr);
    a.load();
    std::time_t after = std::time(nullptr);
    const float places[5][3] = {
        {0.063f, 0.191f, -0.114f}, {0.119f, 0.054f, -0.146f}, {0.147f, 0.256f, -0.170f},
        {0.068f, 0.276f, -0.327f}, {0.090f, 0.192f, -0.274f},
    };
    for (int i = 0; i < Aquarium::fishCount; ++i) {
        SCOPED_TRACE("fish " + std::to_string(i));
        EXPECT_TRUE(a.fish[i].active);
        EXPECT_EQ(a.fish[i].position.x, places[i][0]);
        EXPECT_EQ(a.fish[i].position.y, places[i][1]);
        EXPECT_EQ(a.fish[i].position.z, places[i][2]);
        EXPECT_EQ(a.fish[i].velocity.x, 0.0f);
        EXPECT_EQ(a.fish[i].velocity.y, 0.0f);
        EXPECT_EQ(a.fish[i].velocity.z, 0.0f);
    }
    // Seeded from the clock: the next draw is the first of that second's.
    const int next = randomDraw();
    bool fromClock = false;
    for (std::time_t t = before; t <= after; ++t) {
        seedRandom(static_cast<std::uint32_t>(t));
        fromClock = fromClock || randomDraw() == next;
    }
    EXPECT_TRUE(fromClock);

    // The ten files, each in its slot, all read without a message.
    const char* bmp[] = {"Tekstury\\glass20.bmp", "Tekstury\\particle2.bmp", "Tekstury\\HumpBaT.bmp",
                         "Tekstury\\NeonTeT.bmp", "Tekstury\\woda.bmp", "Tekstury\\woda2.bmp"};
    const char* jpeg[] = {"Tekstury\\rafa.jpg", "Tekstury\\ziemia.jpg", "Tekstury\\glass10.jpg",
                          "Tekstury\\fish.jpg"};
    EXPECT_TRUE(recordedMessages().empty());
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(a.bmpNames[i], bmp[i]);
        glBindTexture(GL_TEXTURE_2D, a.bmpTextures[i]);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_GT(width, 0) << bmp[i];
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(a.jpegNames[i], jpeg[i]);
        glBindTexture(GL_TEXTURE_2D, a.jpegTextures[i]);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_GT(width, 0) << jpeg[i];
    }

    // A second load (a window switch) places them anew from where the
    // generator stands, still inside the start box, and stops them.
    for (Fish& f : a.fish)
        f.velocity = Vector3(0.1f, 0.1f, 0);
    a.load();
    for (const Fish& f : a.fish) {
        EXPECT_TRUE(f.active);
        EXPECT_GE(f.position.x, 0.051f);
        EXPECT_LE(f.position.x, 0.327f);
        EXPECT_GE(f.position.y, 0.051f);
        EXPECT_LE(f.position.y, 0.327f);
        EXPECT_GE(f.position.z, -0.327f);
        EXPECT_LE(f.position.z, -0.101f);
        EXPECT_EQ(f.velocity.x, 0.0f);
        EXPECT_EQ(f.velocity.y, 0.0f);
    }
}

// One fish step: from the entry state and the generator seeded with `seed`
// (which fixes the two signs: 1 gives -, +; 2 gives +, +; 5 gives -, -;
// 6 gives +, -) to the new position and velocity.
struct StepCase {
    const char* what;
    int index;
    float frameTime;
    std::uint32_t seed;
    Vector3 position, velocity;
    Vector3 newPosition, newVelocity;
};

const float justBelowOne = std::nextafter(1.0f, 0.0f);
const float justBelowTenth = std::nextafter(0.1f, 0.0f);
const float justAboveNineTenths = std::nextafter(0.9f, 1.0f);

const StepCase stepCases[] = {
    // At 50 frames per second k = 0.5.
    {"mid tank at 50 frames per second", 0, 0.01f, 1, {0.5f, 0.2f, -0.2f}, {0.004f, 0.0001f, 0},
     {0.504000008f, 0.200100005f, -0.2f}, {-0.00200000009f, 0.000149999993f, 0}},
    {"frame time 1 leaves the step unscaled", 4, 1, 2, {0.5f, 0.2f, -0.3f}, {0.01f, 0.0002f, 0},
     {0.50999999f, 0.200200006f, -0.3f}, {0.0120000001f, 0.00039999999f, 0}},
    {"frame time above 1 leaves the step unscaled", 2, 3, 5, {0.5f, 0.2f, -0.3f}, {-0.008f, 0.001f, 0},
     {0.492000014f, 0.201000005f, -0.3f}, {-0.00800000038f, 0.000800000038f, 0}},
    {"frame time just below 1 scales by almost 50", 4, justBelowOne, 2, {0.5f, 0.2f, -0.3f}, {0.01f, 0.0002f, 0},
     {0.50999999f, 0.200200006f, -0.3f}, {0.599999964f, 0.0199999977f, 0}},
    {"frame time 0 stops the fish", 1, 0, 6, {0.5f, 0.2f, -0.3f}, {0.003f, 0.001f, 0},
     {0.503000021f, 0.201000005f, -0.3f}, {0, 0, 0}},
    {"drift above the band drops to 0", 0, 1, 2, {0.5f, 0.2f, -0.3f}, {0.004f, 0.0099f, 0},
     {0.504000008f, 0.209900007f, -0.3f}, {0.00400000019f, 0, 0}},
    {"drift below the band drops to 0", 0, 1, 5, {0.5f, 0.2f, -0.3f}, {0.004f, -0.0099f, 0},
     {0.504000008f, 0.190099999f, -0.3f}, {-0.00400000019f, 0, 0}},
    {"drift at the float nearest 0.01 stays", 0, 1, 2, {0.5f, 0.2f, -0.3f}, {0.004f, 0.0098f, 0},
     {0.504000008f, 0.209800005f, -0.3f}, {0.00400000019f, 0.01f, 0}},
    {"x at the float nearest 0.1 stays", 0, 1, 1, {0.1f, 0.2f, -0.3f}, {0, 0, 0},
     {0.1f, 0.2f, -0.3f}, {-0.00400000019f, 0.000199999995f, 0}},
    {"x just below 0.1 is raised", 0, 1, 1, {justBelowTenth, 0.2f, -0.3f}, {0, 0, 0},
     {0.11999999f, 0.2f, -0.3f}, {-0.00400000019f, 0.000199999995f, 0}},
    {"x at the float nearest 0.9 stays", 0, 1, 1, {0.9f, 0.2f, -0.3f}, {0, 0, 0},
     {0.9f, 0.2f, -0.3f}, {-0.00400000019f, 0.000199999995f, 0}},
    {"x just above 0.9 is lowered", 0, 1, 1, {justAboveNineTenths, 0.2f, -0.3f}, {0, 0, 0},
     {0.880000055f, 0.2f, -0.3f}, {-0.00400000019f, 0.000199999995f, 0}},
    {"y at the float nearest 0.08 is raised", 0, 1, 1, {0.5f, 0.08f, -0.3f}, {0, 0, 0},
     {0.5f, 0.0899999961f, -0.3f}, {-0.00400000019f, 0.000199999995f, 0}},
    {"y at the float nearest 0.4 is lowered", 0, 1, 1, {0.5f, 0.4f, -0.3f}, {0, 0, 0},
     {0.5f, 0.390000015f, -0.3f}, {-0.00400000019f, 0.000199999995f, 0}},
    // The first load's places: fish 0 below 0.1 in x, fish 1 below 0.08 in
    // y; the zero velocity adds nothing, the correction applies at once.
    {"first call after load fish 0", 0, 0.01f, 1, {0.063f, 0.191f, -0.114f}, {0, 0, 0},
     {0.0830000043f, 0.191f, -0.114f}, {-0.00200000009f, 9.99999975e-05f, 0}},
    {"first call after load fish 1", 1, 0.01f, 1, {0.119f, 0.054f, -0.146f}, {0, 0, 0},
     {0.119f, 0.064000003f, -0.146f}, {-0.00300000003f, 9.99999975e-05f, 0}},
    // A long frame's step takes the fish to 1.48 even after its correction:
    // it stops at the water's edge instead.
    {"a step far past the band ends in the water", 4, justBelowOne, 2, {0.9f, 0.2f, -0.3f}, {0.6f, 0, 0},
     {0.94f, 0.2f, -0.3f}, {0.599999964f, 0.00999999885f, 0}},
};

class AquariumStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(AquariumStep, NewPositionAndVelocity)
{
    const StepCase& c = GetParam();
    Aquarium a{};
    a.fish[c.index] = {true, c.position, c.velocity};
    seedRandom(c.seed);
    a.stepFish(c.index, c.frameTime);
    const Fish& f = a.fish[c.index];
    EXPECT_EQ(f.position.x, c.newPosition.x);
    EXPECT_EQ(f.position.y, c.newPosition.y);
    EXPECT_EQ(f.position.z, c.newPosition.z); // depth never changes
    EXPECT_EQ(f.velocity.x, c.newVelocity.x);
    EXPECT_EQ(f.velocity.y, c.newVelocity.y);
    EXPECT_EQ(f.velocity.z, 0.0f);
    // Exactly two draws.
    seedRandom(c.seed);
    randomDraw();
    randomDraw();
    const int next = randomDraw();
    seedRandom(c.seed);
    a.stepFish(c.index, c.frameTime);
    EXPECT_EQ(randomDraw(), next);
}

INSTANTIATE_TEST_SUITE_P(Cases, AquariumStep, ::testing::ValuesIn(stepCases), NamedAfterWhat());

TEST(AquariumStep, DriftAtFrameTimeOneLastsFiftyCalls)
{
    Aquarium a{};
    a.fish[0] = {true, {0.5f, 0.2f, -0.3f}, {0, 0, 0}};
    for (int call = 1; call <= 51; ++call) {
        seedRandom(2); // the nudge is + in every call
        a.stepFish(0, 1);
        a.fish[0].position = {0.5f, 0.2f, -0.3f};
        if (call == 50) {
            EXPECT_GT(a.fish[0].velocity.y, 0.0099f);
            EXPECT_LT(a.fish[0].velocity.y, 0.01f);
        }
    }
    EXPECT_EQ(a.fish[0].velocity.y, 0.0f);
}

// The motion's own rule, without the hold in the water: where a fish goes at
// frame rates at which its corrections keep it in the band.
void ruleStep(Fish& f, int index, float frameTime)
{
    static const int factor[5] = {2, 3, 4, 5, 6};
    Vector3& p = f.position;
    Vector3& v = f.velocity;
    p.x = static_cast<float>(static_cast<double>(p.x) + v.x);
    p.y = static_cast<float>(static_cast<double>(p.y) + v.y);
    v.x = static_cast<float>(Aquarium::randomSign() * 0.002);
    v.x = static_cast<float>(static_cast<double>(v.x) * factor[index]);
    v.y = static_cast<float>(v.y + Aquarium::randomSign() * 0.0002);
    if (v.y > 0.01 || v.y < -0.01)
        v.y = 0;
    if (frameTime < 1) {
        v.x = static_cast<float>(frameTime * 50.0 * v.x);
        v.y = static_cast<float>(frameTime * 50.0 * v.y);
    }
    if (p.x < 0.1)
        p.x = static_cast<float>(static_cast<double>(p.x) + 0.02f);
    if (p.x > 0.9)
        p.x = static_cast<float>(static_cast<double>(p.x) - 0.02f);
    if (p.y < 0.08)
        p.y = static_cast<float>(static_cast<double>(p.y) + 0.01f);
    if (p.y > 0.4)
        p.y = static_cast<float>(static_cast<double>(p.y) - 0.01f);
}

Aquarium placedAtFirstStart()
{
    Aquarium a{};
    const Vector3 places[5] = {{0.063f, 0.191f, -0.114f}, {0.119f, 0.054f, -0.146f}, {0.147f, 0.256f, -0.170f},
                               {0.068f, 0.276f, -0.327f}, {0.090f, 0.192f, -0.274f}};
    for (int i = 0; i < 5; ++i)
        a.fish[i] = {true, places[i], {0, 0, 0}};
    return a;
}

// A run at a constant frame time; the clock's second advances every
// `callsPerSecond` calls, as the reseed at each call sees it.
template <typename Check>
void runFish(Aquarium& a, float frameTime, int calls, int callsPerSecond, Check check)
{
    for (int call = 0; call < calls; ++call) {
        seedRandom(1800000000u + static_cast<std::uint32_t>(call / callsPerSecond));
        for (int i = 0; i < Aquarium::fishCount; ++i) {
            a.stepFish(i, frameTime);
            check(call, i, a.fish[i]);
        }
    }
}

TEST(AquariumStep, AtTenFramesPerSecondEveryFishStaysInTheWater)
{
    Aquarium a = placedAtFirstStart();
    int atEdge = 0;
    runFish(a, 0.05f, 2000, 10, [&](int call, int i, const Fish& f) {
        ASSERT_TRUE(f.position.x >= 0.06f && f.position.x <= 0.94f && f.position.y >= 0.03f && f.position.y <= 0.42f)
            << "fish " << i << " left the water at call " << call << ": " << f.position.x << ", " << f.position.y;
        atEdge += f.position.x == 0.06f || f.position.x == 0.94f;
    });
    // The run does reach the edge that the band alone would let them pass.
    EXPECT_GT(atEdge, 0);
}

TEST(AquariumStep, AtFiftyFramesPerSecondTheFishFollowTheRuleExactly)
{
    Aquarium a = placedAtFirstStart();
    Aquarium rule = placedAtFirstStart();
    for (int call = 0; call < 2000; ++call) {
        const auto second = 1800000000u + static_cast<std::uint32_t>(call / 50);
        seedRandom(second);
        for (int i = 0; i < Aquarium::fishCount; ++i)
            a.stepFish(i, 0.01f);
        seedRandom(second);
        for (int i = 0; i < Aquarium::fishCount; ++i)
            ruleStep(rule.fish[i], i, 0.01f);
        for (int i = 0; i < Aquarium::fishCount; ++i) {
            ASSERT_EQ(a.fish[i].position.x, rule.fish[i].position.x) << "fish " << i << " call " << call;
            ASSERT_EQ(a.fish[i].position.y, rule.fish[i].position.y) << "fish " << i << " call " << call;
            ASSERT_EQ(a.fish[i].velocity.y, rule.fish[i].velocity.y) << "fish " << i << " call " << call;
        }
    }
}

} // namespace
