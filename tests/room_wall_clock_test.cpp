// The wall clock: dial and case, the hands at given times, the local time of
// day it reads; and the lamp shade, which the scene does not draw.

#include "objects/room/lamp_shade.h"
#include "objects/room/wall_clock.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_rows.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <string>
#include <vector>

namespace {

using WallClockTest = GlTest;

TEST_F(WallClockTest, DialAndCaseInTheKitchen)
{
    const auto tris = captureWorld(
        [] {
            glPushMatrix();
            glTranslatef(11, 2, -6.95f);
            wallClock.draw();
            glPopMatrix();
        },
        {10, 12, 1, 3, -8, -6});
    // dial, four case sides, then the hour and minute hands
    ASSERT_EQ(tris.size(), 2u * 5 + 2);
    const Side facings[] = {Side::posZ, Side::negX, Side::posX, Side::posY, Side::negY};
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(facesSide(tris[i], facings[i / 2])) << "face " << i / 2 << ": " << describeTriangle(tris[i]);
    // the dial shows the picture once, upright
    const QuadRow dial{{{11.5f, 2, -6.95f, 1, 0}, {11.5f, 2.5f, -6.95f, 1, 1}, {11, 2.5f, -6.95f, 0, 1}, {11, 2, -6.95f, 0, 0}}};
    EXPECT_TRUE(quadMatches(tris, 0, dial));
    const WorldBox box = extentOf(tris, 0, 10);
    EXPECT_NEAR(box.xmin, 11, 2e-3f);
    EXPECT_NEAR(box.xmax, 11.5f, 2e-3f);
    EXPECT_NEAR(box.ymin, 2, 2e-3f);
    EXPECT_NEAR(box.ymax, 2.5f, 2e-3f);
    EXPECT_NEAR(box.zmin, -7, 2e-3f);
    EXPECT_NEAR(box.zmax, -6.95f, 2e-3f);
    // both hand triangles face the room, just in front of the dial
    for (std::size_t i = 10; i < 12; ++i) {
        EXPECT_TRUE(facesSide(tris[i], Side::posZ));
        EXPECT_NEAR(tris[i].v[0].z, -6.94f, 2e-3f);
    }
}

struct Hands {
    float hourDegrees;   // clockwise from 12
    float minuteDegrees;
    float secondTipX, secondTipY;
};

// Reads the hands back: the second hand as a line, hour and minute hands as
// triangles whose tip is the corner furthest from the centre.
Hands readHands(TimeOfDay time)
{
    setOrthoView(0, 0.5f, 0, 0.5f, -0.1f, 0.1f);
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    wallClock.drawHands(time);
    const GLint used = glRenderMode(GL_RENDER);
    Hands hands{-1, -1, -1, -1};
    std::vector<float> triangleTips;
    auto toObject = [](const GLfloat* v, float* x, float* y) {
        FeedbackVertex fv{v[0], v[1], v[2], 0, 0, 0, 0, 0, 0, 0, 1};
        float z;
        windowToObject(fv, x, y, &z);
    };
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(buffer[static_cast<std::size_t>(i++)]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            toObject(&buffer[static_cast<std::size_t>(i + 3)], &hands.secondTipX, &hands.secondTipY);
            i += 6;
        } else if (token == GL_POLYGON_TOKEN) {
            const auto count = static_cast<GLint>(buffer[static_cast<std::size_t>(i++)]);
            float best = -1, angle = 0;
            for (GLint k = 0; k < count; ++k, i += 3) {
                float x, y;
                toObject(&buffer[static_cast<std::size_t>(i)], &x, &y);
                const float dx = x - 0.25f, dy = y - 0.25f;
                if (dx * dx + dy * dy > best) {
                    best = dx * dx + dy * dy;
                    angle = std::atan2(dx, dy) * 180 / std::numbers::pi_v<float>;
                }
            }
            triangleTips.push_back(angle < 0 ? angle + 360 : angle);
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    EXPECT_EQ(triangleTips.size(), 2u);
    if (triangleTips.size() == 2) {
        hands.hourDegrees = triangleTips[0];
        hands.minuteDegrees = triangleTips[1];
    }
    return hands;
}

struct HandsCase {
    TimeOfDay time;
    Hands expected;
};

float angleGap(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

TEST_F(WallClockTest, HandsAtGivenTimes)
{
    const HandsCase cases[] = {
        {{12, 0, 0}, {0, 0, 0.25f, 0.45f}},        // all three point to 12
        {{0, 30, 0}, {15, 180, 0.25f, 0.45f}},     // hour halfway between 12 and 1
        {{1, 5, 0}, {32.5f, 30, 0.25f, 0.45f}},    // 2.5 degrees past 1
        {{10, 0, 15}, {300, 0, 0.45f, 0.25f}},     // second hand to 3
        {{22, 30, 59}, {315, 180, 0.2289f, 0.4489f}},
        {{23, 59, 30}, {359.5f, 354, 0.25f, 0.05f}},
    };
    for (const HandsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.time.hour) + ":" + std::to_string(c.time.minute) + ":" +
                     std::to_string(c.time.second));
        const Hands h = readHands(c.time);
        EXPECT_LT(angleGap(h.hourDegrees, c.expected.hourDegrees), 0.05f) << h.hourDegrees;
        EXPECT_LT(angleGap(h.minuteDegrees, c.expected.minuteDegrees), 0.05f) << h.minuteDegrees;
        EXPECT_NEAR(h.secondTipX, c.expected.secondTipX, 5e-4f);
        EXPECT_NEAR(h.secondTipY, c.expected.secondTipY, 5e-4f);
    }
}

// The clock reads the machine's local time: in a zone five and a half hours
// east of Greenwich it shows UTC + 5:30, in Greenwich UTC itself, and in a
// zone of UTC + 3 whose daylight-saving time lasts the whole year (from 1
// January 0:00 to past the end of 31 December) UTC + 4.
TEST_F(WallClockTest, ShowsTheLocalTimeOfDay)
{
    struct Zone {
        const char* tz;
        int offsetMinutes;
    };
    const Zone zones[] = {{"UTC0", 0}, {"IST-5:30", 330}, {"HST+10", -600}, {"XST-3XDT,J1/0,J365/30", 240}};
    const char* saved = std::getenv("TZ");
    const std::string savedTz = saved ? saved : "";
    for (const Zone& zone : zones) {
        SCOPED_TRACE(zone.tz);
        setenv("TZ", zone.tz, 1);
        tzset();
        std::time_t before = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            before = std::time(nullptr);
            wallClock.draw();
            if (std::time(nullptr) == before)
                break;
        }
        const std::time_t shifted = before + zone.offsetMinutes * 60;
        std::tm expected{};
        gmtime_r(&shifted, &expected);
        EXPECT_EQ(wallClock.systemTime.hour, expected.tm_hour);
        EXPECT_EQ(wallClock.systemTime.minute, expected.tm_min);
        EXPECT_EQ(wallClock.systemTime.second, expected.tm_sec);
    }
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The plain parts switch texturing off for themselves and give back what
// they found: after key T the view stays untextured.
TEST_F(WallClockTest, EndsBlackWithTexturingAsItFoundIt)
{
    for (const bool on : {false, true}) {
        if (on)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D); // as after the texturing key
        glColor3f(0.2f, 0.4f, 0.6f);
        wallClock.draw();
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, on);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(colour[0], 0);
        EXPECT_EQ(colour[1], 0);
        EXPECT_EQ(colour[2], 0);
    }
}

using LampShadeTest = GlTest;

TEST_F(LampShadeTest, BracketConeAndCap)
{
    static LampShade shade;
    const auto tris = captureWorld([] { shade.draw(); }, {-1, 1, 0, 2, 0, 2});
    ASSERT_GE(tris.size(), 2u);
    // the bracket comes first, seen mainly from above
    float n[3];
    triangleNormal(tris[0], n);
    EXPECT_GT(n[1], 0.9f);
    const QuadRow bracket{{{0, 1.16f, 0.95f, 1, 0}, {0.12f, 1.2f, 0.92f, 0, 0}, {0.08f, 1.2f, 0.88f, 0, 1}, {0, 1.16f, 0.92f, 1, 1}}};
    // the bracket is slightly bent: its four corners, each with its texture
    // coordinate, are spread over the first two triangles
    for (const WorldVertex& want : bracket.corners) {
        bool found = false;
        for (std::size_t k = 0; k < 2; ++k)
            for (const WorldVertex& v : tris[k].v)
                found = found || (std::fabs(v.x - want.x) < 2e-3f && std::fabs(v.y - want.y) < 2e-3f &&
                                  std::fabs(v.z - want.z) < 2e-3f && v.s == want.s && v.t == want.t);
        EXPECT_TRUE(found) << "bracket corner (" << want.x << ", " << want.y << ", " << want.z << ")";
    }

    // Cone (base radius 0.07 at y 1, 0.16 at y 1.15) and cap (radius 0.15 at
    // y 1.14) about the vertical axis through (0, 1): every corner carries
    // the bracket's last texture coordinate.
    const WorldBox quadrics = extentOf(tris, 2);
    EXPECT_NEAR(quadrics.ymin, 1, 2e-3f);
    EXPECT_NEAR(quadrics.ymax, 1.15f, 2e-3f);
    EXPECT_NEAR(quadrics.xmax, 0.16f, 2e-3f);
    EXPECT_NEAR(quadrics.zmin, 1 - 0.16f, 5e-3f);
    EXPECT_NEAR(quadrics.zmax, 1 + 0.16f, 5e-3f);
    bool capSeen = false;
    for (std::size_t i = 2; i < tris.size(); ++i)
        for (const WorldVertex& v : tris[i].v) {
            EXPECT_EQ(v.s, 1);
            EXPECT_EQ(v.t, 1);
            const float r = std::hypot(v.x, v.z - 1);
            if (std::fabs(v.y - 1.14f) < 1e-3f && std::fabs(r - 0.15f) < 2e-3f)
                capSeen = true;
        }
    EXPECT_TRUE(capSeen);

    // Drawing again keeps the same two quadrics.
    GLUquadric* const cone = shade.shadeQuadric;
    GLUquadric* const cap = shade.capQuadric;
    ASSERT_NE(cone, nullptr);
    ASSERT_NE(cap, nullptr);
    shade.draw();
    EXPECT_EQ(shade.shadeQuadric, cone);
    EXPECT_EQ(shade.capQuadric, cap);
}

} // namespace
