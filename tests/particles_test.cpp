#include "effects/particle_system.h"
#include "platform/random.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

TEST(RandomGenerator, FollowsTheRuntimeRule)
{
    struct Case {
        std::uint32_t seed;
        int first[5];
    };
    // From the start state 1 and after two seedings.
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {12345, {7584, 19164, 25795, 22125, 5828}},
        {1700000000, {28462, 1027, 22663, 25444, 9533}},
    };
    for (const Case& c : cases) {
        seedRandom(c.seed);
        for (int value : c.first)
            EXPECT_EQ(randomDraw(), value) << "seed " << c.seed;
    }
    // Seeds one apart start almost alike: 3 or 4 apart modulo 2^15.
    for (std::uint32_t seed : {1700000000u, 1700000001u, 1234567u}) {
        seedRandom(seed);
        const int a = randomDraw();
        seedRandom(seed + 1);
        const int b = randomDraw();
        const int step = (b - a + 32768) % 32768;
        EXPECT_TRUE(step == 3 || step == 4) << seed;
    }
    // The results never leave 15 bits.
    seedRandom(0xFFFFFFFFu);
    for (int i = 0; i < 100000; ++i) {
        const int v = randomDraw();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, randomDrawMaximum);
    }
    seedRandom(1);
}

TEST(RandomGenerator, RangedDrawsLieBetweenBoundsEitherWay)
{
    // From state 1 the draws are 41, 18467, 6334, 26500, 19169, 15724: each
    // case takes the next one.
    struct Case {
        float first, second;
        float expected;
    };
    const Case cases[] = {
        {0.01f, 0.03f, 0.010025025f},          // 41
        {0.03f, 0.01f, 0.018728293f},          // 18467, reversed pair
        {10.3f, 10.2f, 10.280670f},            // 6334: the fireplace's speed pair
        {10.2f, 10.3f, 10.280874f},            // 26500
        {-38.6415901f, 38.6415901f, 6.569790f}, // 19169: the fireplace's spin pair
        {2, 2, 2},                             // 15724: equal bounds give that value
    };
    seedRandom(1);
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(rangedDraw(c.first, c.second), c.expected) << c.first << " " << c.second;

    for (const Case& c : cases) {
        seedRandom(7);
        for (int i = 0; i < 1000; ++i) {
            const float v = rangedDraw(c.first, c.second);
            EXPECT_GE(v, std::fmin(c.first, c.second));
            EXPECT_LE(v, std::fmax(c.first, c.second));
        }
    }
    seedRandom(1);
}

std::unique_ptr<ParticleSystem> makeSystem(int rate, int slots = 2000)
{
    auto system = std::make_unique<ParticleSystem>();
    system->init(slots);
    system->emissionRate = rate;
    system->lifeMin = 100; // long-lived: every emission stays in the pool
    system->lifeMax = 100;
    return system;
}

int liveCount(const ParticleSystem& system)
{
    int n = 0;
    for (const Particle& p : system.particles)
        n += p.alive ? 1 : 0;
    return n;
}

TEST(ParticleSystem, EmitsAtItsRateAtAnyFrameRate)
{
    // A rate of 300 per time unit (2 s) is 150 particles a second, also above
    // 150 frames a second, where a frame's share is below one particle.
    for (int fps : {30, 60, 75, 144, 165, 240}) {
        seedRandom(1);
        const auto system = makeSystem(300);
        const float dt = static_cast<float>(0.0005 * 1000.0 / fps);
        for (int second = 1; second <= 4; ++second) {
            for (int frame = 0; frame < fps; ++frame)
                system->update(dt);
            EXPECT_NEAR(liveCount(*system), 150 * second, 1) << fps << " frames per second";
        }
    }
    // Frame-time sequences: whole particles of rate x frame time, the
    // fractions carried into the next frame.
    struct Case {
        std::vector<float> frameTimes;
        int emitted;
    };
    const Case cases[] = {
        {{0.012f}, 3},
        {{0.008f}, 2},
        {{0.001f}, 0},
        {std::vector<float>(10, 0.001f), 3}, // 0.3 a frame: three in ten frames
        {{0.002f, 0.002f}, 1},               // 0.6 + 0.6
        {{0.005f, 0.0015f, 0.0015f}, 2},     // 1.5, then 0.45 + 0.45 on the half left over
        {{0.1f}, 30},
    };
    for (const Case& c : cases) {
        const auto system = makeSystem(300);
        for (float dt : c.frameTimes)
            system->update(dt);
        EXPECT_EQ(liveCount(*system), c.emitted) << c.frameTimes.size() << " frames from " << c.frameTimes[0];
    }
}

TEST(ParticleSystem, FillsFreeSlotsInOrderWithAHeadStart)
{
    seedRandom(5);
    const auto system = makeSystem(300, 10);
    system->update(0.02f); // six particles, in slots 0 to 5
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(system->particles[i].alive, i < 6) << i;
        if (i < 6) {
            EXPECT_GE(system->particles[i].age, 0);
            EXPECT_LE(system->particles[i].age, 0.02f / 10); // a head start of up to one frame's age step
            EXPECT_EQ(system->particles[i].owner, system.get());
        }
    }
}

TEST(ParticleSystem, FullPoolDropsAndZeroLifeNeverFills)
{
    const auto full = makeSystem(1000, 5);
    full->update(0.1f);
    EXPECT_EQ(liveCount(*full), 5);
    // A frame time of any size fills the pool and leaves the next frames sound.
    const auto stalled = makeSystem(300, 5);
    stalled->update(1e30f);
    EXPECT_EQ(liveCount(*stalled), 0); // all expired within the step they were born in
    stalled->lifeMin = stalled->lifeMax = 1e30f;
    stalled->update(1e30f);
    EXPECT_EQ(liveCount(*stalled), 5);
    stalled->init(5);
    stalled->update(0.012f);
    EXPECT_EQ(liveCount(*stalled), 3);
    const auto dead = makeSystem(1000, 5);
    dead->lifeMin = dead->lifeMax = 0;
    dead->update(0.1f);
    EXPECT_EQ(liveCount(*dead), 0);
    dead->respawn = true;
    dead->update(0.1f);
    EXPECT_EQ(liveCount(*dead), 0);
}

TEST(Particle, EmitTakesItsSeventeenDrawsInOrder)
{
    // Ranges chosen so that each field shows exactly one draw.
    ParticleSystem system;
    system.init(1);
    system.lifeMin = 1;
    system.lifeMax = 2;
    // Without emitAtPosition the particles start about (0, 0, 0).
    system.setPosition(makeVector(50, 50, 50), makeVector(1, 1, 1));
    system.emitAtPosition = false;
    system.setVelocity(0, 0, 0, 1, 1, 1);
    system.speedMin = 2;
    system.speedMax = 3;
    system.setAcceleration(makeVector(1, 0, 0), 0, 1);
    system.setBirthColour(0, 0, 0, 1, 1, 1);
    system.setDeathColour(0, 0, 0, 1, 1, 1);
    system.setAlpha(0, 1, 0, 1);
    system.setSize(0, 1, 0, 1);
    system.setSpin(0, 1);
    system.spinAccelerationMin = 0;
    system.spinAccelerationMax = 1;

    for (std::uint32_t seed : {1u, 99u, 123456789u}) {
        seedRandom(seed);
        double u[19];
        for (int k = 1; k <= 18; ++k)
            u[k] = randomDraw() / 32767.0;
        auto s = [&](int k) { return 2 * u[k] - 1; };
        seedRandom(seed);
        Particle& p = system.particles[0];
        p.emit(&system);
        const double tol = 1e-5;
        EXPECT_NEAR(p.life, 1 + u[1], tol);
        EXPECT_NEAR(p.position.x, s(2), tol);
        EXPECT_NEAR(p.position.y, s(3), tol);
        EXPECT_NEAR(p.position.z, s(4), tol);
        const double speed = 2 + u[8];
        EXPECT_NEAR(p.velocity.x, s(5) * speed, tol);
        EXPECT_NEAR(p.velocity.y, s(6) * speed, tol);
        EXPECT_NEAR(p.velocity.z, s(7) * speed, tol);
        EXPECT_NEAR(p.acceleration.x, u[9], tol);
        EXPECT_EQ(p.acceleration.y, 0);
        for (float channel : {p.colour.x, p.colour.y, p.colour.z})
            EXPECT_NEAR(channel, u[10], tol);
        EXPECT_NEAR(p.colourDelta.y, (u[11] - u[10]) / p.life, tol);
        EXPECT_NEAR(p.alpha, u[12], tol);
        EXPECT_NEAR(p.alphaDelta, (u[13] - u[12]) / p.life, tol);
        EXPECT_NEAR(p.size, u[14], tol);
        EXPECT_NEAR(p.sizeDelta, (u[15] - u[14]) / p.life, tol);
        EXPECT_NEAR(p.spin, u[16], tol);
        EXPECT_NEAR(p.spinAcceleration, u[17], tol);
        EXPECT_EQ(p.angle, 0);
        EXPECT_EQ(p.age, 0);
        EXPECT_TRUE(p.alive);
        EXPECT_EQ(p.owner, &system);
        // Exactly seventeen: the next draw is the eighteenth.
        EXPECT_EQ(randomDraw() / 32767.0, u[18]) << "seed " << seed;
    }
}

TEST(Particle, ZeroLifeEndsEmitAfterOneDraw)
{
    ParticleSystem system;
    system.init(1);
    system.lifeMin = system.lifeMax = 0;
    Particle& p = system.particles[0];
    p.size = 7;
    seedRandom(1);
    p.emit(&system);
    EXPECT_FALSE(p.alive);
    EXPECT_EQ(p.life, 0);
    EXPECT_EQ(p.size, 7); // nothing else written
    EXPECT_EQ(randomDraw(), 18467); // only the first draw, 41, was taken
}

TEST(Particle, LivesOutItsLifeLinearly)
{
    ParticleSystem system;
    system.init(1);
    system.setBirthColour(1, 0, 0, 1, 0.5f, 0);
    system.setDeathColour(0, 0, 1, 0, 0, 1);
    system.setAlpha(1, 1, 0, 0);
    system.setSize(2, 2, 4, 4);
    Particle& p = system.particles[0];
    seedRandom(3);
    p.emit(&system);
    EXPECT_TRUE(p.alive);
    EXPECT_FLOAT_EQ(p.life, 1);
    EXPECT_FLOAT_EQ(p.colour.x, 1);
    EXPECT_GE(p.colour.y, 0);
    EXPECT_LE(p.colour.y, 0.5f);
    EXPECT_FLOAT_EQ(p.colour.z, 0);
    EXPECT_FLOAT_EQ(p.sizeDelta, 2);
    EXPECT_FLOAT_EQ(p.alphaDelta, -1);
    p.update(5); // half its life: one unit of age is ten of dt
    EXPECT_FLOAT_EQ(p.size, 3);
    EXPECT_FLOAT_EQ(p.alpha, 0.5f);
    p.update(5); // age reaches life exactly: expired, nothing moves
    EXPECT_FALSE(p.alive);
    EXPECT_FLOAT_EQ(p.size, 3);
}

TEST(Particle, UpdateMovesWithTheNewVelocityAndSpin)
{
    ParticleSystem system;
    Particle p{};
    p.owner = &system;
    p.alive = true;
    p.life = 10;
    p.position = makeVector(0, 0, 0);
    p.velocity = makeVector(0, 0, 0);
    p.acceleration = makeVector(0, 1, 0);
    p.colour = p.colourDelta = makeVector(0, 0, 0);
    p.spinAcceleration = 1;
    p.update(10); // one unit of age
    EXPECT_FLOAT_EQ(p.age, 1);
    EXPECT_FLOAT_EQ(p.velocity.y, 1);
    EXPECT_FLOAT_EQ(p.position.y, 1); // moved by the velocity just updated
    EXPECT_FLOAT_EQ(p.spin, 1);
    EXPECT_FLOAT_EQ(p.angle, 1); // turned by the spin just updated
}

TEST(Particle, RespawnEmitsAgainAtOnceOrFreesAZeroLife)
{
    ParticleSystem system;
    system.init(1);
    system.respawn = true;
    Particle& p = system.particles[0];
    seedRandom(11);
    p.emit(&system); // life 1
    // The expiring update emits again (17 draws) and then ages the newcomer
    // by a fresh unit draw of the step, divided by ten once more.
    std::uint32_t seed = 4242;
    seedRandom(seed);
    double u18 = 0;
    for (int k = 1; k <= 18; ++k)
        u18 = randomDraw() / 32767.0;
    seedRandom(seed);
    p.update(10);
    EXPECT_TRUE(p.alive);
    EXPECT_NEAR(p.age, u18 * 10 / 100, 1e-6);

    // A zero life cannot be emitted again: the slot is freed instead of
    // re-emitting on every update without end.
    system.lifeMin = system.lifeMax = 0;
    p.update(20);
    EXPECT_FALSE(p.alive);
    EXPECT_EQ(p.age, 0);
    p.update(20);
    EXPECT_FALSE(p.alive);
}

using ParticleQuadTest = GlTest;

TEST_F(ParticleQuadTest, QuadCornersFaceTheViewerAndTurn)
{
    ParticleSystem system;
    system.init(1);
    system.textured = true; // quads, with no texture bound
    system.billboardRight = makeVector(1, 0, 0);
    system.billboardUp = makeVector(0, 1, 0);
    Particle& p = system.particles[0];
    p = Particle{};
    p.owner = &system;
    p.alive = true;
    p.position = makeVector(0.25f, 0.5f, 0.5f);
    p.size = 1;
    p.colour = makeVector(1, 0.5f, 0.25f);
    p.alpha = 0.75f;
    const float pi = std::numbers::pi_v<float>;
    const float r = std::sqrt(0.5f);
    struct Case {
        float angle;
        // c0 to c3 relative to the centre, before the half turn about y.
        float corners[4][2];
    };
    const Case cases[] = {
        {0, {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}},
        {-1, {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}}, // negative: unturned
        {pi / 2, {{0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}},
        {pi / 4, {{0, -r}, {-r, 0}, {0, r}, {r, 0}}},
    };
    for (const Case& c : cases) {
        p.angle = c.angle;
        setOrthoView(-2, 2, -2, 2, -2, 2);
        glDisable(GL_CULL_FACE);
        const auto polygons = capturePolygons([&] { p.render(); });
        ASSERT_EQ(polygons.size(), 2u) << c.angle; // the quad as two triangles
        const FeedbackPolygon quad = joinQuad(polygons, 0);
        // The half turn about y draws (x, y, z) at (-x, y, -z).
        std::vector<ExpectedCorner> expected;
        const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k)
            expected.push_back({-(0.25f + c.corners[k][0]), 0.5f + c.corners[k][1], -0.5f, st[k][0], st[k][1]});
        EXPECT_TRUE(sameCycle(quad, expected, 2e-3f)) << "angle " << c.angle;
        for (const FeedbackVertex& v : quad.vertices) {
            EXPECT_NEAR(v.r, 1, 1e-3);
            EXPECT_NEAR(v.g, 0.5, 1e-3);
            EXPECT_NEAR(v.b, 0.25, 1e-3);
            EXPECT_NEAR(v.a, 0.75, 1e-3);
        }
    }
    GLint src, dst;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE);

    // Seen level, the turned quad is front-facing; culling keeps it.
    glEnable(GL_CULL_FACE);
    p.angle = 0;
    EXPECT_EQ(capturePolygons([&] { p.render(); }).size(), 2u);
    glDisable(GL_CULL_FACE);
}

TEST_F(ParticleQuadTest, RenderTakesTheBillboardFromTheModelView)
{
    ParticleSystem system;
    system.init(1);
    system.texture = std::make_unique<TgaTexture>(); // binds texture 0
    system.textured = true;
    system.renderMode = ParticleSystem::billboardFromModelView;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(2, 2, 2);
    glRotatef(30, 0, 1, 0);
    system.render();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(system.billboardRight.x, m[0]);
    EXPECT_FLOAT_EQ(system.billboardRight.y, m[4]);
    EXPECT_FLOAT_EQ(system.billboardRight.z, m[8]);
    EXPECT_FLOAT_EQ(system.billboardUp.x, m[1]);
    EXPECT_FLOAT_EQ(system.billboardUp.y, m[5]);
    EXPECT_FLOAT_EQ(system.billboardUp.z, m[9]);
    // Any other mode keeps what it has.
    system.renderMode = ParticleSystem::keepBillboard;
    glLoadIdentity();
    system.render();
    EXPECT_FLOAT_EQ(system.billboardRight.x, m[0]);
    glLoadIdentity();
}

TEST_F(ParticleQuadTest, PointModeReadsItsBaseSizeOnce)
{
    ParticleSystem system;
    system.init(1);
    system.lifeMin = system.lifeMax = 100;
    system.setSize(3, 3, 3, 3);
    system.emissionRate = 1000;
    system.update(0.01f);
    ASSERT_EQ(liveCount(system), 1);
    glPointSize(2);
    for (int frame = 0; frame < 3; ++frame)
        system.render();
    GLfloat size;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_FLOAT_EQ(size, 6); // 3 x the base 2, not 3 x 3 x 3 x 2
}

TEST_F(ParticleQuadTest, MissingTextureDrawsPoints)
{
    ParticleSystem system;
    system.init(1);
    EXPECT_FALSE(system.loadTexture("/nonexistent/particle2.tga"));
    EXPECT_FALSE(system.textured);
    // Made textured by hand, then a reload that fails: points again.
    system.textured = true;
    EXPECT_FALSE(system.loadTexture("/nonexistent/particle2.tga"));
    EXPECT_FALSE(system.textured);
}

} // namespace
