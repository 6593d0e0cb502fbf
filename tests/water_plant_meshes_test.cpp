#include "meshes/water_plant.h"
#include "meshes/water_plant_model.h"
#include "meshes/water_plant_rings.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using waterplant::sixDigits;

const double pi = std::acos(-1.0);

bool sameBits(const MeshPoint& a, const MeshPoint& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

::testing::AssertionResult isPoint(const MeshPoint& p, std::array<float, 3> want)
{
    if (p.x == want[0] && p.y == want[1] && p.z == want[2])
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not (" << want[0]
                                         << ", " << want[1] << ", " << want[2] << ")";
}

struct Extent {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
};
Extent extentOf(const PlainMeshTable& table)
{
    Extent e;
    for (const PlainTriangle& t : table)
        for (const MeshPoint& p : t.corners) {
            e.x0 = std::min(e.x0, p.x), e.x1 = std::max(e.x1, p.x);
            e.y0 = std::min(e.y0, p.y), e.y1 = std::max(e.y1, p.y);
            e.z0 = std::min(e.z0, p.z), e.z1 = std::max(e.z1, p.z);
        }
    return e;
}

std::array<double, 3> normalOf(const PlainTriangle& t)
{
    const MeshPoint &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

// ---------------------------------------------------------------- the stalk

constexpr double stalkAxisZ = 0.00131508;

// Ring s corner k and ring s + 1 corner k, read back from the list through its
// section and side order.
MeshPoint stalkCorner(const PlainMeshTable& table, int ring, int corner)
{
    if (ring == 9)
        return table[static_cast<std::size_t>(16 * 8 + 2 * corner)].corners[1];
    return table[static_cast<std::size_t>(16 * ring + 2 * corner)].corners[0];
}

TEST(WaterPlantStalk, SectionsFollowTheRingOrder)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    ASSERT_EQ(table.size(), 144u);
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 8; ++k) {
            const MeshPoint lk = stalkCorner(table, s, k), lk1 = stalkCorner(table, s, (k + 1) % 8);
            const MeshPoint uk = stalkCorner(table, s + 1, k), uk1 = stalkCorner(table, s + 1, (k + 1) % 8);
            const PlainTriangle& first = table[static_cast<std::size_t>(16 * s + 2 * k)];
            const PlainTriangle& second = table[static_cast<std::size_t>(16 * s + 2 * k + 1)];
            SCOPED_TRACE("section " + std::to_string(s) + " side " + std::to_string(k));
            EXPECT_TRUE(sameBits(first.corners[0], lk) && sameBits(first.corners[1], uk) && sameBits(first.corners[2], uk1));
            EXPECT_TRUE(sameBits(second.corners[0], lk) && sameBits(second.corners[1], uk1) && sameBits(second.corners[2], lk1));
        }
}

TEST(WaterPlantStalk, RingHeightsRadiiAndHeldCorners)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    const std::array<float, 10> heights{0.00131508f, 60.0013f, 120.001f, 180.001f, 240.001f,
                                        300.001f, 360.001f, 420.001f, 480.001f, 540.001f};
    const std::array<std::array<float, 2>, 8> footCorners{{{45.7575f, -4.24144f}, {50.0002f, -5.99863f},
                                                           {54.2428f, -4.24121f}, {55.9999f, 0.00147313f},
                                                           {54.2425f, 4.24407f}, {49.9998f, 6.00126f},
                                                           {45.7572f, 4.24384f}, {44.0001f, 0.00115703f}}};
    double worst = 0;
    for (int ring = 0; ring < 10; ++ring) {
        const double radius = ring == 0 ? 6.0 : 6.0 * std::pow(0.9, ring - 1);
        for (int k = 0; k < 8; ++k) {
            const MeshPoint p = stalkCorner(table, ring, k);
            EXPECT_EQ(p.y, heights[static_cast<std::size_t>(ring)]) << "ring " << ring;
            if (ring <= 1) {
                EXPECT_TRUE(isPoint(p, {footCorners[static_cast<std::size_t>(k)][0], heights[static_cast<std::size_t>(ring)],
                                        footCorners[static_cast<std::size_t>(k)][1]}));
            }
            const double angle = (225.0 + 45.0 * k) * pi / 180.0;
            worst = std::max({worst, std::fabs(p.x - (50 + radius * std::cos(angle))),
                              std::fabs(p.z - (stalkAxisZ + radius * std::sin(angle)))});
        }
    }
    EXPECT_LE(worst, 0.0002);
    // The top ring is 0.9^8 of the foot: corner 3 at x 52.5828 against 55.9999.
    EXPECT_EQ(stalkCorner(table, 9, 3).x, 52.5828f);
}

TEST(WaterPlantStalk, HeldTrianglesBoundsAndSurface)
{
    const PlainMeshTable& table = waterPlantStalkTable();
    struct Row {
        std::size_t triangle; // counted from 1
        std::array<std::array<float, 3>, 3> corners;
    };
    const Row rows[] = {
        {1, {{{45.7575f, 0.00131508f, -4.24144f}, {45.7575f, 60.0013f, -4.24144f}, {50.0002f, 60.0013f, -5.99863f}}}},
        {2, {{{45.7575f, 0.00131508f, -4.24144f}, {50.0002f, 60.0013f, -5.99863f}, {50.0002f, 0.00131508f, -5.99863f}}}},
        {3, {{{50.0002f, 0.00131508f, -5.99863f}, {50.0002f, 60.0013f, -5.99863f}, {54.2428f, 60.0013f, -4.24121f}}}},
        {17, {{{45.7575f, 60.0013f, -4.24144f}, {46.1817f, 120.001f, -3.81716f}, {50.0001f, 120.001f, -5.39863f}}}},
        {144, {{{47.1302f, 480.001f, 0.00123948f}, {48.1737f, 540.001f, -1.82505f}, {47.9708f, 480.001f, -2.02798f}}}},
    };
    for (const Row& row : rows)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(isPoint(table[row.triangle - 1].corners[k], row.corners[static_cast<std::size_t>(k)]))
                << "triangle " << row.triangle << " corner " << k + 1;

    const Extent e = extentOf(table);
    EXPECT_EQ(e.x0, 44.0001f);
    EXPECT_EQ(e.x1, 55.9999f);
    EXPECT_EQ(e.y0, 0.00131508f);
    EXPECT_EQ(e.y1, 540.001f);
    EXPECT_EQ(e.z0, -5.99863f);
    EXPECT_EQ(e.z1, 6.00126f);

    // An open column: 80 corners, the two end rings' 16 edges free, every
    // other edge shared by two triangles running it opposite ways.
    const WeldedMesh mesh = weld(trianglesOf(table));
    EXPECT_EQ(mesh.positions.size(), 80u);
    const auto uses = undirectedEdgeUses(mesh);
    std::map<int, int> byUse;
    for (const auto& [edge, count] : uses)
        ++byUse[count];
    EXPECT_EQ(byUse, (std::map<int, int>{{1, 16}, {2, 208}}));
    EXPECT_EQ(sameWayEdges(mesh), 0);
    EXPECT_EQ(freeEdgeLoops(mesh).loops.size(), 2u);

    // Counter-clockwise seen from outside; the foot prism upright, every
    // higher section leaning in, its outward normals tilting up.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto n = normalOf(table[i]);
        const MeshPoint& a = table[i].corners[0];
        EXPECT_GT(n[0] * (a.x - 50) + n[2] * (a.z - stalkAxisZ), 0) << "triangle " << i + 1;
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (i < 16)
            EXPECT_LT(std::fabs(n[1]) / length, 1e-4) << "triangle " << i + 1;
        else
            EXPECT_GT(n[1] / length, 0.001) << "triangle " << i + 1;
    }
}

// ---------------------------------------------------------------- all three

struct MeshCase {
    const char* what;
    void (*draw)();
    const PlainMeshTable& (*table)();
    std::size_t triangles;
    std::size_t positions;
    std::array<float, 6> extent; // x, y, z: least and greatest
};

const MeshCase meshCases[] = {
    {"stalk", drawWaterPlantStalkMesh, waterPlantStalkTable, 144, 80,
     {44.0001f, 55.9999f, 0.00131508f, 540.001f, -5.99863f, 6.00126f}},
};

TEST(WaterPlantMeshes, ValuesAreSixDigitDecimals)
{
    for (const MeshCase& c : meshCases) {
        SCOPED_TRACE(c.what);
        int off = 0;
        for (const PlainTriangle& t : c.table())
            for (const MeshPoint& p : t.corners)
                for (float v : {p.x, p.y, p.z})
                    off += sixDigits(v) != v || std::signbit(v) != std::signbit(sixDigits(v));
        EXPECT_EQ(off, 0);
        EXPECT_EQ(c.table().size(), c.triangles);
        EXPECT_EQ(weld(trianglesOf(c.table())).positions.size(), c.positions);
    }
}

using WaterPlantDrawTest = GlTest;

bool polygonIs(const FeedbackPolygon& polygon, const PlainTriangle& triangle, float tolerance)
{
    if (polygon.vertices.size() != 3)
        return false;
    for (int start = 0; start < 3; ++start) {
        bool all = true;
        for (int k = 0; k < 3 && all; ++k) {
            const ObjectPoint p = objectPoint(polygon.vertices[static_cast<std::size_t>(k)]);
            const MeshPoint& c = triangle.corners[(start + k) % 3];
            all = std::fabs(c.x - p.x) < tolerance && std::fabs(c.y - p.y) < tolerance && std::fabs(c.z - p.z) < tolerance;
        }
        if (all)
            return true;
    }
    return false;
}

TEST_F(WaterPlantDrawTest, RoutinesSendTheirTablesAsBarePositions)
{
    for (const MeshCase& c : meshCases) {
        SCOPED_TRACE(c.what);
        const auto& e = c.extent;
        const float margin = 10;
        setOrthoView(e[0] - margin, e[1] + margin, e[2] - margin, e[3] + margin, e[4] - margin, e[5] + margin);
        glDisable(GL_CULL_FACE);
        glColor3f(0.5f, 1.0f, 0.5f);
        glTexCoord2f(0.25f, 0.75f);
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        const auto first = capturePolygons(c.draw);
        const auto second = capturePolygons(c.draw);
        const PlainMeshTable& table = c.table();
        ASSERT_EQ(first.size(), c.triangles);
        ASSERT_EQ(second.size(), c.triangles);
        // A window coordinate keeps about seven digits of the view's width.
        const float tolerance = (e[3] - e[2] + 2 * margin) * 2e-6f + 1e-3f;
        EXPECT_TRUE(polygonIs(first.front(), table.front(), tolerance));
        EXPECT_TRUE(polygonIs(first.back(), table.back(), tolerance));
        int differing = 0, coloured = 0;
        for (std::size_t i = 0; i < first.size(); ++i) {
            if (first[i].vertices.size() != 3 || second[i].vertices.size() != 3) {
                ++differing;
                continue;
            }
            for (std::size_t k = 0; k < 3; ++k) {
                const FeedbackVertex &a = first[i].vertices[k], &b = second[i].vertices[k];
                differing += a.x != b.x || a.y != b.y || a.z != b.z;
                coloured += a.r != 0.5f || a.g != 1.0f || a.b != 0.5f || a.s != 0.25f || a.t != 0.75f;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(coloured, 0) << "the stream set a colour or a texture coordinate";
        GLfloat colour[4], texCoord[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
        EXPECT_EQ(colour[0], 0.5f);
        EXPECT_EQ(colour[1], 1.0f);
        EXPECT_EQ(colour[2], 0.5f);
        EXPECT_EQ(texCoord[0], 0.25f);
        EXPECT_EQ(texCoord[1], 0.75f);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

} // namespace
