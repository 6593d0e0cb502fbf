#include "meshes/spare_table/spare_table_model.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/picture.h"
#include "tests/support/test_names.h"
#include "textures/textured_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

struct Vec {
    double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec at(const MeshCorner& c) { return {c.x, c.y, c.z}; }
Vec normalOf(const MeshTriangle& t) { return cross(at(t.corners[1]) - at(t.corners[0]), at(t.corners[2]) - at(t.corners[0])); }
Vec centroidOf(const MeshTriangle& t)
{
    return {(double(t.corners[0].x) + t.corners[1].x + t.corners[2].x) / 3,
            (double(t.corners[0].y) + t.corners[1].y + t.corners[2].y) / 3,
            (double(t.corners[0].z) + t.corners[1].z + t.corners[2].z) / 3};
}

// A reference triangle, each corner (s, t) at (x, y, z), held bit for bit.
using Row = std::array<MeshCorner, 3>;

void expectRow(const MeshTable& table, int number, const Row& want)
{
    ASSERT_LE(number, int(table.size()));
    const MeshTriangle& got = table[number - 1];
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(sameCorner(got.corners[k], want[k]))
            << "triangle " << number << " corner " << k + 1 << ": (" << got.corners[k].s << ", " << got.corners[k].t
            << ") at (" << got.corners[k].x << ", " << got.corners[k].y << ", " << got.corners[k].z << ")";
}

// ---------------------------------------------------------------------------
// Every routine: its call stream, its topology and its value format.

struct RoutineCase {
    std::string what;
    void (*draw)();
    std::function<const MeshTable&()> table;
    std::size_t triangles;
    std::size_t positions; // distinct corner positions
    std::size_t edges;
    float lastS, lastT;    // the texture coordinate left current
};

std::vector<RoutineCase> routineCases()
{
    return {
        {"top", drawSpareTableTopMesh, spareTableTopTable, 200, 102, 300, 0.0714286f, 0.0f},
        {"leg1", drawSpareTableLegMesh1, []() -> const MeshTable& { return spareTableLegTable(1); }, 210, 107, 315, 0.5f, 1.0f},
        {"leg2", drawSpareTableLegMesh2, []() -> const MeshTable& { return spareTableLegTable(2); }, 210, 107, 315, 0.5f, 0.0f},
        {"leg3", drawSpareTableLegMesh3, []() -> const MeshTable& { return spareTableLegTable(3); }, 210, 107, 315, 0.960124f, 0.304333f},
        {"leg4", drawSpareTableLegMesh4, []() -> const MeshTable& { return spareTableLegTable(4); }, 210, 107, 315, 0.963913f, 0.686507f},
        {"rail1", drawSpareTableRailMesh1, []() -> const MeshTable& { return spareTableRailTable(1); }, 36, 20, 54, 0.0f, 0.0f},
        {"rail2", drawSpareTableRailMesh2, []() -> const MeshTable& { return spareTableRailTable(2); }, 36, 20, 54, 0.0f, 0.0f},
        {"rail3", drawSpareTableRailMesh3, []() -> const MeshTable& { return spareTableRailTable(3); }, 36, 20, 54, 0.0f, 0.0f},
        {"rail4", drawSpareTableRailMesh4, []() -> const MeshTable& { return spareTableRailTable(4); }, 36, 20, 54, 0.0f, 0.0f},
    };
}

class SpareTableRoutine : public GlTest, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(SpareTableRoutine, SendsItsTableAsOnePolygonPerTriangleAndNothingElse)
{
    const RoutineCase& c = GetParam();
    ASSERT_EQ(c.table().size(), c.triangles);
    // The whole table fits this box, 22 units across, where a position comes
    // back within 2e-6: 2e-3 holds it with room to spare.
    expectMeshStream({c.draw, {-1, 21, -7, 0, -8, 5}, 2e-3f, std::nullopt}, c.table());
    // The texture coordinate the routine leaves current.
    EXPECT_EQ(c.table().back().corners[2].s, c.lastS);
    EXPECT_EQ(c.table().back().corners[2].t, c.lastT);
}

TEST_P(SpareTableRoutine, IsAClosedSurfaceWoundOutward)
{
    const RoutineCase& c = GetParam();
    const MeshTable& table = c.table();
    const WeldedMesh mesh = weld(trianglesOf(table));
    EXPECT_EQ(mesh.positions.size(), c.positions);
    const auto undirected = undirectedEdgeUses(mesh);
    EXPECT_EQ(undirected.size(), c.edges);
    for (const auto& [edge, uses] : undirected)
        EXPECT_EQ(uses, 2) << "edge " << edge.first << "-" << edge.second;
    EXPECT_EQ(sameWayEdges(mesh), 0);
    EXPECT_EQ(connectedPieces(mesh), 1);
    EXPECT_EQ(int(mesh.positions.size()) - int(undirected.size()) + int(table.size()), 2);
    EXPECT_GT(signedVolume(trianglesOf(table)), 0.0);
    // Every piece is convex: each triangle faces away from the middle of the
    // piece's box, so with back faces culled only the outside shows.
    const Box box = boxOf(table);
    const Vec middle{(box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0, (box.zmin + box.zmax) / 2.0};
    int inward = 0;
    for (const MeshTriangle& t : table)
        if (dot(normalOf(t), centroidOf(t) - middle) <= 0)
            ++inward;
    EXPECT_EQ(inward, 0);
}

// No corner lies inside another triangle's edge: the surface has no cracks
// that a renderer could open.
TEST_P(SpareTableRoutine, HasNoCornerInsideAnEdge)
{
    const MeshTable& table = GetParam().table();
    std::set<std::array<float, 3>> points;
    for (const MeshTriangle& t : table)
        for (const MeshCorner& k : t.corners)
            points.insert({k.x, k.y, k.z});
    int inside = 0;
    for (const MeshTriangle& t : table)
        for (int e = 0; e < 3; ++e) {
            const Vec a = at(t.corners[e]), b = at(t.corners[(e + 1) % 3]), ab = b - a;
            const double length2 = dot(ab, ab);
            for (const auto& p : points) {
                const Vec ap = Vec{p[0], p[1], p[2]} - a;
                const double along = dot(ap, ab) / length2;
                if (along <= 1e-9 || along >= 1 - 1e-9)
                    continue;
                const Vec off = cross(ap, ab);
                if (dot(off, off) / length2 < 1e-12)
                    ++inside;
            }
        }
    EXPECT_EQ(inside, 0);
}

// Every value is the float nearest to a decimal of at most six significant
// digits.
TEST_P(SpareTableRoutine, HoldsSixDigitValues)
{
    int off = 0;
    for (const MeshTriangle& t : GetParam().table())
        for (const MeshCorner& c : t.corners)
            for (float v : {c.s, c.t, c.x, c.y, c.z})
                if (sixDigitFloat(v) != v)
                    ++off;
    EXPECT_EQ(off, 0);
}

INSTANTIATE_TEST_SUITE_P(Routines, SpareTableRoutine, ::testing::ValuesIn(routineCases()), NamedAfterWhat());

// ---------------------------------------------------------------------------
// The top slab.

constexpr float xs[15] = {0.0136518f, 1.43683f, 2.86002f, 4.2832f,  5.70638f, 7.12956f, 8.55274f, 9.97593f,
                          11.3991f,   12.8223f, 14.2455f, 15.6687f, 17.0918f, 18.515f,  19.9382f};
constexpr float zs[8] = {-6.49156f, -5.08994f, -3.68832f, -2.2867f, -0.885083f, 0.516536f, 1.91815f, 3.31977f};
constexpr float qs[3] = {4.99479f, 9.97593f, 14.9571f};
constexpr float rs[3] = {-4.03872f, -1.58589f, 0.86694f};
constexpr float yB = -0.898998f, yT = -0.561478f;

TEST(SpareTableTop, ReferenceTrianglesToTheBit)
{
    const MeshTable& top = spareTableTopTable();
    const std::vector<std::pair<int, Row>> rows{
        {1, {{{0.75f, 0.75f, 14.9571f, yB, 0.86694f}, {0.75f, 0.5f, 9.97593f, yB, 0.86694f}, {0.5f, 0.5f, 9.97593f, yB, -1.58589f}}}},
        {2, {{{0.75f, 0.75f, 14.9571f, yB, 0.86694f}, {0.5f, 0.5f, 9.97593f, yB, -1.58589f}, {0.5f, 0.75f, 14.9571f, yB, -1.58589f}}}},
        {9, {{{0, 0, 0.0136518f, yB, -6.49156f}, {0, 0.0714286f, 1.43683f, yB, -6.49156f}, {0.142857f, 0, 0.0136518f, yB, -5.08994f}}}},
        {47, {{{0.5f, 0.75f, 14.9571f, yB, -1.58589f}, {0.571429f, 1, 19.9382f, yB, -0.885083f}, {0.75f, 0.75f, 14.9571f, yB, 0.86694f}}}},
        {59, {{{0.75f, 0.75f, 14.9571f, yT, 0.86694f}, {0.5f, 0.75f, 14.9571f, yT, -1.58589f}, {0.5f, 0.5f, 9.97593f, yT, -1.58589f}}}},
        {117, {{{0, 0, 0.0136518f, yB, -6.49156f}, {0.142857f, 0, 0.0136518f, yB, -5.08994f}, {0.142857f, 1, 0.0136518f, yT, -5.08994f}}}},
        {131, {{{0, 0, 0.0136518f, yB, 3.31977f}, {0.0714286f, 0, 1.43683f, yB, 3.31977f}, {0, 1, 0.0136518f, yT, 3.31977f}}}},
        {159, {{{0, 0, 19.9382f, yB, 3.31977f}, {0.142857f, 0, 19.9382f, yB, 1.91815f}, {0.142857f, 1, 19.9382f, yT, 1.91815f}}}},
        {173, {{{0, 0, 19.9382f, yB, -6.49156f}, {0.0714286f, 0, 18.515f, yB, -6.49156f}, {0, 1, 19.9382f, yT, -6.49156f}}}},
        {200, {{{0.0714286f, 1, 18.515f, yT, -6.49156f}, {0, 1, 19.9382f, yT, -6.49156f}, {0.0714286f, 0, 18.515f, yB, -6.49156f}}}},
    };
    for (const auto& [number, row] : rows)
        expectRow(top, number, row);
}

// The lines of constant x follow their rule to the held digits; the lines of
// constant z lie at their even places to five decimals.
TEST(SpareTableTop, LinesLieAtTheirEvenPlaces)
{
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(xs[i], sixDigitFloat(double(xs[0]) + i * (double(xs[14]) - xs[0]) / 14)) << "x" << i;
    for (int a = 1; a <= 3; ++a)
        EXPECT_EQ(qs[a - 1], sixDigitFloat(double(xs[0]) + a * (double(xs[14]) - xs[0]) / 4)) << "q" << a;
    EXPECT_EQ(qs[1], xs[7]);
    for (int j = 0; j < 8; ++j)
        EXPECT_NEAR(zs[j], zs[0] + j * (double(zs[7]) - zs[0]) / 7, 1e-5) << "z" << j;
    for (int b = 1; b <= 3; ++b)
        EXPECT_NEAR(rs[b - 1], zs[0] + b * (double(zs[7]) - zs[0]) / 4, 1e-5) << "r" << b;
}

enum class Face { under, over, x0, z7, x14, z0 };

Face faceOf(const MeshTriangle& t)
{
    auto all = [&](auto pick, float v) {
        return std::all_of(std::begin(t.corners), std::end(t.corners), [&](const MeshCorner& c) { return pick(c) == v; });
    };
    const auto y = [](const MeshCorner& c) { return c.y; };
    const auto x = [](const MeshCorner& c) { return c.x; };
    const auto z = [](const MeshCorner& c) { return c.z; };
    if (all(y, yB))
        return Face::under;
    if (all(y, yT))
        return Face::over;
    if (all(x, xs[0]))
        return Face::x0;
    if (all(z, zs[7]))
        return Face::z7;
    if (all(x, xs[14]))
        return Face::x14;
    EXPECT_TRUE(all(z, zs[0])) << "a triangle off every face";
    return Face::z0;
}

// The faces in list order; each triangle flat in its face, with the
// texture once over every face.
TEST(SpareTableTop, FacesInOrderWithTheirTextureOnceOverEach)
{
    const MeshTable& top = spareTableTopTable();
    const struct {
        int first, last;
        Face face;
    } faces[] = {{1, 58, Face::under}, {59, 116, Face::over}, {117, 130, Face::x0},
                 {131, 158, Face::z7}, {159, 172, Face::x14}, {173, 200, Face::z0}};
    for (const auto& f : faces)
        for (int n = f.first; n <= f.last; ++n) {
            const MeshTriangle& t = top[n - 1];
            ASSERT_EQ(faceOf(t), f.face) << "triangle " << n;
            for (const MeshCorner& c : t.corners) {
                double s = 0, tt = 0;
                switch (f.face) {
                case Face::under:
                case Face::over:
                    s = (double(c.z) - zs[0]) / (double(zs[7]) - zs[0]);
                    tt = (double(c.x) - xs[0]) / (double(xs[14]) - xs[0]);
                    break;
                case Face::x0: s = (double(c.z) - zs[0]) / (double(zs[7]) - zs[0]); break;
                case Face::x14: s = (double(zs[7]) - c.z) / (double(zs[7]) - zs[0]); break;
                case Face::z7: s = (double(c.x) - xs[0]) / (double(xs[14]) - xs[0]); break;
                case Face::z0: s = (double(xs[14]) - c.x) / (double(xs[14]) - xs[0]); break;
                }
                if (f.face != Face::under && f.face != Face::over)
                    tt = c.y == yT ? 1 : 0;
                EXPECT_NEAR(c.s, s, 1e-5) << "triangle " << n;
                EXPECT_NEAR(c.t, tt, 1e-5) << "triangle " << n;
                // The held values are the fractions to six digits.
                EXPECT_EQ(c.s, sixDigitFloat(std::round(c.s * 28) / 28)) << "triangle " << n;
                EXPECT_EQ(c.t, sixDigitFloat(std::round(c.t * 28) / 28)) << "triangle " << n;
            }
        }
    // The large faces: 8 middle, 38 rim and 12 closing triangles over the 42
    // rim points and the nine middle points.
    for (int face = 0; face < 2; ++face) {
        std::set<std::pair<float, float>> plan;
        int middle = 0;
        for (int n = 1; n <= 58; ++n) {
            const MeshTriangle& t = top[face * 58 + n - 1];
            bool allMiddle = true;
            for (const MeshCorner& c : t.corners) {
                plan.insert({c.x, c.z});
                const bool inMiddle = std::count(std::begin(qs), std::end(qs), c.x) && std::count(std::begin(rs), std::end(rs), c.z);
                allMiddle = allMiddle && inMiddle;
            }
            middle += allMiddle;
            EXPECT_EQ(allMiddle, n <= 8) << "face " << face << " triangle " << n;
        }
        EXPECT_EQ(middle, 8);
        EXPECT_EQ(plan.size(), 51u);
    }
}

// One position carries a different texture coordinate on each face that
// meets there.
TEST(SpareTableTop, CornerCarriesOneCoordinatePerFace)
{
    std::map<Face, std::set<std::pair<float, float>>> seen;
    for (const MeshTriangle& t : spareTableTopTable())
        for (const MeshCorner& c : t.corners)
            if (c.x == xs[0] && c.y == yT && c.z == zs[0])
                seen[faceOf(t)].insert({c.s, c.t});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[Face::over], (std::set<std::pair<float, float>>{{0.0f, 0.0f}}));
    EXPECT_EQ(seen[Face::x0], (std::set<std::pair<float, float>>{{0.0f, 1.0f}}));
    EXPECT_EQ(seen[Face::z0], (std::set<std::pair<float, float>>{{1.0f, 1.0f}}));
}

TEST(SpareTableTop, ExtremesAreTheOuterLines)
{
    const Box box = boxOf(spareTableTopTable());
    EXPECT_EQ(box.xmin, 0.0136518f);
    EXPECT_EQ(box.xmax, 19.9382f);
    EXPECT_EQ(box.ymin, -0.898998f);
    EXPECT_EQ(box.ymax, -0.561478f);
    EXPECT_EQ(box.zmin, -6.49156f);
    EXPECT_EQ(box.zmax, 3.31977f);
}

// ---------------------------------------------------------------------------
// The legs. Levels are counted from the top end (0) to the foot (4).

constexpr float levelYs[5] = {-0.984244f, -2.25936f, -3.53448f, -4.8254f, -6.11632f};
constexpr float levelTs[5] = {0.0f, 0.24846f, 0.49692f, 0.74846f, 1.0f};
constexpr float sideSs[25] = {0.0f,      0.0316665f, 0.063333f, 0.12423f,  0.153894f, 0.183557f, 0.25f,
                              0.281667f, 0.313333f,  0.37423f,  0.403894f, 0.433557f, 0.5f,      0.531667f,
                              0.563333f, 0.62423f,   0.653894f, 0.683557f, 0.75f,      0.781667f, 0.813333f,
                              0.87423f,  0.903894f,  0.933557f, 0.966779f};

// Ring positions as x and z of legs 1 to 4.
constexpr float ringXZ[25][8] = {
    {14.9444f, -5.43497f, 14.7935f, -0.604774f, 4.98215f, -5.43497f, 4.98215f, -0.604774f},
    {15.2228f, -5.40907f, 15.0719f, -0.578878f, 5.26055f, -5.40907f, 5.26055f, -0.578878f},
    {15.5075f, -5.32602f, 15.3565f, -0.495831f, 5.54519f, -5.32602f, 5.54519f, -0.495831f},
    {16.0063f, -4.9983f, 15.8554f, -0.168103f, 6.04402f, -4.9983f, 6.04402f, -0.168103f},
    {16.1949f, -4.77095f, 16.0439f, 0.0592466f, 6.23262f, -4.77095f, 6.23262f, 0.0592466f},
    {16.3335f, -4.51622f, 16.1825f, 0.313969f, 6.37121f, -4.51622f, 6.37121f, 0.313969f},
    {16.4539f, -3.92553f, 16.3029f, 0.904661f, 6.49159f, -3.92553f, 6.49159f, 0.904661f},
    {16.428f, -3.64713f, 16.277f, 1.18306f, 6.46569f, -3.64713f, 6.46569f, 1.18306f},
    {16.3449f, -3.36249f, 16.194f, 1.4677f, 6.38264f, -3.36249f, 6.38264f, 1.4677f},
    {16.0172f, -2.86366f, 15.8662f, 1.96653f, 6.05492f, -2.86366f, 6.05492f, 1.96653f},
    {15.7898f, -2.67506f, 15.6389f, 2.15513f, 5.82757f, -2.67506f, 5.82757f, 2.15513f},
    {15.5351f, -2.53648f, 15.3842f, 2.29372f, 5.57284f, -2.53648f, 5.57284f, 2.29372f},
    {14.9444f, -2.4161f, 14.7935f, 2.4141f, 4.98215f, -2.4161f, 4.98215f, 2.4141f},
    {14.666f, -2.44199f, 14.5151f, 2.3882f, 4.70375f, -2.44199f, 4.70375f, 2.3882f},
    {14.3814f, -2.52504f, 14.2304f, 2.30515f, 4.41911f, -2.52504f, 4.41911f, 2.30515f},
    {13.8826f, -2.85277f, 13.7316f, 1.97743f, 3.92028f, -2.85277f, 3.92028f, 1.97743f},
    {13.694f, -3.08012f, 13.543f, 1.75008f, 3.73168f, -3.08012f, 3.73168f, 1.75008f},
    {13.5554f, -3.33484f, 13.4044f, 1.49535f, 3.5931f, -3.33484f, 3.5931f, 1.49535f},
    {13.435f, -3.92553f, 13.284f, 0.904661f, 3.47272f, -3.92553f, 3.47272f, 0.904661f},
    {13.4609f, -4.20393f, 13.3099f, 0.626263f, 3.49861f, -4.20393f, 3.49861f, 0.626263f},
    {13.5439f, -4.48857f, 13.393f, 0.34162f, 3.58166f, -4.48857f, 3.58166f, 0.34162f},
    {13.8717f, -4.9874f, 13.7207f, -0.157211f, 3.90939f, -4.9874f, 3.90939f, -0.157211f},
    {14.099f, -5.176f, 13.9481f, -0.345806f, 4.13674f, -5.176f, 4.13674f, -0.345806f},
    {14.3537f, -5.31459f, 14.2028f, -0.484395f, 4.39146f, -5.31459f, 4.39146f, -0.484395f},
    {14.6521f, -5.40638f, 14.5011f, -0.57619f, 4.68979f, -5.40638f, 4.68979f, -0.57619f},
};
constexpr double legAxes[4][2] = {{14.94445, -3.925535}, {14.79345, 0.904663}, {4.98215, -3.92553}, {4.98215, 0.904661}};

// Cap pairs of the outline corners: top s, t, foot s, t.
constexpr int capCorners[16] = {0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23};
constexpr float capPairs[16][4] = {
    {0, 0.5f, 0.5f, 1},
    {0.0360872f, 0.313493f, 0.313493f, 0.963913f},
    {0.144647f, 0.148255f, 0.148255f, 0.855353f},
    {0.304333f, 0.0398755f, 0.0398755f, 0.695667f},
    {0.5f, 0, 0, 0.5f},
    {0.686507f, 0.0360872f, 0.0360872f, 0.313493f},
    {0.851745f, 0.144647f, 0.144647f, 0.148255f},
    {0.960124f, 0.304333f, 0.304333f, 0.0398755f},
    {1, 0.5f, 0.5f, 0},
    {0.963913f, 0.686507f, 0.686507f, 0.0360872f},
    {0.855353f, 0.851745f, 0.851745f, 0.144647f},
    {0.695667f, 0.960124f, 0.960124f, 0.304333f},
    {0.5f, 1, 1, 0.5f},
    {0.313493f, 0.963913f, 0.963913f, 0.686507f},
    {0.148255f, 0.855353f, 0.855353f, 0.851745f},
    {0.0398755f, 0.695667f, 0.695667f, 0.960124f},
};

struct LegVertex {
    int level = -1, position = -1;
    bool operator==(const LegVertex&) const = default;
};

// Which level and ring position a corner of leg `leg` sits on, by bit
// equality with the tables; (-1, -1) when it sits on none.
LegVertex legVertexOf(int leg, const MeshCorner& c)
{
    LegVertex v;
    for (int l = 0; l < 5; ++l)
        if (c.y == levelYs[l])
            v.level = l;
    for (int p = 0; p < 25; ++p)
        if (c.x == ringXZ[p][2 * (leg - 1)] && c.z == ringXZ[p][2 * (leg - 1) + 1])
            v.position = p;
    return v;
}

using LegTriangle = std::array<LegVertex, 3>;

std::vector<LegTriangle> legVerticesOf(int leg)
{
    std::vector<LegTriangle> out;
    for (const MeshTriangle& t : spareTableLegTable(leg))
        out.push_back({legVertexOf(leg, t.corners[0]), legVertexOf(leg, t.corners[1]), legVertexOf(leg, t.corners[2])});
    return out;
}

bool onOutline(int position) { return std::count(std::begin(capCorners), std::end(capCorners), position) > 0; }

class SpareTableLeg : public ::testing::TestWithParam<int> {};

// Every corner sits on a level and a ring position of its own leg; the end
// levels carry only the 16 outline corners, the inner levels all 25.
TEST_P(SpareTableLeg, CornersSitOnTheLevelsAndRingPositions)
{
    const int leg = GetParam();
    std::set<std::pair<int, int>> used;
    for (const LegTriangle& t : legVerticesOf(leg))
        for (const LegVertex& v : t) {
            ASSERT_GE(v.level, 0);
            ASSERT_GE(v.position, 0);
            used.insert({v.level, v.position});
            if (v.level == 0 || v.level == 4) {
                EXPECT_TRUE(onOutline(v.position)) << "level " << v.level << " position " << v.position;
            }
        }
    EXPECT_EQ(used.size(), 107u);
    // Side corners take t from their level and s from their position.
    const MeshTable& table = spareTableLegTable(leg);
    for (int n = 0; n < 182; ++n)
        for (const MeshCorner& c : table[n].corners) {
            const LegVertex v = legVertexOf(leg, c);
            EXPECT_EQ(c.t, levelTs[v.level]) << "triangle " << n;
            if (v.position != 0)
                EXPECT_EQ(c.s, sideSs[v.position]) << "triangle " << n;
            else
                EXPECT_TRUE(c.s == 0.0f || c.s == 1.0f) << "triangle " << n;
        }
    // Every ring position lies on the leg's circle, radius 1.5094.
    for (int p = 0; p < 25; ++p) {
        const double dx = ringXZ[p][2 * (leg - 1)] - legAxes[leg - 1][0], dz = ringXZ[p][2 * (leg - 1) + 1] - legAxes[leg - 1][1];
        const double radius = std::sqrt(dx * dx + dz * dz);
        EXPECT_GE(radius, 1.50939 - 2e-6) << "position " << p;
        EXPECT_LE(radius, 1.5095) << "position " << p;
    }
}

// The levels' t is the depth below the top end as a fraction of the side's
// height, to five decimals; the legs stand from the foot to just below the
// slab.
TEST(SpareTableLegs, LevelsFollowTheirDepth)
{
    for (int l = 0; l < 5; ++l)
        EXPECT_NEAR(levelTs[l], (double(levelYs[0]) - levelYs[l]) / 5.132076, 5e-6) << "level " << l;
    EXPECT_NEAR(double(levelYs[0]) - levelYs[4], 5.132076, 1e-6);
    EXPECT_NEAR(-0.898998 - levelYs[0], 0.085246, 1e-6);
    // The side s of the intermediate positions is the mean of their corners',
    // and position 6q + k has the s of position k plus q/4, each rounded half
    // up to six digits (half a unit of the sixth digit, and a float's error).
    const double halfUnit = 5e-7 + 1e-7;
    for (int p : {1, 4, 7, 10, 13, 16, 19, 22})
        EXPECT_NEAR(sideSs[p], (double(sideSs[p - 1]) + sideSs[p + 1]) / 2, halfUnit) << "position " << p;
    EXPECT_NEAR(sideSs[24], (double(sideSs[23]) + 1) / 2, halfUnit);
    for (int p = 6; p < 24; ++p)
        EXPECT_NEAR(sideSs[p], sideSs[p % 6] + 0.25 * (p / 6), halfUnit) << "position " << p;
}

// Leg 2's side is leg 1's moved across; each leg's ring lies about its axis,
// each intermediate position near the middle of its span.
TEST(SpareTableLegs, RingsAreOneRingMoved)
{
    const double pi = std::numbers::pi;
    for (int p = 0; p < 25; ++p) {
        // To 0.0001 in the decimals held; a float's error on top.
        EXPECT_NEAR(ringXZ[p][2] - ringXZ[p][0], -0.151, 1e-4 + 2e-6) << p;
        EXPECT_NEAR(ringXZ[p][3] - ringXZ[p][1], 4.8302, 1e-4 + 2e-6) << p;
    }
    auto angle = [&](int p) { return std::atan2(double(ringXZ[p][1]) - legAxes[0][1], double(ringXZ[p][0]) - legAxes[0][0]); };
    for (int p : {1, 4, 7, 10, 13, 16, 19, 22, 24}) {
        double half = (angle(p - 1) + angle((p + 1) % 25)) / 2;
        if (std::fabs(angle(p - 1) - angle((p + 1) % 25)) > pi)
            half += pi;
        double off = std::remainder(angle(p) - half, 2 * pi);
        EXPECT_LT(std::fabs(off) * 180 / pi, 0.4) << "position " << p;
    }
}

struct CapEdgeCount {
    int outline = 0, diagonals = 0, bad = 0;
};

// Each cap: 14 triangles over the outline corners of its end level, facing
// up or down, every outline edge once and 13 diagonals twice, covering the
// outline's area once; its corners carry the cap pairs.
TEST_P(SpareTableLeg, CapsCoverTheirOutlineOnce)
{
    const int leg = GetParam();
    const MeshTable& table = spareTableLegTable(leg);
    for (int cap = 0; cap < 2; ++cap) {
        const int level = cap == 0 ? 0 : 4;
        std::map<std::pair<int, int>, int> uses;
        double area = 0;
        for (int n = 182 + 14 * cap; n < 196 + 14 * cap; ++n) {
            const MeshTriangle& t = table[n];
            const Vec normal = normalOf(t);
            EXPECT_GT(cap == 0 ? normal.y : -normal.y, 0) << "triangle " << n;
            area += std::fabs(normal.y) / 2;
            for (int k = 0; k < 3; ++k) {
                const LegVertex v = legVertexOf(leg, t.corners[k]), w = legVertexOf(leg, t.corners[(k + 1) % 3]);
                EXPECT_EQ(v.level, level);
                ASSERT_TRUE(onOutline(v.position));
                ++uses[{std::min(v.position, w.position), std::max(v.position, w.position)}];
                const int slot = int(std::find(std::begin(capCorners), std::end(capCorners), v.position) - capCorners);
                EXPECT_EQ(t.corners[k].s, capPairs[slot][2 * cap]) << "triangle " << n;
                EXPECT_EQ(t.corners[k].t, capPairs[slot][2 * cap + 1]) << "triangle " << n;
            }
        }
        CapEdgeCount count;
        for (const auto& [edge, n] : uses) {
            const int a = int(std::find(std::begin(capCorners), std::end(capCorners), edge.first) - capCorners);
            const int b = int(std::find(std::begin(capCorners), std::end(capCorners), edge.second) - capCorners);
            const bool outlineEdge = b - a == 1 || (a == 0 && b == 15);
            if (outlineEdge && n == 1)
                ++count.outline;
            else if (!outlineEdge && n == 2)
                ++count.diagonals;
            else
                ++count.bad;
        }
        EXPECT_EQ(count.outline, 16) << "cap " << cap;
        EXPECT_EQ(count.diagonals, 13) << "cap " << cap;
        EXPECT_EQ(count.bad, 0) << "cap " << cap;
        double outlineArea = 0;
        const int xc = 2 * (leg - 1), zc = xc + 1;
        for (int k = 0; k < 16; ++k) {
            const int p = capCorners[k], q = capCorners[(k + 1) % 16];
            outlineArea += (double(ringXZ[p][zc]) * ringXZ[q][xc] - double(ringXZ[p][xc]) * ringXZ[q][zc]) / 2;
        }
        EXPECT_NEAR(area, std::fabs(outlineArea), 1e-5) << "cap " << cap;
    }
}

// The cap pairs: a planar projection of the corners' circle onto the circle
// of diameter 1 about the texture's middle; the foot's pair is the top's
// turned a quarter.
TEST(SpareTableLegs, CapPairsAreTheProjection)
{
    const double r = 1.5094;
    for (int k = 0; k < 16; ++k) {
        const int p = capCorners[k];
        const double dx = ringXZ[p][0] - legAxes[0][0], dz = ringXZ[p][1] - legAxes[0][1];
        EXPECT_NEAR(capPairs[k][0], 0.5 + 0.5 * dz / r, 4e-5) << p;
        EXPECT_NEAR(capPairs[k][1], 0.5 - 0.5 * dx / r, 4e-5) << p;
        EXPECT_NEAR(capPairs[k][2], 0.5 - 0.5 * dx / r, 4e-5) << p;
        EXPECT_NEAR(capPairs[k][3], 0.5 - 0.5 * dz / r, 4e-5) << p;
        EXPECT_NEAR(capPairs[k][2], capPairs[k][1], 1e-6) << p;
        EXPECT_NEAR(capPairs[k][3], 1 - capPairs[k][0], 1e-6) << p;
    }
}

// Every leg draws the same side triangles in the same order about its own
// axis; only leg 3's seam column differs.
TEST_P(SpareTableLeg, SideIsLegOnesSideMoved)
{
    const int leg = GetParam();
    const auto mine = legVerticesOf(leg), first = legVerticesOf(1);
    const MeshTable &table = spareTableLegTable(leg), &one = spareTableLegTable(1);
    int differing = 0;
    for (int n = 0; n < 182; ++n)
        for (int k = 0; k < 3; ++k) {
            differing += !(mine[n][k] == first[n][k]);
            if (mine[n][k].position != 0 || leg != 3)
                differing += table[n].corners[k].s != one[n].corners[k].s || table[n].corners[k].t != one[n].corners[k].t;
        }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Legs, SpareTableLeg, ::testing::Values(1, 2, 3, 4),
                         [](const auto& testInfo) { return "leg" + std::to_string(testInfo.param); });

// The seam: on legs 1, 2 and 4 position 0 takes s 0 beside positions 1 to 12
// and 1 beside 13 to 24, so no side triangle spans more than its own stretch
// of s; leg 3 takes 1 on level 3 only, and nine of its triangles span almost
// the whole texture.
TEST(SpareTableLegs, SeamColumns)
{
    for (int leg = 1; leg <= 4; ++leg) {
        const MeshTable& table = spareTableLegTable(leg);
        const auto vertices = legVerticesOf(leg);
        std::vector<int> wide;
        double widest = 0;
        for (int n = 0; n < 182; ++n) {
            float lo = 2, hi = -1;
            for (const MeshCorner& c : table[n].corners)
                lo = std::min(lo, c.s), hi = std::max(hi, c.s);
            if (hi - lo > 0.5f)
                wide.push_back(n);
            else
                widest = std::max(widest, double(hi - lo));
            for (int k = 0; k < 3; ++k)
                if (vertices[n][k].position == 0 && leg == 3) {
                    EXPECT_EQ(table[n].corners[k].s, vertices[n][k].level == 3 ? 1.0f : 0.0f) << "triangle " << n;
                }
        }
        EXPECT_NEAR(widest, 0.066443, 1e-6) << "leg " << leg;
        if (leg == 3)
            EXPECT_EQ(wide, (std::vector<int>{4, 64, 65, 71, 87, 88, 104, 106, 107}));
        else
            EXPECT_TRUE(wide.empty()) << "leg " << leg;
    }
}

// A leg's reference rows, corner by corner: ring level and position with s, t.
struct LegCorner {
    int level, position;
    float s, t;
};

void expectLegTriangle(int leg, int number, std::array<LegCorner, 3> want)
{
    const MeshTriangle& got = spareTableLegTable(leg)[number - 1];
    for (int k = 0; k < 3; ++k) {
        const LegVertex v = legVertexOf(leg, got.corners[k]);
        EXPECT_EQ(v.level, want[k].level) << "leg " << leg << " triangle " << number << " corner " << k + 1;
        EXPECT_EQ(v.position, want[k].position) << "leg " << leg << " triangle " << number << " corner " << k + 1;
        EXPECT_EQ(got.corners[k].s, want[k].s) << "leg " << leg << " triangle " << number << " corner " << k + 1;
        EXPECT_EQ(got.corners[k].t, want[k].t) << "leg " << leg << " triangle " << number << " corner " << k + 1;
    }
}

TEST(SpareTableLegs, ReferenceTriangles)
{
    const float t0 = 0, t1 = 0.24846f, t2 = 0.49692f, t3 = 0.74846f, t4 = 1;
    const float s1 = 0.0316665f, s2 = 0.063333f, s23 = 0.933557f, s24 = 0.966779f;
    for (int leg : {1, 2}) {
        // The middle bands of span 0-1-2 come first.
        expectLegTriangle(leg, 1, {{{2, 2, s2, t2}, {2, 1, s1, t2}, {1, 1, s1, t1}}});
        expectLegTriangle(leg, 2, {{{2, 2, s2, t2}, {1, 1, s1, t1}, {1, 2, s2, t1}}});
        expectLegTriangle(leg, 3, {{{2, 1, s1, t2}, {2, 0, 0, t2}, {1, 0, 0, t1}}});
        expectLegTriangle(leg, 8, {{{3, 2, s2, t3}, {2, 1, s1, t2}, {2, 2, s2, t2}}});
        expectLegTriangle(leg, 72, {{{3, 0, 1, t3}, {2, 24, s24, t2}, {2, 0, 1, t2}}});
        expectLegTriangle(leg, 73, {{{0, 0, 0, t0}, {0, 2, s2, t0}, {1, 1, s1, t1}}});
        expectLegTriangle(leg, 88, {{{0, 23, s23, t0}, {0, 0, 1, t0}, {1, 24, s24, t1}}});
        expectLegTriangle(leg, 89, {{{4, 0, 1, t4}, {4, 23, s23, t4}, {3, 24, s24, t3}}});
        expectLegTriangle(leg, 104, {{{4, 2, s2, t4}, {4, 0, 0, t4}, {3, 1, s1, t3}}});
        expectLegTriangle(leg, 105, {{{4, 0, 0, t4}, {3, 0, 0, t3}, {3, 1, s1, t3}}});
        expectLegTriangle(leg, 108, {{{3, 0, 1, t3}, {4, 0, 1, t4}, {3, 24, s24, t3}}});
        expectLegTriangle(leg, 167, {{{1, 24, s24, t1}, {1, 23, s23, t1}, {0, 23, s23, t0}}});
        expectLegTriangle(leg, 168, {{{3, 23, s23, t3}, {3, 24, s24, t3}, {4, 23, s23, t4}}});
        // Column 2-3 of the upper middle band: its two triangles drawn apart.
        expectLegTriangle(leg, 110, {{{2, 2, s2, t2}, {1, 2, s2, t1}, {2, 3, 0.12423f, t2}}});
        expectLegTriangle(leg, 115, {{{1, 3, 0.12423f, t1}, {2, 3, 0.12423f, t2}, {1, 2, s2, t1}}});
    }
    // Leg 1's top cap starts (0, 6, 2); its foot cap ends (17, 20, 0).
    expectLegTriangle(1, 183, {{{0, 0, 0, 0.5f}, {0, 6, 0.5f, 0}, {0, 2, 0.0360872f, 0.313493f}}});
    expectLegTriangle(1, 210, {{{4, 17, 0.960124f, 0.304333f}, {4, 20, 0.963913f, 0.686507f}, {4, 0, 0.5f, 1}}});
    expectLegTriangle(2, 210, {{{4, 20, 0.963913f, 0.686507f}, {4, 0, 0.5f, 1}, {4, 12, 0.5f, 0}}});
    // Leg 3: triangle 4 counted from 0 runs through s 0.0316665, 1 and 0.
    expectLegTriangle(3, 5, {{{3, 1, s1, t3}, {3, 0, 1, t3}, {2, 0, 0, t2}}});
    expectLegTriangle(3, 72, {{{3, 0, 1, t3}, {2, 24, s24, t2}, {2, 0, 0, t2}}});
    expectLegTriangle(3, 210, {{{4, 0, 0.5f, 1}, {4, 9, 0.144647f, 0.148255f}, {4, 17, 0.960124f, 0.304333f}}});
    // Leg 4 counts its levels from the foot: its level k is level 4 - k here.
    expectLegTriangle(4, 1, {{{2, 2, s2, t2}, {2, 1, s1, t2}, {1, 1, s1, t1}}});
    expectLegTriangle(4, 5, {{{3, 1, s1, t3}, {3, 0, 0, t3}, {2, 0, 0, t2}}});
    expectLegTriangle(4, 72, {{{3, 0, 1, t3}, {2, 24, s24, t2}, {2, 0, 1, t2}}});
    expectLegTriangle(4, 88, {{{0, 23, s23, t0}, {0, 0, 1, t0}, {1, 24, s24, t1}}});
    expectLegTriangle(4, 89, {{{4, 0, 1, t4}, {4, 23, s23, t4}, {3, 24, s24, t3}}});
    expectLegTriangle(4, 210, {{{4, 9, 0.144647f, 0.148255f}, {4, 12, 0.5f, 0}, {4, 20, 0.963913f, 0.686507f}}});
}

// The side in the fourth leg's own terms, rebuilt here apart from the
// builder: levels counted from the foot, quads by segment and band, segment
// and edge triangles. The leg's list must be exactly this order, corner for
// corner.
std::vector<LegTriangle> sideByBandsAndSegments()
{
    std::vector<LegTriangle> out;
    // (level, ring position) counted from the foot, to this file's levels.
    auto v = [](int level, int position) { return LegVertex{4 - level, (position % 25 + 25) % 25}; };
    auto add = [&](LegVertex a, LegVertex b, LegVertex c) { out.push_back({a, b, c}); };
    const int extras[] = {1, 4, 7, 10, 13, 16, 19, 22, 24};
    for (int m : extras)
        for (auto [b, i] : {std::pair{2, m}, {2, m - 1}, {1, m - 1}, {1, m}}) {
            add(v(b, i + 1), v(b, i), v(b + 1, i));
            add(v(b, i + 1), v(b + 1, i), v(b + 1, i + 1));
        }
    const int ends[] = {0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23};
    auto next = [&](int k) { return ends[(k + 1) % 16]; };
    auto extraOf = [&](int k) { return (next(k) - ends[k] + 25) % 25 == 2 ? (ends[k] + 1) % 25 : -1; };
    const std::map<int, int> plainThird{{2, 3}, {5, 5}, {8, 9}, {11, 11}, {14, 15}, {17, 17}, {20, 21}};
    for (int k = 0; k < 16; ++k)
        add(v(4, ends[k]), v(4, next(k)), v(3, extraOf(k) >= 0 ? extraOf(k) : plainThird.at(ends[k])));
    for (int k = 15; k >= 0; --k)
        add(v(0, next(k)), v(0, ends[k]), v(1, extraOf(k) >= 0 ? extraOf(k) : next(k)));
    add(v(0, 0), v(1, 0), v(1, 1));
    add(v(3, 0), v(4, 0), v(3, 1));
    add(v(4, 0), v(3, 0), v(3, 24));
    add(v(1, 0), v(0, 0), v(1, 24));
    for (int m : extras) {
        if (m != 24)
            add(v(3, m + 1), v(3, m), v(4, m + 1));
        if (m <= 19)
            add(v(2, m + 1), v(3, m + 1), v(2, m + 2));
        if (m >= 4 && m <= 22)
            add(v(3, m - 1), v(2, m - 1), v(3, m - 2));
        if (m != 1) {
            add(v(3, m), v(3, m - 1), v(4, m - 1));
            add(v(1, m - 1), v(1, m), v(0, m - 1));
        }
        if (m >= 4 && m <= 22)
            add(v(2, m - 1), v(1, m - 1), v(2, m - 2));
        if (m != 24)
            add(v(1, m), v(1, m + 1), v(0, m + 1));
        if (m <= 19)
            add(v(1, m + 1), v(2, m + 1), v(1, m + 2));
    }
    for (int a : {2, 5, 8, 11, 14, 17, 20}) {
        if (a == 5 || a == 11 || a == 17)
            add(v(3, a), v(4, a + 1), v(3, a + 1));
        else
            add(v(4, a), v(3, a + 1), v(3, a));
    }
    for (int a : {20, 17, 14, 11, 8, 5, 2})
        add(v(1, a + 1), v(0, a), v(1, a));
    return out;
}

TEST(SpareTableLegs, SideOrderAsTheFourthLegCountsIt)
{
    const auto expected = sideByBandsAndSegments();
    ASSERT_EQ(expected.size(), 182u);
    for (int leg = 1; leg <= 4; ++leg) {
        const auto got = legVerticesOf(leg);
        int differing = 0;
        for (int n = 0; n < 182; ++n)
            differing += !(got[n] == expected[n]);
        EXPECT_EQ(differing, 0) << "leg " << leg;
    }
}

// Leg 1 and leg 2 share some cap triangles at the same places.
TEST(SpareTableLegs, LegsOneAndTwoShareSomeCapTriangles)
{
    const auto one = legVerticesOf(1), two = legVerticesOf(2);
    std::vector<int> sameTop, sameFoot;
    for (int k = 0; k < 14; ++k) {
        if (one[182 + k] == two[182 + k])
            sameTop.push_back(k + 1);
        if (one[196 + k] == two[196 + k])
            sameFoot.push_back(k + 1);
    }
    EXPECT_EQ(sameTop, (std::vector<int>{4, 5, 6, 11}));
    EXPECT_EQ(sameFoot, (std::vector<int>{1, 2, 3, 4, 5, 8, 9, 10, 11}));
}

// Distinct corner values: each vertex with its side pair, position 0 with
// both seam values where the leg has them, and the 32 cap corners.
TEST(SpareTableLegs, DistinctCornerValues)
{
    const std::size_t want[4] = {144, 144, 139, 144};
    for (int leg = 1; leg <= 4; ++leg) {
        std::set<std::array<float, 5>> corners;
        for (const MeshTriangle& t : spareTableLegTable(leg))
            for (const MeshCorner& c : t.corners)
                corners.insert({c.s, c.t, c.x, c.y, c.z});
        EXPECT_EQ(corners.size(), want[leg - 1]) << "leg " << leg;
    }
}

// ---------------------------------------------------------------------------
// The rails.

struct RailRow {
    bool alongZ;
    float l[4], w[2];
};
constexpr RailRow railRows[4] = {
    {false, {6.1897f, 8.75574f, 11.3218f, 13.8878f}, {0.451831f, 1.36998f}},
    {false, {6.1897f, 8.75574f, 11.3218f, 13.8878f}, {-4.37836f, -3.46021f}},
    {true, {-4.7393f, -2.50796f, -0.276621f, 1.95472f}, {15.3973f, 14.4791f}},
    {true, {-4.89024f, -2.6589f, -0.427564f, 1.80377f}, {5.435f, 4.51684f}},
};
constexpr float railHeights[3] = {-4.90878f, -3.70123f, -2.49368f};

// The sequence every rail sends: grid point (i, j, k) and [s, t] per corner.
struct RailCornerRow {
    int i, j, k;
    float s, t;
};
constexpr float third = 0.333333f, twoThirds = 0.666667f;
constexpr RailCornerRow railSequence[36][3] = {
    {{0, 0, 0, 0, 0}, {0, 1, 0, 0, 0.5f}, {1, 0, 0, third, 0}},
    {{1, 0, 0, third, 0}, {3, 1, 0, 1, 0.5f}, {2, 0, 0, twoThirds, 0}},
    {{2, 0, 0, twoThirds, 0}, {3, 1, 0, 1, 0.5f}, {3, 0, 0, 1, 0}},
    {{3, 1, 0, 1, 0.5f}, {2, 2, 0, twoThirds, 1}, {3, 2, 0, 1, 1}},
    {{2, 2, 0, twoThirds, 1}, {3, 1, 0, 1, 0.5f}, {1, 2, 0, third, 1}},
    {{1, 2, 0, third, 1}, {0, 1, 0, 0, 0.5f}, {0, 2, 0, 0, 1}},
    {{0, 1, 0, 0, 0.5f}, {1, 2, 0, third, 1}, {1, 0, 0, third, 0}},
    {{1, 0, 0, third, 0}, {1, 2, 0, third, 1}, {3, 1, 0, 1, 0.5f}},
    {{0, 0, 1, 0, 0}, {1, 0, 1, third, 0}, {0, 1, 1, 0, 0.5f}},
    {{1, 0, 1, third, 0}, {2, 0, 1, twoThirds, 0}, {3, 1, 1, 1, 0.5f}},
    {{2, 0, 1, twoThirds, 0}, {3, 0, 1, 1, 0}, {3, 1, 1, 1, 0.5f}},
    {{3, 1, 1, 1, 0.5f}, {3, 2, 1, 1, 1}, {2, 2, 1, twoThirds, 1}},
    {{2, 2, 1, twoThirds, 1}, {1, 2, 1, third, 1}, {3, 1, 1, 1, 0.5f}},
    {{1, 2, 1, third, 1}, {0, 2, 1, 0, 1}, {0, 1, 1, 0, 0.5f}},
    {{0, 1, 1, 0, 0.5f}, {1, 0, 1, third, 0}, {1, 2, 1, third, 1}},
    {{1, 0, 1, third, 0}, {3, 1, 1, 1, 0.5f}, {1, 2, 1, third, 1}},
    {{0, 0, 0, 0, 0}, {1, 0, 0, third, 0}, {1, 0, 1, third, 1}},
    {{1, 0, 0, third, 0}, {2, 0, 0, twoThirds, 0}, {2, 0, 1, twoThirds, 1}},
    {{2, 0, 0, twoThirds, 0}, {3, 0, 0, 1, 0}, {3, 0, 1, 1, 1}},
    {{3, 0, 1, 1, 1}, {2, 0, 1, twoThirds, 1}, {2, 0, 0, twoThirds, 0}},
    {{2, 0, 1, twoThirds, 1}, {1, 0, 1, third, 1}, {1, 0, 0, third, 0}},
    {{1, 0, 1, third, 1}, {0, 0, 1, 0, 1}, {0, 0, 0, 0, 0}},
    {{3, 0, 0, 0, 0}, {3, 1, 0, 0.5f, 0}, {3, 1, 1, 0.5f, 1}},
    {{3, 1, 0, 0.5f, 0}, {3, 2, 0, 1, 0}, {3, 2, 1, 1, 1}},
    {{3, 2, 1, 1, 1}, {3, 1, 1, 0.5f, 1}, {3, 1, 0, 0.5f, 0}},
    {{3, 1, 1, 0.5f, 1}, {3, 0, 1, 0, 1}, {3, 0, 0, 0, 0}},
    {{3, 2, 0, 0, 0}, {2, 2, 0, third, 0}, {2, 2, 1, third, 1}},
    {{2, 2, 0, third, 0}, {1, 2, 0, twoThirds, 0}, {1, 2, 1, twoThirds, 1}},
    {{1, 2, 0, twoThirds, 0}, {0, 2, 0, 1, 0}, {0, 2, 1, 1, 1}},
    {{0, 2, 1, 1, 1}, {1, 2, 1, twoThirds, 1}, {1, 2, 0, twoThirds, 0}},
    {{1, 2, 1, twoThirds, 1}, {2, 2, 1, third, 1}, {2, 2, 0, third, 0}},
    {{2, 2, 1, third, 1}, {3, 2, 1, 0, 1}, {3, 2, 0, 0, 0}},
    {{0, 2, 0, 0, 0}, {0, 1, 0, 0.5f, 0}, {0, 1, 1, 0.5f, 1}},
    {{0, 1, 0, 0.5f, 0}, {0, 0, 0, 1, 0}, {0, 0, 1, 1, 1}},
    {{0, 0, 1, 1, 1}, {0, 1, 1, 0.5f, 1}, {0, 1, 0, 0.5f, 0}},
    {{0, 1, 1, 0.5f, 1}, {0, 2, 1, 0, 1}, {0, 2, 0, 0, 0}},
};

MeshCorner railCorner(int rail, const RailCornerRow& c)
{
    const RailRow& r = railRows[rail - 1];
    const float l = r.l[c.i], h = railHeights[c.j], w = r.w[c.k];
    return r.alongZ ? MeshCorner{c.s, c.t, w, h, l} : MeshCorner{c.s, c.t, l, h, w};
}

class SpareTableRail : public ::testing::TestWithParam<int> {};

// Every rail sends the one sequence over its own stations, value for value.
TEST_P(SpareTableRail, SendsTheSequenceOverItsOwnStations)
{
    const int rail = GetParam();
    const MeshTable& table = spareTableRailTable(rail);
    ASSERT_EQ(table.size(), 36u);
    for (int n = 0; n < 36; ++n)
        expectRow(table, n + 1, {railCorner(rail, railSequence[n][0]), railCorner(rail, railSequence[n][1]), railCorner(rail, railSequence[n][2])});
}

INSTANTIATE_TEST_SUITE_P(Rails, SpareTableRail, ::testing::Values(1, 2, 3, 4),
                         [](const auto& testInfo) { return "rail" + std::to_string(testInfo.param); });

TEST(SpareTableRails, ReferenceCornersAndValues)
{
    const MeshTable &one = spareTableRailTable(1), &three = spareTableRailTable(3), &four = spareTableRailTable(4);
    expectRow(one, 1, {{{0, 0, 6.1897f, -4.90878f, 0.451831f}, {0, 0.5f, 6.1897f, -3.70123f, 0.451831f}, {0.333333f, 0, 8.75574f, -4.90878f, 0.451831f}}});
    EXPECT_TRUE(sameCorner(four.back().corners[2], {0, 0, 5.435f, -2.49368f, -4.89024f}));
    // Corner (1, 0, 0) of rail 3: its first corner of triangle 2.
    EXPECT_TRUE(sameCorner(three[1].corners[0], {0.333333f, 0, 15.3973f, -4.90878f, -2.50796f}));
    // The inner stations and the thirds are the held decimals, not thirds
    // computed afresh.
    EXPECT_NE(8.75574f, float(6.1897 + (13.8878 - 6.1897) / 3));
    EXPECT_NE(0.333333f, 1.0f / 3);
    EXPECT_NE(0.666667f, 2.0f / 3);
    std::set<float> texture;
    for (int rail = 1; rail <= 4; ++rail)
        for (const MeshTriangle& t : spareTableRailTable(rail))
            for (const MeshCorner& c : t.corners)
                texture.insert(c.s), texture.insert(c.t);
    EXPECT_EQ(texture, (std::set<float>{0.0f, 0.333333f, 0.5f, 0.666667f, 1.0f}));
    EXPECT_EQ(railHeights[1], (railHeights[0] + railHeights[2]) / 2);
}

// ---------------------------------------------------------------------------
// The assembly: the legs stand under the slab without touching it, and each
// rail's end faces lie wholly inside the legs it joins.

TEST(SpareTableAssembly, LegsStandUnderTheSlab)
{
    const Box slab = boxOf(spareTableTopTable());
    for (int leg = 1; leg <= 4; ++leg) {
        const Box b = boxOf(spareTableLegTable(leg));
        EXPECT_EQ(b.ymin, -6.11632f);
        EXPECT_EQ(b.ymax, -0.984244f);
        EXPECT_LT(b.ymax, slab.ymin);
        EXPECT_GT(b.xmin, slab.xmin);
        EXPECT_LT(b.xmax, slab.xmax);
        EXPECT_GT(b.zmin, slab.zmin);
        EXPECT_LT(b.zmax, slab.zmax);
    }
    const Box four = boxOf(spareTableLegTable(4));
    EXPECT_EQ(four.xmin, 3.47272f);
    EXPECT_EQ(four.xmax, 6.49159f);
    EXPECT_EQ(four.zmin, -0.604774f);
    EXPECT_EQ(four.zmax, 2.4141f);
}

TEST(SpareTableAssembly, RailEndsLieInsideTheirLegs)
{
    // Rail: the leg that holds its L0 end, then the one that holds its L3 end.
    const int joins[4][2] = {{4, 2}, {3, 1}, {1, 2}, {3, 4}};
    for (int rail = 1; rail <= 4; ++rail) {
        const MeshTable& table = spareTableRailTable(rail);
        const Box b = boxOf(table);
        EXPECT_EQ(b.ymin, -4.90878f);
        EXPECT_EQ(b.ymax, -2.49368f);
        for (int end = 0; end < 2; ++end) {
            const auto leg = trianglesOf(spareTableLegTable(joins[rail - 1][end]));
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 2; ++k) {
                    const MeshCorner c = railCorner(rail, {end * 3, j, k, 0, 0});
                    EXPECT_TRUE(insideMesh(leg, {c.x, c.y, c.z})) << "rail " << rail << " end " << end << " point " << j << k;
                }
            // Its ends are apart: this end is not in the leg at the other one.
            const auto otherLeg = trianglesOf(spareTableLegTable(joins[rail - 1][1 - end]));
            const MeshCorner c = railCorner(rail, {end * 3, 1, 0, 0, 0});
            EXPECT_FALSE(insideMesh(otherLeg, {c.x, c.y, c.z}));
        }
        // No rail touches another.
        for (int other = rail + 1; other <= 4; ++other) {
            const Box o = boxOf(spareTableRailTable(other));
            const bool apart = b.xmax < o.xmin || o.xmax < b.xmin || b.zmax < o.zmin || o.zmax < b.zmin;
            EXPECT_TRUE(apart) << "rails " << rail << " and " << other;
        }
    }
}

// ---------------------------------------------------------------------------
// The assembled table, textured with the oak texture, from the side, from
// above, from the front and from three quarters, all nine routines under one
// transform. Written to PNG files when VARNO_MESH_PNG_DIR names a folder.

class SpareTablePicture : public DataFolderGlTest {};

TEST_F(SpareTablePicture, AssembledTableShowsFromEverySide)
{
    std::FILE* file = std::fopen("Tekstury/1dab.jpg", "rb");
    ASSERT_NE(file, nullptr);
    JpegImage* image = readJpegStream(file);
    std::fclose(file);
    ASSERT_NE(image, nullptr);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE, image->pixels);
    freeJpegImage(image);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glViewport(0, 0, 256, 256);
    const struct {
        const char* name;
        float angleX, angleY;
        float centre[3], half;
    } views[] = {
        {"side", 0, 0, {9.976f, -3.34f, -1.586f}, 12},
        {"top", 90, 0, {9.976f, -3.34f, -1.586f}, 12},
        {"front", 0, -90, {9.976f, -3.34f, -1.586f}, 12},
        {"three-quarter", 30, -35, {9.976f, -3.34f, -1.586f}, 12},
        {"below", -90, 0, {9.976f, -3.34f, -1.586f}, 12},
        // Legs 1 and 3 from behind, where their seams face the viewer.
        {"seam-leg1", 10, 180, {14.9444f, -3.55f, -3.9255f}, 3.2f},
        {"seam-leg3", 10, 180, {4.98215f, -3.55f, -3.9255f}, 3.2f},
    };
    for (const auto& view : views) {
        glClearColor(0.1f, 0.2f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-view.half, view.half, -view.half, view.half, -50, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(view.angleX, 1, 0, 0);
        glRotatef(view.angleY, 0, 1, 0);
        glTranslatef(-view.centre[0], -view.centre[1], -view.centre[2]);
        // A tint per kind of piece, so the pieces tell apart without light.
        glColor3f(1, 1, 1);
        drawSpareTableTopMesh();
        glColor3f(0.8f, 0.8f, 0.8f);
        for (auto leg : {drawSpareTableLegMesh1, drawSpareTableLegMesh2, drawSpareTableLegMesh3, drawSpareTableLegMesh4})
            leg();
        glColor3f(0.6f, 0.6f, 0.6f);
        for (auto rail : {drawSpareTableRailMesh1, drawSpareTableRailMesh2, drawSpareTableRailMesh3, drawSpareTableRailMesh4})
            rail();
        const Picture picture = readFrame(0, 0, 256, 256);
        EXPECT_GT(coverage(picture, storedColour(0.1f, 0.2f, 0.4f)), 1.0 / 20) << view.name;
        EXPECT_TRUE(keepPictureIfAsked(picture, std::string("spare-table-") + view.name));
    }
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
