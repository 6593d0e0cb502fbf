/*
 * Checks the fish's fin and eye triangle tables and their draw routines: counts, exact values,
 * texture pairs, sheet topology, facing, mirroring, thickness and texture rules, outline shapes,
 * placement on the body and rendered pictures. latticeOrder, tailOrder and eyeOrder rebuild each
 * mesh's triangle sending order in terms of point labels. byLabel reads a table against such an
 * order, checks that labels and positions correspond one to one, and returns one corner per label.
 * Most shape tests then address points as P(ray, step) or N(gap, j) through that label array
 * rather than through table indices. Parameterised suites run over the constant rows meshCases,
 * referenceRows, centreLineFins and placements, and the drawing tests use the GlTest fixture.
 */
#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/picture.h"
#include "tests/support/test_names.h"

#include <algorithm>
#include <numbers>
#include <utility>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Labels = std::vector<std::array<int, 3>>;

// ---- the order each mesh sends its triangles in, regenerated from labels -----

// Fin lattice: P(c, k) is label c * K + k, N(c, j) is R * K + 4c + j - 1.
Labels latticeOrder(int R, int K)
{
    // Steps of a ray run 0 to K-1, and N(c, j) labels notch point j (1 to 4) of the gap between
    // rays c and c+1, numbered after all R*K ray points. For R = 11 and K = 5 that gives 55 ray
    // labels and 40 notch labels, 95 in all, which is the front dorsal fin's positionsPerSheet.
    auto P = [&](int c, int k) { return c * K + k; };
    auto N = [&](int c, int j) { return R * K + 4 * c + j - 1; };
    Labels order;
    // For each gap this pass sends two triangles per cell between steps k and k+1 for k up to K-3,
    // then one triangle from each neighbouring tip to the notch chain, so 2K - 2 triangles. With
    // the four of the second pass a gap gives 2K + 2, e.g. 12 for K = 5, and 10 gaps give the 120
    // triangles of one front dorsal sheet.
    for (int c = 0; c < R - 1; ++c) {
        for (int k = 0; k < K - 2; ++k) {
            order.push_back({P(c, k), P(c + 1, k), P(c + 1, k + 1)});
            order.push_back({P(c + 1, k + 1), P(c, k + 1), P(c, k)});
        }
        // The tip of ray c joins N(c, 1) and the tip of ray c+1 joins N(c, 4), so the notch points
        // run from ray c's side of the gap to ray c+1's side.
        order.push_back({P(c, K - 2), N(c, 1), P(c, K - 1)});
        order.push_back({P(c + 1, K - 2), P(c + 1, K - 1), N(c, 4)});
    }
    // The second pass fills each gap between the two step K-2 points and the notch chain N(c,
    // 1..4) with four triangles. These are sent only after every strip of the first pass, and
    // byLabel checks that sequence, so folding them into the first loop would no longer match the
    // tables.
    for (int c = 0; c < R - 1; ++c) {
        order.push_back({P(c, K - 2), N(c, 2), N(c, 1)});
        order.push_back({P(c + 1, K - 2), N(c, 4), N(c, 3)});
        order.push_back({P(c, K - 2), N(c, 3), N(c, 2)});
        order.push_back({P(c + 1, K - 2), N(c, 3), P(c, K - 2)});
    }
    return order;
}

// Tail fin: point j of ray k is label 6k + j; the trailing-edge points follow
// as 96 + their number along the edge from the end of the top edge.
constexpr int tailEdge = 96;
// Along the trailing edge, fans and gaps interleave. Ray 0's fan has two points (96, 97), gap 1
// takes 98 and 99, ray 1's fan 100 to 102, gap 2 103 and 104, and so on, five labels per ray. Ray
// 15's fan ends at 171, so 76 edge labels plus 96 ray labels give the 172 positions of a tail
// sheet.
int tailFan(int k, int f) { return tailEdge + (k == 0 ? f - 1 : 5 * k - 2 + f); }
// Gap g's two points sit between the last fan point of ray g-1 and the first of ray g: tailGap(1,
// 1) is 98, right after tailFan(0, 2) = 97.
int tailGap(int g, int j) { return tailEdge + 5 * g - 4 + j; }

// Each of the 15 ray pairs sends a strip of 10 triangles plus two fan triangles, 180 in all. The
// 15 gaps then send 4 each, giving 240 triangles, one sheet of the 480-triangle table.
Labels tailOrder()
{
    // ray(k, j) labels point j (0 to 5) of ray k (0 to 15), so ray k's root is 6k and its end 6k +
    // 5.
    auto ray = [](int k, int j) { return 6 * k + j; };
    Labels order;
    for (int k = 1; k <= 15; ++k) {
        for (int j = 0; j < 5; ++j) {
            order.push_back({ray(k - 1, j), ray(k, j), ray(k, j + 1)});
            order.push_back({ray(k, j + 1), ray(k - 1, j + 1), ray(k - 1, j)});
        }
        // Each middle ray's end fans over its points 1, 2 in its own pass and 2, 3 in the next.
        // Ray 0 has only points 1 and 2, so at k = 1 its closing triangle uses fan(0, 2) and
        // fan(0, 1). Ray 15 never gets the second triangle, matching its two fan points.
        if (k == 1)
            order.push_back({ray(0, 5), tailFan(0, 2), tailFan(0, 1)});
        else
            order.push_back({ray(k - 1, 5), tailFan(k - 1, 3), tailFan(k - 1, 2)});
        order.push_back({ray(k, 5), tailFan(k, 2), tailFan(k, 1)});
    }
    // Gap g closes the space between the ends of rays g-1 and g with four triangles over the last
    // fan point of ray g-1 (point 2 for ray 0, 3 otherwise), gap points 1 and 2, and ray g's first
    // fan point.
    for (int g = 1; g <= 15; ++g) {
        order.push_back({ray(g - 1, 5), tailGap(g, 1), tailFan(g - 1, g == 1 ? 2 : 3)});
        order.push_back({ray(g, 5), tailFan(g, 1), tailGap(g, 2)});
        order.push_back({ray(g - 1, 5), tailGap(g, 2), tailGap(g, 1)});
        order.push_back({ray(g, 5), tailGap(g, 2), ray(g - 1, 5)});
    }
    return order;
}

// Eye: the pole is label 0, P(k, j) is 1 + 2k(k - 1) + (j mod 4k).
int eyePoint(int k, int j) { return k == 0 ? 0 : 1 + 2 * k * (k - 1) + ((j % (4 * k)) + 4 * k) % (4 * k); }

// Band b joins ring b-1 to ring b. Ring b's 4b edges are visited from j = 2b-1 down to 0 and then
// from 4b-1 down to 2b, e.g. 1, 0, 3, 2 for b = 1. Each edge gives one triangle reaching inward to
// ring b-1 and, except in band 8, one reaching out to ring b+1. That is 4·36 + 4·28 = 256
// triangles, the last 32 being band 8 at the rim.
Labels eyeOrder()
{
    Labels order;
    for (int b = 1; b <= 8; ++b) {
        std::vector<int> edges;
        for (int j = 2 * b - 1; j >= 0; --j)
            edges.push_back(j);
        for (int j = 4 * b - 1; j >= 2 * b; --j)
            edges.push_back(j);
        for (int j : edges) {
            // Edge j lies in quadrant q = j / b at offset i = j % b, and the inner and outer
            // points are taken at the matching place of the same quadrant. For b = 2 and j = 3: q
            // = 1, i = 1, the inner point is eyePoint(1, 2) and the outer one eyePoint(3, 5).
            const int q = j / b, i = j % b;
            // eyePoint wraps j + 1 = 4b back to 0, so the last edge of each ring closes the
            // circle.
            order.push_back({eyePoint(b - 1, (b - 1) * q + i), eyePoint(b, j), eyePoint(b, j + 1)});
            if (b < 8)
                order.push_back({eyePoint(b, j), eyePoint(b + 1, (b + 1) * q + i + 1), eyePoint(b, j + 1)});
        }
    }
    return order;
}

// Exchanging corners 1 and 2 reverses each triangle's winding and keeps the list order. It gives
// the minus-z tables' order and every second sheet's order, and applying it twice restores the
// input.
Labels swapped(Labels order)
{
    for (auto& t : order)
        std::swap(t[1], t[2]);
    return order;
}

// Reads triangles first.. of the table as the order prescribes: each label
// must stand for one position throughout, and different labels for different
// positions. Returns the corner of every label (empty on a mismatch).
std::vector<MeshCorner> byLabel(const MeshTable& table, std::size_t first, const Labels& order, std::string* fault)
{
    // labels is one more than the largest label used. Any label that no triangle names keeps a
    // default corner and never counts as seen.
    int labels = 0;
    for (const auto& t : order)
        for (int l : t)
            labels = std::max(labels, l + 1);
    std::vector<MeshCorner> at(labels);
    std::vector<bool> seen(labels, false);
    // labelAt maps each position to the first label that took it, which catches two labels on one
    // position. The check against at below catches one label on two positions.
    std::map<PointKey, int> labelAt;
    for (std::size_t i = 0; i < order.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const int l = order[i][k];
            // Triangle first + i is read for each order entry, so the order may not run past the
            // end of the table from first on.
            const MeshCorner& c = table[first + i].corners[k];
            const PointKey key = pointKey(c.x, c.y, c.z);
            // A fault message numbers triangles from 1 and from the start of the table, so a fault
            // in the second sheet of a 240-triangle table reports 121 or later.
            if (!seen[l]) {
                if (!labelAt.emplace(key, l).second) {
                    *fault = "triangle " + std::to_string(first + i + 1) + " reuses a position for another label";
                    return {};
                }
                seen[l] = true;
                at[l] = c;
            } else if (pointKey(at[l].x, at[l].y, at[l].z) != key) {
                *fault = "triangle " + std::to_string(first + i + 1) + " corner " + std::to_string(k + 1) +
                         " is not the position its label had before";
                return {};
            }
        }
    // The result is indexed by label, which lets tests reach P(c, k) as at[c * K + k] and N(c, j)
    // as at[R * K + 4c + j - 1].
    return at;
}

// ---- small geometry ---------------------------------------------------------

struct Vec {
    double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vec a) { return std::sqrt(dot(a, a)); }
// unit divides by the length, so it expects a vector of non-zero length.
Vec unit(Vec a) { return (1 / length(a)) * a; }
Vec at(const MeshCorner& c) { return {c.x, c.y, c.z}; }
// The vector is not normalised: its length is twice the triangle's area, and its direction follows
// the winding 0 → 1 → 2 by the right-hand rule, so reversing a triangle's winding flips it.
Vec normalOf(const MeshTriangle& t) { return cross(at(t.corners[1]) - at(t.corners[0]), at(t.corners[2]) - at(t.corners[0])); }
Vec centreOf(const MeshTriangle& t) { return (1.0 / 3) * (at(t.corners[0]) + at(t.corners[1]) + at(t.corners[2])); }

// Each corner's angle comes from the dot product of its two edges through acos, in degrees. The
// least of the three is returned, starting from 180, which no angle of a triangle exceeds.
double smallestAngleDegrees(const MeshTriangle& t)
{
    double least = 180;
    for (int k = 0; k < 3; ++k) {
        const Vec u = at(t.corners[(k + 1) % 3]) - at(t.corners[k]), v = at(t.corners[(k + 2) % 3]) - at(t.corners[k]);
        least = std::min(least, std::acos(dot(u, v) / (length(u) * length(v))) * 180 / std::numbers::pi);
    }
    return least;
}

// ---- one row per mesh --------------------------------------------------------

enum class Second { Mirror, Partners };

// One row per drawn mesh. For a fin, the first half of the table is the first sheet and the second
// half the second sheet.
struct MeshCase {
    const char* what;
    const MeshTable& (*table)();
    void (*draw)();
    int triangles;
    Labels order;          // the first sheet's sending order
    Second second;         // how the second sheet follows from the first
    int positionsPerSheet; // distinct positions of one sheet
    // The number of distinct undirected edges of one sheet. For a disc V - E + F = 1, so E = V + F
    // - 1, e.g. 95 + 120 - 1 = 214 for the front dorsal fin and 145 + 256 - 1 = 400 for an eye.
    int edgesPerSheet;
    int outline;           // edges used once, one loop
    Vec firstFront;        // where the first sheet's fronts look (zero: outward of its dome)
    // The order is xmin, xmax, ymin, ymax, zmin, zmax, as ExtentsAndTextureRectangle assembles the
    // box it compares.
    std::array<float, 6> box;     // x, y, z extents of the whole table
    std::array<float, 4> texture; // s and t extents
};

// Each minus-z row uses the swapped order of its plus-z row, with z extents and front direction
// negated. Mirror rows expect a second sheet that is the first mirrored. Partners rows expect a
// second sheet of separate points carrying the same texels. Eye rows describe one dome, so their
// counts cover the whole table.
const MeshCase meshCases[] = {
    {"front dorsal", fishAFrontDorsalFinTable, drawFishAFrontDorsalFinMesh, 240, latticeOrder(11, 5), Second::Mirror, 95, 214,
     68, {0, 0, 1}, {-0.090725f, 0.0206676f, 0.050854f, 0.103126f, -0.000739629f, 0.000739629f},
     {0.298828f, 0.994141f, 1.33393f, 1.49707f}},
    {"rear dorsal", fishARearDorsalFinTable, drawFishARearDorsalFinMesh, 312, latticeOrder(14, 5), Second::Mirror, 122, 277,
     86, {0, 0, 1}, {-0.000912398f, 0.0981376f, 0.0106266f, 0.069507f, -0.00107679f, 0.00107679f},
     {0.00585921f, 0.708976f, 1.78809f, 1.99707f}},
    {"pectoral plus z", fishAPectoralFinPlusZTable, drawFishAPectoralFinMeshPlusZ, 448, latticeOrder(15, 7), Second::Partners,
     161, 384, 96, {-0.27, -0.113, 0.956}, {-0.0996219f, 0.00132454f, -0.0310417f, 0.0173493f, 0.0232537f, 0.0573849f},
     {0.00585957f, 0.507948f, 1.62207f, 1.74209f}},
    {"pectoral minus z", fishAPectoralFinMinusZTable, drawFishAPectoralFinMeshMinusZ, 448, swapped(latticeOrder(15, 7)),
     Second::Partners, 161, 384, 96, {-0.27, -0.113, -0.956},
     {-0.0996219f, 0.00132454f, -0.0310417f, 0.0173493f, -0.0573849f, -0.0232537f},
     {0.00585957f, 0.507948f, 1.62207f, 1.74209f}},
    {"pelvic plus z", fishAPelvicFinPlusZTable, drawFishAPelvicFinMeshPlusZ, 120, latticeOrder(6, 5), Second::Partners, 50, 109, 38,
     {0, -0.27, -0.963}, {-0.0929738f, -0.0419326f, -0.101496f, -0.0526069f, 0.00817044f, 0.0225703f},
     {0.00585951f, 0.287998f, 1.35689f, 1.49707f}},
    {"pelvic minus z", fishAPelvicFinMinusZTable, drawFishAPelvicFinMeshMinusZ, 120, swapped(latticeOrder(6, 5)), Second::Partners,
     50, 109, 38, {0, -0.27, 0.963}, {-0.0929738f, -0.0419326f, -0.101496f, -0.0526069f, -0.0225703f, -0.00817044f},
     {0.00585951f, 0.287998f, 1.35689f, 1.49707f}},
    {"anal", fishAAnalFinTable, drawFishAAnalFinMesh, 240, latticeOrder(11, 5), Second::Mirror, 95, 214, 68, {0, 0, -1},
     {-0.000209499f, 0.091189f, -0.0741582f, -0.0329508f, -0.000644477f, 0.000644477f},
     {0.00585934f, 0.509122f, 1.50293f, 1.61638f}},
    {"tail", fishATailFinTable, drawFishATailFinMesh, 480, tailOrder(), Second::Mirror, 172, 411, 102, {0, 0, 1},
     {0.0985638f, 0.199576f, -0.0689445f, 0.0506745f, -0.00214068f, 0.00214068f}, {0.522435f, 0.994141f, 1.50293f, 1.78223f}},
    {"eye plus z", fishAEyePlusZTable, drawFishAEyeMeshPlusZ, 256, eyeOrder(), Second::Mirror, 145, 400, 32, {0, 0, 0},
     {-0.157924f, -0.134895f, 0.00296521f, 0.0259948f, 0.0139613f, 0.0232224f}, {0.720703f, 0.994141f, 1.86035f, 1.99707f}},
    {"eye minus z", fishAEyeMinusZTable, drawFishAEyeMeshMinusZ, 256, swapped(eyeOrder()), Second::Mirror, 145, 400, 32, {0, 0, 0},
     {-0.157924f, -0.134895f, 0.00296521f, 0.0259948f, -0.0232224f, -0.0139613f}, {0.720703f, 0.994141f, 1.86035f, 1.99707f}},
};

// rfind from position 0 can only match at the start, so this is true exactly when what begins with
// "eye".
bool isEye(const MeshCase& c) { return std::string(c.what).rfind("eye", 0) == 0; }

// Parameterised over meshCases: each TEST_P below runs once per row.
class FishAMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(FishAMeshTest, CountsValuesAndTexturePairs)
{
    const MeshCase& c = GetParam();
    const MeshTable& table = c.table();
    ASSERT_EQ(int(table.size()), c.triangles);
    // texel keeps the first texture pair seen at each position. A later corner at the same
    // position with a different pair counts in twoTexels, so each position carries one texel
    // throughout the table.
    std::map<PointKey, std::pair<float, float>> texel;
    int badValue = 0, twoTexels = 0, flat = 0;
    std::set<std::array<PointKey, 3>> seen;
    int repeated = 0;
    for (const MeshTriangle& t : table) {
        std::array<PointKey, 3> keys;
        for (int k = 0; k < 3; ++k) {
            const MeshCorner& p = t.corners[k];
            // Each of the five values must come back unchanged from sixDigitFloat and be non-zero.
            // On the next line s must be positive and t strictly between 1 and 2.
            for (float v : {p.s, p.t, p.x, p.y, p.z})
                badValue += sixDigitFloat(v) != v || v == 0;
            badValue += p.t <= 1 || p.t >= 2 || p.s <= 0;
            keys[k] = pointKey(p.x, p.y, p.z);
            const auto [it, added] = texel.emplace(keys[k], std::make_pair(p.s, p.t));
            twoTexels += !added && it->second != std::make_pair(p.s, p.t);
        }
        // A triangle is flat if its normal has zero length or two of its corners share a position.
        flat += length(normalOf(t)) == 0 || keys[0] == keys[1] || keys[1] == keys[2] || keys[0] == keys[2];
        // Sorting the three keys makes the set key independent of corner order and winding, so a
        // triangle sent twice, even reversed, counts as repeated.
        std::sort(keys.begin(), keys.end());
        repeated += !seen.insert(keys).second;
    }
    EXPECT_EQ(badValue, 0) << "every value a six-digit decimal, none zero, t in (1, 2)";
    EXPECT_EQ(twoTexels, 0);
    EXPECT_EQ(flat, 0);
    EXPECT_EQ(repeated, 0);
    // This counts distinct positions over the whole table. A fin needs twice positionsPerSheet, so
    // its two sheets share none; an eye needs it once.
    EXPECT_EQ(int(texel.size()), (isEye(c) ? 1 : 2) * c.positionsPerSheet);
}

TEST_P(FishAMeshTest, EachSheetIsOneDiscFacingAwayFromTheOther)
{
    const MeshCase& c = GetParam();
    const MeshTable& table = c.table();
    // An eye is one dome; every fin two sheets.
    const int sheets = isEye(c) ? 1 : 2;
    // For an eye sheets is 1 and half is the whole table, so the loop runs once over everything.
    const std::size_t half = table.size() / sheets;
    std::set<PointKey> first;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        SCOPED_TRACE(sheet == 0 ? "first sheet" : "second sheet");
        const MeshTable part(table.begin() + sheet * half, table.begin() + (sheet + 1) * half);
        // weld merges corners by position, so the counts below are of distinct positions and edges
        // within one sheet.
        const WeldedMesh mesh = weld(trianglesOf(part));
        EXPECT_EQ(int(mesh.positions.size()), c.positionsPerSheet);
        const auto edges = undirectedEdgeUses(mesh);
        EXPECT_EQ(int(edges.size()), c.edgesPerSheet);
        int once = 0, more = 0;
        // An edge used once lies on the outline. More than two uses would join three or more
        // triangles along one edge.
        for (const auto& [edge, uses] : edges) {
            once += uses == 1;
            more += uses > 2;
        }
        EXPECT_EQ(once, c.outline);
        EXPECT_EQ(more, 0);
        // The free edges must form one closed loop through all outline edges with none left
        // broken, which together with a single connected piece makes each sheet one disc.
        const FreeLoops loops = freeEdgeLoops(mesh);
        ASSERT_EQ(loops.loops.size(), 1u);
        EXPECT_EQ(int(loops.loops[0].size()), c.outline);
        EXPECT_EQ(loops.broken, 0);
        EXPECT_EQ(sameWayEdges(mesh), 0);
        EXPECT_EQ(connectedPieces(mesh), 1);
        // Sheet 0 fills the set before sheet 1 runs, so every second-sheet position is tested
        // against all first-sheet positions.
        for (const PointKey& p : mesh.positions)
            if (sheet == 0)
                first.insert(p);
            else
                EXPECT_EQ(first.count(p), 0u) << "the sheets share a position";
        // Facing: a fin's first sheet looks along c.firstFront and its second
        // away from it; eyes outward from the centre of their rim (the dome
        // is convex).
        int wrong = 0;
        for (const MeshTriangle& t : part) {
            const double sign = sheet == 0 ? 1 : -1;
            if (isEye(c)) {
                // The rim centre takes the sign of the triangle's first corner z, so the minus-z
                // eye is tested against the mirrored centre. The normal must have a positive
                // component along the line from that centre to the triangle's centroid.
                const Vec rimCentre{-0.1464095, 0.01448, std::copysign(0.0152342, double(t.corners[0].z))};
                wrong += dot(normalOf(t), centreOf(t) - rimCentre) <= 0;
            } else {
                // sign flips the expected direction for the second sheet. The test uses <= 0, so a
                // triangle perpendicular to firstFront also counts as wrong.
                wrong += sign * dot(normalOf(t), c.firstFront) <= 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_P(FishAMeshTest, FollowsItsSendingOrderAndSecondSheetRule)
{
    const MeshCase& c = GetParam();
    const MeshTable& table = c.table();
    std::string fault;
    if (isEye(c)) {
        // One dome: the whole table in the eye's order.
        ASSERT_FALSE(byLabel(table, 0, c.order, &fault).empty()) << fault;
        return;
    }
    const std::size_t half = table.size() / 2;
    // Each sheet must hold exactly one pass of the order, e.g. 120 triangles of 240.
    ASSERT_EQ(c.order.size(), half);
    const std::vector<MeshCorner> front = byLabel(table, 0, c.order, &fault);
    ASSERT_FALSE(front.empty()) << fault;
    // The second sheet is read from triangle half with the swapped order: the same labels as the
    // first sheet, with the winding reversed.
    const std::vector<MeshCorner> back = byLabel(table, half, swapped(c.order), &fault);
    ASSERT_FALSE(back.empty()) << fault;
    int broken = 0;
    for (std::size_t i = 0; i < half; ++i) {
        const MeshTriangle& a = table[i];
        const MeshTriangle& b = table[half + i];
        // Mirror rows also need triangle i of the second sheet to equal the mirror of triangle i
        // of the first, corner for corner. Partners rows are tied to the first sheet only by the
        // texel check below.
        if (c.second == Second::Mirror) {
            const MeshTriangle m = mirroredTriangle(a);
            for (int k = 0; k < 3; ++k)
                broken += !sameCorner(m.corners[k], b.corners[k]);
        }
    }
    // Because label l means corresponding points on both sheets, this requires every position and
    // its partner to share s and t exactly.
    for (std::size_t l = 0; l < front.size(); ++l)
        broken += front[l].s != back[l].s || front[l].t != back[l].t;
    EXPECT_EQ(broken, 0) << "second sheet: mirror or partners with the same texel";
}

TEST_P(FishAMeshTest, ExtentsAndTextureRectangle)
{
    const MeshCase& c = GetParam();
    const Box box = boxOf(c.table());
    // Exact float equality, so each extreme must match its row to the bit.
    const std::array<float, 6> extent{box.xmin, box.xmax, box.ymin, box.ymax, box.zmin, box.zmax};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(extent[i], c.box[i]) << "extent " << i;
    const std::array<float, 4> texture = textureRangeOf(c.table());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texture[i], c.texture[i]) << "texture extent " << i;
}

INSTANTIATE_TEST_SUITE_P(Meshes, FishAMeshTest, ::testing::ValuesIn(meshCases), NamedAfterWhat());

TEST(FishAMirrorTest, MinusZTablesAreThePlusZTablesMirrored)
{
    const std::pair<const MeshTable& (*)(), const MeshTable& (*)()> pairs[] = {
        {fishAPectoralFinPlusZTable, fishAPectoralFinMinusZTable},
        {fishAPelvicFinPlusZTable, fishAPelvicFinMinusZTable},
        {fishAEyePlusZTable, fishAEyeMinusZTable},
    };
    for (const auto& [plus, minus] : pairs) {
        // Both directions are checked: mirroring plus gives minus, and mirroring minus gives back
        // plus, corner by corner and in the same triangle order.
        const MeshTable mirror = mirroredTable(plus());
        ASSERT_EQ(mirror.size(), minus().size());
        const MeshTable back = mirroredTable(minus());
        int differing = 0;
        for (std::size_t i = 0; i < mirror.size(); ++i)
            for (int k = 0; k < 3; ++k)
                differing += !sameCorner(mirror[i].corners[k], minus()[i].corners[k]) ||
                             !sameCorner(back[i].corners[k], plus()[i].corners[k]);
        EXPECT_EQ(differing, 0);
        // The mirror keeps a normal's x and y and reverses its z.
        const Vec n = normalOf(plus()[0]), m = normalOf(minus()[0]);
        EXPECT_NEAR(n.x, m.x, 1e-12);
        EXPECT_NEAR(n.y, m.y, 1e-12);
        EXPECT_NEAR(n.z, -m.z, 1e-12);
    }
}

// ---- reference rows: whole triangles held bit for bit --------------------------

struct ReferenceRow {
    const char* what;
    const MeshTable& (*table)();
    int triangle; // from 1
    // Each corner is given as s, t, x, y, z, the order the test gathers from MeshCorner.
    std::array<std::array<float, 5>, 3> corners;
};

// Pairs such as front dorsal 1 and 121 hold the first triangle of each sheet: the same s, t, x and
// y, with z negated and corners 2 and 3 exchanged. Pectoral plus z 1 and 225 share texels but not
// positions, since those sheets are partners rather than mirrors.
const ReferenceRow referenceRows[] = {
    {"front dorsal 1", fishAFrontDorsalFinTable, 1,
     {{{0.298828f, 1.40159f, -0.090725f, 0.0725328f, 0.0001f},
       {0.326987f, 1.4027f, -0.0862139f, 0.0728903f, 0.000228558f},
       {0.338151f, 1.41432f, -0.0844253f, 0.0766124f, 0.000214273f}}}},
    {"front dorsal 120", fishAFrontDorsalFinTable, 120,
     {{{0.958339f, 1.37765f, 0.014932f, 0.0648615f, 0.0001f},
       {0.963362f, 1.39249f, 0.0157367f, 0.0696191f, 0.0001f},
       {0.907401f, 1.39389f, 0.0067715f, 0.0700673f, 0.0001f}}}},
    {"front dorsal 121", fishAFrontDorsalFinTable, 121,
     {{{0.298828f, 1.40159f, -0.090725f, 0.0725328f, -0.0001f},
       {0.338151f, 1.41432f, -0.0844253f, 0.0766124f, -0.000214273f},
       {0.326987f, 1.4027f, -0.0862139f, 0.0728903f, -0.000228558f}}}},
    {"rear dorsal 1", fishARearDorsalFinTable, 1,
     {{{0.00585921f, 1.93087f, -0.000912398f, 0.050854f, 0.0001f},
       {0.0460354f, 1.92245f, 0.00474733f, 0.0484819f, 0.000259585f},
       {0.0857004f, 1.93948f, 0.0103351f, 0.0532816f, 0.000243361f}}}},
    {"rear dorsal 156", fishARearDorsalFinTable, 156,
     {{{0.567458f, 1.78809f, 0.0782016f, 0.0106266f, 0.0001f},
       {0.624165f, 1.80875f, 0.08619f, 0.0164487f, 0.0001f},
       {0.609508f, 1.82245f, 0.0841252f, 0.0203075f, 0.000113569f}}}},
    {"rear dorsal 312", fishARearDorsalFinTable, 312,
     {{{0.567458f, 1.78809f, 0.0782016f, 0.0106266f, -0.0001f},
       {0.609508f, 1.82245f, 0.0841252f, 0.0203075f, -0.000113569f},
       {0.624165f, 1.80875f, 0.08619f, 0.0164487f, -0.0001f}}}},
    {"pectoral plus z 1", fishAPectoralFinPlusZTable, 1,
     {{{0.00585957f, 1.66283f, -0.0996219f, -0.0128327f, 0.0234169f},
       {0.0188019f, 1.65808f, -0.0970086f, -0.0149085f, 0.0238516f},
       {0.0618318f, 1.66917f, -0.0890189f, -0.0108646f, 0.0294219f}}}},
    {"pectoral plus z 225", fishAPectoralFinPlusZTable, 225,
     {{{0.00585957f, 1.66283f, -0.0995478f, -0.0127439f, 0.0232537f},
       {0.0618318f, 1.66917f, -0.0889124f, -0.0107442f, 0.0290602f},
       {0.0188019f, 1.65808f, -0.0968456f, -0.0147652f, 0.0235071f}}}},
    {"pectoral minus z 1", fishAPectoralFinMinusZTable, 1,
     {{{0.00585957f, 1.66283f, -0.0996219f, -0.0128327f, -0.0234169f},
       {0.0618318f, 1.66917f, -0.0890189f, -0.0108646f, -0.0294219f},
       {0.0188019f, 1.65808f, -0.0970086f, -0.0149085f, -0.0238516f}}}},
    {"pelvic plus z 1", fishAPelvicFinPlusZTable, 1,
     {{{0.00585951f, 1.49311f, -0.0929738f, -0.0540402f, 0.0090682f},
       {0.0147545f, 1.49387f, -0.0913646f, -0.0538782f, 0.00863028f},
       {0.0549459f, 1.45351f, -0.0840936f, -0.0679286f, 0.0126019f}}}},
    {"pelvic plus z 61", fishAPelvicFinPlusZTable, 61,
     {{{0.00585951f, 1.49311f, -0.0929738f, -0.0539862f, 0.00926077f},
       {0.0549459f, 1.45351f, -0.0840936f, -0.0676866f, 0.0134647f},
       {0.0147545f, 1.49387f, -0.0913646f, -0.0536201f, 0.00955056f}}}},
    {"pelvic minus z 1", fishAPelvicFinMinusZTable, 1,
     {{{0.00585951f, 1.49311f, -0.0929738f, -0.0540402f, -0.0090682f},
       {0.0549459f, 1.45351f, -0.0840936f, -0.0679286f, -0.0126019f},
       {0.0147545f, 1.49387f, -0.0913646f, -0.0538782f, -0.00863028f}}}},
    {"anal 1", fishAAnalFinTable, 1,
     {{{0.00585934f, 1.55616f, -0.000209499f, -0.0548239f, -0.0001f},
       {0.030371f, 1.56192f, 0.00424211f, -0.0527305f, -0.000199154f},
       {0.0510239f, 1.55078f, 0.00799293f, -0.0567769f, -0.000186707f}}}},
    {"anal 120", fishAAnalFinTable, 120,
     {{{0.386532f, 1.61477f, 0.0689253f, -0.0335367f, -0.0001f},
       {0.428024f, 1.59786f, 0.0764607f, -0.0396755f, -0.0001f},
       {0.409115f, 1.58842f, 0.0730265f, -0.0431062f, -0.0001f}}}},
    {"anal 121", fishAAnalFinTable, 121,
     {{{0.00585934f, 1.55616f, -0.000209499f, -0.0548239f, 0.0001f},
       {0.0510239f, 1.55078f, 0.00799293f, -0.0567769f, 0.000186707f},
       {0.030371f, 1.56192f, 0.00424211f, -0.0527305f, 0.000199154f}}}},
    {"tail 1", fishATailFinTable, 1,
     {{{0.52518f, 1.67969f, 0.0991514f, 0.00676089f, 0.0001f},
       {0.549317f, 1.66992f, 0.10432f, 0.00257709f, 0.000447523f},
       {0.607759f, 1.6904f, 0.116835f, 0.0113468f, 0.000435092f}}}},
    {"tail 2", fishATailFinTable, 2,
     {{{0.607759f, 1.6904f, 0.116835f, 0.0113468f, 0.000435092f},
       {0.565001f, 1.69553f, 0.107679f, 0.0135433f, 0.0001f},
       {0.52518f, 1.67969f, 0.0991514f, 0.00676089f, 0.0001f}}}},
    {"tail 241", fishATailFinTable, 241,
     {{{0.52518f, 1.67969f, 0.0991514f, 0.00676089f, -0.0001f},
       {0.607759f, 1.6904f, 0.116835f, 0.0113468f, -0.000435092f},
       {0.549317f, 1.66992f, 0.10432f, 0.00257709f, -0.000447523f}}}},
    {"eye plus z 1", fishAEyePlusZTable, 1,
     {{{0.857422f, 1.92871f, -0.147024f, 0.0150929f, 0.0230637f},
       {0.857422f, 1.93765f, -0.147018f, 0.0173328f, 0.0228049f},
       {0.839546f, 1.92871f, -0.149264f, 0.0150727f, 0.0228054f}}}},
    {"eye plus z 2", fishAEyePlusZTable, 2,
     {{{0.857422f, 1.93765f, -0.147018f, 0.0173328f, 0.0228049f},
       {0.832241f, 1.9413f, -0.150114f, 0.018164f, 0.0222482f},
       {0.839546f, 1.92871f, -0.149264f, 0.0150727f, 0.0228054f}}}},
    {"eye plus z 256", fishAEyePlusZTable, 256,
     {{{0.736115f, 1.92871f, -0.157879f, 0.0145863f, 0.0165923f},
       {0.720703f, 1.92871f, -0.157924f, 0.0144096f, 0.0143355f},
       {0.72333f, 1.91537f, -0.157703f, 0.0121646f, 0.0145286f}}}},
    {"eye minus z 1", fishAEyeMinusZTable, 1,
     {{{0.857422f, 1.92871f, -0.147024f, 0.0150929f, -0.0230637f},
       {0.839546f, 1.92871f, -0.149264f, 0.0150727f, -0.0228054f},
       {0.857422f, 1.93765f, -0.147018f, 0.0173328f, -0.0228049f}}}},
};

class FishAReferenceRowTest : public ::testing::TestWithParam<ReferenceRow> {};

TEST_P(FishAReferenceRowTest, TriangleHoldsItsCornersToTheBit)
{
    const ReferenceRow& row = GetParam();
    // row.triangle counts from 1, hence the - 1.
    const MeshTriangle& t = row.table()[row.triangle - 1];
    for (int k = 0; k < 3; ++k) {
        const MeshCorner& c = t.corners[k];
        const std::array<float, 5> have{c.s, c.t, c.x, c.y, c.z};
        EXPECT_EQ(have, row.corners[k]) << "corner " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FishAReferenceRowTest, ::testing::ValuesIn(referenceRows), NamedAfterWhat());

// ---- rules of the centre-line fins --------------------------------------------

// One unit in the sixth significant digit of a value.
double sixthDigit(double v) { return std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 5); }

// Describes one fin that stands on the centre line and has one first sheet in latticeOrder(rays,
// steps).
struct CentreLineFin {
    const char* what;
    const MeshTable& (*table)();
    int rays, steps;
    double halfGreatest; // |z| at the root of the middle ray(s)
    int atOutlineThickness; // positions of a sheet at |z| 0.0001
    double digitsOfRule;    // how many sixth-digit units a thickness may stray
    double rateRatioSlack;  // how far s's rate may stray from twice t's
    // The points that hold the extremes, as (ray, step) or (gap, -j) for N(gap, j).
    std::array<std::array<int, 2>, 4> extremes; // least x, greatest x, least y, greatest y
};

// In extremes, a negative second entry names a notch point: {10, -1} in the rear dorsal row is
// N(10, 1).
const CentreLineFin centreLineFins[] = {
    {"front dorsal", fishAFrontDorsalFinTable, 11, 5, 0.000739629, 61, 1, 2e-5, {{{0, 0}, {10, 4}, {10, 0}, {3, 4}}}},
    {"rear dorsal", fishARearDorsalFinTable, 14, 5, 0.00107679, 74, 1, 5e-5, {{{0, 0}, {10, -1}, {13, 3}, {0, 4}}}},
    {"anal", fishAAnalFinTable, 11, 5, 0.000644477, 61, 2, 2e-5, {{{0, 0}, {7, 4}, {1, 4}, {10, 2}}}},
};

// P and N read the fixture's sheet with the same label formulas latticeOrder uses, taking rays and
// steps from the current row.
class FishACentreLineFinTest : public ::testing::TestWithParam<CentreLineFin> {
protected:
    std::vector<MeshCorner> sheet;
    const MeshCorner& P(int c, int k) const { return sheet[c * GetParam().steps + k]; }
    const MeshCorner& N(int c, int j) const { return sheet[GetParam().rays * GetParam().steps + 4 * c + j - 1]; }
    const MeshCorner& point(std::array<int, 2> label) const { return label[1] < 0 ? N(label[0], -label[1]) : P(label[0], label[1]); }
    // The first sheet is read once per test. A fatal failure in SetUp stops the test before its
    // body runs, so P and N never index an empty sheet.
    void SetUp() override
    {
        std::string fault;
        sheet = byLabel(GetParam().table(), 0, latticeOrder(GetParam().rays, GetParam().steps), &fault);
        ASSERT_FALSE(sheet.empty()) << fault;
    }
};

TEST_P(FishACentreLineFinTest, ThicknessFollowsTheHalfSineRule)
{
    const CentreLineFin& f = GetParam();
    const double pi = std::numbers::pi;
    // With an odd ray count the middle ray c = (rays - 1) / 2 has sine 1. With 14 rays the two
    // middle rays 6 and 7 share sin(6π/13), and dividing by it makes both roots equal
    // halfGreatest.
    const double middleSine = f.rays % 2 ? 1.0 : std::sin((f.rays / 2 - 1) * pi / (f.rays - 1));
    int thin = 0, strays = 0, greatest = 0;
    for (int c = 0; c < f.rays; ++c)
        for (int k = 0; k < f.steps; ++k) {
            // The rule is a half sine across the rays times a parabola falling to zero at the last
            // step, floored at 0.0001. For the front dorsal fin, c = 5, k = 0 gives 0.000739629,
            // and k = 4 gives the floor. c = 1, k = 3 gives 0.000739629 · sin(π/10) · (1 - 9/16) ≈
            // 0.0000999941, which is also clamped to 0.0001.
            const double rule = std::max(0.0001, f.halfGreatest * std::sin(c * pi / (f.rays - 1)) / middleSine *
                                                     (1 - double(k * k) / ((f.steps - 1) * (f.steps - 1))));
            const double z = std::fabs(P(c, k).z);
            // The tolerance is digitsOfRule units of the rule's sixth significant digit, e.g. 1e-9
            // for 0.000739629. Because the rule never falls below 0.0001, the logarithm inside
            // sixthDigit stays finite.
            strays += std::fabs(z - rule) > f.digitsOfRule * sixthDigit(rule) + 1e-12;
            // thin counts points whose |z| rounds to 0.0001f. greatest counts those equal, as
            // floats, to halfGreatest, which only the middle root or roots may reach.
            thin += float(z) == 0.0001f;
            greatest += float(z) == float(f.halfGreatest);
        }
    // Every notch point must sit at |z| exactly 0.0001f, so each one counts as thin and any other
    // value counts as a stray.
    for (int c = 0; c + 1 < f.rays; ++c)
        for (int j = 1; j <= 4; ++j) {
            thin += std::fabs(N(c, j).z) == 0.0001f;
            strays += std::fabs(N(c, j).z) != 0.0001f;
        }
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(thin, f.atOutlineThickness);
    EXPECT_EQ(greatest, f.rays % 2 ? 1 : 2) << "the greatest thickness only at the middle root";
}

TEST_P(FishACentreLineFinTest, TextureIsTheSideProjectionAtTwiceTheRateInS)
{
    const CentreLineFin& f = GetParam();
    const MeshCorner &xLow = point(f.extremes[0]), &xHigh = point(f.extremes[1]);
    const MeshCorner &yLow = point(f.extremes[2]), &yHigh = point(f.extremes[3]);
    // sRate is s per unit x between the points holding least and greatest x, and tRate is t per
    // unit y between those holding least and greatest y.
    const double sRate = (double(xHigh.s) - xLow.s) / (double(xHigh.x) - xLow.x);
    const double tRate = (double(yHigh.t) - yLow.t) / (double(yHigh.y) - yLow.y);
    // The rear dorsal fin's texture rectangle over its extent makes the
    // ratio 2.000042; the others keep it within 1e-5 of 2 relatively.
    EXPECT_NEAR(sRate / tRate, 2, f.rateRatioSlack);
    int off = 0;
    double xMin = 1, xMax = -1, yMin = 1, yMax = -1;
    for (const MeshCorner& p : sheet) {
        // The tolerances are about one unit in the sixth significant digit of s values from 0.1 to
        // 1 (1e-6) and of t values between 1 and 2 (1e-5).
        off += std::fabs(p.s - (xLow.s + sRate * (double(p.x) - xLow.x))) > 1.01e-6;
        off += std::fabs(p.t - (yLow.t + tRate * (double(p.y) - yLow.y))) > 1.01e-5;
        // The starting values 1 and -1 hold only because every fin coordinate lies well inside
        // (-1, 1), as the mesh boxes show.
        xMin = std::min(xMin, double(p.x)), xMax = std::max(xMax, double(p.x));
        yMin = std::min(yMin, double(p.y)), yMax = std::max(yMax, double(p.y));
    }
    EXPECT_EQ(off, 0);
    // The points the row names hold the extremes.
    EXPECT_EQ(xMin, xLow.x);
    EXPECT_EQ(xMax, xHigh.x);
    EXPECT_EQ(yMin, yLow.y);
    EXPECT_EQ(yMax, yHigh.y);
}

TEST_P(FishACentreLineFinTest, RaysLeanTowardTheTailFromTheirRoots)
{
    const CentreLineFin& f = GetParam();
    int out = 0;
    // The rear dorsal fin is picked out by its name, because it is the only fin whose rays are
    // checked step by step and whose y falls from ray to ray.
    if (std::string(f.what) == "rear dorsal") {
        // Rays 0 to 12 rise toward the tail; along every step y falls from
        // ray to ray down the back.
        for (int c = 0; c < 13; ++c)
            for (int k = 0; k < 4; ++k)
                out += P(c, k + 1).x <= P(c, k).x || P(c, k + 1).y <= P(c, k).y;
        for (int k = 0; k < 5; ++k)
            for (int c = 0; c < 13; ++c)
                out += P(c + 1, k).y >= P(c, k).y;
    } else {
        // Along every step x grows from ray to ray (the anal fin's rear rays
        // run nearly level, so only its steps 0 to 2 keep this).
        const int steps = std::string(f.what) == "anal" ? 3 : f.steps;
        // Only steps below this limit are checked: all steps for the front dorsal fin, steps 0 to
        // 2 for the anal fin.
        for (int k = 0; k < steps; ++k)
            for (int c = 0; c + 1 < f.rays; ++c)
                out += P(c + 1, k).x <= P(c, k).x;
    }
    EXPECT_EQ(out, 0);
}

INSTANTIATE_TEST_SUITE_P(Fins, FishACentreLineFinTest, ::testing::ValuesIn(centreLineFins), NamedAfterWhat());

// The second sheet starts at half the table and is read with the swapped order. A mismatch is
// reported only as a non-fatal EXPECT, so every caller here checks for an empty result before
// indexing it.
std::vector<MeshCorner> latticeSheet(const MeshTable& table, int rays, int steps, bool second = false)
{
    std::string fault;
    const Labels order = latticeOrder(rays, steps);
    auto sheet = byLabel(table, second ? table.size() / 2 : 0, second ? swapped(order) : order, &fault);
    EXPECT_FALSE(sheet.empty()) << fault;
    return sheet;
}

TEST(FishADorsalFinTest, FrontFinsLastRayIsTheRearFinsFirstOnBothSheets)
{
    for (bool second : {false, true}) {
        const auto front = latticeSheet(fishAFrontDorsalFinTable(), 11, 5, second);
        const auto rear = latticeSheet(fishARearDorsalFinTable(), 14, 5, second);
        ASSERT_FALSE(front.empty() || rear.empty());
        for (int k = 0; k < 5; ++k) {
            // front[10 * 5 + k] is P(10, k) of the 11-ray front fin and rear[k] is P(0, k) of the
            // rear fin. The two must share a position but not a texel.
            const MeshCorner &a = front[10 * 5 + k], &b = rear[k];
            EXPECT_EQ(pointKey(a.x, a.y, a.z), pointKey(b.x, b.y, b.z)) << "step " << k;
            EXPECT_NE(std::make_pair(a.s, a.t), std::make_pair(b.s, b.t)) << "each fin keeps its own picture";
        }
    }
    std::set<PointKey> front;
    for (const MeshTriangle& t : fishAFrontDorsalFinTable())
        for (const MeshCorner& c : t.corners)
            front.insert(pointKey(c.x, c.y, c.z));
    std::set<PointKey> shared;
    for (const MeshTriangle& t : fishARearDorsalFinTable())
        for (const MeshCorner& c : t.corners)
            if (front.count(pointKey(c.x, c.y, c.z)))
                shared.insert(pointKey(c.x, c.y, c.z));
    // Both tables are scanned across both sheets: 5 shared points per sheet times 2 gives 10, so
    // no other position is shared.
    EXPECT_EQ(shared.size(), 10u) << "five points a sheet, and no others";
}

TEST(FishADorsalFinTest, FrontFinsNotchesCutIntoTheTopRegionsOnly)
{
    const auto fin = latticeSheet(fishAFrontDorsalFinTable(), 11, 5);
    ASSERT_FALSE(fin.empty());
    auto P = [&](int c, int k) { return fin[c * 5 + k]; };
    // 55 is 11 rays times 5 steps, where the notch labels begin.
    auto N = [&](int c, int j) { return fin[55 + 4 * c + j - 1]; };
    int below = 0, notRising = 0;
    for (int c = 0; c < 10; ++c) {
        const MeshCorner &a = P(c, 3), &b = P(c + 1, 3);
        for (int j = 1; j <= 4; ++j) {
            const MeshCorner& e = N(c, j);
            // side is the z of (b - a) × (e - a). It is positive when notch point e lies to the
            // left of the directed line from P(c, 3) to P(c + 1, 3), seen from +z, and only such
            // points are allowed.
            const double side = (double(b.x) - a.x) * (double(e.y) - a.y) - (double(b.y) - a.y) * (double(e.x) - a.x);
            below += side <= 0;
        }
    }
    // Every step along every ray must gain in both x and y.
    for (int c = 0; c < 11; ++c)
        for (int k = 0; k < 4; ++k)
            notRising += P(c, k + 1).x <= P(c, k).x || P(c, k + 1).y <= P(c, k).y;
    EXPECT_EQ(below, 0);
    EXPECT_EQ(notRising, 0);
    // In gaps 4 to 9 each notch point must be lower than the one before it.
    for (int c = 4; c <= 9; ++c)
        for (int j = 1; j < 4; ++j)
            EXPECT_LT(N(c, j + 1).y, N(c, j).y) << "gap " << c << ": the notch falls toward the next tip";
    // The lowest edge points of the front gaps.
    const int lowest[4][2] = {{2, 3}, {2, 2}, {3, 3}, {3, 3}};
    // lowest[c][0] is the j of gap c's lowest notch point. Gap 0 allows ties (GE) because N(0, 2)
    // and N(0, 3) share y 0.083291f, as the last checks show; gaps 1 to 3 then require every other
    // point to be strictly higher.
    for (int c = 0; c < 4; ++c)
        for (int j = 1; j <= 4; ++j)
            EXPECT_GE(N(c, j).y, N(c, lowest[c][0]).y) << "gap " << c << " point " << j;
    for (int c = 1; c < 4; ++c)
        for (int j = 1; j <= 4; ++j)
            if (j != lowest[c][0]) {
                EXPECT_GT(N(c, j).y, N(c, lowest[c][0]).y) << "gap " << c << " point " << j;
            }
    // These three y values are held to the bit: P(1, 3) sits at the same height as gap 0's two
    // lowest points.
    EXPECT_EQ(N(0, 2).y, 0.083291f);
    EXPECT_EQ(N(0, 3).y, 0.083291f);
    EXPECT_EQ(P(1, 3).y, 0.083291f);
}

TEST(FishAAnalFinTest, LowerEdgeIsToothedAtTheFrontTips)
{
    const auto fin = latticeSheet(fishAAnalFinTable(), 11, 5);
    ASSERT_FALSE(fin.empty());
    auto P = [&](int c, int k) { return fin[c * 5 + k]; };
    auto N = [&](int c, int j) { return fin[55 + 4 * c + j - 1]; };
    // Each tip of rays 0 to 6 lies lower than both its neighbours on the outline.
    EXPECT_LT(P(0, 4).y, P(0, 3).y);
    // Each tip is compared with N(c, 1) after it and, from ray 1 on, with N(c - 1, 4) before it.
    // Ray 0 has no gap before it, so its tip is compared with P(0, 3) instead.
    for (int c = 0; c <= 6; ++c) {
        EXPECT_LT(P(c, 4).y, N(c, 1).y) << "tip " << c;
        if (c > 0) {
            EXPECT_LT(P(c, 4).y, N(c - 1, 4).y) << "tip " << c;
        }
    }
    // The trailing edge climbs forward from the rearmost tip to the top edge.
    std::vector<MeshCorner> trailing;
    // The trailing edge is P(c, 4) followed by N(c, 1..4) for rays 7 to 9, closed by P(10, 4): 16
    // points. Each step must reach smaller x and larger y.
    for (int c = 7; c < 10; ++c) {
        trailing.push_back(P(c, 4));
        for (int j = 1; j <= 4; ++j)
            trailing.push_back(N(c, j));
    }
    trailing.push_back(P(10, 4));
    for (std::size_t i = 0; i + 1 < trailing.size(); ++i) {
        EXPECT_LT(trailing[i + 1].x, trailing[i].x);
        EXPECT_GT(trailing[i + 1].y, trailing[i].y);
    }
    EXPECT_EQ(N(0, 3).y, -0.0629736f);
    EXPECT_EQ(N(2, 2).y, -0.0681198f);
}

} // namespace

namespace {

// ---- the side fins: plates with partners --------------------------------------

double distanceToPlane(Vec p, Vec normal, double offset) { return dot(p, normal) - offset; }
// middle returns the midpoint of two corners. Here it gives the point halfway between a position
// and its partner on the other sheet.
Vec middle(const MeshCorner& a, const MeshCorner& b) { return 0.5 * (at(a) + at(b)); }

TEST(FishAPelvicFinTest, PlateOutlinesThicknessAndTexture)
{
    // In this test inner is the plus-z table's first sheet and outer its second.
    const auto inner = latticeSheet(fishAPelvicFinPlusZTable(), 6, 5);
    const auto outer = latticeSheet(fishAPelvicFinPlusZTable(), 6, 5, true);
    ASSERT_FALSE(inner.empty() || outer.empty());
    // These lambdas return labels rather than corners, for 6 rays of 5 steps, so notch labels
    // start at 30.
    auto P = [](int c, int k) { return c * 5 + k; };
    auto N = [](int c, int j) { return 30 + 4 * c + j - 1; };
    // The inner outline plane holds x, the front end of the root and the lowest point.
    Vec n = unit(cross({1, 0, 0}, at(inner[N(1, 1)]) - at(inner[P(0, 0)])));
    if (n.z < 0)
        n = -1 * n;
    const double plane = dot(n, at(inner[P(0, 0)]));
    // down lies in the plane, perpendicular to x. Position along it is what the t mapping below
    // reads.
    const Vec down = cross(n, {1, 0, 0});
    // Interior labels are steps 0 to 3 of rays 1 to 4. All others (rays 0 and 5, tips, notch
    // points) must lie on the two outline planes 0.0002 apart.
    auto interior = [](int l) { return l < 30 && l / 5 >= 1 && l / 5 <= 4 && l % 5 <= 3; };
    // The thickness at the middle root P(2, 0) is the peak handed to finThickness.
    const double greatest = length(at(outer[P(2, 0)]) - at(inner[P(2, 0)]));
    int partnerFaults = 0, outlineFaults = 0, middleFaults = 0, thicknessFaults = 0, textureFaults = 0;
    // upper and lowest are the positions of P(5, 0) and N(1, 1) along down, the two ends of the t
    // range.
    const double upper = dot(at(inner[P(5, 0)]), down), lowest = dot(at(inner[N(1, 1)]), down);
    for (int l = 0; l < 50; ++l) {
        const MeshCorner &a = inner[l], &b = outer[l];
        // A partner must keep x, s and t. Its offset d must run along n, with a cross product
        // within 2e-7, and point outward; the midpoint of each pair lies 0.0001 beyond the inner
        // plane.
        partnerFaults += a.x != b.x || a.s != b.s || a.t != b.t;
        const Vec d = at(b) - at(a);
        partnerFaults += length(cross(d, n)) > 2e-7 || dot(d, n) <= 0;
        middleFaults += std::fabs(distanceToPlane(middle(a, b), n, plane + 0.0001)) > 2e-7;
        const double thick = length(d);
        if (interior(l)) {
            const int c = l / 5, k = l % 5;
            const double rule = finThickness(greatest, 6, 5, c, k);
            thicknessFaults += thick <= 0.0002 || std::fabs(thick - rule) > 2e-7;
        } else {
            outlineFaults += std::fabs(distanceToPlane(at(a), n, plane)) > 2e-7;
            outlineFaults += std::fabs(distanceToPlane(at(b), n, plane + 0.0002)) > 2e-7;
            thicknessFaults += std::fabs(thick - 0.0002) > 2e-7;
        }
        // s maps the box's x range [-0.0929738, -0.0419326] linearly onto the texture's s range
        // [0.00585951, 0.287998]. t maps upper → 1.49707 and lowest → 1.35689 along down, so t
        // falls as a point moves down.
        const double s = 0.00585951 + (a.x + 0.0929738) * (0.287998 - 0.00585951) / (-0.0419326 + 0.0929738);
        const double t = 1.49707 + (dot(at(a), down) - upper) * (1.35689 - 1.49707) / (lowest - upper);
        textureFaults += std::fabs(a.s - s) > 2e-6 || std::fabs(a.t - t) > 1e-5;
    }
    EXPECT_EQ(partnerFaults, 0);
    EXPECT_EQ(outlineFaults, 0);
    EXPECT_EQ(middleFaults, 0);
    EXPECT_EQ(thicknessFaults, 0);
    EXPECT_EQ(textureFaults, 0);
    // Rays 1 and 4, and rays 2 and 3, must match in thickness step for step, so the thickness is
    // symmetric about the fin's middle.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(length(at(outer[P(1, k)]) - at(inner[P(1, k)])), length(at(outer[P(4, k)]) - at(inner[P(4, k)])), 2e-7);
        EXPECT_NEAR(length(at(outer[P(2, k)]) - at(inner[P(2, k)])), length(at(outer[P(3, k)]) - at(inner[P(3, k)])), 2e-7);
    }
    // The extremes of the pelvic fin, each at its own point, to the bit.
    EXPECT_EQ(inner[P(3, 0)].z, 0.00817044f);
    EXPECT_EQ(outer[N(1, 1)].z, 0.0225703f);
    EXPECT_EQ(inner[N(1, 1)].y, -0.101496f);
    EXPECT_EQ(outer[P(5, 0)].y, -0.0526069f);
    EXPECT_EQ(inner[P(4, 4)].x, -0.0419326f);
}

TEST(FishAPectoralFinTest, PlateBendThicknessAndMidpointTexture)
{
    // Here outer is the first sheet and inner the second, the opposite of the pelvic test's
    // naming.
    const auto outer = latticeSheet(fishAPectoralFinPlusZTable(), 15, 7);
    const auto inner = latticeSheet(fishAPectoralFinPlusZTable(), 15, 7, true);
    ASSERT_FALSE(outer.empty() || inner.empty());
    // These return labels for 15 rays of 7 steps, so notch labels start at 105.
    auto P = [](int c, int k) { return c * 7 + k; };
    auto N = [](int c, int j) { return 105 + 4 * c + j - 1; };
    // n is perpendicular to the outer face's tips P(0, 6), P(14, 6) and P(3, 6), flipped toward
    // +z.
    Vec n = unit(cross(at(outer[P(14, 6)]) - at(outer[P(0, 6)]), at(outer[P(3, 6)]) - at(outer[P(0, 6)])));
    if (n.z < 0)
        n = -1 * n;
    // plate is the mid-plane, 0.0001 inside the outer outline plane. Outline points of the outer
    // face sit at plate + 0.0001 and those of the inner face at plate - 0.0001.
    const double plate = dot(n, at(outer[P(0, 6)])) - 0.0001;
    const double greatest = length(at(outer[P(7, 0)]) - at(inner[P(7, 0)]));
    auto isRay = [](int l) { return l < 105; };
    // bend covers steps 0 and 1 of every ray and step 2 of rays 0 to 3, whose partner offset may
    // leave the n direction. onOutlinePlane covers notch points, tips and steps 2 and up of rays 0
    // and 14.
    auto bend = [&](int l) { return isRay(l) && (l % 7 <= 1 || (l % 7 == 2 && l / 7 <= 3)); };
    auto onOutlinePlane = [&](int l) { return !isRay(l) || l % 7 == 6 || ((l / 7 == 0 || l / 7 == 14) && l % 7 >= 2); };
    int partnerFaults = 0, planeFaults = 0, thicknessFaults = 0, offsetFaults = 0, textureFaults = 0;
    // alongS is the x axis projected into the plate and normalised, and alongT completes a
    // right-handed frame in the plate with n.
    const Vec alongS = unit(Vec{1, 0, 0} - n.x * n), alongT = cross(n, alongS);
    const Vec root = middle(outer[P(0, 0)], inner[P(0, 0)]), outermost = middle(outer[P(3, 6)], inner[P(3, 6)]);
    const Vec low = middle(outer[P(14, 5)], inner[P(14, 5)]);
    // q is s per unit along alongS, from the root midpoint (s 0.00585957) to the midpoint at P(3,
    // 6) (s 0.507948). t uses q / 2, half that rate.
    const double q = (0.507948 - 0.00585957) / dot(outermost - root, alongS);
    for (int l = 0; l < 161; ++l) {
        const MeshCorner &a = outer[l], &b = inner[l];
        partnerFaults += a.s != b.s || a.t != b.t;
        // The partner is also the nearest inner position.
        double nearest = 1;
        int which = -1;
        for (int m = 0; m < 161; ++m)
            if (length(at(inner[m]) - at(a)) < nearest)
                nearest = length(at(inner[m]) - at(a)), which = m;
        partnerFaults += which != l;
        const Vec mid = middle(a, b);
        const double lift = distanceToPlane(mid, n, plate);
        // Lift from the plate: roots must lie below it, step 1 of rays 0 to 2 above it, and every
        // other midpoint on it within 2e-7.
        if (isRay(l) && l % 7 == 0)
            planeFaults += lift >= 0; // the root bends toward the body
        else if (isRay(l) && l % 7 == 1 && l / 7 <= 2)
            planeFaults += lift <= 0; // the upper end of the root stands out
        else
            planeFaults += std::fabs(lift) > 2e-7;
        if (onOutlinePlane(l))
            planeFaults += std::fabs(distanceToPlane(at(a), n, plate + 0.0001)) > 2e-7 ||
                           std::fabs(distanceToPlane(at(b), n, plate - 0.0001)) > 2e-7;
        const double thick = length(at(a) - at(b));
        // Rays follow finThickness with the peak at P(7, 0). Notch points keep the outline
        // thickness 0.0002.
        const double rule = isRay(l) ? finThickness(greatest, 15, 7, l / 7, l % 7) : 0.0002;
        thicknessFaults += std::fabs(thick - rule) > 2e-7;
        if (!bend(l))
            offsetFaults += length(cross(at(a) - at(b), n)) > 2e-7;
        // s is measured from the root midpoint along alongS, and t from the midpoint at P(14, 5)
        // along alongT, starting at the texture's least t, 1.62207.
        textureFaults += std::fabs(a.s - (0.00585957 + q * dot(mid - root, alongS))) > 1e-6;
        textureFaults += std::fabs(a.t - (1.62207 + q / 2 * dot(mid - low, alongT))) > 1e-5;
    }
    EXPECT_EQ(partnerFaults, 0);
    std::set<std::pair<float, float>> texels;
    for (const MeshCorner& p : outer)
        texels.insert({p.s, p.t});
    // All 161 outer points must carry different texels.
    EXPECT_EQ(texels.size(), 161u) << "no two positions of a face share their texel";
    EXPECT_EQ(planeFaults, 0);
    EXPECT_EQ(thicknessFaults, 0);
    EXPECT_EQ(offsetFaults, 0);
    EXPECT_EQ(textureFaults, 0);
    // The free-edge fans behind the three upper tips make the only triangles
    // with an angle under a degree, on both faces; the thinnest is the first
    // tip's. None is flat.
    const MeshTable& table = fishAPectoralFinPlusZTable();
    std::vector<int> thin;
    int thinnest = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double angle = smallestAngleDegrees(table[i]);
        EXPECT_GT(length(normalOf(table[i])), 0);
        if (angle < 1)
            thin.push_back(int(i) + 1);
        // Each triangle's smallest angle is compared with that of the current thinnest, which
        // starts as triangle index 0.
        if (angle < smallestAngleDegrees(table[thinnest]))
            thinnest = int(i);
    }
    // The second face repeats the first 224 triangles' pattern, so 11, 35, 169, 173 and 175
    // reappear as 235, 259, 393, 397 and 399.
    EXPECT_EQ(thin, (std::vector<int>{11, 35, 169, 173, 175, 235, 259, 393, 397, 399}));
    // The check accepts triangle 11 or its second-face copy 235 as the thinnest.
    EXPECT_TRUE(thinnest + 1 == 11 || thinnest + 1 == 235) << thinnest + 1;
    // Step 1 stands out the farthest on ray 0, the least on ray 2.
    auto lift = [&](int c) { return distanceToPlane(middle(outer[P(c, 1)], inner[P(c, 1)]), n, plate); };
    EXPECT_GT(lift(0), lift(1));
    EXPECT_GT(lift(1), lift(2));
    // Extremes: least x and z at P(0, 0), greatest at P(3, 6), least y at
    // P(14, 6), greatest y at N(0, 2), on both faces.
    for (const auto* face : {&outer, &inner}) {
        // The starting values assume coordinates inside (-1, 1), as the pectoral box shows.
        float xMin = 1, xMax = -1, yMin = 1, yMax = -1, zMin = 1, zMax = -1;
        for (const MeshCorner& p : *face) {
            xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
            zMin = std::min(zMin, p.z), zMax = std::max(zMax, p.z);
        }
        EXPECT_EQ(xMin, (*face)[P(0, 0)].x);
        EXPECT_EQ(zMin, (*face)[P(0, 0)].z);
        EXPECT_EQ(xMax, (*face)[P(3, 6)].x);
        EXPECT_EQ(zMax, (*face)[P(3, 6)].z);
        EXPECT_EQ(yMin, (*face)[P(14, 6)].y);
        EXPECT_EQ(yMax, (*face)[N(0, 2)].y);
    }
}

TEST(FishAPectoralFinTest, RootBowsBackToItsRearmostPointOnRayNineOnBothFaces)
{
    for (bool inner : {false, true}) {
        const auto face = latticeSheet(fishAPectoralFinPlusZTable(), 15, 7, inner);
        ASSERT_FALSE(face.empty());
        for (int c = 0; c + 1 < 15; ++c) {
            // face[c * 7] is the root P(c, 0). Its x must rise from ray 0 to ray 9 and fall after,
            // so ray 9's root has the greatest x.
            const float x = face[c * 7].x, next = face[(c + 1) * 7].x;
            if (c < 9)
                EXPECT_LT(x, next) << (inner ? "inner" : "outer") << " face, ray " << c;
            else
                EXPECT_GT(x, next) << (inner ? "inner" : "outer") << " face, ray " << c;
        }
    }
}

// ---- the tail fin ----------------------------------------------------------------

TEST(FishATailFinTest, ThicknessTextureRaysAndFans)
{
    std::string fault;
    // Only the first sheet is read. The symmetry check below compares rays k and 15 - k within it.
    const auto fin = byLabel(fishATailFinTable(), 0, tailOrder(), &fault);
    ASSERT_FALSE(fin.empty()) << fault;
    const double pi = std::numbers::pi;
    int zFaults = 0, textureFaults = 0, rayFaults = 0, fanFaults = 0;
    for (int k = 0; k < 16; ++k) {
        const MeshCorner &root = fin[6 * k], &end = fin[6 * k + 5];
        const Vec chord = at(end) - at(root);
        double along = 0;
        for (int j = 0; j < 6; ++j) {
            const MeshCorner& p = fin[6 * k + j];
            // The peak 0.00215247 is scaled by sin(πk/15), so rays 7 and 8 share the largest
            // value, 0.00215247 · sin(7π/15) ≈ 0.00214068, the box's greatest z. At the end j = 5
            // the factor is 11/36, not zero, so middle ray ends stay above the 0.0001 floor.
            const double rule = std::max(0.0001, 0.00215247 * std::sin(pi * k / 15) * (1 - j * j / 36.0));
            zFaults += std::fabs(p.z - rule) > 2e-8;
            zFaults += std::fabs(p.z - fin[6 * (15 - k) + j].z) > 2e-8;
            // In order along the ray, within 6 % of its length from its chord.
            const Vec r = at(p) - at(root);
            // a is the point's projection along the ray's root-to-end chord in x and y, as a
            // fraction of the chord. off is the perpendicular distance divided by the chord
            // length, since |cross| / |chord|² = distance / |chord|. a must rise step by step and
            // off stay within 0.06.
            const double a = (r.x * chord.x + r.y * chord.y) / (chord.x * chord.x + chord.y * chord.y);
            const double off = std::fabs(r.x * chord.y - r.y * chord.x) / (chord.x * chord.x + chord.y * chord.y);
            rayFaults += (j > 0 && a <= along) || off > 0.06;
            along = a;
        }
        // Rays 0 and 15 have two fan points and the others three. Each fan point must lie between
        // 0.005 and 0.028 from its ray's end.
        for (int f = 1; f <= (k == 0 || k == 15 ? 2 : 3); ++f) {
            const double d = length(at(fin[tailFan(k, f)]) - at(end));
            fanFaults += d < 0.005 || d > 0.028;
        }
    }
    for (const MeshCorner& p : fin) {
        zFaults += p.z < 0.0001f;
        // s's rate 4.66978 is twice t's rate 2.334885 to within 1e-5, the same twofold ratio the
        // centre-line fins keep.
        textureFaults += std::fabs(p.s - (4.66978 * p.x + 0.062164)) > 1e-5;
        textureFaults += std::fabs(p.t - (2.334885 * p.y + 1.663908)) > 1e-5;
    }
    // Labels 96 to 171 are the trailing-edge points, all at z exactly 0.0001f.
    for (int e = tailEdge; e < tailEdge + 76; ++e)
        zFaults += fin[e].z != 0.0001f;
    EXPECT_EQ(zFaults, 0);
    EXPECT_EQ(textureFaults, 0);
    EXPECT_EQ(rayFaults, 0);
    EXPECT_EQ(fanFaults, 0);
    // The outline's fixed points: highest, the upper lobe's tip, the notch, the
    // lower lobe's square tip and the lowest point.
    const std::pair<int, std::array<float, 2>> outline[] = {
        {tailFan(1, 1), {0.171074f, 0.0506745f}},   {tailFan(4, 1), {0.199576f, 0.0322114f}},
        {tailGap(9, 2), {0.149726f, -0.0153308f}},  {tailFan(13, 2), {0.172459f, -0.0617191f}},
        {tailFan(13, 3), {0.172459f, -0.0633347f}}, {tailFan(14, 2), {0.167532f, -0.0689445f}},
    };
    for (const auto& [label, xy] : outline) {
        EXPECT_EQ(fin[label].x, xy[0]);
        EXPECT_EQ(fin[label].y, xy[1]);
    }
    // The corners at the extremes carry the texture's extremes.
    const std::pair<int, std::array<float, 2>> extremes[] = {
        {6 * 15, {0.522435f, 1.58104f}}, {tailFan(4, 1), {0.994141f, 1.73912f}},
        {tailFan(14, 2), {0.844502f, 1.50293f}}, {tailFan(1, 1), {0.861042f, 1.78223f}},
    };
    // Label 6 * 15 = 90 is the root of ray 15, which holds the least s.
    for (const auto& [label, st] : extremes) {
        EXPECT_EQ(fin[label].s, st[0]);
        EXPECT_EQ(fin[label].t, st[1]);
    }
    // The notch is the least x of the trailing edge between the lobes.
    for (int e = tailFan(4, 1); e <= tailFan(13, 2); ++e)
        EXPECT_GE(fin[e].x, fin[tailGap(9, 2)].x);
}

// ---- the eyes --------------------------------------------------------------------

TEST(FishAEyeTest, RingsFollowTheDomeFrameAndProfile)
{
    std::string fault;
    const auto eye = byLabel(fishAEyePlusZTable(), 0, eyeOrder(), &fault);
    ASSERT_FALSE(eye.empty()) << fault;
    // c is the rim centre and e1, e2 span the rim's plane. Ring k lies at radius[k] in that plane
    // and height[k] along n.
    const Vec c{-0.1464095, 0.0144800, 0.0152342}, e1{0.996950, 0.006091, 0.077807}, e2{0, 0.996950, -0.078045},
        n{-0.078045, 0.077807, 0.993909};
    // Ring 8, with radius 0.0115501 and height 0, is the rim in the base plane. Ring 0, with
    // radius 0, is the pole at height 0.00787747.
    const double radius[9] = {0, 0.00225331, 0.00442003, 0.00641689, 0.00816715, 0.00960356, 0.0106709, 0.0113282, 0.0115501};
    const double height[9] = {0.00787747, 0.00779404, 0.00754705, 0.00714593, 0.00660615,
                              0.00570476, 0.00442003, 0.00225331, 0};
    // The texture radius is given as a fraction per ring, 0 at the pole and 1 at the rim.
    const double texture[9] = {0, 0.130750, 0.260474, 0.387575, 0.509445, 0.630757, 0.751085, 0.887273, 1};
    int positionFaults = 0, textureFaults = 0;
    // max(1, 4k) gives ring 0 its single pole point. phi = (π/2)·j/k takes ring k's 4k points once
    // round, e.g. ring 2 point 7 at 315°.
    for (int k = 0; k <= 8; ++k)
        for (int j = 0; j < std::max(1, 4 * k); ++j) {
            const double phi = k == 0 ? 0 : std::numbers::pi / 2 * j / k;
            const Vec p = c + radius[k] * (std::cos(phi) * e1 + std::sin(phi) * e2) + height[k] * n;
            const MeshCorner& q = eye[eyePoint(k, j)];
            positionFaults += std::fabs(q.x - p.x) > 1e-6 || std::fabs(q.y - p.y) > 1e-6 || std::fabs(q.z - p.z) > 1e-6;
            // s's half-width 0.136719 is twice t's 0.0683594 to rounding, so the texture disc is
            // twice as wide in s as in t.
            textureFaults += std::fabs(q.s - (0.857422 + 0.136719 * texture[k] * std::cos(phi))) > 1e-5;
            textureFaults += std::fabs(q.t - (1.92871 + 0.0683594 * texture[k] * std::sin(phi))) > 1e-5;
        }
    EXPECT_EQ(positionFaults, 0);
    EXPECT_EQ(textureFaults, 0);
    // The axis leans toward the head and up, so the greatest z is on ring 2,
    // not at the pole; the rim holds the other extremes.
    float zMax = 0;
    for (const MeshCorner& q : eye)
        zMax = std::max(zMax, q.z);
    // eyePoint(2, 7) is ring 2 at 315°.
    EXPECT_EQ(zMax, eye[eyePoint(2, 7)].z);
    // On the rim, j = 16 (180°) holds the least x, j = 0 the greatest x, j = 24 (270°) the least y
    // and j = 8 (90°) the greatest y.
    EXPECT_EQ(eye[eyePoint(8, 16)].x, -0.157924f);
    EXPECT_EQ(eye[eyePoint(8, 0)].x, -0.134895f);
    EXPECT_EQ(eye[eyePoint(8, 24)].y, 0.00296521f);
    EXPECT_EQ(eye[eyePoint(8, 8)].y, 0.0259948f);
}

TEST(FishAEyeTest, RimTrianglesCloseTheDomeAndLeaningOnesFaceOutward)
{
    const MeshTable& eye = fishAEyePlusZTable();
    const WeldedMesh mesh = weld(trianglesOf(eye));
    const auto uses = undirectedEdgeUses(mesh);
    // Every edge used once belongs to one of triangles 225 to 256.
    int outside = 0;
    for (std::size_t i = 0; i < eye.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            // mesh.triangles keeps table order, so index i is triangle i + 1, and the edge key is
            // (smaller, larger) welded index.
            int a = mesh.triangles[i][k], b = mesh.triangles[i][(k + 1) % 3];
            if (uses.at({std::min(a, b), std::max(a, b)}) == 1)
                outside += i + 1 < 225;
        }
    EXPECT_EQ(outside, 0);
    // Triangles 226 to 231 lean toward the head and up: their normals point
    // slightly toward -z, yet away from the dome's centre.
    const Vec rimCentre{-0.1464095, 0.01448, 0.0152342};
    for (int i = 226; i <= 231; ++i) {
        const Vec normal = unit(normalOf(eye[i - 1]));
        EXPECT_LT(normal.z, -0.011) << "triangle " << i;
        EXPECT_GT(normal.z, -0.037) << "triangle " << i;
        EXPECT_GT(dot(normal, centreOf(eye[i - 1]) - rimCentre), 0) << "triangle " << i;
    }
}

} // namespace

// ---- the call stream -----------------------------------------------------------

namespace {

class FishAMeshDrawTest : public GlTest {};

TEST_F(FishAMeshDrawTest, EveryRoutineSetsWhiteAndSendsItsTable)
{
    // Every row of meshCases is drawn in turn, and SCOPED_TRACE names the row in any failure.
    for (const MeshCase& c : meshCases) {
        SCOPED_TRACE(c.what);
        // In a view half a unit across a position comes back within 3e-8:
        // 1e-6 holds it.
        expectMeshStream({c.draw, {-0.25f, 0.25f, -0.25f, 0.25f, -0.25f, 0.25f}, 1e-6f, std::array<float, 4>{1, 1, 1, 1}},
                         c.table());
    }
}

} // namespace

// ---- looking at it ---------------------------------------------------------------

#include "meshes/fish_a/fish_a_body.h"

namespace {

// The whole fish as the aquarium draws it (body, then the fins, the tail fin
// last), textured, and once more with the eyes that nothing draws, from the
// side, from above, from the front and from below, and the fins and eyes
// without the body. Each view covers the share of the frame that the whole
// fish gives; the eyes show their black pupils where they are drawn and
// nowhere else. Written to PNGs when VARNO_MESH_PNG_DIR names a folder.
TEST_F(FishAMeshDrawTest, TheWholeFishShowsFromEverySide)
{
    // A texture name of 0 would mean nothing usable was bound, so the test stops there.
    const GLuint texture = bindFishTextureForPictures("Tekstury/HumpBaT.bmp");
    ASSERT_NE(texture, 0u);

    // angle and ax, ay, az are passed to glRotatef, left to top bound the orthographic view, and
    // eyes and body choose what is drawn.
    struct View {
        const char* name;
        float angle, ax, ay, az;
        float left, right, bottom, top;
        bool eyes;
        bool body;
        double share; // of the frame that the fish covers, to a tenth of itself
    };
    const View views[] = {
        {"side", 0, 0, 1, 0, -0.21f, 0.21f, -0.21f, 0.21f, false, true, 0.235},
        {"other-side", 180, 0, 1, 0, -0.21f, 0.21f, -0.21f, 0.21f, false, true, 0.235},
        {"top", 90, 1, 0, 0, -0.21f, 0.21f, -0.21f, 0.21f, false, true, 0.0735},
        {"bottom", -90, 1, 0, 0, -0.21f, 0.21f, -0.21f, 0.21f, false, true, 0.0735},
        {"front", 90, 0, 1, 0, -0.12f, 0.12f, -0.12f, 0.12f, false, true, 0.118},
        {"oblique", 40, 1, 1, 0, -0.21f, 0.21f, -0.21f, 0.21f, false, true, 0.186},
        {"head-eyes", 0, 0, 1, 0, -0.21f, -0.03f, -0.11f, 0.07f, true, true, 0.540},
        {"front-eyes", 90, 0, 1, 0, -0.09f, 0.09f, -0.09f, 0.09f, true, true, 0.209},
        {"fins-alone-side", 0, 0, 1, 0, -0.21f, 0.21f, -0.21f, 0.21f, true, false, 0.103},
    };
    // Parts are drawn in this order, body first and tail fin last. The body is skipped when a
    // view's body flag is false.
    void (*const parts[])() = {drawFishABodyMesh,          drawFishAFrontDorsalFinMesh,    drawFishARearDorsalFinMesh,
                               drawFishAPectoralFinMeshPlusZ, drawFishAPectoralFinMeshMinusZ, drawFishAPelvicFinMeshPlusZ,
                               drawFishAPelvicFinMeshMinusZ,  drawFishAAnalFinMesh,           drawFishATailFinMesh};
    const std::array<float, 3> clear{0.2f, 0.3f, 0.5f};
    // The clear colour as the 8-bit frame stores it, which coverage compares pixels against.
    const Rgb8 background = storedColour(clear[0], clear[1], clear[2]);
    // A pupil pixel has all three channels below 24 of 255.
    auto pupil = [](const Rgb8& c) { return c[0] < 24 && c[1] < 24 && c[2] < 24; };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        startOrthographicPicture(clear, v.left, v.right, v.bottom, v.top);
        glRotatef(v.angle, v.ax, v.ay, v.az);
        glColor3f(0, 0, 0);
        for (auto draw : parts)
            if (v.body || draw != drawFishABodyMesh)
                draw();
        if (v.eyes) {
            drawFishAEyeMeshPlusZ();
            drawFishAEyeMeshMinusZ();
        }
        const Picture picture = readFrame(0, 0, 256, 256);
        const double covered = coverage(picture, background);
        // The covered share may stray by a tenth of itself.
        EXPECT_NEAR(covered, v.share, v.share / 10);
        // Only views that draw the eyes may show pupil-dark pixels; in the others not one pixel
        // may be that dark.
        if (v.eyes) {
            EXPECT_GT(shareOf(picture, pupil), 0.0);
        } else {
            EXPECT_EQ(shareOf(picture, pupil), 0.0);
        }
        EXPECT_TRUE(keepPictureIfAsked(picture, std::string("fisha-fins-") + v.name));
    }
    // The texture bound at the start is deleted once every view has been checked.
    glDeleteTextures(1, &texture);
}

} // namespace

// ---- the fins on the body ------------------------------------------------------

namespace {

struct Placement {
    const char* what;
    const MeshTable& (*table)();
    // rays and steps give the latticeOrder this table's sheets follow.
    int rays, steps;
    // (ray, last step) ranges that lie inside the body: steps 0..last of the
    // rays first..final.
    std::vector<std::array<int, 3>> inside;
    bool restOutside; // every other point lies outside the body
};

// Each inside entry is (first ray, final ray, last step). For example {0, 9, 1} in the rear dorsal
// row puts steps 0 and 1 of rays 0 to 9 inside the body.
const Placement placements[] = {
    {"front dorsal", fishAFrontDorsalFinTable, 11, 5, {{0, 10, 0}}, false},
    {"rear dorsal", fishARearDorsalFinTable, 14, 5, {{0, 13, 0}, {0, 9, 1}, {0, 2, 2}}, true},
    {"pectoral plus z", fishAPectoralFinPlusZTable, 15, 7, {{0, 14, 0}}, false},
    {"pectoral minus z", fishAPectoralFinMinusZTable, 15, 7, {{0, 14, 0}}, false},
    {"anal", fishAAnalFinTable, 11, 5, {{0, 10, 0}, {3, 8, 1}}, true},
    // The six root points stand just above the belly's underside.
    {"pelvic plus z", fishAPelvicFinPlusZTable, 6, 5, {{0, 5, 0}}, true},
    {"pelvic minus z", fishAPelvicFinMinusZTable, 6, 5, {{0, 5, 0}}, true},
};

class FishAFinPlacementTest : public ::testing::TestWithParam<Placement> {};

TEST_P(FishAFinPlacementTest, RootsSinkIntoTheBodyAndTheRestStandsOut)
{
    const Placement& p = GetParam();
    const std::vector<Triangle3> body = trianglesOf(fishABodyTable());
    // A minus-z table's first sheet follows the swapped lattice order. Its second sheet swaps
    // again, back to the plain order.
    const bool mirrored = std::string(p.what).find("minus") != std::string::npos;
    for (bool second : {false, true}) {
        std::string fault;
        const Labels order = mirrored ? swapped(latticeOrder(p.rays, p.steps)) : latticeOrder(p.rays, p.steps);
        const auto sheet = byLabel(p.table(), second ? p.table().size() / 2 : 0, second ? swapped(order) : order, &fault);
        ASSERT_FALSE(sheet.empty()) << fault;
        // Only ray labels c * steps + k are marked, so notch labels are never expected inside.
        std::vector<bool> shouldBeInside(sheet.size(), false);
        for (const auto& [first, final, lastStep] : p.inside)
            for (int c = first; c <= final; ++c)
                for (int k = 0; k <= lastStep; ++k)
                    shouldBeInside[c * p.steps + k] = true;
        for (std::size_t l = 0; l < sheet.size(); ++l) {
            const bool inside = insideMesh(body, {sheet[l].x, sheet[l].y, sheet[l].z});
            if (shouldBeInside[l]) {
                EXPECT_TRUE(inside) << (second ? "second" : "first") << " sheet, label " << l;
            } else if (p.restOutside) {
                EXPECT_FALSE(inside) << (second ? "second" : "first") << " sheet, label " << l;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fins, FishAFinPlacementTest, ::testing::ValuesIn(placements), NamedAfterWhat());

} // namespace

// ---- outline shapes, point by point ----------------------------------------------

namespace {

// Turn at b walking a -> b -> c, seen from +z: positive counter-clockwise.
double turn(const MeshCorner& a, const MeshCorner& b, const MeshCorner& c)
{
    // This is the z of (b - a) × (c - b). For a = (0, 0), b = (1, 0), c = (1, 1) it gives 1·1 -
    // 0·0 = 1 > 0, a left turn.
    return (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
}

TEST(FishADorsalFinTest, RearFinsFreeEdgeIsToothedThenRoundsTheRearCorner)
{
    const auto fin = latticeSheet(fishARearDorsalFinTable(), 14, 5);
    ASSERT_FALSE(fin.empty());
    auto P = [&](int c, int k) { return fin[c * 5 + k]; };
    // 70 is 14 rays times 5 steps, where the notch labels begin.
    auto N = [&](int c, int j) { return fin[70 + 4 * c + j - 1]; };
    // The free edge from the top corner rearward: tip, N1..N4, next tip, ...
    std::vector<MeshCorner> edge;
    // The edge list holds each tip followed by its gap's four notch points for rays 0 to 12, then
    // P(13, 4): 66 points.
    for (int c = 0; c < 13; ++c) {
        edge.push_back(P(c, 4));
        for (int j = 1; j <= 4; ++j)
            edge.push_back(N(c, j));
    }
    edge.push_back(P(13, 4));
    // P(10, 4) sits at index 5 · 10, since each ray adds its tip and four notch points. The step
    // from index 50 to 51 is not checked, because that is where the edge rounds the rear corner.
    const int corner = 10 * 5, rearmost = corner + 1; // P(10, 4), N(10, 1)
    for (int i = 0; i < corner; ++i) {
        EXPECT_GT(edge[i + 1].x, edge[i].x) << "vertex " << i;
        EXPECT_LT(edge[i + 1].y, edge[i].y) << "vertex " << i;
    }
    for (int i = rearmost; i + 1 < int(edge.size()); ++i) {
        EXPECT_LT(edge[i + 1].x, edge[i].x) << "vertex " << i;
        EXPECT_LT(edge[i + 1].y, edge[i].y) << "vertex " << i;
    }
    float xMax = -1;
    for (const MeshCorner& p : fin)
        xMax = std::max(xMax, p.x);
    // The greatest x over the whole sheet must be N(10, 1).
    EXPECT_EQ(xMax, edge[rearmost].x);
    // One shallow tooth per ray: outward (clockwise) at the tips of rays 1 to
    // 8, inward at N(c, 1), N(c, 3) and N(c, 4) of gaps 0 to 8.
    for (int c = 0; c <= 8; ++c) {
        // Tip c sits at edge index 5c, and notch point j of gap c at 5c + j.
        const int tip = 5 * c;
        if (c >= 1) {
            EXPECT_LT(turn(edge[tip - 1], edge[tip], edge[tip + 1]), 0) << "tip " << c;
        }
        for (int j : {1, 3, 4})
            EXPECT_GT(turn(edge[tip + j - 1], edge[tip + j], edge[tip + j + 1]), 0) << "gap " << c << " point " << j;
    }
}

TEST(FishAAnalFinTest, LowerEdgeStaysInItsBandBetweenTheFrontLobeAndTheRearmostTip)
{
    const auto fin = latticeSheet(fishAAnalFinTable(), 11, 5);
    ASSERT_FALSE(fin.empty());
    auto P = [&](int c, int k) { return fin[c * 5 + k]; };
    auto N = [&](int c, int j) { return fin[55 + 4 * c + j - 1]; };
    std::vector<MeshCorner> edge;
    // The edge runs from P(3, 4) through gaps 3 to 6 to P(7, 4): 21 points, with x rising all the
    // way and y held inside the band.
    for (int c = 3; c < 7; ++c) {
        edge.push_back(P(c, 4));
        for (int j = 1; j <= 4; ++j)
            edge.push_back(N(c, j));
    }
    edge.push_back(P(7, 4));
    for (std::size_t i = 0; i < edge.size(); ++i) {
        EXPECT_GE(edge[i].y, -0.0716194f);
        EXPECT_LE(edge[i].y, -0.0673229f);
        if (i > 0) {
            EXPECT_GT(edge[i].x, edge[i - 1].x);
        }
    }
    // The deep front notches climb to their highest point and drop again.
    const int highest[3] = {3, 3, 2};
    for (int c = 0; c < 3; ++c) {
        std::vector<MeshCorner> gap{P(c, 4), N(c, 1), N(c, 2), N(c, 3), N(c, 4), P(c + 1, 4)};
        for (int i = 0; i + 1 < 6; ++i) {
            if (i < highest[c]) {
                EXPECT_GT(gap[i + 1].y, gap[i].y) << "gap " << c;
            } else {
                EXPECT_LT(gap[i + 1].y, gap[i].y) << "gap " << c;
            }
        }
    }
}

TEST(FishAPelvicFinTest, RaysFanBackAndTheFreeEdgeDipsToItsLowestPoint)
{
    const auto fin = latticeSheet(fishAPelvicFinPlusZTable(), 6, 5);
    ASSERT_FALSE(fin.empty());
    auto P = [&](int c, int k) { return fin[c * 5 + k]; };
    auto N = [&](int c, int j) { return fin[30 + 4 * c + j - 1]; };
    for (int k = 0; k < 4; ++k)
        EXPECT_LT(P(5, k + 1).y, P(5, k).y) << "the upper edge runs down and back";
    std::vector<MeshCorner> edge;
    // The edge holds tips and notch points of gaps 0 to 4, then P(5, 4): 26 points.
    for (int c = 0; c < 5; ++c) {
        edge.push_back(P(c, 4));
        for (int j = 1; j <= 4; ++j)
            edge.push_back(N(c, j));
    }
    edge.push_back(P(5, 4));
    // P(0, 4) is index 0, N(0, 1..4) are 1 to 4 and P(1, 4) is 5, so index 6 is N(1, 1). y must
    // fall up to it and rise after it.
    const std::size_t lowest = 6; // N(1, 1)
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        if (i < lowest) {
            EXPECT_LT(edge[i + 1].y, edge[i].y) << "vertex " << i;
        } else {
            EXPECT_GT(edge[i + 1].y, edge[i].y) << "vertex " << i;
        }
    }
    // Indices 10 to 20 run from P(2, 4) to P(4, 4). Their x must stay between -0.0451144 and the
    // box's greatest x, -0.0419326.
    for (std::size_t i = 10; i <= 20; ++i) {
        EXPECT_GE(edge[i].x, -0.0451144f);
        EXPECT_LE(edge[i].x, -0.0419326f);
    }
    // Each ray in four segments of a sixth to a third of its length; ray 2
    // the longest, ray 0 the shortest; rays 0 to 3 bend toward the tail.
    double longest = 0, shortest = 1;
    int longestRay = -1, shortestRay = -1;
    for (int c = 0; c < 6; ++c) {
        // Each segment's length is added to total as it is stored, so the bounds below compare
        // every segment with the whole ray.
        double total = 0, segment[4];
        for (int k = 0; k < 4; ++k)
            total += segment[k] = length(at(P(c, k + 1)) - at(P(c, k)));
        for (double s : segment) {
            EXPECT_GE(s, total / 6) << "ray " << c;
            EXPECT_LE(s, total / 3) << "ray " << c;
        }
        if (total > longest)
            longest = total, longestRay = c;
        if (total < shortest)
            shortest = total, shortestRay = c;
        if (c <= 3)
            for (int k = 0; k < 3; ++k) {
                // a and b are unit directions of successive segments. A larger x component in b
                // means the ray turns toward +x.
                const Vec a = unit(at(P(c, k + 1)) - at(P(c, k))), b = unit(at(P(c, k + 2)) - at(P(c, k + 1)));
                EXPECT_GT(b.x, a.x) << "ray " << c << " segment " << k + 1;
            }
    }
    EXPECT_EQ(longestRay, 2);
    EXPECT_EQ(shortestRay, 0);
}

} // namespace

namespace {

// Whether the ray from o along d crosses triangle t (Moller-Trumbore).
bool rayCrosses(Vec o, Vec d, const MeshTriangle& t)
{
    // u and v are barycentric coordinates of the crossing. A det near zero means the ray runs
    // parallel to the triangle's plane, reported as no crossing. The last test needs a strictly
    // positive distance along d, so a triangle through o itself does not count.
    const Vec a = at(t.corners[0]), e1 = at(t.corners[1]) - a, e2 = at(t.corners[2]) - a;
    const Vec p = cross(d, e2);
    const double det = dot(e1, p);
    if (std::fabs(det) < 1e-30)
        return false;
    const Vec s = o - a;
    const double u = dot(s, p) / det;
    const Vec q = cross(s, e1);
    const double v = dot(d, q) / det;
    return u >= 0 && v >= 0 && u + v <= 1 && dot(e2, q) / det > 0;
}

TEST(FishAPelvicFinTest, EachFaceLooksAwayFromTheOther)
{
    // The plus-z and minus-z tables are checked the same way.
    for (const MeshTable* table : {&fishAPelvicFinPlusZTable(), &fishAPelvicFinMinusZTable()}) {
        int seesOther = 0, missesOther = 0;
        for (int i = 0; i < 120; ++i) {
            const Vec o = centreOf((*table)[i]), front = unit(normalOf((*table)[i]));
            // Triangles 0 to 59 are one face and 60 to 119 the other, so each triangle is tested
            // only against the opposite face.
            const int other = i < 60 ? 60 : 0;
            bool ahead = false, behind = false;
            for (int j = other; j < other + 60; ++j) {
                ahead = ahead || rayCrosses(o, front, (*table)[j]);
                behind = behind || rayCrosses(o, -1 * front, (*table)[j]);
            }
            // Looking along its normal a triangle must hit nothing of the other face. Looking
            // backward it must hit some triangle of it, so the other face lies behind every
            // triangle.
            seesOther += ahead;
            missesOther += !behind;
        }
        EXPECT_EQ(seesOther, 0);
        EXPECT_EQ(missesOther, 0);
    }
}

} // namespace
