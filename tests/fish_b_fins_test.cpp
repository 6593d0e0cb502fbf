/*
 * Checks the fish B fin and eye meshes. Each fin has a triangle table, a sheet of labelled corners
 * and a draw routine. The tests compare them with triangle orders rebuilt from labels, with counts
 * taken from the welded mesh, with mirror rules and with a thickness and texture law. finCases
 * supplies the expected numbers for each fin to the parameterised FishBFin suite. Every fin table
 * holds its front sheet in the first half and its back sheet in the second half, in matching
 * order, and most tests split the table on that basis. Other suites test the eyes, compare the GL
 * call stream with the tables, and render the whole fish.
 */
#include "meshes/fish_b/fish_b_body.h"
#include "meshes/fish_b/fish_b_fins.h"
#include "meshes/fish_b/fish_model_b.h"
#include "platform/gl_surface.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/picture.h"
#include "tests/support/test_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const double pi = std::numbers::pi;

using Five = std::array<double, 5>; // s, t, x, y, z

// A reference value written to six significant digits: the stored float
// prints as it does.
void expectPrinted(float stored, double reference, const std::string& what)
{
    // Both numbers go through the same %.6g conversion, so the test passes when the float's
    // nearest six-significant-digit decimal is the reference. Low bits where float and double
    // differ do not matter.
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.6g", stored);
    std::snprintf(b, sizeof b, "%.6g", reference);
    EXPECT_STREQ(a, b) << what;
}

// Compares the five fields in the order s, t, x, y, z, which is the order of a Five.
void expectCornerPrinted(const MeshCorner& c, const Five& want, const std::string& what)
{
    expectPrinted(c.s, want[0], what + " s");
    expectPrinted(c.t, want[1], what + " t");
    expectPrinted(c.x, want[2], what + " x");
    expectPrinted(c.y, want[3], what + " y");
    expectPrinted(c.z, want[4], what + " z");
}

struct Vec {
    double x, y, z;
};
// Helpers for small vector arithmetic in double precision.
Vec at(const MeshCorner& c) { return {c.x, c.y, c.z}; }
Vec minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }
// Returns the unnormalised normal (c1 − c0) × (c2 − c0). Its length is twice the triangle's area,
// and it points to the side from which the corners run counter-clockwise.
Vec normalOf(const MeshTriangle& t)
{
    return cross(minus(at(t.corners[1]), at(t.corners[0])), minus(at(t.corners[2]), at(t.corners[0])));
}

// ---- The ray fin layout: each fin's order of triangles, regenerated from labels ----

enum class Kind { R, O, M };
// Labels corners by kind. For R, a is the ray and b is the point along it, from 0 at the root to 3
// at the tip. For O, a is the ray and b is 0. For M, a is the gap between rays a and a+1, and b is
// 1 to 4.
struct Label {
    Kind kind;
    int a, b;
};
using LabelTriangle = std::array<Label, 3>;

// The ray fins' order: per gap the strip and the two outermost margin
// triangles, then per gap the rest of the margin.
std::vector<LabelTriangle> rayFinOrder(int rays)
{
    auto R = [](int r, int j) { return Label{Kind::R, r, j}; };
    auto O = [](int r) { return Label{Kind::O, r, 0}; };
    auto M = [](int g, int i) { return Label{Kind::M, g, i}; };
    std::vector<LabelTriangle> order;
    // Each gap splits three quads between rays g and g+1 into two triangles each, along the
    // diagonal R(g, j)–R(g+1, j+1). It then adds the two margin triangles that touch the outer
    // corners O(g) and O(g+1).
    for (int g = 0; g < rays - 1; ++g) {
        order.push_back({R(g, 0), R(g + 1, 0), R(g + 1, 1)});
        order.push_back({R(g + 1, 1), R(g, 1), R(g, 0)});
        order.push_back({R(g, 1), R(g + 1, 1), R(g + 1, 2)});
        order.push_back({R(g + 1, 2), R(g, 2), R(g, 1)});
        order.push_back({R(g, 2), R(g + 1, 2), R(g + 1, 3)});
        order.push_back({R(g + 1, 3), R(g, 3), R(g, 2)});
        order.push_back({R(g, 3), M(g, 1), O(g)});
        order.push_back({R(g + 1, 3), O(g + 1), M(g, 4)});
    }
    // Together with the two triangles above, these fill the eight-corner margin polygon R(g,3),
    // R(g+1,3), O(g+1), M4, M3, M2, M1, O(g) with six triangles. The second pass runs only after
    // every gap's strip is done, and the table follows this order.
    for (int g = 0; g < rays - 1; ++g) {
        order.push_back({R(g, 3), M(g, 2), M(g, 1)});
        order.push_back({R(g + 1, 3), M(g, 4), M(g, 3)});
        order.push_back({R(g, 3), M(g, 3), M(g, 2)});
        order.push_back({R(g + 1, 3), M(g, 3), R(g, 3)});
    }
    return order;
}

// The anal and tail fins' order, in their own labels G(r, j) and M(k), read
// into ray fin labels: column line j is ray j, M(5j) is O(j).
std::vector<LabelTriangle> gridFinOrder(int columns)
{
    // G(r, j) is row r of column line j, stored as R(j, r). The column index becomes the ray
    // index, and the row becomes the point along the ray.
    auto G = [](int r, int j) { return Label{Kind::R, j, r}; };
    // Margin index k maps to gap k/5, point k%5, and multiples of 5 become outer corners. For
    // example, M(5j+5) reads as O(j+1) and M(5j+4) reads as M(j, 4).
    auto M = [](int k) { return k % 5 == 0 ? Label{Kind::O, k / 5, 0} : Label{Kind::M, k / 5, k % 5}; };
    std::vector<LabelTriangle> order;
    // Emits the same per-gap strip and the two outermost margin triangles as rayFinOrder, with
    // columns taking the place of gaps.
    for (int j = 0; j < columns; ++j) {
        for (int r = 0; r < 3; ++r) {
            order.push_back({G(r, j), G(r, j + 1), G(r + 1, j + 1)});
            order.push_back({G(r + 1, j + 1), G(r + 1, j), G(r, j)});
        }
        order.push_back({G(3, j), M(5 * j + 1), M(5 * j)});
        order.push_back({G(3, j + 1), M(5 * j + 5), M(5 * j + 4)});
    }
    for (int j = 0; j < columns; ++j) {
        order.push_back({G(3, j), M(5 * j + 2), M(5 * j + 1)});
        order.push_back({G(3, j + 1), M(5 * j + 4), M(5 * j + 3)});
        order.push_back({G(3, j), M(5 * j + 3), M(5 * j + 2)});
        order.push_back({G(3, j + 1), M(5 * j + 3), G(3, j)});
    }
    return order;
}

bool sameLabel(Label a, Label b) { return a.kind == b.kind && a.a == b.a && a.b == b.b; }

TEST(FishBFinLayout, TheAnalAndTailFinsGridIsTheRayFinLayoutReadByColumns)
{
    // 17 and 24 columns are the anal fin (18 rays) and the tail fin (25 rays), so rayFinOrder gets
    // columns + 1 rays.
    for (int columns : {17, 24}) {
        const auto ray = rayFinOrder(columns + 1), grid = gridFinOrder(columns);
        ASSERT_EQ(ray.size(), grid.size());
        for (std::size_t k = 0; k < ray.size(); ++k)
            for (int c = 0; c < 3; ++c)
                EXPECT_TRUE(sameLabel(ray[k][c], grid[k][c])) << "columns " << columns << " triangle " << k;
    }
}

const MeshCorner& cornerOf(const RayFinSheet& f, Label l)
{
    // Sends each label kind to the sheet's matching accessor. For O labels the b field is ignored.
    return l.kind == Kind::R ? f.R(l.a, l.b) : l.kind == Kind::O ? f.O(l.a) : f.M(l.a, l.b);
}

// Lists 4K ray points, K outer corners and 4(K − 1) margin points, 9K − 4 labels in all. That is
// 77 for K = 9, the welded position count that the disc test expects.
std::vector<Label> allLabels(int rays)
{
    std::vector<Label> labels;
    for (int r = 0; r < rays; ++r)
        for (int j = 0; j < 4; ++j)
            labels.push_back({Kind::R, r, j});
    for (int r = 0; r < rays; ++r)
        labels.push_back({Kind::O, r, 0});
    for (int g = 0; g < rays - 1; ++g)
        for (int i = 1; i <= 4; ++i)
            labels.push_back({Kind::M, g, i});
    return labels;
}

// ---- The fins ----

struct Plane {
    // The mid-plane n·p = c. The reflection test uses n as a unit vector. The flat fins use (0, 0,
    // ±1, 0), which is the plane z = 0.
    double nx, ny, nz, c;
};

struct Extreme {
    // Names a sheet corner whose coordinate, read from the sheet, must print as the given value.
    // Many of these values equal one of the bounds.
    Label label;
    int coordinate; // 0..4: s, t, x, y, z
    double value;
};

// Expected data for one fin, one entry per parameterised test.
struct FinCase {
    std::string what;
    // Accessors rather than references, so each table is fetched when a test runs.
    std::function<const MeshTable&()> table;
    std::function<const RayFinSheet&()> sheet;
    // Not read by the tests in this suite; FishBFinCalls pairs draw routines with tables on its
    // own.
    void (*draw)();
    int rays;
    bool grid; // laid out in columns and rows (anal and tail fins)
    // Total triangles, front and back sheets together. It is twice the size of the regenerated
    // order.
    std::size_t triangles;
    Plane plane;    // of the front sheet (first layer)
    double swell;   // thickness amplitude H (2T for the anal and tail fins)
    // Texture rule: s ≈ sMap[0]·x + sMap[1]·y + sMap[2]·z + sMap[3], and the same for t with tMap.
    std::array<double, 4> sMap, tMap; // coefficients of x, y, z and the offset
    double sTolerance, tTolerance;
    // Expected corners of triangle 0 (the first front triangle) and of triangle size/2 (the first
    // back triangle).
    std::array<Five, 3> first, firstBack;
    // The s and t of the last table triangle's corner 2. It is checked only when present.
    std::optional<std::array<double, 2>> lastTexture;
    std::array<double, 10> bounds; // s, t, x, y, z: least then greatest
    std::vector<Extreme> extremes;
    // Gaps whose four margin points must sit at fifths of the straight line between O(g) and
    // O(g+1), within straightTolerance.
    std::vector<int> straightGaps;
    double straightTolerance;
    std::function<const MeshTable&()> twin; // the -z fin, if any
};

// Label builders for the case data. G follows the same column-to-ray reading as gridFinOrder.
Label R(int r, int j) { return {Kind::R, r, j}; }
Label O(int r) { return {Kind::O, r, 0}; }
Label M(int g, int i) { return {Kind::M, g, i}; }
Label G(int r, int j) { return R(j, r); }

// Inclusive on both ends. It gives an empty vector when from > to.
std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

const std::vector<FinCase>& finCases()
{
    // Built once on first call, with fields in FinCase's declaration order. In the front dorsal
    // data, corner R(0,0) has z = 0.0001: the law gives sin 0 = 0, so the floor 0.0002 applies and
    // the front sheet sits at half of it. R(4,0) has z = 0.000893851, half the 0.001787702 swell
    // at sin(π/2) = 1.
    static const std::vector<FinCase> cases = {
        {"front dorsal", fishBFrontDorsalFinTable, fishBFrontDorsalFinSheet, drawFishBFrontDorsalFinMesh, 9, false, 192,
         {0, 0, -1, 0}, 0.001787702, {4.30087, 0, 0, 0.165383}, {0, 4.30087, 0, 0.865775}, 0.000001, 0.000006,
         {{{0.00585938, 1.0427, -0.037091, 0.0411371, 0.0001},
           {0.0260529, 1.03738, -0.0323958, 0.0399008, 0.000342062},
           {0.0734236, 1.10006, -0.0213816, 0.0544751, 0.000320683}}},
         {{{0.00585938, 1.0427, -0.037091, 0.0411371, -0.0001},
           {0.0734236, 1.10006, -0.0213816, 0.0544751, -0.000320683},
           {0.0260529, 1.03738, -0.0323958, 0.0399008, -0.000342062}}},
         std::array<double, 2>{0.21361, 1.02332},
         {0.00585938, 0.240232, 1.00586, 1.27494, -0.037091, 0.0174033, 0.0325712, 0.0951352, -0.000893851,
          0.000893851},
         {{R(0, 0), 2, -0.037091}, {R(8, 1), 3, 0.0325712}, {O(2), 2, 0.0174033}, {M(0, 3), 3, 0.0951352},
          {O(2), 0, 0.240232}, {M(0, 3), 1, 1.27494}, {R(4, 0), 4, 0.000893851}},
         range(1, 6), 1e-7, nullptr},
        {"rear dorsal", fishBRearDorsalFinTable, fishBRearDorsalFinSheet, drawFishBRearDorsalFinMesh, 9, false, 192,
         {0, 0, -1, 0}, 0.000425716, {4.68254, 0, 0, -0.11855}, {0, 4.68254, 0, 1.24149}, 0.000006, 0.000006,
         {{{0.212891, 1.30881, 0.0707822, 0.014376, 0.0001},
           {0.225722, 1.30593, 0.0735224, 0.0137627, 0.0001},
           {0.238714, 1.31762, 0.0762971, 0.016259, 0.0001}}},
         {{{0.212891, 1.30881, 0.0707822, 0.014376, -0.0001},
           {0.238714, 1.31762, 0.0762971, 0.016259, -0.0001},
           {0.225722, 1.30593, 0.0735224, 0.0137627, -0.0001}}},
         std::array<double, 2>{0.333537, 1.30725},
         {0.212891, 0.334249, 1.28711, 1.34909, 0.0707822, 0.0966994, 0.00974241, 0.0229799, -0.000212858,
          0.000212858},
         {{R(0, 0), 2, 0.0707822}, {R(8, 0), 3, 0.00974241}, {O(1), 3, 0.0229799}, {O(8), 2, 0.0966994},
          {R(0, 0), 0, 0.212891}, {O(8), 0, 0.334249}, {R(8, 0), 1, 1.28711}, {O(1), 1, 1.34909}},
         range(0, 6), 1e-7, nullptr},
        {"pectoral", fishBPectoralFinTablePlusZ, fishBPectoralFinSheet, drawFishBPectoralFinMeshPlusZ, 12, false, 264,
         {0.400629, 0.892506, -0.207194, -0.0912689}, 0.0007284, {3.66141, -1.17494, 2.01094, 0.699876},
         {-1.55296, 1.56069, 3.73940, 1.108065}, 0.000003, 0.000006,
         {{{0.345703, 1.32135, -0.122973, -0.0417435, 0.0233894},
           {0.349855, 1.32016, -0.122069, -0.0421037, 0.0235978},
           {0.40702, 1.37841, -0.115753, -0.0408338, 0.0412675}}},
         {{{0.345703, 1.32135, -0.122893, -0.041565, 0.0233479},
           {0.40702, 1.37841, -0.115673, -0.0406553, 0.041226},
           {0.349855, 1.32016, -0.121987, -0.0419206, 0.0235553}}},
         std::nullopt,
         {0.345703, 0.612304, 1.2832, 1.53345, -0.122973, -0.0742365, -0.0590393, -0.0369414, 0.0209882, 0.089909},
         {{R(0, 0), 0, 0.345703}, {O(11), 1, 1.2832}, {M(0, 4), 4, 0.089909}, {R(0, 0), 2, -0.122973},
          {M(10, 4), 3, -0.0590393}},
         range(1, 9), 1e-7, fishBPectoralFinTableMinusZ},
        {"pelvic", fishBPelvicFinTablePlusZ, fishBPelvicFinSheet, drawFishBPelvicFinMeshPlusZ, 7, false, 144,
         {0.184674, 0.482756, 0.856062, -0.0289204}, 0.0008665, {6.06986, -0.233046, -1.177995, 0.231338},
         {-0.369183, 5.413716, -2.973298, 1.841082}, 0.0000011, 0.0000051,
         {{{0.00585938, 1.47883, -0.0376141, -0.0638622, 0.0102281},
           {0.010775, 1.48065, -0.036874, -0.06369, 0.00983503},
           {0.04464, 1.42944, -0.0310086, -0.071131, 0.0127817}}},
         {{{0.00585938, 1.47883, -0.0375772, -0.0637657, 0.0103993},
           {0.04464, 1.42944, -0.0309336, -0.0709349, 0.0131294},
           {0.010775, 1.48065, -0.036794, -0.0634808, 0.0102059}}},
         std::nullopt,
         {0.00585938, 0.202058, 1.28711, 1.4893, -0.0376141, -0.00551247, -0.0920065, -0.0624558, 0.0052361,
          0.0203473},
         {{R(0, 0), 0, 0.00585938}, {M(0, 2), 1, 1.28711}, {M(0, 2), 3, -0.0920065}, {O(4), 0, 0.202058},
          {R(6, 0), 1, 1.4893}, {R(0, 0), 2, -0.0376141}, {O(6), 4, 0.0052361}},
         range(1, 4), 1e-7, fishBPelvicFinTableMinusZ},
        {"anal", fishBAnalFinTable, fishBAnalFinSheet, drawFishBAnalFinMesh, 18, true, 408, {0, 0, 1, 0},
         2 * 0.00116383, {3.843293, 0, 0, 0.248292}, {0, 3.843293, 0, 1.364601}, 0.000006, 0.000006,
         {{{0.251953, 1.14019, 0.000952583, -0.0583916, -0.0001},
           {0.268844, 1.14955, 0.00534759, -0.0559542, -0.000213854},
           {0.300483, 1.11357, 0.0135799, -0.0653154, -0.000200488}}},
         {{{0.251953, 1.14019, 0.000952583, -0.0583916, 0.0001},
           {0.300483, 1.11357, 0.0135799, -0.0653154, 0.000200488},
           {0.268844, 1.14955, 0.00534759, -0.0559542, 0.000213854}}},
         std::nullopt,
         {0.251953, 0.609552, 1.00586, 1.26954, 0.000952583, 0.0939977, -0.0933423, -0.0247351, -0.00115887,
          0.00115887},
         {{G(0, 0), 2, 0.000952583}, {G(0, 17), 3, -0.0247351}, {G(0, 8), 4, -0.00115887},
          {G(0, 9), 4, -0.00115887}},
         {}, 0, nullptr},
        {"tail", fishBTailFinTable, fishBTailFinSheet, drawFishBTailFinMesh, 25, true, 576, {0, 0, -1, 0},
         2 * 0.00128871, {4.116497, 0, 0, 0.169804}, {0, 4.116497, 0, 1.300191}, 0.000006, 0.000006,
         {{{0.662609, 1.34007, 0.119714, 0.00968697, 0.0001},
           {0.675743, 1.32806, 0.122905, 0.00677071, 0.000168211},
           {0.734509, 1.3708, 0.137181, 0.0171531, 0.000157698}}},
         {{{0.662609, 1.34007, 0.119714, 0.00968697, -0.0001},
           {0.734509, 1.3708, 0.137181, 0.0171531, -0.000157698},
           {0.675743, 1.32806, 0.122905, 0.00677071, -0.000168211}}},
         std::nullopt,
         {0.62223, 0.994141, 1.00586, 1.53429, 0.109906, 0.200252, -0.0715007, 0.0568687, -0.00128871, 0.00128871},
         {{G(0, 24), 2, 0.109906}, {G(0, 12), 4, 0.00128871}, {G(0, 24), 0, 0.62223}},
         range(2, 21), 1e-6, nullptr},
    };
    return cases;
}

// gtest calls this to print a parameter, so failure messages name the fin instead of dumping the
// struct.
void PrintTo(const FinCase& c, std::ostream* os) { *os << c.what; }

class FishBFin : public ::testing::TestWithParam<FinCase> {};

TEST_P(FishBFin, CountsAndTheOrderRegeneratedFromTheLabels)
{
    const FinCase& c = GetParam();
    // Only the front half of the table is compared with the labels. The back half is tied to it by
    // the reflection test.
    const MeshTable& table = c.table();
    const RayFinSheet& f = c.sheet();
    ASSERT_EQ(table.size(), c.triangles);
    ASSERT_EQ(f.rays, c.rays);
    // Grid fins have one column fewer than rays. Both orders then give 12 triangles per gap, and
    // the size check below relies on that.
    const auto order = c.grid ? gridFinOrder(c.rays - 1) : rayFinOrder(c.rays);
    ASSERT_EQ(order.size() * 2, table.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const MeshTriangle want{{cornerOf(f, order[k][0]), cornerOf(f, order[k][1]), cornerOf(f, order[k][2])}};
        EXPECT_TRUE(sameTriangle(table[k], want)) << "triangle " << k;
    }
}

TEST_P(FishBFin, ReferenceTrianglesExtremesAndLastTextureCoordinate)
{
    const FinCase& c = GetParam();
    const MeshTable& table = c.table();
    for (int i = 0; i < 3; ++i) {
        expectCornerPrinted(table[0].corners[i], c.first[i], "first triangle corner " + std::to_string(i));
        // Index size/2 is the first back-sheet triangle. For the flat fins, its expected corners
        // are the first triangle's corners with z negated and corners 1 and 2 swapped.
        expectCornerPrinted(table[table.size() / 2].corners[i], c.firstBack[i],
                            "first back triangle corner " + std::to_string(i));
    }
    if (c.lastTexture) {
        const MeshCorner& last = table.back().corners[2];
        expectPrinted(last.s, (*c.lastTexture)[0], "last s");
        expectPrinted(last.t, (*c.lastTexture)[1], "last t");
    }
    // Both bounds lists hold the least and then the greatest value per coordinate: s, then t, then
    // x, y and z.
    const std::array<float, 4> texture = textureRangeOf(table);
    const Box box = boxOf(table);
    const std::array<float, 10> bounds{texture[0], texture[1], texture[2], texture[3], box.xmin,
                                       box.xmax,   box.ymin,   box.ymax,   box.zmin,   box.zmax};
    for (int i = 0; i < 10; ++i)
        expectPrinted(bounds[i], c.bounds[i], "bound " + std::to_string(i));
    for (const Extreme& e : c.extremes) {
        // Reads the labelled corner from the sheet, not the table. This ties a specific label to a
        // bound: for example, the front dorsal R(0,0) has x −0.037091, the least x.
        const MeshCorner& k = cornerOf(c.sheet(), e.label);
        const float v[5] = {k.s, k.t, k.x, k.y, k.z};
        expectPrinted(v[e.coordinate], e.value, "extreme");
    }
    // Every texture coordinate samples the upper copy of the image.
    for (const MeshTriangle& t : table)
        for (const MeshCorner& k : t.corners) {
            // Strict bounds on t: every t lies between 1 and 2, and every s lies between 0 and 1.
            EXPECT_GT(k.t, 1.0f);
            EXPECT_LT(k.t, 2.0f);
            EXPECT_GT(k.s, 0.0f);
            EXPECT_LT(k.s, 1.0f);
        }
}

TEST_P(FishBFin, FrontSheetIsADiscWithOneRimLoopAndTheLayoutsValences)
{
    const FinCase& c = GetParam();
    const MeshTable& table = c.table();
    const int K = c.rays;
    // Runs once for the front sheet and once for the back sheet, each taken as its own mesh.
    for (int sheet = 0; sheet < 2; ++sheet) {
        const MeshTable half(table.begin() + sheet * table.size() / 2, table.begin() + (sheet + 1) * table.size() / 2);
        const WeldedMesh mesh = weld(trianglesOf(half));
        // The welded position count equals the 9K − 4 labels, so each label is one distinct point.
        EXPECT_EQ(mesh.positions.size(), std::size_t(9 * K - 4));
        const auto edges = undirectedEdgeUses(mesh);
        int once = 0;
        for (const auto& [edge, uses] : edges) {
            EXPECT_LE(uses, 2);
            once += uses == 1;
        }
        // A disc satisfies V − E + F = 1. With V = 9K − 4 and F = 12(K − 1), that gives E = 21K −
        // 17. For K = 9: 77 − 172 + 96 = 1.
        EXPECT_EQ(edges.size(), std::size_t(21 * K - 17));
        // The rim has K − 1 root edges, four edges along each of the two side rays (three along
        // the ray and one to its O), and five free-edge pieces per gap. That totals 6K + 2, which
        // is 56 for K = 9.
        EXPECT_EQ(once, 6 * K + 2);
        const FreeLoops loops = freeEdgeLoops(mesh);
        // A single rim loop with no broken pieces, so the sheet has no holes.
        ASSERT_EQ(loops.loops.size(), 1u);
        EXPECT_EQ(loops.loops[0].size(), std::size_t(6 * K + 2));
        EXPECT_EQ(loops.broken, 0);
        EXPECT_EQ(sameWayEdges(mesh), 0);
        EXPECT_EQ(connectedPieces(mesh), 1);
        // One texture coordinate per position, none shared.
        std::map<PointKey, std::pair<float, float>> texture;
        std::set<std::pair<float, float>> distinct;
        for (const MeshTriangle& t : half)
            for (const MeshCorner& k : t.corners) {
                // pointKey identifies a position. A position seen again must carry bit-identical s
                // and t.
                const auto [it, fresh] = texture.emplace(pointKey(k.x, k.y, k.z), std::make_pair(k.s, k.t));
                EXPECT_TRUE(fresh || (sameBits(it->second.first, k.s) && sameBits(it->second.second, k.t)));
                distinct.insert({k.s, k.t});
            }
        // As many distinct texture pairs as positions, so no two positions share a pair. The
        // thickness and body tests later rely on this to find a corner's back-sheet image by its s
        // and t.
        EXPECT_EQ(distinct.size(), std::size_t(9 * K - 4));
    }
    // Edges and triangles at each kind of corner of the front sheet.
    const MeshTable front(table.begin(), table.begin() + table.size() / 2);
    // Counts triangles per corner, and distinct neighbouring positions from both directions of
    // each edge.
    std::map<PointKey, int> triangles;
    std::map<PointKey, std::set<PointKey>> neighbours;
    for (const MeshTriangle& t : front)
        for (int i = 0; i < 3; ++i) {
            const MeshCorner &a = t.corners[i], &b = t.corners[(i + 1) % 3];
            ++triangles[pointKey(a.x, a.y, a.z)];
            neighbours[pointKey(a.x, a.y, a.z)].insert(pointKey(b.x, b.y, b.z));
            neighbours[pointKey(b.x, b.y, b.z)].insert(pointKey(a.x, a.y, a.z));
        }
    auto expectValence = [&](Label l, int wantEdges, int wantTriangles) {
        const MeshCorner& k = cornerOf(c.sheet(), l);
        const PointKey key = pointKey(k.x, k.y, k.z);
        EXPECT_EQ(int(neighbours[key].size()), wantEdges) << int(l.kind) << " " << l.a << " " << l.b;
        EXPECT_EQ(triangles[key], wantTriangles) << int(l.kind) << " " << l.a << " " << l.b;
    };
    // Interior rays. Points 1 to 3 are interior vertices, with edges equal to triangles. The root
    // and the outer corner lie on the rim, with one edge more than triangles.
    for (int r = 1; r <= K - 2; ++r) {
        expectValence(R(r, 0), 4, 3);
        expectValence(R(r, 1), 6, 6);
        expectValence(R(r, 2), 6, 6);
        expectValence(R(r, 3), 10, 10);
        expectValence(O(r), 3, 2);
    }
    // The two root corners differ because each strip diagonal starts at R(g, 0). R(0,0) therefore
    // lies on both triangles of gap 0's first quad, while R(K−1,0) lies on only one.
    expectValence(R(0, 0), 3, 2);
    expectValence(R(K - 1, 0), 2, 1);
    for (int r : {0, K - 1}) {
        expectValence(R(r, 1), 4, 3);
        expectValence(R(r, 2), 4, 3);
        expectValence(R(r, 3), 6, 5);
        expectValence(O(r), 2, 1);
    }
    // M(g,3) is shared by three of the fan triangles. M(g,1), M(g,2) and M(g,4) each lie in two.
    for (int g = 0; g < K - 1; ++g) {
        expectValence(M(g, 3), 4, 3);
        for (int i : {1, 2, 4})
            expectValence(M(g, i), 3, 2);
    }
}

TEST_P(FishBFin, BackSheetIsTheFrontReflectedInTheMidPlaneWithCornersTwoAndThreeSwapped)
{
    const FinCase& c = GetParam();
    const MeshTable& table = c.table();
    const std::size_t half = table.size() / 2;
    const Vec n{c.plane.nx, c.plane.ny, c.plane.nz};
    // With the plane z = 0, reflection only negates z, so it can be compared bit for bit instead
    // of within a tolerance.
    const bool flat = c.plane.nx == 0 && c.plane.ny == 0;
    for (std::size_t k = 0; k < half; ++k) {
        const MeshTriangle& front = table[k];
        const MeshTriangle& back = table[half + k];
        // Corner 0 stays and corners 1 and 2 swap. This reverses the winding, so the back sheet
        // faces away from the front.
        const int partner[3] = {0, 2, 1};
        for (int i = 0; i < 3; ++i) {
            const MeshCorner& p = front.corners[i];
            const MeshCorner& q = back.corners[partner[i]];
            EXPECT_TRUE(sameBits(p.s, q.s) && sameBits(p.t, q.t)) << "triangle " << k;
            if (flat) {
                EXPECT_TRUE(sameBits(p.x, q.x) && sameBits(p.y, q.y) && sameBits(-p.z, q.z)) << "triangle " << k;
                continue;
            }
            // Twice the signed distance to the mid-plane. Moving back along n by that amount lands
            // on the mirror point: a corner 0.0004 on the +n side lands 0.0004 on the −n side.
            const double d = 2 * (dot(at(p), n) - c.plane.c);
            const Vec image{p.x - d * n.x, p.y - d * n.y, p.z - d * n.z};
            EXPECT_NEAR(q.x, image.x, 1e-6);
            EXPECT_NEAR(q.y, image.y, 1e-6);
            EXPECT_NEAR(q.z, image.z, 1e-6);
        }
    }
}

TEST_P(FishBFin, ThicknessFollowsTheLawAndTheSheetsFaceAwayFromEachOther)
{
    const FinCase& c = GetParam();
    const MeshTable& table = c.table();
    const std::size_t half = table.size() / 2;
    const RayFinSheet& f = c.sheet();
    const Vec n{c.plane.nx, c.plane.ny, c.plane.nz};
    // Thickness: each corner's distance to its image.
    const MeshTable back(table.begin() + half, table.end());
    for (const Label& l : allLabels(c.rays)) {
        // Ray corners follow max(0.0002, H·sin(πr/(K−1))·(1 − j²/16)); margin and outer corners
        // use the floor 0.0002. For front dorsal ray 4, point 3: 0.001787702 · 1 · 7/16 ≈
        // 0.000782.
        const double law = l.kind == Kind::R ? std::max(0.0002, c.swell * std::sin(pi * l.a / (c.rays - 1)) *
                                                                    (1 - l.b * l.b / 16.0))
                                             : 0.0002;
        const MeshCorner& p = cornerOf(f, l);
        // Its image: the back corner with the same texture coordinate.
        const MeshCorner* q = nullptr;
        // Finds the back corner by bit-identical texture coordinates, keeping the last match
        // found. That match is unique because the disc test shows texture pairs are distinct.
        for (const MeshTriangle& t : back)
            for (const MeshCorner& k : t.corners)
                if (sameBits(k.s, p.s) && sameBits(k.t, p.t))
                    q = &k;
        ASSERT_NE(q, nullptr);
        const double h = norm(minus(at(*q), at(p)));
        if (c.plane.nx == 0 && c.plane.ny == 0) {
            // The dorsal fins store the law's six-digit value; the anal and
            // tail fins come within 1e-8 of it.
            char want[32];
            // For the flat fins, the front corner sits at half the thickness from z = 0, and the
            // back corner at the negated value.
            std::snprintf(want, sizeof want, "%.6g", law / 2);
            if (c.grid) {
                EXPECT_NEAR(std::fabs(p.z), law / 2, 1e-8) << int(l.kind) << " " << l.a << " " << l.b;
            } else {
                // The dorsal fins must store exactly the float parsed from the law's six-digit
                // text. The grid fins are checked only within 1e-8.
                EXPECT_EQ(std::fabs(p.z), std::strtof(want, nullptr)) << int(l.kind) << " " << l.a << " " << l.b;
            }
            EXPECT_NEAR(h, 2 * std::fabs(p.z), 1e-12);
        } else {
            // Tilted fins are checked only by distance and midpoint. Their front z is not tied to
            // the law.
            EXPECT_NEAR(h, law, 1.5e-6) << int(l.kind) << " " << l.a << " " << l.b;
            // The midpoint of a corner and its image lies on the mid-plane.
            const Vec mid{(p.x + q->x) / 2, (p.y + q->y) / 2, (p.z + q->z) / 2};
            EXPECT_NEAR(dot(mid, n), c.plane.c, 1e-6);
        }
        // Texture rule.
        EXPECT_NEAR(p.s, c.sMap[0] * p.x + c.sMap[1] * p.y + c.sMap[2] * p.z + c.sMap[3], c.sTolerance + 1e-7);
        EXPECT_NEAR(p.t, c.tMap[0] * p.x + c.tMap[1] * p.y + c.tMap[2] * p.z + c.tMap[3], c.tTolerance + 1e-7);
    }
    // Facing: the front sheet counter-clockwise seen from the -n side, the back
    // from the +n side; no triangle without area and none repeated.
    std::set<std::array<PointKey, 3>> seen;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const Vec normal = normalOf(table[k]);
        EXPECT_GT(norm(normal), 0.0) << "degenerate triangle " << k;
        // The front half must point against n and the back half along it. A zero-area triangle
        // would also fail the check above.
        EXPECT_GT(dot(normal, n) * (k < half ? -1 : 1), 0.0) << "triangle " << k << " faces the wrong way";
        std::array<PointKey, 3> keys;
        for (int i = 0; i < 3; ++i)
            keys[i] = pointKey(table[k].corners[i].x, table[k].corners[i].y, table[k].corners[i].z);
        // Sorting the keys makes the set ignore corner order, so the same three positions in
        // either winding count as a repeat, in either sheet.
        std::sort(keys.begin(), keys.end());
        EXPECT_TRUE(seen.insert(keys).second) << "repeated triangle " << k;
    }
}

TEST_P(FishBFin, StraightGapsDivideTheFreeEdgeIntoFifths)
{
    const FinCase& c = GetParam();
    const RayFinSheet& f = c.sheet();
    for (int g : c.straightGaps)
        for (int i = 1; i <= 4; ++i) {
            const MeshCorner &a = f.O(g), &b = f.O(g + 1), &m = f.M(g, i);
            // Point i must lie i/5 of the way from O(g) to O(g+1); for example, M(g,2) sits 40% of
            // the way along.
            EXPECT_NEAR(m.x, a.x + (b.x - a.x) * i / 5.0, c.straightTolerance) << "gap " << g;
            EXPECT_NEAR(m.y, a.y + (b.y - a.y) * i / 5.0, c.straightTolerance) << "gap " << g;
            // z is compared only for the tilted fins.
            if (c.plane.nx != 0 || c.plane.ny != 0) {
                EXPECT_NEAR(m.z, a.z + (b.z - a.z) * i / 5.0, c.straightTolerance) << "gap " << g;
            }
        }
}

TEST_P(FishBFin, EveryValueIsASixDigitDecimal)
{
    const FinCase& c = GetParam();
    auto check = [](const MeshTable& table) {
        for (const MeshTriangle& t : table)
            for (const MeshCorner& k : t.corners)
                for (float v : {k.s, k.t, k.x, k.y, k.z}) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%.6g", v);
                    // Passes when the float equals the float nearest to its own six-digit print,
                    // so each stored value is a six-significant-digit decimal read into float.
                    EXPECT_TRUE(sameBits(std::strtof(text, nullptr), v)) << v;
                }
    };
    check(c.table());
    // The minus-z twins are checked too, since they are not FinCase tables themselves.
    if (c.twin)
        check(c.twin());
}

// NamedAfterWhat names each instance after its case's what.
INSTANTIATE_TEST_SUITE_P(Fins, FishBFin, ::testing::ValuesIn(finCases()), NamedAfterWhat{});

TEST(FishBFinTwins, TheMinusZFinsAreThePlusZFinsMirrored)
{
    int twins = 0;
    for (const FinCase& c : finCases()) {
        if (!c.twin)
            continue;
        ++twins;
        const MeshTable &plus = c.table(), &minusZ = c.twin();
        ASSERT_EQ(plus.size(), minusZ.size());
        for (std::size_t k = 0; k < plus.size(); ++k) {
            // The same corner swap as between front and back sheets. A twin has the same s, t, x
            // and y, negated z and reversed winding.
            const int partner[3] = {0, 2, 1};
            for (int i = 0; i < 3; ++i) {
                const MeshCorner &p = plus[k].corners[i], &q = minusZ[k].corners[partner[i]];
                EXPECT_TRUE(sameBits(p.s, q.s) && sameBits(p.t, q.t) && sameBits(p.x, q.x) && sameBits(p.y, q.y) &&
                            sameBits(-p.z, q.z))
                    << c.what << " triangle " << k;
                // A non-zero z keeps the twin from lying on top of the plus-z fin.
                EXPECT_NE(p.z, 0.0f);
            }
        }
    }
    // Exactly two fins, the pectoral and the pelvic, have twins.
    EXPECT_EQ(twins, 2);
}


TEST(FishBFinTextures, EachFinSamplesABoxOfItsOwnSharedOnlyWithItsTwin)
{
    // A local s and t box. The 9 and −9 start values are overwritten by the first corner, since
    // every s and t lies between 0 and 2.
    struct Box {
        std::string what;
        float s0 = 9, s1 = -9, t0 = 9, t1 = -9;
    };
    std::vector<Box> boxes;
    auto add = [&boxes](const std::string& what, const MeshTable& table) {
        Box b{what};
        for (const MeshTriangle& t : table)
            for (const MeshCorner& k : t.corners)
                b.s0 = std::min(b.s0, k.s), b.s1 = std::max(b.s1, k.s), b.t0 = std::min(b.t0, k.t),
                b.t1 = std::max(b.t1, k.t);
        boxes.push_back(b);
    };
    // Only the plus-z tables are added. Each twin shares its fin's texture coordinates bit for
    // bit, so it would overlap by design.
    add("front dorsal", fishBFrontDorsalFinTable());
    add("rear dorsal", fishBRearDorsalFinTable());
    add("pectorals", fishBPectoralFinTablePlusZ());
    add("pelvics", fishBPelvicFinTablePlusZ());
    add("anal", fishBAnalFinTable());
    add("tail", fishBTailFinTable());
    add("eyes", fishBEyeTablePlusZ());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            // Strict inequalities, so boxes that only touch along an edge do not count as
            // overlapping.
            const bool overlap = a.s0 < b.s1 && b.s0 < a.s1 && a.t0 < b.t1 && b.t0 < a.t1;
            EXPECT_FALSE(overlap) << a.what << " and " << b.what;
        }
    // The body's coordinates start at t 1.54587.
    for (const Box& b : boxes)
        EXPECT_LT(b.t1, 1.54587f) << b.what;
    // The six ray fins' boxes start on the 1/512 grid of the image, to six
    // significant digits.
    auto onGrid = [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", std::round(v * 512.0) / 512.0);
        return std::strtof(text, nullptr) == v;
    };
    // Checks the lower corners of the first four boxes only: front dorsal, rear dorsal, pectorals
    // and pelvics.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(onGrid(boxes[i].s0)) << boxes[i].what;
        EXPECT_TRUE(onGrid(boxes[i].t0)) << boxes[i].what;
    }
}

double distance(const MeshCorner& a, const MeshCorner& b) { return norm(minus(at(a), at(b))); }

// The points inside the fins' outlines keep the fins' shapes within these
// bounds: lengths of the rays, places of their inner points, how far each ray
// ends short of its outer corner, the spacing of the tail fin's root and the
// anal fin's free edge.
TEST(FishBFinShapes, InnerPointsKeepTheFinsShapes)
{
    // Per-fin expectations for the longest ray's length, the projected places of points 1 and 2,
    // and how far each ray's tip stops short of its outer corner.
    struct RayShape {
        std::string what;
        const RayFinSheet& (*sheet)();
        int longest;
        double longestLength;
        double p1From, p1To, p2From, p2To, shortFrom, shortTo;
    };
    const RayShape shapes[] = {
        {"pectoral", fishBPectoralFinSheet, 1, 0.054467, 0.34, 0.37, 0.67, 0.70, 0.0108, 0.0172},
        {"pelvic", fishBPelvicFinSheet, 1, 0.030598, 0.27, 0.33, 0.65, 0.69, 0.0069, 0.0113},
    };
    for (const RayShape& shape : shapes) {
        const RayFinSheet& f = shape.sheet();
        // Starts at 1 so the first comparison cannot fail. In both shapes ray 1 is the longest and
        // is checked within 1% instead.
        double previous = 1;
        for (int r = 1; r < f.rays; ++r) {
            const double length = distance(f.R(r, 0), f.R(r, 3));
            if (r == shape.longest)
                EXPECT_NEAR(length, shape.longestLength, 0.01 * shape.longestLength) << shape.what;
            else
                EXPECT_LT(length, previous) << shape.what << " ray " << r;
            previous = length;
            // The last ray is checked only for length, not for inner points or shortfall.
            if (r == f.rays - 1)
                break;
            const Vec d = minus(at(f.R(r, 3)), at(f.R(r, 0)));
            // The projection of point 1 onto the ray, as a fraction of the distance from root to
            // tip. For the pectoral it must fall between 0.335 and 0.375 once widened by 0.005.
            const double p1 = dot(minus(at(f.R(r, 1)), at(f.R(r, 0))), d) / dot(d, d);
            const double p2 = dot(minus(at(f.R(r, 2)), at(f.R(r, 0))), d) / dot(d, d);
            EXPECT_GE(p1, shape.p1From - 0.005) << shape.what << " ray " << r;
            EXPECT_LE(p1, shape.p1To + 0.005) << shape.what << " ray " << r;
            EXPECT_GE(p2, shape.p2From - 0.005) << shape.what << " ray " << r;
            EXPECT_LE(p2, shape.p2To + 0.005) << shape.what << " ray " << r;
            // The distance from the ray's tip R(r,3) to the outer corner O(r).
            const double shortBy = distance(f.R(r, 3), f.O(r));
            EXPECT_GE(shortBy, shape.shortFrom) << shape.what << " ray " << r;
            EXPECT_LE(shortBy, shape.shortTo) << shape.what << " ray " << r;
        }
    }
    const RayFinSheet& tail = fishBTailFinSheet();
    // The root gaps widen toward both ends: 0.00432 at column 0 and 0.00674 at column 24. The
    // narrowest gaps, 0.00098, are those next to columns 11 and 12, and no gap may be shorter.
    EXPECT_NEAR(distance(tail.R(0, 0), tail.R(1, 0)), 0.00432, 0.00002);
    EXPECT_NEAR(distance(tail.R(23, 0), tail.R(24, 0)), 0.00674, 0.00002);
    for (int j : {11, 12})
        EXPECT_NEAR(distance(tail.R(j, 0), tail.R(j + 1, 0)), 0.00098, 0.00002);
    for (int j = 0; j < 24; ++j)
        EXPECT_GE(distance(tail.R(j, 0), tail.R(j + 1, 0)), 0.00098 - 0.00002);
    // The anal fin's free edge between column ends: five nearly equal parts.
    const RayFinSheet& anal = fishBAnalFinSheet();
    // Interior gaps 1 to 15 of the anal fin's 17. The six points split each gap into five
    // segments, and the longest may be at most 3.8% longer than the shortest.
    for (int j = 1; j <= 15; ++j) {
        const MeshCorner* p[6] = {&anal.O(j), &anal.M(j, 1), &anal.M(j, 2), &anal.M(j, 3), &anal.M(j, 4), &anal.O(j + 1)};
        double shortest = 1, longest = 0;
        for (int i = 0; i < 5; ++i) {
            shortest = std::min(shortest, distance(*p[i], *p[i + 1]));
            longest = std::max(longest, distance(*p[i], *p[i + 1]));
        }
        EXPECT_LE(longest / shortest, 1.038) << "column " << j;
    }
}

// ---- Against the body ----

const std::vector<Triangle3>& bodyTriangles()
{
    // Built once and shared by every inside test.
    static const std::vector<Triangle3> triangles = trianglesOf(fishBBodyTable());
    return triangles;
}

bool insideBody(const MeshCorner& c) { return insideMesh(bodyTriangles(), {c.x, c.y, c.z}); }

// Every root corner, of both sheets and of both twins, lies inside the body,
// and every other corner outside it, but for the front dorsal fin's rear ray,
// which leaves the body only after its point 1, and the pelvic fin's upper
// edge, which bends in at its point 1 just inside the belly.
TEST_P(FishBFin, TheRootIsSunkIntoTheBodyAndTheRestStandsOutside)
{
    const FinCase& c = GetParam();
    const RayFinSheet& f = c.sheet();
    std::vector<std::pair<Label, bool>> expected;
    for (const Label& l : allLabels(c.rays)) {
        // Only root points are expected inside the body, except for point 1 on the last ray of the
        // front dorsal fin (ray 8 of 9) and of the pelvic fin (ray 6 of 7).
        bool inside = l.kind == Kind::R && l.b == 0;
        if (l.kind == Kind::R && l.b == 1 &&
            ((c.what == "front dorsal" && l.a == 8) || (c.what == "pelvic" && l.a == 6)))
            inside = true;
        expected.push_back({l, inside});
    }
    const MeshTable& table = c.table();
    const std::size_t half = table.size() / 2;
    const MeshTable back(table.begin() + half, table.end());
    for (const auto& [l, inside] : expected) {
        const MeshCorner& p = cornerOf(f, l);
        // Found by matching texture bits, as in the thickness test.
        const MeshCorner* q = nullptr; // the back sheet's image
        for (const MeshTriangle& t : back)
            for (const MeshCorner& k : t.corners)
                if (sameBits(k.s, p.s) && sameBits(k.t, p.t))
                    q = &k;
        ASSERT_NE(q, nullptr);
        for (const MeshCorner* k : {&p, q}) {
            EXPECT_EQ(insideBody(*k), inside) << int(l.kind) << " " << l.a << " " << l.b;
            if (c.twin) {
                // The twin corner is this corner with z negated, checked without loading the twin
                // table.
                EXPECT_EQ(insideBody({k->s, k->t, k->x, k->y, -k->z}), inside) << "twin " << int(l.kind) << " " << l.a;
            }
        }
    }
}

// ---- The eyes ----

// The eye's own point rule: frame, ring heights and texture disc.
Five eyeRule(int k, int i)
{
    // Ring k lies at angle θ = kπ/8, so ring 4 is the rim at θ = π/2. Ring k has 4k points, spaced
    // at quarter-turn steps divided by k. Texture is a disc of radius 0.05964·sin θ around
    // (0.272533, 1.42097). For P(1,0): 0.272533 + 0.05964 · 0.382683 ≈ 0.295357.
    const double heights[5] = {0.0136267, 0.0128930, 0.0108041, 0.0070261, 0};
    const double theta = pi / 8 * k, phi = k == 0 ? 0 : i * (pi / 2) / k;
    const double a = 0.01836 * std::sin(theta) * std::cos(phi), b = 0.01836 * std::sin(theta) * std::sin(phi);
    // The position is the centre, plus a along (0.980987, 0, 0.194071), plus b along y, plus the
    // ring height along the axis (−0.194071, 0, 0.980987). The facing test uses the same axis.
    return {0.272533 + 0.05964 * std::sin(theta) * std::cos(phi), 1.42097 + 0.05964 * std::sin(theta) * std::sin(phi),
            -0.164403 + a * 0.980987 + heights[k] * -0.194071, -0.00968352 + b,
            0.0128711 + a * 0.194071 + heights[k] * 0.980987};
}

struct EyeIndex {
    int k, i;
};

// The eye's order, regenerated from its rings: ring by ring, along each
// ring from the edge that ends toward the head.
std::vector<std::array<EyeIndex, 3>> eyeOrder()
{
    // The 64 triangles come from ring k's 4k fan triangles toward ring k − 1, plus 4k triangles
    // out to ring k + 1 for k < 4: 8 + 16 + 24 + 16 = 64.
    std::vector<std::array<EyeIndex, 3>> order;
    for (int k = 1; k <= 4; ++k) {
        // Walks ring k's edges from index 2k − 1 down to 0, then from 4k − 1 down to 2k.
        std::vector<int> edges;
        for (int i = 2 * k - 1; i >= 0; --i)
            edges.push_back(i);
        for (int i = 4 * k - 1; i >= 2 * k; --i)
            edges.push_back(i);
        for (int i : edges) {
            // q is the quarter of the ring and m the step within it. Edge i on ring k meets point
            // q(k−1)+m on the ring inside it and point q(k+1)+m+1 on the ring outside. For k = 2,
            // i = 3: q = 1, m = 1, apex (1, 2), outer point (3, 5).
            const int next = (i + 1) % (4 * k), q = i / k, m = i - q * k;
            // Ring 1's apex is the top P(0,0). The modulo wraps the last quarter's index back to
            // 0.
            const EyeIndex apex = k == 1 ? EyeIndex{0, 0} : EyeIndex{k - 1, (q * (k - 1) + m) % (4 * (k - 1))};
            order.push_back({apex, EyeIndex{k, i}, EyeIndex{k, next}});
            if (k < 4)
                order.push_back({EyeIndex{k, i}, EyeIndex{k + 1, q * (k + 1) + m + 1}, EyeIndex{k, next}});
        }
    }
    return order;
}

TEST(FishBEyes, FrameRingsOrderAndReferenceCorners)
{
    const MeshTable& eye = fishBEyeTablePlusZ();
    const auto order = eyeOrder();
    ASSERT_EQ(eye.size(), 64u);
    ASSERT_EQ(order.size(), 64u);
    // The same label always meets the same corner, and every corner keeps to
    // the rule.
    std::map<std::pair<int, int>, MeshCorner> byLabel;
    for (std::size_t n = 0; n < 64; ++n)
        for (int c = 0; c < 3; ++c) {
            const EyeIndex p = order[n][c];
            const MeshCorner& k = eye[n].corners[c];
            // The first corner seen for each label is stored. Any later corner with the same label
            // must equal it.
            const auto [it, fresh] = byLabel.emplace(std::make_pair(p.k, p.i), k);
            EXPECT_TRUE(fresh || sameCorner(it->second, k)) << "triangle " << n;
            const Five want = eyeRule(p.k, p.i);
            EXPECT_NEAR(k.s, want[0], 5e-6);
            EXPECT_NEAR(k.t, want[1], 5e-6);
            EXPECT_NEAR(k.x, want[2], 1e-6);
            EXPECT_NEAR(k.y, want[3], 1e-6);
            EXPECT_NEAR(k.z, want[4], 1e-6);
        }
    // 1 + 4 + 8 + 12 + 16 = 41 labels, so every ring point is used.
    EXPECT_EQ(byLabel.size(), 41u);
    const struct {
        int k, i;
        Five want;
    } referenceCorners[] = {
        {0, 0, {0.272533, 1.42097, -0.167048, -0.00968352, 0.0262386}},
        {1, 0, {0.295357, 1.42097, -0.160013, -0.00968352, 0.0268826}},
        {1, 1, {0.272533, 1.44379, -0.166905, -0.00265745, 0.025519}},
        {1, 2, {0.249709, 1.42097, -0.173798, -0.00968352, 0.0241554}},
        {4, 0, {0.332175, 1.42097, -0.146392, -0.00968352, 0.0164343}},
        {4, 4, {0.272533, 1.48061, -0.164403, 0.00867648, 0.0128711}},
        {4, 8, {0.212891, 1.42097, -0.182414, -0.00968352, 0.00930794}},
        {4, 12, {0.272533, 1.36133, -0.164403, -0.0280435, 0.0128711}},
    };
    for (const auto& t : referenceCorners)
        expectCornerPrinted(byLabel.at({t.k, t.i}), t.want, "P(" + std::to_string(t.k) + ", " + std::to_string(t.i) + ")");
    // Bounds, and the greatest z on ring 1 rather than the top.
    float box[6] = {1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (const auto& [label, k] : byLabel) {
        box[0] = std::min(box[0], k.x), box[1] = std::max(box[1], k.x);
        box[2] = std::min(box[2], k.y), box[3] = std::max(box[3], k.y);
        box[4] = std::min(box[4], k.z), box[5] = std::max(box[5], k.z);
    }
    const double wantBox[6] = {-0.182414, -0.146392, -0.0280435, 0.00867648, 0.00930794, 0.0268826};
    for (int i = 0; i < 6; ++i)
        expectPrinted(box[i], wantBox[i], "eye bound");
    // Because the dome's axis is tilted, P(1,0) at z 0.0268826 sits higher than the top's
    // 0.0262386.
    EXPECT_EQ(box[5], byLabel.at({1, 0}).z);
}

// The rim and most of the dome sit in the head; the top stands out of it.
TEST(FishBEyes, TheDomeStandsOutOfTheSideOfTheHead)
{
    std::map<std::pair<float, float>, MeshCorner> points;
    for (const MeshTriangle& t : fishBEyeTablePlusZ())
        for (const MeshCorner& k : t.corners)
            points.emplace(std::make_pair(k.s, k.t), k);
    int inside = 0;
    for (const auto& [texture, k] : points) {
        // The texture radius picks out the rim: ring 4 lies at radius 0.05964, while ring 3 lies
        // at 0.05964·sin(3π/8) ≈ 0.0551.
        const double r = std::hypot(k.s - 0.272533, k.t - 1.42097);
        if (r > 0.0596) {
            EXPECT_TRUE(insideBody(k)) << "rim point " << k.x << " " << k.y;
        }
        inside += insideBody(k);
    }
    // Corner 0 of triangle 0 is the top P(0,0), the apex of ring 1's first triangle in eyeOrder.
    EXPECT_FALSE(insideBody(fishBEyeTablePlusZ()[0].corners[0])) << "the top";
    // 41·2/3 is 27 in integer arithmetic, so 23 to 31 points may lie inside.
    EXPECT_NEAR(inside, 41 * 2 / 3, 4);
}

TEST(FishBEyes, ValencesOpenRimFacingAndTheMirrorTwin)
{
    const MeshTable& eye = fishBEyeTablePlusZ();
    const WeldedMesh mesh = weld(trianglesOf(eye));
    EXPECT_EQ(mesh.positions.size(), 41u);
    // Triangles per welded position. The histogram then counts positions by that number.
    std::map<int, int> uses;
    for (const auto& t : mesh.triangles)
        for (int i : t)
            ++uses[i];
    std::map<int, int> histogram;
    for (const auto& [point, count] : uses)
        ++histogram[count];
    // The top in 4, rings 1 to 3 (24 points) in 6, the rim's quarter points
    // in 2 and its other twelve points in 3.
    EXPECT_EQ(histogram, (std::map<int, int>{{2, 4}, {3, 12}, {4, 1}, {6, 24}}));
    const FreeLoops loops = freeEdgeLoops(mesh);
    ASSERT_EQ(loops.loops.size(), 1u);
    EXPECT_EQ(loops.loops[0].size(), 16u);
    EXPECT_EQ(sameWayEdges(mesh), 0);
    // Counter-clockwise seen from outside the dome: the side the axis points to.
    const Vec axis{-0.194071, 0, 0.980987}, centre{-0.164403, -0.00968352, 0.0128711};
    std::set<std::array<int, 3>> seen;
    for (std::size_t n = 0; n < eye.size(); ++n) {
        const Vec normal = normalOf(eye[n]);
        Vec mid{0, 0, 0};
        for (const MeshCorner& k : eye[n].corners)
            mid = {mid.x + k.x / 3, mid.y + k.y / 3, mid.z + k.z / 3};
        // Each triangle's normal must point away from the dome's centre, measured from the
        // triangle's centroid.
        EXPECT_GT(dot(normal, minus(mid, centre)), 0.0) << "triangle " << n;
        EXPECT_GT(dot(normal, axis) + 1.0, 0.0);
        auto t = mesh.triangles[n];
        std::sort(t.begin(), t.end());
        EXPECT_TRUE(seen.insert(t).second);
    }
    const MeshTable& other = fishBEyeTableMinusZ();
    ASSERT_EQ(other.size(), 64u);
    for (std::size_t n = 0; n < 64; ++n) {
        // The minus-z eye follows the same mirror rule as the fin twins: negated z and corners 1
        // and 2 swapped.
        const int partner[3] = {0, 2, 1};
        for (int i = 0; i < 3; ++i) {
            const MeshCorner &p = eye[n].corners[i], &q = other[n].corners[partner[i]];
            EXPECT_TRUE(sameBits(p.s, q.s) && sameBits(p.t, q.t) && sameBits(p.x, q.x) && sameBits(p.y, q.y) &&
                        sameBits(-p.z, q.z));
        }
    }
}

// ---- The call stream ----

struct RoutineCase {
    std::string what;
    void (*draw)();
    std::function<const MeshTable&()> table;
};

void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.what; }

// Combines the GL test fixture with a parameter. Each instance draws one routine and compares it
// with its table.
class FishBFinCalls : public GlTest, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(FishBFinCalls, EveryTriangleIsOnePolygonWithItsTextureCoordinatesAndNoColour)
{
    const RoutineCase& c = GetParam();
    // In a view half a unit across a position comes back within 3e-8, as
    // for fish A: 1e-6 holds it.
    expectMeshStream({c.draw, {-0.25f, 0.25f, -0.25f, 0.25f, -0.25f, 0.25f}, 1e-6f, std::nullopt}, c.table());
}

INSTANTIATE_TEST_SUITE_P(
    Routines, FishBFinCalls,
    ::testing::Values(RoutineCase{"front dorsal", drawFishBFrontDorsalFinMesh, fishBFrontDorsalFinTable},
                      RoutineCase{"rear dorsal", drawFishBRearDorsalFinMesh, fishBRearDorsalFinTable},
                      RoutineCase{"pectoral plus z", drawFishBPectoralFinMeshPlusZ, fishBPectoralFinTablePlusZ},
                      RoutineCase{"pectoral minus z", drawFishBPectoralFinMeshMinusZ, fishBPectoralFinTableMinusZ},
                      RoutineCase{"pelvic plus z", drawFishBPelvicFinMeshPlusZ, fishBPelvicFinTablePlusZ},
                      RoutineCase{"pelvic minus z", drawFishBPelvicFinMeshMinusZ, fishBPelvicFinTableMinusZ},
                      RoutineCase{"anal", drawFishBAnalFinMesh, fishBAnalFinTable},
                      RoutineCase{"tail", drawFishBTailFinMesh, fishBTailFinTable},
                      RoutineCase{"eye plus z", drawFishBEyeMeshPlusZ, fishBEyeTablePlusZ},
                      RoutineCase{"eye minus z", drawFishBEyeMeshMinusZ, fishBEyeTableMinusZ}),
    NamedAfterWhat{});

TEST(FishBFinCounts, TheTenMeshesHold2312Triangles)
{
    const std::size_t total = fishBFrontDorsalFinTable().size() + fishBRearDorsalFinTable().size() +
                              fishBPectoralFinTablePlusZ().size() + fishBPectoralFinTableMinusZ().size() +
                              fishBPelvicFinTablePlusZ().size() + fishBPelvicFinTableMinusZ().size() +
                              fishBAnalFinTable().size() + fishBTailFinTable().size() + fishBEyeTablePlusZ().size() +
                              fishBEyeTableMinusZ().size();
    // The ten meshes sum to 192 + 192 + 264 + 264 + 144 + 144 + 408 + 576 + 64 + 64 = 2312
    // triangles.
    EXPECT_EQ(total, 2312u);
}

// ---- Looking at the fish ----

// The whole fish (body, fins and eyes) as the aquarium draws it, textured,
// from the side, from above, from the front and close up: each view covers
// the share of the frame that the whole fish gives, the fins reach well past
// the body's own outline, and the views from the side and the front show the
// eyes' black pupils.
// Written to fishb-*.png files when VARNO_MESH_PNG_DIR names a folder.
class FishBFinPictures : public GlTest {};

TEST_F(FishBFinPictures, SideTopAndFront)
{
    constexpr int size = 1024;
    // Reopens the GL surface at 1024 × 1024 for these pictures.
    closeGlSurface();
    ASSERT_TRUE(openGlSurface(size, size));
    // A zero return means no texture was bound, and the pictures would be meaningless.
    const GLuint texture = bindFishTextureForPictures("Tekstury/NeonTeT.bmp");
    ASSERT_NE(texture, 0u);
    const struct {
        const char* name;
        float yaw, pitch;         // degrees: turn about y, then tilt about x
        float cx, cy, half;       // centre of the picture and half its width, model units
        double share;             // of the frame that the fish covers, to a tenth of itself
        bool finsOutside;         // the fins cover more than the body alone
        bool pupils;              // the eyes face the viewer
    } views[] = {
        {"side", 0, 0, 0, -0.01f, 0.22f, 0.180, true, true},
        {"other-side", 180, 0, 0, -0.01f, 0.22f, 0.180, true, true},
        {"top", 0, 90, 0, 0, 0.22f, 0.0937, true, false},
        {"front", 90, 0, 0, -0.01f, 0.12f, 0.129, true, true},
        {"below", 0, -90, 0, 0, 0.22f, 0.0937, true, false},
        {"three-quarter", 35, 25, 0, -0.01f, 0.22f, 0.140, true, true},
        {"tail", 0, 0, 0.15f, -0.005f, 0.07f, 0.380, true, false},
        // Close up on the head, where the pectoral fin lies over the body.
        {"head", 0, 0, -0.14f, -0.01f, 0.07f, 0.498, false, true},
        {"pectoral-top", 0, 90, -0.1f, 0, 0.06f, 0.670, true, false},
        {"belly-fins", 0, -90, -0.01f, 0, 0.08f, 0.340, true, false},
        {"back-fins", 0, 0, 0.03f, 0.03f, 0.08f, 0.530, true, false},
    };
    const std::array<float, 3> clear{0.15f, 0.3f, 0.45f};
    // The clear colour as the frame stores it. coverage counts pixels that differ from it.
    const Rgb8 background = storedColour(clear[0], clear[1], clear[2]);
    // A pixel counts as pupil when all three channels are below 24.
    auto pupil = [](const Rgb8& c) { return c[0] < 24 && c[1] < 24 && c[2] < 24; };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        auto drawView = [&](void (*draw)()) {
            glViewport(0, 0, size, size);
            startOrthographicPicture(clear, -v.half, v.half, -v.half, v.half);
            // In OpenGL the last matrix call applies first to vertices. Each vertex is translated
            // by the view centre, then turned by yaw about y, then tilted by pitch about x.
            glRotatef(v.pitch, 1, 0, 0);
            glRotatef(v.yaw, 0, 1, 0);
            glTranslatef(-v.cx, -v.cy, 0);
            draw();
            return readFrame(0, 0, size, size);
        };
        // The body alone, drawn with the same view, gives the baseline for the fins-outside check.
        const double bodyAlone = coverage(drawView(drawFishBBodyMesh), background);
        const Picture picture = drawView(drawFishBMeshes);
        const double covered = coverage(picture, background);
        // The whole fish must cover the expected share within a tenth of it. For the side view,
        // 0.180 allows 0.162 to 0.198.
        EXPECT_NEAR(covered, v.share, v.share / 10);
        if (v.finsOutside) {
            // The fins must add at least 10% to the body's coverage.
            EXPECT_GT(covered, bodyAlone * 1.1);
        }
        if (v.pupils) {
            EXPECT_GT(shareOf(picture, pupil), 0.0);
        }
        EXPECT_TRUE(keepPictureIfAsked(picture, std::string("fishb-") + v.name));
    }
    glDeleteTextures(1, &texture);
}

} // namespace
