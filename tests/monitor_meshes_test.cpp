#include "meshes/monitor_model.h"
#include "tests/support/gl_test.h"

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

using Key = std::tuple<float, float, float>;
Key key(const MeshCorner& c) { return {c.x, c.y, c.z}; }

struct Vec {
    double x, y, z;
};
Vec position(const MeshCorner& c) { return {c.x, c.y, c.z}; }
Vec normalOf(const MeshTriangle& t)
{
    const Vec a = position(t.corners[0]), b = position(t.corners[1]), c = position(t.corners[2]);
    const Vec u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
double length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec centroid(const MeshTriangle& t)
{
    Vec c{0, 0, 0};
    for (const MeshCorner& k : t.corners) {
        c.x += k.x / 3;
        c.y += k.y / 3;
        c.z += k.z / 3;
    }
    return c;
}

void expectCorner(const MeshCorner& c, std::array<double, 5> stst, double tolerance)
{
    EXPECT_NEAR(c.s, stst[0], tolerance);
    EXPECT_NEAR(c.t, stst[1], tolerance);
    EXPECT_NEAR(c.x, stst[2], tolerance);
    EXPECT_NEAR(c.y, stst[3], tolerance);
    EXPECT_NEAR(c.z, stst[4], tolerance);
}

struct Box {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9, z0 = 1e9, z1 = -1e9;
    void add(const MeshCorner& c)
    {
        x0 = std::fmin(x0, c.x), x1 = std::fmax(x1, c.x);
        y0 = std::fmin(y0, c.y), y1 = std::fmax(y1, c.y);
        z0 = std::fmin(z0, c.z), z1 = std::fmax(z1, c.z);
    }
};

Box boxOf(const MeshTable& table, std::size_t from = 0, std::size_t to = ~std::size_t{0})
{
    Box box;
    for (std::size_t i = from; i < std::min(to, table.size()); ++i)
        for (const MeshCorner& c : table[i].corners)
            box.add(c);
    return box;
}

void expectBox(const Box& box, std::array<double, 6> want, double tolerance)
{
    EXPECT_NEAR(box.x0, want[0], tolerance);
    EXPECT_NEAR(box.x1, want[1], tolerance);
    EXPECT_NEAR(box.y0, want[2], tolerance);
    EXPECT_NEAR(box.y1, want[3], tolerance);
    EXPECT_NEAR(box.z0, want[4], tolerance);
    EXPECT_NEAR(box.z1, want[5], tolerance);
}

// Every edge used exactly twice, in opposite directions: a closed, consistently
// wound surface.
void expectClosed(const MeshTable& table)
{
    std::map<std::pair<Key, Key>, int> directed;
    for (const MeshTriangle& t : table)
        for (int i = 0; i < 3; ++i)
            ++directed[{key(t.corners[i]), key(t.corners[(i + 1) % 3])}];
    int bad = 0;
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1)
            ++bad;
    }
    EXPECT_EQ(bad, 0);
}

void expectNoDegenerateOrRepeated(const MeshTable& table)
{
    std::set<std::array<Key, 3>> seen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MeshTriangle& t = table[i];
        EXPECT_GT(length(normalOf(t)), 1e-7) << "degenerate triangle " << i + 1;
        std::array<Key, 3> k = {key(t.corners[0]), key(t.corners[1]), key(t.corners[2])};
        std::sort(k.begin(), k.end());
        EXPECT_TRUE(seen.insert(k).second) << "repeated triangle " << i + 1;
    }
}

// ---- Picture tube ----

constexpr double axisX = 0.22943, axisY = 13.3823;

TEST(MonitorPictureTube, CountsPositionsAndExtents)
{
    const MeshTable& tube = monitorPictureTubeTable();
    ASSERT_EQ(tube.size(), 1820u);
    std::map<Key, std::pair<float, float>> positions;
    for (const MeshTriangle& t : tube)
        for (const MeshCorner& c : t.corners) {
            auto [it, fresh] = positions.insert({key(c), {c.s, c.t}});
            if (!fresh) {
                EXPECT_EQ(it->second.first, c.s);
                EXPECT_EQ(it->second.second, c.t);
            }
        }
    EXPECT_EQ(positions.size(), 912u);
    expectBox(boxOf(tube), {-5.85752, 6.31639, 8.59972, 18.1649, -8.29158, 1.70842}, 1e-5);
}

TEST(MonitorPictureTube, RingsMeetTheirExtentsAndShapes)
{
    struct Ring {
        double z, x0, x1, y0, y1;
    };
    const std::array<Ring, 19> rings = {{
        {-8.29158, -0.205348, 0.664217, 12.9475, 13.8171},  {-7.41565, -0.281046, 0.739914, 12.9393, 13.8254},
        {-6.53972, -0.36806, 0.826928, 12.9176, 13.847},    {-5.66379, -0.467856, 0.926725, 12.8808, 13.8839},
        {-4.78786, -0.585654, 1.04452, 12.8226, 13.9421},   {-3.91193, -0.73498, 1.19385, 12.727, 14.0377},
        {-3.036, -0.984277, 1.44315, 12.5128, 14.2519},     {-2.68005, -1.17454, 1.63341, 12.3148, 14.4498},
        {-2.3241, -1.48775, 1.94661, 11.9862, 14.7785},     {-1.96814, -1.95336, 2.41223, 11.5148, 15.2499},
        {-1.61219, -2.53193, 2.9908, 10.9504, 15.8143},     {-1.25623, -3.12834, 3.58721, 10.3918, 16.3729},
        {-0.900279, -3.68348, 4.14235, 9.90417, 16.8605},   {-0.465497, -4.23446, 4.69333, 9.47947, 17.2852},
        {-0.0307143, -4.66647, 5.12534, 9.19166, 17.573},   {0.40407, -5.02922, 5.48809, 8.97777, 17.7869},
        {0.838851, -5.34337, 5.80223, 8.81375, 17.9509},    {1.27363, -5.61904, 6.07791, 8.68844, 18.0762},
        {1.70842, -5.85752, 6.31639, 8.59972, 18.1649},
    }};
    const MeshTable& tube = monitorPictureTubeTable();
    for (std::size_t r = 0; r < rings.size(); ++r) {
        Box box;
        std::set<Key> corners;
        for (const MeshTriangle& t : tube)
            for (const MeshCorner& c : t.corners)
                if (std::fabs(c.z - rings[r].z) < 2e-6) {
                    box.add(c);
                    corners.insert(key(c));
                }
        EXPECT_EQ(corners.size(), 48u) << "ring " << r;
        expectBox(box, {rings[r].x0, rings[r].x1, rings[r].y0, rings[r].y1, rings[r].z, rings[r].z}, 1e-5);
        EXPECT_NEAR((box.x0 + box.x1) / 2, axisX, 1e-4) << "ring " << r;
        EXPECT_NEAR((box.y0 + box.y1) / 2, axisY, 1e-4) << "ring " << r;
    }
    // Ring 0, the neck: a circle of radius 0.43478 whose corners stand at
    // 157.5 + 7.5 i degrees. The back cap's first corners walk it in order.
    const double pi = std::acos(-1.0);
    std::set<double> angles;
    for (const MeshTriangle& t : tube)
        for (const MeshCorner& c : t.corners)
            if (std::fabs(c.z - rings[0].z) < 2e-6) {
                EXPECT_NEAR(std::hypot(c.x - axisX, c.y - axisY), 0.43478, 1e-4);
                double a = std::atan2(c.y - axisY, c.x - axisX) * 180 / pi;
                const double offset = std::fmod(a - 157.5 + 720.0, 7.5);
                EXPECT_LT(std::fmin(offset, 7.5 - offset), 0.06);
                angles.insert(std::round(a * 100));
            }
    EXPECT_EQ(angles.size(), 48u);
}

TEST(MonitorPictureTube, TextureIsAProjectionAlongZ)
{
    for (const MeshTriangle& t : monitorPictureTubeTable())
        for (const MeshCorner& c : t.corners) {
            EXPECT_NEAR(c.s, (c.x + 5.43498) / 10.97329, 1e-5);
            EXPECT_NEAR(c.t, (c.y - 9.30529) / 8.05903, 1e-5);
        }
}

TEST(MonitorPictureTube, ReferenceRowsAndFirstTriangle)
{
    const MeshTable& tube = monitorPictureTubeTable();
    expectCorner(tube[0].corners[0], {1.0672, 1.05061, 6.2757, 17.7722, 1.70842}, 1e-5);
    expectCorner(tube[0].corners[1], {1.05705, 1.07696, 6.16432, 17.9846, 1.70842}, 1e-5);
    expectCorner(tube[0].corners[2], {1.03899, 1.09265, 5.96615, 18.111, 1.70842}, 1e-5);
    const std::array<std::array<double, 4>, 8> rows = {{
        {-5.85752, 9.72445, -0.0385063, 0.0520123}, {-4.80013, 8.59972, 0.0578542, -0.0875493},
        {5.2451, 8.59972, 0.97328, -0.0875493},     {6.30249, 9.72445, 1.06964, 0.0520123},
        {6.30249, 17.0352, 1.06964, 0.959162},      {5.2451, 18.1599, 0.97328, 1.09872},
        {-4.80013, 18.1599, 0.0578542, 1.09872},    {-5.85752, 17.0352, -0.0385063, 0.959162},
    }};
    // The stated figures are rounded to about five digits: compare at 5e-5.
    for (const auto& row : rows) {
        bool found = false;
        for (const MeshTriangle& t : tube)
            for (const MeshCorner& c : t.corners)
                if (std::fabs(c.x - row[0]) < 5e-5 && std::fabs(c.y - row[1]) < 5e-5 && std::fabs(c.z - 1.70842) < 1e-6) {
                    found = true;
                    EXPECT_NEAR(c.s, row[2], 1e-5);
                    EXPECT_NEAR(c.t, row[3], 1e-5);
                }
        EXPECT_TRUE(found) << row[0] << ", " << row[1];
    }
}

TEST(MonitorPictureTube, ClosedAndWoundOutward)
{
    const MeshTable& tube = monitorPictureTubeTable();
    expectClosed(tube);
    expectNoDegenerateOrRepeated(tube);
    for (std::size_t i = 0; i < tube.size(); ++i) {
        const Vec n = normalOf(tube[i]);
        if (i < 46) {
            EXPECT_GT(n.z, 0) << "face triangle " << i + 1;
        } else if (i >= 1774) {
            EXPECT_LT(n.z, 0) << "back cap triangle " << i + 1;
        } else {
            const Vec c = centroid(tube[i]);
            EXPECT_GT(n.x * (c.x - axisX) + n.y * (c.y - axisY), 0) << "band triangle " << i + 1;
        }
    }
}

// ---- Casing ----

constexpr double mirrorX = 0.0555234;

TEST(MonitorCasing, PiecesFaceTheirWay)
{
    const MeshTable& casing = monitorCasingTable();
    ASSERT_EQ(casing.size(), 324u);
    expectBox(boxOf(casing), {-6.94448, 7.05552, 5.83918, 18.8392, -13.7088, 2.54118}, 1e-4);
    expectNoDegenerateOrRepeated(casing);
    struct Piece {
        int first, last; // 1-based, inclusive
        const char* name;
        std::function<bool(Vec n, Vec c)> facesRightWay;
    };
    const double holeZ = 0.791183;
    const std::vector<Piece> pieces = {
        {1, 26, "screen recess", [](Vec n, Vec c) { return n.z > 0 && (n.x * (c.x - mirrorX) + n.y * (c.y - 13.339)) < 0; }},
        {27, 56, "rim ahead of the hole", [](Vec n, Vec c) { return n.x * (c.x - mirrorX) + n.y * (c.y - 13.339) > 0; }},
        {57, 104, "front face", [](Vec n, Vec) { return n.z > 0; }},
        {105, 128, "back of the housing", [](Vec n, Vec) { return n.z < 0; }},
        {129, 240, "ball swivel", [](Vec n, Vec c) { return n.x * (c.x - mirrorX) + n.y * (c.y - 9.83918) + n.z * (c.z + 3.70882) > 0; }},
        {241, 256, "rear back panel", [](Vec n, Vec) { return n.z < 0; }},
        {257, 271, "housing behind the hole", [](Vec n, Vec c) { return n.x * (c.x - mirrorX) + n.y * (c.y - 13.339) > 0; }},
        {272, 291, "rear body", [](Vec n, Vec c) { return n.x * (c.x - mirrorX) + n.y * (c.y - 12.8) > 0; }},
        {292, 324, "bottom", [](Vec n, Vec) { return n.y < 0; }},
    };
    for (const Piece& piece : pieces)
        for (int i = piece.first; i <= piece.last; ++i) {
            const MeshTriangle& t = casing[static_cast<std::size_t>(i - 1)];
            EXPECT_TRUE(piece.facesRightWay(normalOf(t), centroid(t))) << piece.name << " triangle " << i;
        }
    // Pieces stand where they belong.
    for (int i = 1; i <= 56; ++i)
        EXPECT_GE(centroid(casing[static_cast<std::size_t>(i - 1)]).z, holeZ - 1e-5) << i;
    for (int i = 292; i <= 324; ++i)
        for (const MeshCorner& c : casing[static_cast<std::size_t>(i - 1)].corners)
            EXPECT_NEAR(c.y, 7.83918, 1e-5);
}

TEST(MonitorCasing, TellingRowsProjectionAndMirror)
{
    const MeshTable& casing = monitorCasingTable();
    expectCorner(casing[0].corners[0], {3.34091, 2.10454, 5.20287, 9.56684, 0.791183}, 1e-4);
    expectCorner(casing[0].corners[1], {2.64513, 1.29457, 5.48484, 9.28487, 2.3903}, 1e-4);
    expectCorner(casing[0].corners[2], {3.34091, 6.96964, 5.20287, 17.1115, 0.791183}, 1e-4);
    expectCorner(casing[128].corners[0], {3.32313, 3.26539, 0.0555234, 5.97548, -4.74412}, 1e-4);
    expectCorner(casing[128].corners[1], {2.76649, 2.82782, 0.0555234, 5.83918, -3.70882}, 1e-4);
    expectCorner(casing[128].corners[2], {3.05032, 3.36247, -0.340669, 5.97548, -4.66531}, 1e-4);
    std::set<Key> positions;
    for (const MeshTriangle& t : casing)
        for (const MeshCorner& c : t.corners) {
            EXPECT_NEAR(c.s, 0.581636 * c.x - 0.537659 * c.z + 0.740115, 1e-4);
            EXPECT_NEAR(c.t, -0.312220 * c.x + 0.644837 * c.y - 0.337758 * c.z - 2.172846, 1e-4);
            positions.insert(key(c));
        }
    for (const Key& p : positions) {
        const double mx = 2 * mirrorX - std::get<0>(p);
        bool found = false;
        for (const Key& q : positions)
            if (std::fabs(std::get<0>(q) - mx) < 5e-5 && std::fabs(std::get<1>(q) - std::get<1>(p)) < 2e-5 &&
                std::fabs(std::get<2>(q) - std::get<2>(p)) < 2e-5)
                found = true;
        EXPECT_TRUE(found) << std::get<0>(p) << " " << std::get<1>(p) << " " << std::get<2>(p);
    }
}

// ---- Stand ----

TEST(MonitorStand, SolidOfRevolution)
{
    const MeshTable& stand = monitorStandTable();
    ASSERT_EQ(stand.size(), 510u);
    expectBox(boxOf(stand), {-4.69448, 4.80552, 4.83918, 6.83918, -8.45882, 1.04118}, 1e-4);
    expectClosed(stand);
    expectNoDegenerateOrRepeated(stand);
    expectCorner(stand[0].corners[0], {2.67616, 4.80767, -1.99841, 6.83918, -5.76275}, 1e-4);
    expectCorner(stand[0].corners[1], {3.18065, 4.99114, -1.80147, 6.83918, -6.488}, 1e-4);
    expectCorner(stand[0].corners[2], {2.22939, 4.77179, -2.35965, 6.83918, -5.32258}, 1e-4);
    const std::set<double> radii = {4.75, 3.5, 3.3425, 2.9047, 2.29, 1.5811, 0.8072, 0.0};
    for (const MeshTriangle& t : stand)
        for (const MeshCorner& c : t.corners) {
            const double r = std::hypot(c.x - mirrorX, c.z + 3.70882);
            double nearest = 1e9;
            for (double want : radii)
                nearest = std::fmin(nearest, std::fabs(r - want));
            EXPECT_LT(nearest, 1e-4) << r;
            EXPECT_NEAR(c.s, 0.581636 * c.x - 0.537659 * c.z + 0.740115, 1e-4);
        }
    // The flat bottom looks down, the top annulus up.
    for (int i = 0; i < 64; ++i)
        EXPECT_GT(normalOf(stand[static_cast<std::size_t>(i)]).y, 0);
    for (int i = 416; i < 446; ++i)
        EXPECT_LT(normalOf(stand[static_cast<std::size_t>(i)]).y, 0);
}

// ---- Drawing ----

using MonitorMeshDrawTest = GlTest;

TEST_F(MonitorMeshDrawTest, RoutinesSendTheirTableAndLeaveTheColour)
{
    struct Case {
        void (*draw)();
        const MeshTable& (*table)();
    };
    for (const Case& c : {Case{drawMonitorPictureTubeMesh, monitorPictureTubeTable}, Case{drawMonitorCasingMesh, monitorCasingTable},
                          Case{drawMonitorStandMesh, monitorStandTable}}) {
        setOrthoView(-20, 20, -20, 20, -20, 20);
        glDisable(GL_CULL_FACE);
        glColor3f(0, 0, 0);
        const auto first = capturePolygons(c.draw);
        const auto second = capturePolygons(c.draw);
        const MeshTable& table = c.table();
        ASSERT_EQ(first.size(), table.size());
        ASSERT_EQ(second.size(), table.size());
        for (std::size_t index : {std::size_t{0}, table.size() - 1}) {
            ASSERT_EQ(first[index].vertices.size(), 3u);
            // Feedback may start a polygon at another corner: match as a cycle.
            const FeedbackVertex& v = first[index].vertices[0];
            float x, y, z;
            windowToObject(v, &x, &y, &z);
            bool matched = false;
            for (const MeshCorner& corner : table[index].corners)
                if (std::fabs(corner.x - x) < 1e-3 && std::fabs(corner.y - y) < 1e-3 && std::fabs(corner.z - z) < 1e-3) {
                    matched = true;
                    EXPECT_NEAR(v.s, corner.s, 1e-5);
                    EXPECT_NEAR(v.t, corner.t, 1e-5);
                }
            EXPECT_TRUE(matched) << index;
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(first[index].vertices[k].x, second[index].vertices[k].x);
                EXPECT_EQ(first[index].vertices[k].s, second[index].vertices[k].s);
            }
        }
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], 1.0f);
        EXPECT_FLOAT_EQ(colour[1], 0.364964f);
        EXPECT_FLOAT_EQ(colour[2], 0.364964f);
    }
}

} // namespace
