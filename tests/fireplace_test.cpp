#include "effects/fireplace.h"
#include "meshes/log_model.h"
#include "platform/random.h"
#include "tests/support/gl_test.h"

#include <cmath>
#include <unistd.h>

namespace {

TEST(LogMesh, TableMatchesTheModel)
{
    const MeshTable& log = logMeshTable();
    ASSERT_EQ(log.size(), 216u);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const MeshTriangle& t : log)
        for (const MeshCorner& c : t.corners) {
            x0 = std::fmin(x0, c.x), x1 = std::fmax(x1, c.x);
            y0 = std::fmin(y0, c.y), y1 = std::fmax(y1, c.y);
            z0 = std::fmin(z0, c.z), z1 = std::fmax(z1, c.z);
            // t is the ring number over five.
            const float ring = (c.y - 44.9397f) / (22.7543f / 5);
            EXPECT_NEAR(c.t, std::round(ring) / 5, 1e-4);
        }
    EXPECT_FLOAT_EQ(x0, -15.4182f);
    EXPECT_FLOAT_EQ(x1, -10.4184f);
    EXPECT_FLOAT_EQ(y0, 44.9397f);
    EXPECT_FLOAT_EQ(y1, 67.6940f);
    EXPECT_FLOAT_EQ(z0, 11.5849f);
    EXPECT_FLOAT_EQ(z1, 16.6618f);

    auto expectCorner = [](const MeshCorner& c, float s, float t, float x, float y, float z) {
        EXPECT_NEAR(c.s, s, 1e-6);
        EXPECT_NEAR(c.t, t, 1e-6);
        EXPECT_FLOAT_EQ(c.x, x);
        EXPECT_FLOAT_EQ(c.y, y);
        EXPECT_FLOAT_EQ(c.z, z);
    };
    expectCorner(log[0].corners[0], 0.5f, 0, -12.8405f, 44.9397f, 14.1233f);
    expectCorner(log[0].corners[1], 0.805556f, 0, -10.7357f, 44.9397f, 13.2417f);
    expectCorner(log[0].corners[2], 0.75f, 0, -10.5802f, 44.9397f, 14.1233f);
    expectCorner(log[215].corners[0], 0.5f, 1, -12.8405f, 67.6940f, 14.1233f);
    expectCorner(log[215].corners[1], 0.694444f, 1, -10.4184f, 67.6940f, 15.0049f);
    expectCorner(log[215].corners[2], 0.75f, 1, -10.5802f, 67.6940f, 14.1233f);

    // The seam at point 4: 35/36 towards point 3, -1/36 towards point 5.
    int seamHigh = 0, seamLow = 0;
    for (const MeshTriangle& t : log)
        for (const MeshCorner& c : t.corners)
            if (c.x == -12.3929f && c.z == 11.5849f) {
                if (std::fabs(c.s - 35.0f / 36) < 1e-6)
                    ++seamHigh;
                else if (std::fabs(c.s + 1.0f / 36) < 1e-6)
                    ++seamLow;
                else
                    ADD_FAILURE() << "seam point with s " << c.s;
            }
    EXPECT_GT(seamHigh, 0);
    EXPECT_GT(seamLow, 0);
}

using FireplaceTest = GlTest;

TEST_F(FireplaceTest, GlowCyclesAtNightOnly)
{
    static Fireplace subject;
    subject.load();
    struct Step {
        int textureSet;
        int glowAfter;
    };
    // Night, night, night, day (unchanged), night resumes after the last shown.
    const Step steps[] = {{8, 1}, {8, 2}, {8, 0}, {0, 0}, {8, 1}, {0, 1}, {8, 2}};
    for (const Step& step : steps) {
        subject.textureSet = step.textureSet;
        subject.drawBody();
        EXPECT_EQ(subject.glowFrame, step.glowAfter);
    }
}

TEST_F(FireplaceTest, LoadSetsUpThreeFiresAndResets)
{
    static Fireplace subject;
    subject.textureSet = 8;
    subject.glowFrame = 2;
    subject.load();
    EXPECT_EQ(subject.textureSet, 0);
    EXPECT_EQ(subject.glowFrame, 0);
    for (ParticleSystem* fire : {&subject.fire1, &subject.fire2, &subject.fire3}) {
        EXPECT_EQ(fire->particleCount, 100);
        EXPECT_EQ(fire->emissionRate, 300);
        EXPECT_EQ(fire->renderMode, 1);
        fire->update(0.02f); // six particles
        int live = 0;
        for (int i = 0; i < fire->particleCount; ++i)
            live += fire->particles[i].alive ? 1 : 0;
        EXPECT_EQ(live, 6);
    }
    // Speed lies between 10.2 and 10.3: with no spread the velocity is (0, speed, 0).
    ParticleSystem& fire = subject.fire1;
    fire.setVelocity(0, 1, 0, 0, 0, 0);
    fire.init(100);
    fire.update(0.2f);
    for (int i = 0; i < fire.particleCount; ++i)
        if (fire.particles[i].alive) {
            const Particle& p = fire.particles[i];
            // Undo the head start's acceleration along y.
            EXPECT_GE(p.velocity.y, 10.2f - 1e-4f);
            EXPECT_LE(p.velocity.y, 10.3f + 0.4f * p.age + 1e-4f);
        }
}

TEST_F(FireplaceTest, StaysInItsFrameAndHandsOnItsState)
{
    // The fires need their particle texture: load in the data folder.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(VARNO_DATA_DIR), 0);
    static Fireplace subject;
    subject.load();
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_TRUE(subject.fire1.textured);
    setOrthoView(-1, 2, -1, 3, -3, 2);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glColor3f(0.2f, 0.4f, 0.6f);
    const auto body = capturePolygons([&] {
        subject.drawBody();
        subject.drawFirebox();
        subject.drawMantel();
    });
    ASSERT_FALSE(body.empty());
    for (const auto& polygon : body)
        for (const FeedbackVertex& v : polygon.vertices) {
            float x, y, z;
            windowToObject(v, &x, &y, &z);
            EXPECT_GE(x, -0.1f - 1e-3f);
            EXPECT_LE(x, 1.4f + 1e-3f);
            EXPECT_GE(y, -1e-3f);
            EXPECT_LE(y, 2.43f + 1e-3f);
            EXPECT_GE(z, -0.75f - 1e-3f);
            EXPECT_LE(z, 0.1f + 1e-3f);
        }

    // A whole draw with burning fires: what the next object inherits.
    subject.draw(0.02f);
    subject.draw(0.02f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1);
    EXPECT_FLOAT_EQ(colour[1], 1);
    EXPECT_FLOAT_EQ(colour[2], 1);
    EXPECT_FLOAT_EQ(colour[3], 1);
    GLint src, dst, bound;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), subject.bmpTextures[6]);
}

TEST_F(FireplaceTest, BlackLiningWhateverColourCameBefore)
{
    static Fireplace subject;
    subject.load();
    setOrthoView(-1, 2, -1, 3, -3, 2);
    glColor3f(0.2f, 0.9f, 0.6f);
    const auto polygons = capturePolygons([&] { subject.drawFirebox(); });
    int black = 0;
    for (const auto& polygon : polygons)
        if (polygon.vertices[0].r == 0 && polygon.vertices[0].g == 0 && polygon.vertices[0].b == 0)
            ++black;
    EXPECT_GT(black, 0);
}

} // namespace
