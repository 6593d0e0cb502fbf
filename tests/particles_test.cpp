#include "effects/particle_system.h"
#include "platform/random.h"
#include "tests/support/gl_test.h"

#include <cmath>

namespace {

TEST(RandomGenerator, FollowsTheRuntimeRule)
{
    seedRandom(1);
    EXPECT_EQ(randomDraw(), 41);
    EXPECT_EQ(randomDraw(), 18467);
    EXPECT_EQ(randomDraw(), 6334);
    // Seeds one apart start almost alike: 3 or 4 apart modulo 2^15.
    for (std::uint32_t seed : {1700000000u, 1700000001u, 1234567u}) {
        seedRandom(seed);
        const int a = randomDraw();
        seedRandom(seed + 1);
        const int b = randomDraw();
        const int step = (b - a + 32768) % 32768;
        EXPECT_TRUE(step == 3 || step == 4) << seed;
    }
    seedRandom(1);
}

TEST(RandomGenerator, RangedDrawsLieBetweenBoundsEitherWay)
{
    struct Case {
        float first, second;
    };
    for (Case c : {Case{0.01f, 0.03f}, Case{0.03f, 0.01f}, Case{-1, 1}, Case{2, 2}}) {
        seedRandom(7);
        for (int i = 0; i < 1000; ++i) {
            const float v = rangedDraw(c.first, c.second);
            EXPECT_GE(v, std::fmin(c.first, c.second));
            EXPECT_LE(v, std::fmax(c.first, c.second));
        }
    }
    seedRandom(1);
    // 41 / 32767 of the way from 10 to 0.
    EXPECT_FLOAT_EQ(rangedDraw(10, 0), 10 + static_cast<float>(41 / 32767.0) * -10);
}

ParticleSystem* makeSystem(int rate, int slots = 2000)
{
    auto* system = new ParticleSystem();
    system->init(slots);
    system->emissionRate = rate;
    system->lifeMin = 100; // long-lived: every emission stays in the pool
    system->lifeMax = 100;
    return system;
}

int liveCount(const ParticleSystem& system)
{
    int n = 0;
    for (int i = 0; i < system.particleCount; ++i)
        n += system.particles[i].alive ? 1 : 0;
    return n;
}

TEST(ParticleSystem, EmitsAtItsRateAtAnyFrameRate)
{
    // A rate of 300 per time unit (2 s) is 150 particles a second.
    for (int fps : {30, 60, 144, 240}) {
        seedRandom(1);
        std::unique_ptr<ParticleSystem> system(makeSystem(300));
        const float dt = static_cast<float>(0.0005 * 1000.0 / fps);
        for (int frame = 0; frame < fps; ++frame)
            system->update(dt);
        EXPECT_NEAR(liveCount(*system), 150, 1) << fps << " frames per second";
    }
    // Single frames: the whole particles of rate x frame time, fractions carried.
    struct Case {
        float dt;
        int emitted;
    };
    for (Case c : {Case{0.012f, 3}, Case{0.008f, 2}, Case{0.001f, 0}}) {
        std::unique_ptr<ParticleSystem> system(makeSystem(300));
        system->update(c.dt);
        EXPECT_EQ(liveCount(*system), c.emitted) << c.dt;
    }
    std::unique_ptr<ParticleSystem> slow(makeSystem(300));
    for (int i = 0; i < 10; ++i)
        slow->update(0.001f); // 0.3 of a particle a frame: three in ten frames
    EXPECT_EQ(liveCount(*slow), 3);
}

TEST(ParticleSystem, FullPoolDropsAndZeroLifeNeverFills)
{
    std::unique_ptr<ParticleSystem> full(makeSystem(1000, 5));
    full->update(0.1f);
    EXPECT_EQ(liveCount(*full), 5);
    std::unique_ptr<ParticleSystem> dead(makeSystem(1000, 5));
    dead->lifeMin = dead->lifeMax = 0;
    dead->update(0.1f);
    EXPECT_EQ(liveCount(*dead), 0);
    dead->respawn = true;
    dead->update(0.1f);
    EXPECT_EQ(liveCount(*dead), 0);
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
    p.position = makeVector(0, 0, 0.5f);
    p.size = 1;
    p.colour = makeVector(1, 0.5f, 0.25f);
    p.alpha = 0.75f;
    struct Case {
        float angle;
        float firstX, firstY; // c0 before the half turn about y
    };
    const float pi = std::acos(-1.0f);
    for (Case c : {Case{0, -0.5f, -0.5f}, Case{-1, -0.5f, -0.5f}, Case{pi / 2, 0.5f, -0.5f}}) {
        p.angle = c.angle;
        setOrthoView(-2, 2, -2, 2, -2, 2);
        glDisable(GL_CULL_FACE);
        const auto polygons = capturePolygons([&] {
            Particle copy = p;
            copy.render();
        });
        // Mesa hands a quad back as two triangles.
        std::vector<FeedbackVertex> corners;
        for (const auto& polygon : polygons)
            corners.insert(corners.end(), polygon.vertices.begin(), polygon.vertices.end());
        ASSERT_GE(corners.size(), 4u);
        // The half turn about y draws (x, y, z) at (-x, y, -z).
        bool found = false;
        for (const FeedbackVertex& v : corners) {
            float x, y, z;
            windowToObject(v, &x, &y, &z);
            EXPECT_NEAR(z, -0.5f, 1e-3);
            if (std::fabs(x + c.firstX) < 1e-3 && std::fabs(y - c.firstY) < 1e-3) {
                found = true;
                EXPECT_NEAR(v.s, 0, 1e-6);
                EXPECT_NEAR(v.t, 0, 1e-6);
            }
            EXPECT_NEAR(v.r, 1, 1e-3);
            EXPECT_NEAR(v.g, 0.5, 1e-3);
            EXPECT_NEAR(v.a, 0.75, 1e-3);
        }
        EXPECT_TRUE(found) << c.angle;
    }
    GLint src, dst;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE);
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

} // namespace
