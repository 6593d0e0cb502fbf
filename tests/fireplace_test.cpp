#include "effects/fireplace.h"
#include "meshes/log/log_model.h"
#include "platform/random.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_rows.h"
#include "tests/support/slot_textures.h"
#include "tests/support/world_capture.h"
#include "tests/support/working_folder.h"

#include <cmath>

namespace {

constexpr float axisX = -12.8405f;
constexpr float axisZ = 14.1233f;

// The outline points of the log's section (x, z), P0 to P17.
constexpr float outline[18][2] = {
    {-10.5802f, 14.1233f}, {-10.7357f, 13.2417f}, {-10.8660f, 12.4665f}, {-11.5517f, 11.8910f},
    {-12.3929f, 11.5849f}, {-13.2881f, 11.5849f}, {-13.0634f, 11.8910f}, {-13.7492f, 12.4665f},
    {-14.1968f, 13.2417f}, {-15.4182f, 14.1233f}, {-15.2627f, 15.0049f}, {-14.8151f, 15.7802f},
    {-13.3084f, 16.3556f}, {-12.4671f, 16.6618f}, {-11.5719f, 16.6618f}, {-10.7307f, 16.3556f},
    {-10.8660f, 15.7802f}, {-10.4184f, 15.0049f},
};

// The outline point at (x, z), or -1 for the axis.
int outlineIndex(float x, float z)
{
    for (int k = 0; k < 18; ++k)
        if (x == outline[k][0] && z == outline[k][1])
            return k;
    return -1;
}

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

    // The caps: the axis point with s 0.5, every corner on the cap's own
    // texture row (bottom t 0, top t 1).
    for (int i = 0; i < 18; ++i) {
        for (const MeshCorner& c : log[static_cast<std::size_t>(i)].corners) {
            EXPECT_EQ(c.y, 44.9397f);
            EXPECT_EQ(c.t, 0);
        }
        for (const MeshCorner& c : log[static_cast<std::size_t>(198 + i)].corners) {
            EXPECT_EQ(c.y, 67.6940f);
            EXPECT_EQ(c.t, 1);
        }
    }

    // s steps by 1/18 from point to point: P0 at 27/36 up to P17 at 25/36,
    // with the seam at P4, which carries 35/36 towards P3 and -1/36 towards P5.
    int seamHigh = 0, seamLow = 0;
    for (const MeshTriangle& t : log)
        for (const MeshCorner& c : t.corners) {
            const int k = outlineIndex(c.x, c.z);
            if (k < 0) {
                EXPECT_FLOAT_EQ(c.x, axisX);
                EXPECT_FLOAT_EQ(c.z, axisZ);
                EXPECT_EQ(c.s, 0.5f);
                continue;
            }
            if (k == 4) {
                // Which neighbour shares the triangle decides the side of the seam.
                bool withP3 = false;
                for (const MeshCorner& o : t.corners)
                    withP3 = withP3 || outlineIndex(o.x, o.z) == 3;
                EXPECT_NEAR(c.s, withP3 ? 35.0f / 36 : -1.0f / 36, 1e-6);
                ++(withP3 ? seamHigh : seamLow);
                continue;
            }
            EXPECT_NEAR(c.s, (2 * ((k + 14) % 18) - 1) / 36.0f, 1e-6) << "P" << k;
        }
    // Corners: one in each cap, three in each of the five rings' two triangles.
    EXPECT_EQ(seamHigh, 1 + 3 * 5 + 1);
    EXPECT_EQ(seamLow, 1 + 3 * 5 + 1);
}

TEST(LogMesh, FacesOutwardExceptWhereTheOutlineDoublesBack)
{
    // Between P5 and P6 the outline runs backwards: the ten side triangles and
    // the two cap triangles on that edge face into the log, all others out.
    const MeshTable& log = logMeshTable();
    int inward = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const MeshCorner* c = log[i].corners;
        const double u[3] = {c[1].x - c[0].x, c[1].y - c[0].y, c[1].z - c[0].z};
        const double w[3] = {c[2].x - c[0].x, c[2].y - c[0].y, c[2].z - c[0].z};
        const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        double out;
        if (i < 18)
            out = -n[1];
        else if (i >= 198)
            out = n[1];
        else
            out = n[0] * ((c[0].x + c[1].x + c[2].x) / 3 - axisX) + n[2] * ((c[0].z + c[1].z + c[2].z) / 3 - axisZ);
        bool p5 = false, p6 = false;
        for (int k = 0; k < 3; ++k) {
            p5 = p5 || outlineIndex(c[k].x, c[k].z) == 5;
            p6 = p6 || outlineIndex(c[k].x, c[k].z) == 6;
        }
        EXPECT_EQ(out < 0, p5 && p6) << "triangle " << i;
        inward += out < 0 ? 1 : 0;
    }
    EXPECT_EQ(inward, 12);
}

using LogMeshGlTest = GlTest;

TEST_F(LogMeshGlTest, SendsItsTrianglesInWhite)
{
    glColor3f(0.1f, 0.2f, 0.3f);
    setOrthoView(-16, -10, 44, 68, 10, 18);
    glDisable(GL_CULL_FACE);
    const auto polygons = capturePolygons([] { drawLogMesh(); });
    ASSERT_EQ(polygons.size(), 216u);
    std::size_t vertices = 0;
    for (const FeedbackPolygon& p : polygons) {
        vertices += p.vertices.size();
        for (const FeedbackVertex& v : p.vertices) {
            EXPECT_EQ(v.r, 1);
            EXPECT_EQ(v.g, 1);
            EXPECT_EQ(v.b, 1);
        }
    }
    EXPECT_EQ(vertices, 648u);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1);
    EXPECT_EQ(colour[1], 1);
    EXPECT_EQ(colour[2], 1);
}

using FireplaceTest = GlTest;

// Loads in the data folder, where the fires find their particle texture.
void loadInDataFolder(Fireplace& subject)
{
    InDataFolder folder;
    subject.load();
}

constexpr WorldBox fireplaceBox{-0.2f, 1.5f, -0.1f, 2.6f, -0.9f, 0.2f};

QuadRow row(std::initializer_list<WorldVertex> corners)
{
    QuadRow r{};
    int k = 0;
    for (const WorldVertex& v : corners)
        r.corners[k++] = v;
    return r;
}

TEST_F(FireplaceTest, FacesAsTheyAreSeen)
{
    static Fireplace subject;
    subject.load();
    const auto tris = captureWorld(
        [&] {
            subject.drawBody();
            subject.drawFirebox();
            subject.drawMantel();
        },
        fireplaceBox);
    // 29 quads and the four corbel ends, then 13 quads of mantel and hood.
    ASSERT_EQ(tris.size(), 88u);

    // A face of every kind: corners with texture coordinates, counter-clockwise
    // as seen from the side that shows.
    const QuadRow rows[] = {
        row({{0, 0, 0, 0, 0}, {0.4f, 0, 0, 1, 0}, {0.4f, 0.3f, 0, 1, 1}, {0, 0.3f, 0, 0, 1}}), // left block front
        row({{1.3f, 0, 0, 0, 0}, {1.3f, 0, -0.75f, 1, 0}, {1.3f, 0.3f, -0.75f, 1, 1}, {1.3f, 0.3f, 0, 0, 1}}), // right block outer side
        row({{-0.1f, 0.35f, 0.1f, 0, 0}, {1.4f, 0.35f, 0.1f, 1, 0}, {1.4f, 0.35f, -0.75f, 1, 1},
             {-0.1f, 0.35f, -0.75f, 0, 1}}), // hearth top
        row({{1.4f, 0.3f, 0.1f, 0, 0}, {-0.1f, 0.3f, 0.1f, 5, 0}, {-0.1f, 0.3f, -0.75f, 5, 5},
             {1.4f, 0.3f, -0.75f, 0, 5}}), // slab underside
        row({{-0.1f, 0.3f, 0.1f, 0, 0}, {1.4f, 0.3f, 0.1f, 3.1f, 0}, {1.4f, 0.35f, 0.1f, 3.1f, 1},
             {-0.1f, 0.35f, 0.1f, 0, 1}}), // slab front edge
        row({{0.2f, 0.35f, -0.25f, 0, 0}, {0.3f, 0.35f, -0.25f, 0.17f, 0}, {0.3f, 0.8f, -0.25f, 0.17f, 1},
             {0.2f, 0.8f, -0.25f, 0, 1}}), // left pillar front
        row({{0.2f, 0.35f, -0.75f, 0, 0}, {0.2f, 0.35f, -0.25f, 0.95f, 0}, {0.2f, 0.8f, -0.25f, 0.95f, 1},
             {0.2f, 0.8f, -0.75f, 0, 1}}), // left outer side
        row({{0.3f, 0.35f, -0.25f, 0, 0}, {0.3f, 0.35f, -0.75f, 1, 0}, {0.3f, 0.8f, -0.75f, 1, 1},
             {0.3f, 0.8f, -0.25f, 0, 1}}), // firebox left wall
        row({{0.3f, 0.36f, -0.25f, 0, 0}, {1.1f, 0.36f, -0.25f, 1, 0}, {1.1f, 0.36f, -0.75f, 1, 1},
             {0.3f, 0.36f, -0.75f, 0, 1}}), // firebox floor
        row({{0.3f, 0.8f, -0.75f, 0, 1}, {1.1f, 0.8f, -0.75f, 1, 1}, {1.1f, 0.8f, -0.25f, 1, 0},
             {0.3f, 0.8f, -0.25f, 0, 0}}), // firebox ceiling
        row({{0.2f, 0.8f, -0.25f, 0, 0}, {0.4f, 0.8f, -0.25f, 0.3f, 0}, {0.4f, 0.85f, -0.2f, 0.3f, 0.1f},
             {0.2f, 0.85f, -0.2f, 0, 0.1f}}), // left corbel bevel
        row({{0.4f, 0.8f, -0.25f, 0, 0}, {0.9f, 0.8f, -0.25f, 2, 0}, {0.9f, 0.85f, -0.25f, 2, 0.1f},
             {0.4f, 0.85f, -0.25f, 0, 0.1f}}), // lintel band
        row({{0.17f, 0.85f, -0.18f, 0, 0}, {1.13f, 0.85f, -0.18f, 2, 0}, {1.13f, 0.93f, -0.18f, 2, 0.2f},
             {0.17f, 0.93f, -0.18f, 0, 0.2f}}), // mantel block front
        row({{0.17f, 0.85f, -0.75f, 0, 0}, {0.17f, 0.85f, -0.18f, 2, 0}, {0.17f, 0.93f, -0.18f, 2, 0.2f},
             {0.17f, 0.93f, -0.75f, 0, 0.2f}}), // mantel block left side
        row({{0.25f, 0.93f, -0.3f, 0, 0}, {1.05f, 0.93f, -0.3f, 1, 0}, {0.9f, 2.43f, -0.5f, 1, 1},
             {0.4f, 2.43f, -0.5f, 0, 1}}), // hood front
        row({{0.25f, 0.93f, -0.75f, 0, 0}, {0.25f, 0.93f, -0.3f, 1, 0}, {0.4f, 2.43f, -0.5f, 1, 1},
             {0.4f, 2.43f, -0.75f, 0, 1}}), // hood left side
        row({{1.05f, 0.93f, -0.3f, 1, 0}, {1.05f, 0.93f, -0.75f, 0, 0}, {0.9f, 2.43f, -0.75f, 0, 1},
             {0.9f, 2.43f, -0.5f, 1, 1}}), // hood right side
        row({{0.9f, 2.43f, -0.5f, 0, 0}, {0.9f, 2.43f, -0.75f, 0, 1}, {0.4f, 2.43f, -0.75f, 1, 1},
             {0.4f, 2.43f, -0.5f, 1, 0}}), // hood top
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_GE(findQuad(tris, rows[i]), 0) << "row " << i;

    // The corbels' end triangles, each facing away from its corbel.
    auto cornerAt = [](const WorldTriangle& t, float x, float y, float z) -> const WorldVertex* {
        for (const WorldVertex& v : t.v)
            if (std::fabs(v.x - x) < 1e-4f && std::fabs(v.y - y) < 1e-4f && std::fabs(v.z - z) < 1e-4f)
                return &v;
        return nullptr;
    };
    struct End {
        float x;
        float facing;
    };
    for (End end : {End{0.2f, -1}, End{0.4f, 1}, End{1.1f, 1}, End{0.9f, -1}}) {
        int found = 0;
        for (const WorldTriangle& t : tris) {
            const WorldVertex* a = cornerAt(t, end.x, 0.8f, -0.25f);
            const WorldVertex* b = cornerAt(t, end.x, 0.85f, -0.2f);
            const WorldVertex* c = cornerAt(t, end.x, 0.85f, -0.25f);
            if (!a || !b || !c)
                continue;
            ++found;
            EXPECT_TRUE(facesDirection(t, end.facing, 0, 0)) << "end at x " << end.x;
            EXPECT_NEAR(a->s, 0.17f, 1e-5);
            EXPECT_NEAR(a->t, 0, 1e-5);
            EXPECT_NEAR(b->s, 0.17f, 1e-5);
            EXPECT_NEAR(b->t, 0.1f, 1e-5);
            EXPECT_NEAR(c->s, 0, 1e-5);
            EXPECT_NEAR(c->t, 0.1f, 1e-5);
        }
        EXPECT_EQ(found, 1) << "end at x " << end.x;
    }

    // Everything stays inside the fireplace's own frame.
    const WorldBox all = extentOf(tris);
    EXPECT_NEAR(all.xmin, -0.1f, 1e-4);
    EXPECT_NEAR(all.xmax, 1.4f, 1e-4);
    EXPECT_NEAR(all.ymin, 0, 1e-4);
    EXPECT_NEAR(all.ymax, 2.43f, 1e-4);
    EXPECT_NEAR(all.zmin, -0.75f, 1e-4);
    EXPECT_NEAR(all.zmax, 0.1f, 1e-4);
}

TEST_F(FireplaceTest, LogsLieInTheNicheAndOnTheFireboxFloor)
{
    static Fireplace subject;
    subject.load();
    const auto tris = captureWorld([&] { subject.draw(0); }, fireplaceBox);
    // No fire burns yet, so the ten logs are the last triangles.
    ASSERT_EQ(tris.size(), 88u + 2160u);
    struct Extent {
        float x0, x1, y0, y1, z0, z1;
    };
    const Extent logs[] = {
        {0.4416f, 0.5416f, 0.0168f, 0.1183f, -0.4012f, 0.0539f}, // bottom row of four
        {0.5416f, 0.6416f, 0.0168f, 0.1183f, -0.4012f, 0.0539f},
        {0.6416f, 0.7416f, 0.0168f, 0.1183f, -0.4012f, 0.0539f},
        {0.7416f, 0.8416f, 0.0168f, 0.1183f, -0.4012f, 0.0539f},
        {0.4916f, 0.5916f, 0.0968f, 0.1983f, -0.4012f, 0.0539f}, // middle row of three
        {0.5916f, 0.6916f, 0.0968f, 0.1983f, -0.4012f, 0.0539f},
        {0.6916f, 0.7916f, 0.0968f, 0.1983f, -0.4012f, 0.0539f},
        {0.5416f, 0.6416f, 0.1768f, 0.2783f, -0.4012f, 0.0539f}, // top row of two
        {0.6416f, 0.7416f, 0.1768f, 0.2783f, -0.4012f, 0.0539f},
        {0.4488f, 0.9039f, 0.3768f, 0.4783f, -0.5416f, -0.4416f}, // across the firebox floor
    };
    for (std::size_t i = 0; i < std::size(logs); ++i) {
        const WorldBox box = extentOf(tris, 88 + 216 * i, 216);
        const Extent& e = logs[i];
        const float tol = 2e-3f;
        EXPECT_NEAR(box.xmin, e.x0, tol) << "log " << i;
        EXPECT_NEAR(box.xmax, e.x1, tol) << "log " << i;
        EXPECT_NEAR(box.ymin, e.y0, tol) << "log " << i;
        EXPECT_NEAR(box.ymax, e.y1, tol) << "log " << i;
        EXPECT_NEAR(box.zmin, e.z0, tol) << "log " << i;
        EXPECT_NEAR(box.zmax, e.z1, tol) << "log " << i;
    }
}

// The slot whose colour shows at a point of the fireplace's frame.
int slotAt(float x, float y, float z)
{
    const WindowPixel p = pixelOf(x, y, z);
    return slotAtPixel(p.x, p.y);
}

TEST_F(FireplaceTest, EachFaceShowsItsSlotByDayAndByNight)
{
    static Fireplace subject;
    subject.load();
    assignSlotColours(subject);
    const float eye[3] = {0.65f, 1.0f, 3.0f};
    const float centre[3] = {0.65f, 0.6f, -0.3f};
    struct Probe {
        const char* face;
        float x, y, z;
        int slot; // by day; the night adds 8
    };
    const Probe probes[] = {
        {"left block front", 0.2f, 0.15f, 0, 0},
        {"slab front edge", 0.65f, 0.325f, 0.1f, 1},
        {"firebox back wall", 0.65f, 0.7f, -0.75f, 2},
        {"left pillar front", 0.25f, 0.6f, -0.25f, 0},
        {"lintel band", 0.65f, 0.825f, -0.25f, 1},
        {"mantel block front", 0.65f, 0.89f, -0.18f, 3},
        {"hood front", 0.65f, 1.5f, -0.376f, 4},
        {"log end", 0.4932f, 0.055f, 0.0539f, 6}, // below the axis, clear of the inward-facing cap triangles
    };
    for (int night : {0, 8}) {
        subject.textureSet = night;
        renderFrom(eye, centre, [&] { subject.draw(0); });
        for (const Probe& p : probes)
            EXPECT_EQ(slotAt(p.x, p.y, p.z), p.slot + night) << p.face << (night ? " at night" : " by day");
    }
}

TEST_F(FireplaceTest, HearthTopGlowsThroughThreeSlotsAtNight)
{
    static Fireplace subject;
    subject.load();
    assignSlotColours(subject);
    // From above, so the hearth top in front of the opening fills some pixels.
    const float eye[3] = {0.65f, 2.0f, 2.0f};
    const float centre[3] = {0.65f, 0.35f, -0.2f};
    struct Frame {
        int textureSet;
        int slot;
        int glowAfter;
    };
    // Night cycles 15, 16, 17; the day shows 7 and keeps the glow where it
    // stood; the next night resumes with the slot after the last one shown.
    const Frame frames[] = {{8, 15, 1}, {8, 16, 2}, {8, 17, 0}, {8, 15, 1}, {0, 7, 1},
                            {0, 7, 1},  {8, 16, 2}, {0, 7, 2},  {8, 17, 0}};
    int n = 0;
    for (const Frame& f : frames) {
        subject.textureSet = f.textureSet;
        renderFrom(eye, centre, [&] { subject.draw(0.02f); });
        EXPECT_EQ(slotAt(0.65f, 0.35f, -0.05f), f.slot) << "frame " << n;
        EXPECT_EQ(subject.glowFrame, f.glowAfter) << "frame " << n;
        ++n;
    }
    // A new set-up starts again with slot 15 at the next night.
    subject.load();
    EXPECT_EQ(subject.glowFrame, 0);
    EXPECT_EQ(subject.textureSet, 0);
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
        EXPECT_EQ(fire->particles.size(), 100u);
        EXPECT_EQ(fire->emissionRate, 300);
        EXPECT_EQ(fire->renderMode, ParticleSystem::billboardFromModelView);
        fire->update(0.02f); // six particles
        int live = 0;
        for (const Particle& p : fire->particles)
            live += p.alive ? 1 : 0;
        EXPECT_EQ(live, 6);
    }
    // Speed lies between 10.2 and 10.3: with no spread the velocity is (0, speed, 0).
    ParticleSystem& fire = subject.fire1;
    fire.setVelocity(0, 1, 0, 0, 0, 0);
    fire.init(100);
    fire.update(0.2f);
    for (const Particle& p : fire.particles)
        if (p.alive) {
            // Undo the head start's acceleration along y.
            EXPECT_GE(p.velocity.y, 10.2f - 1e-4f);
            EXPECT_LE(p.velocity.y, 10.3f + 0.4f * p.age + 1e-4f);
        }
}

TEST_F(FireplaceTest, FlamesBurnInsideTheFirebox)
{
    static Fireplace subject;
    loadInDataFolder(subject);
    ASSERT_TRUE(subject.fire1.textured);
    seedRandom(1);
    for (int frame = 0; frame < 20; ++frame)
        subject.draw(0.01f);
    const auto tris = captureWorld([&] { subject.draw(0.01f); }, fireplaceBox);
    ASSERT_GT(tris.size(), 88u + 2160u);
    const std::size_t flames = tris.size() - 88 - 2160;
    ASSERT_EQ(flames % 2, 0u);
    // Each quad turned half a turn about y: the emitters at z 0.5 burn at
    // z -0.5, rising from y 0.33, left to right fire3, fire1, fire2 at x 0.45,
    // 0.65 and 0.85.
    float left = 1e9f, right = -1e9f;
    for (std::size_t i = 88; i < 88 + flames; i += 2) {
        float cx = 0, cy = 0, cz = 0;
        for (const WorldVertex& v : tris[i].v) {
            EXPECT_GT(v.x, 0.2f);
            EXPECT_LT(v.x, 1.1f);
            EXPECT_GT(v.y, 0.2f);
            EXPECT_LT(v.y, 0.95f);
            cx += v.x / 3, cy += v.y / 3, cz += v.z / 3;
        }
        EXPECT_NEAR(cz, -0.5f, 0.13f);
        left = std::fmin(left, cx);
        right = std::fmax(right, cx);
    }
    EXPECT_LT(left, 0.5f);
    EXPECT_GT(right, 0.8f);
}

TEST_F(FireplaceTest, HandsOnItsStateToTheNextObject)
{
    static Fireplace subject;
    loadInDataFolder(subject);
    ASSERT_TRUE(subject.fire1.textured);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    struct Case {
        int textureSet;
        float frameTime;
        GLenum blendDestination; // (source alpha, one) once a quad was drawn
    };
    const Case cases[] = {{0, 0, GL_ONE_MINUS_SRC_ALPHA}, {8, 0.02f, GL_ONE}, {0, 0.02f, GL_ONE}};
    for (const Case& c : cases) {
        subject.textureSet = c.textureSet;
        glEnable(GL_TEXTURE_2D); // as the scene draws with it
        glColor4f(0.2f, 0.4f, 0.6f, 0.5f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(1, 2, 3);
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        subject.draw(c.frameTime);
        subject.draw(c.frameTime);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(before[i], after[i]);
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
        EXPECT_EQ(static_cast<GLenum>(dst), c.blendDestination) << c.frameTime;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), subject.bmpTextures[c.textureSet + 6]);
        // The flames' own texture mode and depth mask do not outlive the fire.
        GLint mode;
        GLboolean depthWrites;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_EQ(mode, GL_DECAL);
        EXPECT_EQ(depthWrites, GL_TRUE);
    }
    glLoadIdentity();
}

TEST_F(FireplaceTest, BlackLiningWhateverColourCameBefore)
{
    static Fireplace subject;
    subject.load();
    setOrthoView(-1, 2, -1, 3, -3, 2);
    glDisable(GL_CULL_FACE);
    glColor3f(0.2f, 0.9f, 0.6f);
    const auto polygons = capturePolygons([&] { subject.drawFirebox(); });
    ASSERT_GE(polygons.size(), 26u);
    // Nine faces in the colour left before, then four strips (two triangles
    // each) in black lining the opening at z -0.25; black stays current.
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const FeedbackVertex& first = polygons[i].vertices[0];
        if (i < 18) {
            EXPECT_NEAR(first.g, 0.9f, 1e-3) << i;
            continue;
        }
        EXPECT_EQ(first.r, 0) << i;
        EXPECT_EQ(first.g, 0) << i;
        EXPECT_EQ(first.b, 0) << i;
        if (i >= 26)
            continue;
        for (const FeedbackVertex& v : polygons[i].vertices) {
            float x, y, z;
            windowToObject(v, &x, &y, &z);
            EXPECT_NEAR(z, -0.25f, 1e-3);
            EXPECT_GE(x, 0.3f - 1e-3f);
            EXPECT_LE(x, 1.0f + 1e-3f);
            EXPECT_GE(y, 0.35f - 1e-3f);
            EXPECT_LE(y, 0.8f + 1e-3f);
        }
    }
}

} // namespace
