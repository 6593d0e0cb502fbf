/*
 * Checks the monitor's three triangle tables (picture tube, casing and stand) against the geometry
 * they must hold: triangle and position counts, bounding boxes, closure and winding, texture
 * projections, mirror symmetry, rings and bands read back from fixed triangle ranges, and
 * reference figures written as text. Then it checks that each draw routine sends its own table
 * through the shared stream check. Corners become exact float-tuple keys for matching positions
 * and double vectors for normals and centroids. The piece tables give triangle ranges counted from
 * 1 and inclusive, and convert them with i - 1 when indexing. Each test reads a table through its
 * accessor and shares no state with the others.
 */
#include "meshes/monitor/monitor_model.h"
#include "tests/support/box.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/test_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace {

using Key = std::tuple<float, float, float>;
// Keys compare floats by value, so two corners share a key only when every coordinate is equal; 0
// and -0 compare equal and so give one key.
Key key(const MeshCorner& c) { return {c.x, c.y, c.z}; }

struct Vec {
    double x, y, z;
};
Vec position(const MeshCorner& c) { return {c.x, c.y, c.z}; }
// Cross product (b - a) × (c - a), not normalised: its length is twice the triangle's area, and it
// points by the right-hand rule of the winding; (0,0,0), (1,0,0), (0,1,0) gives (0, 0, 1).
Vec normalOf(const MeshTriangle& t)
{
    const Vec a = position(t.corners[0]), b = position(t.corners[1]), c = position(t.corners[2]);
    const Vec u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
double length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// Each coordinate is divided by 3 as it is added, giving the mean of the three corners.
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
const double pi = std::numbers::pi;

// The array is in the corner's order s, t, x, y, z, the order the reference figures are written
// in.
void expectCorner(const MeshCorner& c, std::array<double, 5> stst, double tolerance)
{
    EXPECT_NEAR(c.s, stst[0], tolerance);
    EXPECT_NEAR(c.t, stst[1], tolerance);
    EXPECT_NEAR(c.x, stst[2], tolerance);
    EXPECT_NEAR(c.y, stst[3], tolerance);
    EXPECT_NEAR(c.z, stst[4], tolerance);
}

std::set<Key> positionsOf(const MeshTable& table)
{
    std::set<Key> positions;
    for (const MeshTriangle& t : table)
        for (const MeshCorner& c : t.corners)
            positions.insert(key(c));
    return positions;
}

// Every edge used exactly twice, in opposite directions: a closed, consistently
// wound surface.
void expectClosed(const MeshTable& table)
{
    // Counts each directed edge by exact keys. A closed, consistently wound surface has every
    // directed edge once and its reverse once.
    std::map<std::pair<Key, Key>, int> directed;
    for (const MeshTriangle& t : table)
        for (int i = 0; i < 3; ++i)
            ++directed[{key(t.corners[i]), key(t.corners[(i + 1) % 3])}];
    int bad = 0;
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        // Counted per directed edge, so one broken shared edge can add 2 to bad: once for itself
        // and once for its reverse.
        if (count != 1 || reverse == directed.end() || reverse->second != 1)
            ++bad;
    }
    EXPECT_EQ(bad, 0);
}

// A surface with an opening and T-junctions cannot be closed, but where two
// triangles share an edge they must run along it in opposite directions, and
// all of it must hang together.
void expectConsistentAndConnected(const MeshTable& table)
{
    // An insert that finds the edge already present means two triangles run it the same way. An
    // edge with no reverse is allowed here, since the surface has an opening.
    std::set<std::pair<Key, Key>> directed;
    for (std::size_t i = 0; i < table.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(directed.insert({key(table[i].corners[k]), key(table[i].corners[(k + 1) % 3])}).second)
                << "edge run twice the same way, triangle " << i + 1;
    const std::set<Key> positions = positionsOf(table);
    std::map<Key, std::size_t> index;
    // Numbers the distinct positions 0, 1, 2, ... in key order, for the union-find below.
    for (const Key& p : positions)
        index.emplace(p, index.size());
    std::vector<std::size_t> parent(index.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Union-find root with path compression: each call points the visited parents straight at the
    // root. std::function lets the lambda call itself.
    std::function<std::size_t(std::size_t)> root = [&](std::size_t i) { return parent[i] == i ? i : parent[i] = root(parent[i]); };
    for (const MeshTriangle& t : table)
        for (int k = 1; k < 3; ++k)
            parent[root(index[key(t.corners[k])])] = root(index[key(t.corners[0])]);
    std::set<std::size_t> roots;
    for (std::size_t i = 0; i < parent.size(); ++i)
        roots.insert(root(i));
    // One root means that every position is reached through shared corners. Triangles that touch
    // only at a point still count as joined.
    EXPECT_EQ(roots.size(), 1u);
}

void expectNoDegenerateOrRepeated(const MeshTable& table)
{
    std::set<std::array<Key, 3>> seen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MeshTriangle& t = table[i];
        // The normal's length is twice the area, so this rejects triangles with an area below
        // 5e-8.
        EXPECT_GT(length(normalOf(t)), 1e-7) << "degenerate triangle " << i + 1;
        std::array<Key, 3> k = {key(t.corners[0]), key(t.corners[1]), key(t.corners[2])};
        // Sorting the keys makes a triangle match itself in any rotation or winding, so a reversed
        // copy also counts as repeated.
        std::sort(k.begin(), k.end());
        EXPECT_TRUE(seen.insert(k).second) << "repeated triangle " << i + 1;
    }
}

// Two corners meant to be one point must be stored as one: positions closer
// than this are a crack between pieces built from different formulas.
void expectNoNearDuplicates(const MeshTable& table)
{
    const std::set<Key> positions = positionsOf(table);
    const std::vector<Key> list(positions.begin(), positions.end());
    // Compares every pair of distinct positions, O(n²). Any two positions within 1e-4 of each
    // other fail.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            const double d = std::hypot(std::get<0>(list[i]) - std::get<0>(list[j]), std::get<1>(list[i]) - std::get<1>(list[j]),
                                        std::get<2>(list[i]) - std::get<2>(list[j]));
            EXPECT_GT(d, 1e-4) << std::get<0>(list[i]) << " " << std::get<1>(list[i]) << " " << std::get<2>(list[i]);
        }
}

// The casing and the stand share one planar texture projection.
void expectShellProjection(const MeshTable& table)
{
    for (const MeshTriangle& t : table)
        for (const MeshCorner& c : t.corners) {
            // Both coordinates are affine in position: s ignores y, while t uses all three.
            EXPECT_NEAR(c.s, 0.581636 * c.x - 0.537659 * c.z + 0.740115, 1e-4);
            EXPECT_NEAR(c.t, -0.312220 * c.x + 0.644837 * c.y - 0.337758 * c.z - 2.172846, 1e-4);
        }
}

// The x of the mirror plane, halfway between the housing's sides: (-6.94448 + 7.05552) / 2 =
// 0.0555234.
constexpr double mirrorX = 0.0555234;

void expectMirrorSymmetric(const MeshTable& table)
{
    const std::set<Key> positions = positionsOf(table);
    for (const Key& p : positions) {
        // The reflection of x across the plane. Each position must find a partner with x within
        // 5e-5 and y and z within 2e-5, searched over all positions.
        const double mx = 2 * mirrorX - std::get<0>(p);
        bool found = false;
        for (const Key& q : positions)
            if (std::fabs(std::get<0>(q) - mx) < 5e-5 && std::fabs(std::get<1>(q) - std::get<1>(p)) < 2e-5 &&
                std::fabs(std::get<2>(q) - std::get<2>(p)) < 2e-5)
                found = true;
        EXPECT_TRUE(found) << std::get<0>(p) << " " << std::get<1>(p) << " " << std::get<2>(p);
    }
}

// ---- Picture tube ----

constexpr double axisX = 0.22943, axisY = 13.3823;
// 48 corners per ring, one every 7.5 degrees of the 360.
constexpr int ringSize = 48;

struct Ring {
    // x0 to x1 and y0 to y1 bound the ring in its plane at z. A positive blend mixes a circle with
    // the face outline; blend 0 appears only on ring 0, which the test checks as a circle.
    double z, x0, x1, y0, y1, blend; // blend < 0: the face outline scaled
};
// Ring 0 is the back at z -8.29158, and ring 18 is the face at z 1.70842. Ring 0's half width
// (0.664217 + 0.205348) / 2 = 0.43478 is the circle radius the test expects.
constexpr std::array<Ring, 19> tubeRings = {{
    {-8.29158, -0.205348, 0.664217, 12.9475, 13.8171, 0.0},   {-7.41565, -0.281046, 0.739914, 12.9393, 13.8254, 0.15},
    {-6.53972, -0.36806, 0.826928, 12.9176, 13.847, 0.29},    {-5.66379, -0.467856, 0.926725, 12.8808, 13.8839, 0.41},
    {-4.78786, -0.585654, 1.04452, 12.8226, 13.9421, 0.53},   {-3.91193, -0.73498, 1.19385, 12.727, 14.0377, 0.64},
    {-3.036, -0.984277, 1.44315, 12.5128, 14.2519, 0.74},     {-2.68005, -1.17454, 1.63341, 12.3148, 14.4498, 0.83},
    {-2.3241, -1.48775, 1.94661, 11.9862, 14.7785, 0.92},     {-1.96814, -1.95336, 2.41223, 11.5148, 15.2499, -1},
    {-1.61219, -2.53193, 2.9908, 10.9504, 15.8143, -1},       {-1.25623, -3.12834, 3.58721, 10.3918, 16.3729, -1},
    {-0.900279, -3.68348, 4.14235, 9.90417, 16.8605, -1},     {-0.465497, -4.23446, 4.69333, 9.47947, 17.2852, -1},
    {-0.0307143, -4.66647, 5.12534, 9.19166, 17.573, -1},     {0.40407, -5.02922, 5.48809, 8.97777, 17.7869, -1},
    {0.838851, -5.34337, 5.80223, 8.81375, 17.9509, -1},      {1.27363, -5.61904, 6.07791, 8.68844, 18.0762, -1},
    {1.70842, -5.85752, 6.31639, 8.59972, 18.1649, -1},
}};

// The screen face outline in ring order: straight sides of seven corners each,
// curved corners of five.
std::array<std::pair<double, double>, ringSize> faceOutline()
{
    std::array<std::pair<double, double>, ringSize> p{};
    // Side points step evenly: sideY(6) = 9.72445 + 6 × 1.21846 = 17.03521, and sideX(6) =
    // -4.80013 + 6 × 1.6742 = 5.24507, each one side's far end.
    auto sideY = [](int k) { return 9.72445 + k * 1.21846; };
    auto sideX = [](int k) { return -4.80013 + k * 1.6742; };
    const std::array<std::pair<double, double>, 20> corners = {{
        {-5.8531, 9.31894}, {-5.80141, 9.01869}, {-5.68636, 8.81017}, {-5.49186, 8.67986}, {-5.20182, 8.61422},
        {5.62846, 8.61422}, {5.90751, 8.67986},  {6.09835, 8.81017},  {6.21706, 9.01869},  {6.27974, 9.31894},
        {6.31639, 17.4602}, {6.2757, 17.7722},   {6.16432, 17.9846},  {5.96615, 18.111},   {5.66511, 18.1649},
        {-5.20182, 18.1649}, {-5.49186, 18.111}, {-5.68636, 17.9846}, {-5.80141, 17.7722}, {-5.8531, 17.4602},
    }};
    // Slots 0 to 3 run down the left side from sideY(3); then come the bottom (9 to 15), the right
    // side (21 to 27), the top running back left (33 to 39), and the rest of the left side (45 to
    // 47). That makes seven corners on each straight side.
    for (int i = 0; i < 4; ++i)
        p[i] = {-5.85752, sideY(3 - i)};
    for (int i = 0; i < 7; ++i) {
        p[9 + i] = {sideX(i), 8.59972};
        p[21 + i] = {6.30249, sideY(i)};
        p[33 + i] = {sideX(6 - i), 18.1599};
    }
    for (int i = 0; i < 3; ++i)
        p[45 + i] = {-5.85752, sideY(6 - i)};
    // The four curved corners fill slots 4, 16, 28 and 40 onward with five points each, taken in
    // order from the 20-entry list.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 5; ++i)
            p[std::array<int, 4>{4, 16, 28, 40}[c] + i] = corners[c * 5 + i];
    return p;
}

using TubeRings = std::array<std::array<MeshCorner, ringSize>, 19>;

// Reads the rings back through the band order: band b joins front ring
// 18 - b to the ring behind it from triangle 47 + 96 b on, quad j (for
// j = 8, 7, ..., 0, 47, ..., 9) being (F[j+1], F[j], B[j]), (F[j+1], B[j], B[j+1]).
// Every ring slot must hold the same corner wherever the order meets it.
TubeRings ringsByBandOrder(const MeshTable& tube)
{
    // Each slot is filled by the first triangle corner that maps to it. A later corner with
    // another position, s or t counts as a conflict.
    std::array<std::array<std::optional<MeshCorner>, ringSize>, 19> slots;
    int conflicts = 0;
    auto put = [&](int ring, int i, const MeshCorner& c) {
        // Wraps the index, so j + 1 = 48 lands on slot 0.
        auto& slot = slots[ring][(i + ringSize) % ringSize];
        if (!slot)
            slot = c;
        else if (key(*slot) != key(c) || slot->s != c.s || slot->t != c.t)
            ++conflicts;
    };
    for (int band = 0; band < 18; ++band) {
        // Band 0 joins the face ring 18 to ring 17, and band 17 joins ring 1 to ring 0, the back.
        const int front = 18 - band, back = 17 - band;
        for (int step = 0; step < ringSize; ++step) {
            // j runs 8, 7, ..., 0, then 47, 46, ..., 9: step 0 gives 8, step 8 gives 0, and step 9
            // gives (8 - 9 + 48) % 48 = 47.
            const int j = (8 - step + ringSize) % ringSize;
            // Zero-based index 46 is triangle 47. Each band is 48 quads of 2 triangles, so 96, and
            // 18 bands end at 46 + 1728 = 1774, where the back cap starts.
            const MeshTriangle& a = tube[46 + 96 * band + 2 * step];
            const MeshTriangle& b = tube[46 + 96 * band + 2 * step + 1];
            put(front, j + 1, a.corners[0]);
            put(front, j, a.corners[1]);
            put(back, j, a.corners[2]);
            put(front, j + 1, b.corners[0]);
            put(back, j, b.corners[1]);
            put(back, j + 1, b.corners[2]);
        }
    }
    EXPECT_EQ(conflicts, 0);
    TubeRings rings{};
    for (int r = 0; r < 19; ++r)
        for (int i = 0; i < ringSize; ++i)
            rings[r][i] = slots[r][i].value_or(MeshCorner{});
    return rings;
}

TEST(MonitorPictureTube, CountsPositionsAndExtents)
{
    const MeshTable& tube = monitorPictureTubeTable();
    // 46 face triangles + 18 × 96 band triangles + 46 back-cap triangles = 1820.
    ASSERT_EQ(tube.size(), 1820u);
    std::map<Key, std::pair<float, float>> positions;
    for (const MeshTriangle& t : tube)
        for (const MeshCorner& c : t.corners) {
            // The first corner seen at a position records its s and t; every repeat of that
            // position must carry exactly the same pair.
            auto [it, fresh] = positions.insert({key(c), {c.s, c.t}});
            if (!fresh) {
                EXPECT_EQ(it->second.first, c.s);
                EXPECT_EQ(it->second.second, c.t);
            }
        }
    // 19 rings of 48 corners give 912 positions, so the face and the back cap add no corners of
    // their own.
    EXPECT_EQ(positions.size(), 912u);
    expectBox(boxOf(tube), {-5.85752, 6.31639, 8.59972, 18.1649, -8.29158, 1.70842}, 1e-5);
    expectNoNearDuplicates(tube);
}

TEST(MonitorPictureTube, RingsFollowTheBandOrderAndTheirOutlines)
{
    const MeshTable& tube = monitorPictureTubeTable();
    ASSERT_EQ(tube.size(), 1820u);
    const TubeRings rings = ringsByBandOrder(tube);
    const auto face = faceOutline();
    // Offsets from the axis in half-widths and half-heights of the ring.
    auto normalised = [](const Ring& ring, double x, double y) {
        // Offset from the tube's axis divided by half the ring's width or height, so the ring's
        // bounds map to -1 and 1.
        return std::pair{(x - axisX) / ((ring.x1 - ring.x0) / 2), (y - axisY) / ((ring.y1 - ring.y0) / 2)};
    };
    for (int r = 0; r < 19; ++r) {
        const Ring& want = tubeRings[r];
        Box box;
        for (const MeshCorner& c : rings[r]) {
            box.add(c.x, c.y, c.z);
            EXPECT_NEAR(c.z, want.z, 2e-6) << "ring " << r;
        }
        expectBox(box, {want.x0, want.x1, want.y0, want.y1, want.z, want.z}, 1e-5);
        EXPECT_NEAR((static_cast<double>(box.xmin) + box.xmax) / 2, axisX, 1e-4) << "ring " << r;
        EXPECT_NEAR((static_cast<double>(box.ymin) + box.ymax) / 2, axisY, 1e-4) << "ring " << r;
        for (int i = 0; i < ringSize; ++i) {
            // The face outline is normalised by the face ring's bounds, so it can be compared with
            // any ring.
            const auto [fx, fy] = normalised(tubeRings[18], face[i].first, face[i].second);
            const auto [vx, vy] = normalised(want, rings[r][i].x, rings[r][i].y);
            // Slot i sits at 157.5 + 7.5 i degrees; slot 4, for example, is at 187.5.
            const double angle = (157.5 + 7.5 * i) * pi / 180;
            if (r == 0) {
                // Back ring: a circle of radius 0.43478 about the axis, each corner within 0.06
                // degrees of its slot's angle.
                EXPECT_NEAR(std::hypot(rings[r][i].x - axisX, rings[r][i].y - axisY), 0.43478, 1e-4) << i;
                const double a = std::atan2(rings[r][i].y - axisY, rings[r][i].x - axisX);
                EXPECT_LT(std::fabs(std::remainder(a - angle, 2 * pi)) * 180 / pi, 0.06) << i;
            } else if (want.blend > 0) {
                // Blended rings lie between the unit circle and the outline, weighted by blend,
                // within 0.031 in normalised units.
                EXPECT_NEAR(vx, (1 - want.blend) * std::cos(angle) + want.blend * fx, 0.031) << "ring " << r << " vertex " << i;
                EXPECT_NEAR(vy, (1 - want.blend) * std::sin(angle) + want.blend * fy, 0.031) << "ring " << r << " vertex " << i;
            } else if (r < 18) {
                // Rings with blend -1 before the face are the outline scaled to their own bounds.
                EXPECT_NEAR(vx, fx, 1e-4) << "ring " << r << " vertex " << i;
                EXPECT_NEAR(vy, fy, 1e-4) << "ring " << r << " vertex " << i;
            } else {
                EXPECT_NEAR(rings[r][i].x, face[i].first, 1e-5) << "face vertex " << i;
                EXPECT_NEAR(rings[r][i].y, face[i].second, 1e-5) << "face vertex " << i;
            }
        }
    }
    // The face and the back cap are cut by diagonals: no corner of their own.
    const std::set<Key> faceRing = [&] {
        std::set<Key> s;
        for (const MeshCorner& c : rings[18])
            s.insert(key(c));
        return s;
    }();
    const std::set<Key> backRing = [&] {
        std::set<Key> s;
        for (const MeshCorner& c : rings[0])
            s.insert(key(c));
        return s;
    }();
    // Triangles 0 to 45 are the face and 1774 to 1819 the back cap, and every corner of theirs
    // must come from ring 18 or ring 0.
    for (std::size_t i = 0; i < 46; ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(faceRing.count(key(tube[i].corners[k]))) << "face triangle " << i + 1;
            EXPECT_TRUE(backRing.count(key(tube[1774 + i].corners[k]))) << "back cap triangle " << i + 1775;
        }
}

TEST(MonitorPictureTube, TextureIsAProjectionAlongZ)
{
    const MeshTable& tube = monitorPictureTubeTable();
    for (const MeshTriangle& t : tube)
        for (const MeshCorner& c : t.corners) {
            // s runs 0 to 1 as x goes from -5.43498 to -5.43498 + 10.97329 = 5.53831. t runs 0 to
            // 1 as y goes from 9.30529 to 17.36432.
            EXPECT_NEAR(c.s, (c.x + 5.43498) / 10.97329, 1e-5);
            EXPECT_NEAR(c.t, (c.y - 9.30529) / 8.05903, 1e-5);
        }
    // What the image covers: a little beyond the face's rim, a small patch of
    // its centre on the back cap.
    struct Range {
        std::size_t first, last;
        double s0, s1, t0, t1, tolerance;
    };
    // Ranges are counted from 1 and inclusive: the face is triangles 1 to 46 and the back cap 1775
    // to 1820. The loop below starts at first - 1.
    for (const Range& range : {Range{1, 46, -0.0385063, 1.07091, -0.0875493, 1.09934, 1e-5},
                               Range{1775, 1820, 0.4766, 0.5558, 0.4519, 0.5598, 1e-4}}) {
        double s0 = 1e9, s1 = -1e9, t0 = 1e9, t1 = -1e9;
        for (std::size_t i = range.first - 1; i < range.last; ++i)
            for (const MeshCorner& c : tube[i].corners) {
                s0 = std::fmin(s0, c.s), s1 = std::fmax(s1, c.s);
                t0 = std::fmin(t0, c.t), t1 = std::fmax(t1, c.t);
            }
        EXPECT_NEAR(s0, range.s0, range.tolerance);
        EXPECT_NEAR(s1, range.s1, range.tolerance);
        EXPECT_NEAR(t0, range.t0, range.tolerance);
        EXPECT_NEAR(t1, range.t1, range.tolerance);
    }
}

TEST(MonitorPictureTube, ReferenceRowsAndFirstTriangle)
{
    const MeshTable& tube = monitorPictureTubeTable();
    // The first face triangle lies on the face plane z = 1.70842, near the top-right curved
    // corner.
    expectCorner(tube[0].corners[0], {1.0672, 1.05061, 6.2757, 17.7722, 1.70842}, 1e-5);
    expectCorner(tube[0].corners[1], {1.05705, 1.07696, 6.16432, 17.9846, 1.70842}, 1e-5);
    expectCorner(tube[0].corners[2], {1.03899, 1.09265, 5.96615, 18.111, 1.70842}, 1e-5);
    const std::array<std::array<double, 4>, 8> rows = {{
        {-5.85752, 9.72445, -0.0385063, 0.0520123}, {-4.80013, 8.59972, 0.0578542, -0.0875493},
        {5.2451, 8.59972, 0.97328, -0.0875493},     {6.30249, 9.72445, 1.06964, 0.0520123},
        {6.30249, 17.0352, 1.06964, 0.959162},      {5.2451, 18.1599, 0.97328, 1.09872},
        {-4.80013, 18.1599, 0.0578542, 1.09872},    {-5.85752, 17.0352, -0.0385063, 0.959162},
    }};
    // These rows hold about five digits: compare at 5e-5.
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
            // The face outline is not convex: no triangle of its cut may flip.
            EXPECT_GT(n.z, 0) << "face triangle " << i + 1;
        } else if (i >= 1774) {
            EXPECT_LT(n.z, 0) << "back cap triangle " << i + 1;
        } else {
            const Vec c = centroid(tube[i]);
            // Band triangles face outward: the normal has a positive dot product with the
            // centroid's offset from the axis in x and y.
            EXPECT_GT(n.x * (c.x - axisX) + n.y * (c.y - axisY), 0) << "band triangle " << i + 1;
        }
    }
}

// ---- Casing ----

constexpr double housingLeft = -6.94448, housingRight = 7.05552, housingBottom = 7.83918, housingTop = 18.8392;
// The z of the recess's inner end, where the hole through the front is.
constexpr double holeZ = 0.791183;

TEST(MonitorCasing, PiecesInOrderFaceTheirWay)
{
    const MeshTable& casing = monitorCasingTable();
    ASSERT_EQ(casing.size(), 324u);
    expectBox(boxOf(casing), {-6.94448, 7.05552, 5.83918, 18.8392, -13.7088, 2.54118}, 1e-4);
    expectNoDegenerateOrRepeated(casing);
    expectConsistentAndConnected(casing);
    expectNoNearDuplicates(casing);
    struct Piece {
        std::size_t first, last; // counted from 1, inclusive
        const char* name;
        // facesRightWay tests a triangle's normal and centroid. The box is xmin, xmax, ymin, ymax,
        // zmin, zmax.
        std::function<bool(Vec n, Vec c)> facesRightWay;
        std::array<double, 6> box;
    };
    // Points away from the housing's axis through x = mirrorX, y = 13.339, which is (7.83918 +
    // 18.8392) / 2.
    auto awayFromHousingAxis = [](Vec n, Vec c) { return n.x * (c.x - mirrorX) + n.y * (c.y - 13.339) > 0; };
    // Ranges may nest: a whole piece is listed first, then its walls and strips, each with a
    // tighter box.
    const std::vector<Piece> pieces = {
        {1, 26, "screen recess", [](Vec n, Vec c) { return n.z > 0 && (n.x * (c.x - mirrorX) + n.y * (c.y - 13.339)) < 0; },
         {-5.37379, 5.48484, 9.25826, 17.4201, holeZ, 2.54118}},
        {27, 56, "rim ahead of the hole", awayFromHousingAxis, {housingLeft, housingRight, housingBottom, housingTop, holeZ, 2.54118}},
        {27, 28, "rim: right wall", awayFromHousingAxis, {housingRight, housingRight, housingBottom, housingTop, holeZ, 2.28946}},
        {29, 41, "rim: top", awayFromHousingAxis, {housingLeft, housingRight, housingTop, housingTop, holeZ, 2.54118}},
        {42, 43, "rim: left wall", awayFromHousingAxis, {housingLeft, housingLeft, housingBottom, housingTop, holeZ, 2.28946}},
        {44, 56, "rim: bottom", awayFromHousingAxis, {housingLeft, housingRight, housingBottom, housingBottom, holeZ, 2.54118}},
        {57, 104, "front face", [](Vec n, Vec) { return n.z > 0; }, {housingLeft, housingRight, housingBottom, housingTop, 2.28946, 2.54118}},
        {105, 128, "back of the housing", [](Vec n, Vec) { return n.z < 0; },
         {housingLeft, housingRight, housingBottom, housingTop, -4.20882, -1.20882}},
        {129, 240, "ball swivel",
         [](Vec n, Vec c) { return n.x * (c.x - mirrorX) + n.y * (c.y - 9.83918) + n.z * (c.z + 3.70882) > 0; },
         {mirrorX - 3.4641, mirrorX + 3.4641, 5.83918, housingBottom, -3.70882 - 3.4641, -3.70882 + 3.4641}},
        {241, 256, "rear back panel", [](Vec n, Vec) { return n.z < 0; }, {-5.19448, 5.30552, housingBottom, 17.8392, -13.7088, -12.1217}},
        {257, 271, "housing behind the hole", awayFromHousingAxis, {housingLeft, housingRight, housingBottom, housingTop, -4.20882, holeZ}},
        {257, 258, "behind: right wall", awayFromHousingAxis, {housingRight, housingRight, housingBottom, housingTop, -1.20882, holeZ}},
        {259, 269, "behind: top", awayFromHousingAxis, {housingLeft, housingRight, housingTop, housingTop, -4.20882, holeZ}},
        {270, 271, "behind: left wall", awayFromHousingAxis, {housingLeft, housingLeft, housingBottom, housingTop, -1.20882, holeZ}},
        {272, 291, "rear body", [](Vec n, Vec c) { return n.x * (c.x - mirrorX) + n.y * (c.y - 12.8) > 0; },
         {-5.19448, 5.30552, housingBottom, 17.8392, -13.7088, -2.62168}},
        {272, 273, "rear body: left wall", [](Vec n, Vec) { return n.x < 0; }, {-5.19448, -5.19448, housingBottom, 17.8392, -12.1217, -2.62168}},
        {274, 289, "rear body: top", [](Vec n, Vec) { return n.y > 0; }, {-5.19448, 5.30552, 17.8392, 17.8392, -13.7088, -2.62168}},
        {290, 291, "rear body: right wall", [](Vec n, Vec) { return n.x > 0; }, {5.30552, 5.30552, housingBottom, 17.8392, -12.1217, -2.62168}},
        {292, 324, "bottom", [](Vec n, Vec) { return n.y < 0; }, {housingLeft, housingRight, housingBottom, housingBottom, -13.7088, holeZ}},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        // Each piece's triangles together must fill exactly the piece's box, within 1e-4.
        expectBox(boxOf(casing, piece.first, piece.last), piece.box, 1e-4);
        for (std::size_t i = piece.first; i <= piece.last; ++i) {
            // Converts the range, counted from 1, to a zero-based index.
            const MeshTriangle& t = casing[i - 1];
            EXPECT_TRUE(piece.facesRightWay(normalOf(t), centroid(t))) << "triangle " << i;
        }
    }
}

TEST(MonitorCasing, ReferenceCornersProjectionAndMirror)
{
    const MeshTable& casing = monitorCasingTable();
    expectCorner(casing[0].corners[0], {3.34091, 2.10454, 5.20287, 9.56684, 0.791183}, 1e-4);
    expectCorner(casing[0].corners[1], {2.64513, 1.29457, 5.48484, 9.28487, 2.3903}, 1e-4);
    expectCorner(casing[0].corners[2], {3.34091, 6.96964, 5.20287, 17.1115, 0.791183}, 1e-4);
    expectCorner(casing[128].corners[0], {3.32313, 3.26539, 0.0555234, 5.97548, -4.74412}, 1e-4);
    expectCorner(casing[128].corners[1], {2.76649, 2.82782, 0.0555234, 5.83918, -3.70882}, 1e-4);
    expectCorner(casing[128].corners[2], {3.05032, 3.36247, -0.340669, 5.97548, -4.66531}, 1e-4);
    expectShellProjection(casing);
    expectMirrorSymmetric(casing);
}

TEST(MonitorCasing, BowedFrontOfFlatStripsAroundASlopingRecess)
{
    const MeshTable& casing = monitorCasingTable();
    ASSERT_EQ(casing.size(), 324u);
    // 13 strip edges from housingLeft to housingRight. Index 6 is mirrorX, the centre.
    const std::array<double, 13> edges = {-6.94448, -6.61338, -5.28108, -3.94778, -2.6138, -1.27928, 0.0555234,
                                          1.39032,  2.72482,  4.05882,  5.39211,  6.72443,  7.05552};
    // The front face: vertical strips, so z depends on x alone.
    std::map<float, float> zAt;
    for (std::size_t i = 57; i <= 104; ++i) {
        // A normal with no y component means a strip that stands vertically, so z along it depends
        // on x alone.
        EXPECT_NEAR(normalOf(casing[i - 1]).y, 0, 1e-6) << i;
        for (const MeshCorner& c : casing[i - 1].corners) {
            // The first z seen at each exact x is kept, and every later corner at that x must
            // agree with it.
            const auto [it, fresh] = zAt.emplace(c.x, c.z);
            EXPECT_NEAR(it->second, c.z, 1e-6) << c.x;
        }
    }
    std::vector<double> edgeZ;
    for (double x : edges) {
        // Each strip edge must appear as an exact x key within 1e-5.
        const auto it = std::find_if(zAt.begin(), zAt.end(), [x](const auto& e) { return std::fabs(e.first - x) < 1e-5; });
        ASSERT_NE(it, zAt.end()) << x;
        edgeZ.push_back(it->second);
    }
    // The front rises from z 2.28946 at both sides to 2.54118 at the centre, each step higher
    // toward the middle and mirrored about index 6.
    EXPECT_NEAR(edgeZ.front(), 2.28946, 1e-5);
    EXPECT_NEAR(edgeZ.back(), 2.28946, 1e-5);
    EXPECT_NEAR(edgeZ[6], 2.54118, 1e-5);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_LT(edgeZ[k], edgeZ[k + 1]);
        EXPECT_NEAR(edgeZ[k], edgeZ[12 - k], 1e-5);
    }
    // Corners between strip edges (the recess mouth's) lie on their flat strip.
    for (const auto& [x, z] : zAt) {
        // The first edge above x + 1e-5. x is skipped when it lies before the first edge, past the
        // last, or on an edge (the previous edge within 1e-5).
        const auto upper = std::upper_bound(edges.begin(), edges.end(), x + 1e-5);
        if (upper == edges.begin() || upper == edges.end() || std::fabs(*(upper - 1) - x) < 1e-5)
            continue;
        const std::size_t k = static_cast<std::size_t>(upper - edges.begin()) - 1;
        // Linear interpolation across strip k. The corner must lie on it and at z 2.3903, the
        // recess mouth's depth.
        const double onStrip = edgeZ[k] + (x - edges[k]) / (edges[k + 1] - edges[k]) * (edgeZ[k + 1] - edgeZ[k]);
        EXPECT_NEAR(z, onStrip, 1e-5) << x;
        EXPECT_NEAR(z, 2.3903, 1e-5) << x;
    }
    // The recess walls slope 10 degrees outward from the hole to the mouth.
    for (std::size_t i = 1; i <= 26; ++i) {
        const Vec n = normalOf(casing[i - 1]);
        // The wall's unit normal has z component sin 10° ≈ 0.17365, so each wall leans 10 degrees
        // from running straight along z.
        EXPECT_NEAR(n.z / length(n), std::sin(10 * pi / 180), 1e-4) << i;
    }
}

TEST(MonitorCasing, BallSwivelHangsInTheOpenBottom)
{
    const MeshTable& casing = monitorCasingTable();
    ASSERT_EQ(casing.size(), 324u);
    const std::set<double> ringHeights = {0.0, 15.0, 30.0, 45.0, 60.0};
    for (std::size_t i = 129; i <= 240; ++i)
        for (const MeshCorner& c : casing[i - 1].corners) {
            // Offsets from the ball's centre at x mirrorX, y 9.83918, z -3.70882. Every swivel
            // corner lies on a sphere of radius 4.
            const double dx = c.x - mirrorX, dy = c.y - 9.83918, dz = c.z + 3.70882;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 4, 1e-5) << i;
            // Polar angle measured from the lowest point: acos(-dy / 4) is 0 where dy = -4 and 90
            // at the equator. Clamping keeps rounding from leaving acos's domain.
            const double polar = std::acos(std::clamp(-dy / 4, -1.0, 1.0)) * 180 / pi;
            EXPECT_NEAR(polar, std::round(polar / 15) * 15, 1e-3) << i;
            // Points on the vertical axis have no angle around it, so they are skipped. The others
            // sit at multiples of 22.5 degrees, 16 around.
            if (std::hypot(dx, dz) > 1e-4) {
                const double around = std::atan2(-dx, -dz) * 180 / pi;
                EXPECT_NEAR(around, std::round(around / 22.5) * 22.5, 1e-3) << i;
            }
        }
    // The fan meets in the lowest point; the bands run from the top ring down.
    const std::array<double, 5> ringY = {5.83918, 9.83918 - 4 * std::cos(15 * pi / 180), 9.83918 - 4 * std::cos(30 * pi / 180),
                                         9.83918 - 4 * std::cos(45 * pi / 180), housingBottom};
    // The 16 fan triangles, 129 to 144, each reach down to the lowest point at y 9.83918 - 4 =
    // 5.83918.
    for (std::size_t i = 129; i <= 144; ++i)
        EXPECT_NEAR(boxOf(casing, i, i).ymin, ringY[0], 1e-5) << i;
    // Bands of 32 triangles from the top ring down: band 0 (145 to 176) spans the 60 degree ring
    // at y 9.83918 - 4 cos 60° = 7.83918, the housing bottom, down to the 45 degree ring.
    for (int band = 0; band < 3; ++band) {
        const Box box = boxOf(casing, 145 + 32 * band, 176 + 32 * band);
        EXPECT_NEAR(box.ymax, ringY[4 - band], 1e-5) << band;
        EXPECT_NEAR(box.ymin, ringY[3 - band], 1e-5) << band;
    }
    // The bottom is open exactly inside the ball's top ring: every edge of the
    // ring is run the other way by a bottom triangle, and no bottom triangle
    // reaches inside it.
    std::set<std::pair<Key, Key>> bottomEdges;
    for (std::size_t i = 292; i <= 324; ++i) {
        for (int k = 0; k < 3; ++k)
            bottomEdges.insert({key(casing[i - 1].corners[k]), key(casing[i - 1].corners[(k + 1) % 3])});
        const Vec c = centroid(casing[i - 1]);
        // 3.4641 × cos 11.25° is the inner radius of the 16-sided top ring (circumradius 4 sin 60°
        // = 3.4641). Bottom centroids must stay outside it.
        EXPECT_GT(std::hypot(c.x - mirrorX, c.z + 3.70882), 3.4641 * std::cos(11.25 * pi / 180)) << i;
    }
    int ringEdges = 0;
    for (std::size_t i = 145; i <= 176; ++i)
        for (int k = 0; k < 3; ++k) {
            const MeshCorner &a = casing[i - 1].corners[k], &b = casing[i - 1].corners[(k + 1) % 3];
            // Band 0's edges with both ends at the housing bottom are the top ring's 16 edges;
            // each must appear reversed among the bottom's edges.
            if (std::fabs(a.y - housingBottom) < 1e-5 && std::fabs(b.y - housingBottom) < 1e-5) {
                ++ringEdges;
                EXPECT_TRUE(bottomEdges.count({key(b), key(a)})) << i;
            }
        }
    EXPECT_EQ(ringEdges, 16);
}

// Projected areas, each piece seen along the axis it faces: where the pieces
// leave no gap and overlap nowhere, the front and the footprint add up.
TEST(MonitorCasing, PiecesCloseUpWithoutGapsOrOverlaps)
{
    const MeshTable& casing = monitorCasingTable();
    ASSERT_EQ(casing.size(), 324u);
    auto area = [&](std::size_t first, std::size_t last, int axis) {
        double sum = 0;
        for (std::size_t i = first; i <= last; ++i) {
            const Vec n = normalOf(casing[i - 1]);
            // The normal's length is twice the area, so half the absolute component along an axis
            // is the triangle's area projected along that axis.
            sum += std::fabs(axis == 0 ? n.x : axis == 1 ? n.y : n.z) / 2;
        }
        return sum;
    };
    constexpr int alongY = 1, alongZ = 2;
    // Seen from the front: the face, the recess walls and the open hole fill
    // the housing's front; seen from behind, the housing's back and the rear
    // body's back panel do the same.
    const double front = (housingRight - housingLeft) * (housingTop - housingBottom);
    // The hole is 5.20287 + 5.09182 = 10.29469 wide and 17.1115 - 9.56684 = 7.54466 high, its box
    // as checked below.
    const double hole = (5.20287 + 5.09182) * (17.1115 - 9.56684);
    // The housing front is 14 × 11.00002. The front face and the recess walls projected along z,
    // plus the open hole, must fill it.
    EXPECT_NEAR(area(57, 104, alongZ) + area(1, 26, alongZ) + hole, front, 1e-3);
    EXPECT_NEAR(area(105, 128, alongZ) + area(241, 256, alongZ), front, 1e-3);
    EXPECT_NEAR(area(241, 256, alongZ), (5.30552 + 5.19448) * (17.8392 - housingBottom), 1e-3);
    // Seen from below and from above the footprint is the same.
    const double below = area(44, 56, alongY) + area(292, 324, alongY) + area(129, 240, alongY);
    const double above = area(29, 41, alongY) + area(259, 269, alongY) + area(274, 289, alongY);
    EXPECT_NEAR(below, above, 1e-3);
    // The rear body is the housing's back curve moved back by 9.5.
    EXPECT_NEAR(area(274, 289, alongY), (5.30552 + 5.19448) * 9.5, 1e-3);
}

// The computer draws the tube scaled by 0.9 and raised by 1.5 inside the
// casing: the tube stays within the casing, its face reaches into the
// recess's walls, and the whole image fits through the recess's hole.
TEST(MonitorCasing, TubeSitsInTheRecess)
{
    const MeshTable& casing = monitorCasingTable();
    const MeshTable& tube = monitorPictureTubeTable();
    ASSERT_EQ(casing.size(), 324u);
    Box placed;
    for (const MeshTriangle& t : tube)
        for (const MeshCorner& c : t.corners)
            placed.add(0.9f * c.x, 0.9f * (c.y + 1.5f), 0.9f * c.z);
    expectBox(placed, {-5.27177, 5.68475, 9.08975, 17.69841, -7.46242, 1.53758}, 1e-4);
    const Box shell = boxOf(casing);
    EXPECT_GT(placed.xmin, shell.xmin);
    EXPECT_LT(placed.xmax, shell.xmax);
    EXPECT_GT(placed.ymin, shell.ymin);
    EXPECT_LT(placed.ymax, shell.ymax);
    EXPECT_GT(placed.zmin, shell.zmin);
    EXPECT_LT(placed.zmax, shell.zmax);
    // The hole: the recess's corners at its inner end.
    Box hole;
    for (std::size_t i = 1; i <= 26; ++i)
        for (const MeshCorner& c : casing[i - 1].corners)
            if (std::fabs(c.z - holeZ) < 1e-5)
                hole.add(c.x, c.y, c.z);
    expectBox(hole, {-5.09182, 5.20287, 9.56684, 17.1115, holeZ, holeZ}, 1e-5);
    // The image's unit square, where s and t run 0..1 on the face.
    const double left = 0.9 * -5.43498, right = 0.9 * 5.53831, bottom = 0.9 * (9.30529 + 1.5), top = 0.9 * (17.36432 + 1.5);
    EXPECT_NEAR(left, -4.89148, 1e-5);
    EXPECT_NEAR(top, 16.97789, 1e-5);
    EXPECT_GT(left, hole.xmin);
    EXPECT_LT(right, hole.xmax);
    EXPECT_GT(bottom, hole.ymin);
    EXPECT_LT(top, hole.ymax);
    // The face is wider and taller than the recess where it stands.
    const double widening = std::tan(10 * pi / 180) * (placed.zmax - holeZ);
    EXPECT_LT(placed.xmin, hole.xmin - widening);
    EXPECT_GT(placed.xmax, hole.xmax + widening);
    EXPECT_LT(placed.ymin, hole.ymin - widening);
    EXPECT_GT(placed.ymax, hole.ymax + widening);
}

// ---- Stand ----

constexpr double standAxisZ = -3.70882;

TEST(MonitorStand, SolidOfRevolutionInThirtyTwoSegments)
{
    const MeshTable& stand = monitorStandTable();
    // Piece ranges add up to the count: seven parts of 64, a fan of 32 and a flat bottom of 30,
    // 448 + 32 + 30 = 510.
    ASSERT_EQ(stand.size(), 510u);
    expectBox(boxOf(stand), {-4.69448, 4.80552, 4.83918, 6.83918, -8.45882, 1.04118}, 1e-4);
    expectClosed(stand);
    expectNoDegenerateOrRepeated(stand);
    expectNoNearDuplicates(stand);
    expectShellProjection(stand);
    expectMirrorSymmetric(stand);
    // Eight rings of 32 corners and the bowl's bottom point.
    EXPECT_EQ(positionsOf(stand).size(), 8u * 32u + 1u);
    expectCorner(stand[0].corners[0], {2.67616, 4.80767, -1.99841, 6.83918, -5.76275}, 1e-4);
    expectCorner(stand[0].corners[1], {3.18065, 4.99114, -1.80147, 6.83918, -6.488}, 1e-4);
    expectCorner(stand[0].corners[2], {2.22939, 4.77179, -2.35965, 6.83918, -5.32258}, 1e-4);

    struct Profile {
        double radius, y;
    };
    // Each profile is a ring's radius from the stand's axis (x mirrorX, z standAxisZ) and its
    // height y.
    const Profile bottomEdge{4.75, 4.83918}, rimTop{4.75, 5.13085}, wallFoot{3.5, 5.33918}, wallTop{3.3425, 6.83918},
        bowlRim{2.9047, 6.83918}, ring3{2.29, 6.30918}, ring2{1.5811, 5.91498}, ring1{0.8072, 5.67148}, bowlBottom{0, 5.58918};
    // Outward in the horizontal plane, away from the stand's vertical axis.
    auto outward = [](Vec n, Vec c) { return n.x * (c.x - mirrorX) + n.z * (c.z - standAxisZ) > 0; };
    // The bowl's triangles face the point (mirrorX, 9.58918, standAxisZ) above it.
    auto intoBowl = [](Vec n, Vec c) { return n.x * (mirrorX - c.x) + n.y * (9.58918 - c.y) + n.z * (standAxisZ - c.z) > 0; };
    struct Piece {
        std::size_t first, last;
        const char* name;
        Profile a, b;
        std::function<bool(Vec n, Vec c)> facesRightWay;
    };
    // Each ring band has 32 quads, so 64 triangles. The flat bottom covers a 32-sided disc with 32
    // - 2 = 30 triangles and no centre point.
    const std::vector<Piece> pieces = {
        {1, 64, "top annulus", wallTop, bowlRim, [](Vec n, Vec) { return n.y > 0; }},
        {65, 128, "swivel wall", wallFoot, wallTop, outward},
        {129, 160, "bowl fan", bowlBottom, ring1, intoBowl},
        {161, 224, "bowl band at the rim", bowlRim, ring3, intoBowl},
        {225, 288, "middle bowl band", ring3, ring2, intoBowl},
        {289, 352, "inner bowl band", ring2, ring1, intoBowl},
        {353, 416, "foot's vertical rim", bottomEdge, rimTop, outward},
        {417, 446, "flat bottom", bottomEdge, bottomEdge, [](Vec n, Vec) { return n.y < 0; }},
        {447, 510, "foot's sloping top", rimTop, wallFoot, [&](Vec n, Vec c) { return n.y > 0 && outward(n, c); }},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        for (std::size_t i = piece.first; i <= piece.last; ++i) {
            const MeshTriangle& t = stand[i - 1];
            EXPECT_TRUE(piece.facesRightWay(normalOf(t), centroid(t))) << "triangle " << i;
            for (const MeshCorner& c : t.corners) {
                // Every corner must lie on one of the piece's two profile rings: radius within
                // 1e-4 and y within 1e-5.
                const double r = std::hypot(c.x - mirrorX, c.z - standAxisZ);
                const bool onA = std::fabs(r - piece.a.radius) < 1e-4 && std::fabs(c.y - piece.a.y) < 1e-5;
                const bool onB = std::fabs(r - piece.b.radius) < 1e-4 && std::fabs(c.y - piece.b.y) < 1e-5;
                EXPECT_TRUE(onA || onB) << "triangle " << i << " r " << r << " y " << c.y;
                // The bowl's bottom point has no angle. The others sit at multiples of 11.25
                // degrees, 32 around.
                if (r > 1e-4) {
                    const double angle = std::atan2(c.z - standAxisZ, c.x - mirrorX) * 180 / pi;
                    EXPECT_NEAR(angle, std::round(angle / 11.25) * 11.25, 1e-3) << "triangle " << i;
                }
            }
        }
    }
}

// ---- Reference rows ----

// A figure written with a decimal point, read as the compiler reads a literal
// (from_chars: not by the locale, which the tests take from the environment
// as the program does, and whose decimal point may be a comma).
double figureOf(std::string_view text)
{
    double value = 0;
    // from_chars reads a '.' point whatever the locale; if parsing fails, value stays 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A reference figure is written as text and binds to its written digits:
// the stored value, printed with as many significant digits, reads the same.
bool printsAs(float value, const std::string& printed)
{
    // Counts significant digits: signs and the point are skipped, and so are zeros before the
    // first nonzero digit. "0.0555234" and "-4.74412" count 6, and "2.3903" counts 5.
    int digits = 0;
    bool leading = true;
    for (char ch : printed) {
        if (ch < '0' || ch > '9')
            continue;
        if (ch != '0')
            leading = false;
        if (!leading)
            ++digits;
    }
    char text[32];
    // Prints the stored float with that many significant digits in general form, which may use an
    // exponent.
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, digits);
    // Comparing parsed values rather than text lets fixed and exponent forms of one number match.
    return figureOf({text, written.ptr}) == figureOf(printed);
}

struct ReferenceRow {
    const char* what;
    const MeshTable& (*table)();
    // With triangle 0 the row names no corner and is checked only where its position occurs.
    std::size_t triangle; // counted from 1; 0: found by its position
    int corner;
    std::array<const char*, 5> figures; // s, t, x, y, z as written
};

void PrintTo(const ReferenceRow& row, std::ostream* os) { *os << row.what; }

const ReferenceRow referenceRows[] = {
    {"casing 1.1", monitorCasingTable, 1, 0, {"3.34091", "2.10454", "5.20287", "9.56684", "0.791183"}},
    {"casing 1.2", monitorCasingTable, 1, 1, {"2.64513", "1.29457", "5.48484", "9.28487", "2.3903"}},
    {"casing 1.3", monitorCasingTable, 1, 2, {"3.34091", "6.96964", "5.20287", "17.1115", "0.791183"}},
    {"casing 129.1", monitorCasingTable, 129, 0, {"3.32313", "3.26539", "0.0555234", "5.97548", "-4.74412"}},
    {"casing 129.2", monitorCasingTable, 129, 1, {"2.76649", "2.82782", "0.0555234", "5.83918", "-3.70882"}},
    {"casing 129.3", monitorCasingTable, 129, 2, {"3.05032", "3.36247", "-0.340669", "5.97548", "-4.66531"}},
    {"stand 1.1", monitorStandTable, 1, 0, {"2.67616", "4.80767", "-1.99841", "6.83918", "-5.76275"}},
    {"stand 1.2", monitorStandTable, 1, 1, {"3.18065", "4.99114", "-1.80147", "6.83918", "-6.488"}},
    {"stand 1.3", monitorStandTable, 1, 2, {"2.22939", "4.77179", "-2.35965", "6.83918", "-5.32258"}},
    {"tube 1.1", monitorPictureTubeTable, 1, 0, {"1.0672", "1.05061", "6.2757", "17.7722", "1.70842"}},
    {"tube 1.2", monitorPictureTubeTable, 1, 1, {"1.05705", "1.07696", "6.16432", "17.9846", "1.70842"}},
    {"tube 1.3", monitorPictureTubeTable, 1, 2, {"1.03899", "1.09265", "5.96615", "18.111", "1.70842"}},
    {"tube face left, bottom end", monitorPictureTubeTable, 0, 0, {"-0.0385063", "0.0520123", "-5.85752", "9.72445", "1.70842"}},
    {"tube face bottom, left end", monitorPictureTubeTable, 0, 0, {"0.0578542", "-0.0875493", "-4.80013", "8.59972", "1.70842"}},
    {"tube face bottom, right end", monitorPictureTubeTable, 0, 0, {"0.97328", "-0.0875493", "5.2451", "8.59972", "1.70842"}},
    {"tube face right, bottom end", monitorPictureTubeTable, 0, 0, {"1.06964", "0.0520123", "6.30249", "9.72445", "1.70842"}},
    {"tube face right, top end", monitorPictureTubeTable, 0, 0, {"1.06964", "0.959162", "6.30249", "17.0352", "1.70842"}},
    {"tube face top, right end", monitorPictureTubeTable, 0, 0, {"0.97328", "1.09872", "5.2451", "18.1599", "1.70842"}},
    {"tube face top, left end", monitorPictureTubeTable, 0, 0, {"0.0578542", "1.09872", "-4.80013", "18.1599", "1.70842"}},
    {"tube face left, top end", monitorPictureTubeTable, 0, 0, {"-0.0385063", "0.959162", "-5.85752", "17.0352", "1.70842"}},
};

class MonitorReferenceRowTest : public ::testing::TestWithParam<ReferenceRow> {};

// Every corner at the row's position carries all five figures as written, so
// the row binds wherever the position recurs.
TEST_P(MonitorReferenceRowTest, BindsToItsWrittenDigits)
{
    const ReferenceRow& row = GetParam();
    const MeshTable& table = row.table();
    auto isRow = [&](const MeshCorner& c) {
        // Order s, t, x, y, z, matching the written figures.
        const float figures[5] = {c.s, c.t, c.x, c.y, c.z};
        for (int k = 0; k < 5; ++k)
            if (!printsAs(figures[k], row.figures[static_cast<std::size_t>(k)]))
                return false;
        return true;
    };
    // Matches position only, so the loop below finds every corner the row should bind to.
    auto atRow = [&](const MeshCorner& c) {
        return printsAs(c.x, row.figures[2]) && printsAs(c.y, row.figures[3]) && printsAs(c.z, row.figures[4]);
    };
    // A named corner must carry all five figures itself.
    if (row.triangle > 0) {
        ASSERT_LE(row.triangle, table.size());
        const MeshCorner& c = table[row.triangle - 1].corners[row.corner];
        EXPECT_TRUE(isRow(c)) << c.s << " " << c.t << " " << c.x << " " << c.y << " " << c.z;
    }
    // Every corner at the row's position must carry its texture figures too, and the position must
    // occur at least once.
    int found = 0;
    for (const MeshTriangle& t : table)
        for (const MeshCorner& c : t.corners)
            if (atRow(c)) {
                ++found;
                EXPECT_TRUE(isRow(c)) << c.s << " " << c.t << " " << c.x << " " << c.y << " " << c.z;
            }
    EXPECT_GT(found, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, MonitorReferenceRowTest, ::testing::ValuesIn(referenceRows),
                         NamedAfterWhat());

// ---- Drawing ----

using MonitorMeshDrawTest = GlTest;

TEST_F(MonitorMeshDrawTest, RoutinesSendTheirTableAndLeaveTheColour)
{
    struct Case {
        const char* name;
        void (*draw)();
        const MeshTable& (*table)();
    };
    for (const Case& c : {Case{"tube", drawMonitorPictureTubeMesh, monitorPictureTubeTable},
                          Case{"casing", drawMonitorCasingMesh, monitorCasingTable},
                          Case{"stand", drawMonitorStandMesh, monitorStandTable}}) {
        // The expected colour is 1, 0.364964, 0.364964 with alpha 1 for every routine, in a view
        // from -20 to 20 on each axis.
        SCOPED_TRACE(c.name);
        // The routine sets its colour before the first triangle. In a view 40
        // units across a position comes back within 4e-6: 1e-3 holds it
        // with room to spare.
        expectMeshStream({c.draw, {-20, 20, -20, 20, -20, 20}, 1e-3f, std::array<float, 4>{1, 0.364964f, 0.364964f, 1}},
                         c.table());
    }
}

} // namespace
