#include "meshes/spare_table_model.h"
#include "tests/support/gl_test.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/test_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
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

// A corner as the Parts write it: (s, t) at (x, y, z).
using Corner = std::array<float, 5>;
using Row = std::array<Corner, 3>;

bool sameCorner(const MeshCorner& c, const Corner& want)
{
    return c.s == want[0] && c.t == want[1] && c.x == want[2] && c.y == want[3] && c.z == want[4];
}

void expectRow(const MeshTable& table, int number, const Row& want)
{
    ASSERT_LE(number, int(table.size()));
    const MeshTriangle& got = table[number - 1];
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(sameCorner(got.corners[k], want[k]))
            << "triangle " << number << " corner " << k + 1 << ": (" << got.corners[k].s << ", " << got.corners[k].t
            << ") at (" << got.corners[k].x << ", " << got.corners[k].y << ", " << got.corners[k].z << ")";
}

float sixDigits(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtof(text, nullptr);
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
    };
}

class SpareTableRoutine : public GlTest, public ::testing::WithParamInterface<RoutineCase> {};

// Feedback may start a polygon at any of its corners: compare as a cycle.
bool sameTriangle(const FeedbackPolygon& polygon, const MeshTriangle& triangle)
{
    if (polygon.vertices.size() != 3)
        return false;
    for (int start = 0; start < 3; ++start) {
        bool all = true;
        for (int k = 0; k < 3 && all; ++k) {
            const FeedbackVertex& v = polygon.vertices[(start + k) % 3];
            const MeshCorner& c = triangle.corners[k];
            const ObjectPoint p = objectPoint(v);
            all = v.s == c.s && v.t == c.t && std::fabs(p.x - c.x) < 2e-3f && std::fabs(p.y - c.y) < 2e-3f &&
                  std::fabs(p.z - c.z) < 2e-3f;
        }
        if (all)
            return true;
    }
    return false;
}

TEST_P(SpareTableRoutine, SendsItsTableAsOnePolygonPerTriangleAndNothingElse)
{
    const RoutineCase& c = GetParam();
    // The whole table fits this box; nothing is clipped.
    setOrthoView(-1, 21, -7, 0, -8, 5);
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, 5);
    glColor3f(0.25f, 0.5f, 0.75f);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    const auto first = capturePolygons(c.draw);
    const auto second = capturePolygons(c.draw);
    const MeshTable& table = c.table();
    ASSERT_EQ(table.size(), c.triangles);
    ASSERT_EQ(first.size(), table.size());
    ASSERT_EQ(second.size(), table.size());
    int differing = 0, repeatedDiffering = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!sameTriangle(first[i], table[i]))
            ++differing;
        for (std::size_t k = 0; k < first[i].vertices.size(); ++k) {
            const FeedbackVertex &a = first[i].vertices[k], &b = second[i].vertices[k];
            if (a.x != b.x || a.y != b.y || a.z != b.z || a.s != b.s || a.t != b.t || a.r != b.r)
                ++repeatedDiffering;
        }
        // No colour of its own: every corner keeps the caller's.
        for (const FeedbackVertex& v : first[i].vertices)
            if (v.r != 0.25f || v.g != 0.5f || v.b != 0.75f)
                ++differing;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(repeatedDiffering, 0);
    GLfloat texCoord[4], colour[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    EXPECT_EQ(texCoord[0], c.lastS);
    EXPECT_EQ(texCoord[1], c.lastT);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.25f);
    EXPECT_EQ(colour[2], 0.75f);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 5);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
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
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const MeshTriangle& t : table)
        for (const MeshCorner& k : t.corners) {
            const float p[3] = {k.x, k.y, k.z};
            for (int a = 0; a < 3; ++a)
                lo[a] = std::min(lo[a], p[a]), hi[a] = std::max(hi[a], p[a]);
        }
    const Vec middle{(lo[0] + hi[0]) / 2.0, (lo[1] + hi[1]) / 2.0, (lo[2] + hi[2]) / 2.0};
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
                if (sixDigits(v) != v)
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

TEST(SpareTableTop, GivenTrianglesAsHeld)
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
        EXPECT_EQ(xs[i], sixDigits(double(xs[0]) + i * (double(xs[14]) - xs[0]) / 14)) << "x" << i;
    for (int a = 1; a <= 3; ++a)
        EXPECT_EQ(qs[a - 1], sixDigits(double(xs[0]) + a * (double(xs[14]) - xs[0]) / 4)) << "q" << a;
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
                EXPECT_EQ(c.s, sixDigits(std::round(c.s * 28) / 28)) << "triangle " << n;
                EXPECT_EQ(c.t, sixDigits(std::round(c.t * 28) / 28)) << "triangle " << n;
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
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const MeshTriangle& t : spareTableTopTable())
        for (const MeshCorner& c : t.corners) {
            const float p[3] = {c.x, c.y, c.z};
            for (int a = 0; a < 3; ++a)
                lo[a] = std::min(lo[a], p[a]), hi[a] = std::max(hi[a], p[a]);
        }
    EXPECT_EQ(lo[0], 0.0136518f);
    EXPECT_EQ(hi[0], 19.9382f);
    EXPECT_EQ(lo[1], -0.898998f);
    EXPECT_EQ(hi[1], -0.561478f);
    EXPECT_EQ(lo[2], -6.49156f);
    EXPECT_EQ(hi[2], 3.31977f);
}

} // namespace
