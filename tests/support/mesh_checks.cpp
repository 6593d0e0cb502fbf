/*
 * Checks fixed meshes in tests by comparing floats, corners and triangles bit for bit. It also
 * turns tables into position triangles, welds bit-equal corners into an indexed mesh and measures
 * that mesh: edge uses, free-edge loops, pieces, volume and whether a point lies inside. The edge
 * and piece counts all work on WeldedMesh indices, so a table goes through trianglesOf and weld
 * first. expectMeshStream runs a drawing routine under OpenGL, compares its feedback polygons with
 * the table and checks the GL state it leaves. The last two functions set up GL for pictures of a
 * fish mesh.
 */
#include "tests/support/mesh_checks.h"

#include "platform/bmp.h"
#include "tests/support/gl_test.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>

// memcmp on the object bytes tells -0.0 from +0.0, which == would treat as equal.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameCorner(const MeshCorner& a, const MeshCorner& b)
{
    return sameBits(a.s, b.s) && sameBits(a.t, b.t) && sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

bool sameCorner(const MeshPoint& a, const MeshPoint& b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

namespace {

template <typename Triangle>
bool sameCorners(const Triangle& a, const Triangle& b)
{
    return sameCorner(a.corners[0], b.corners[0]) && sameCorner(a.corners[1], b.corners[1]) &&
           sameCorner(a.corners[2], b.corners[2]);
}

} // namespace

bool sameTriangle(const MeshTriangle& a, const MeshTriangle& b) { return sameCorners(a, b); }

bool sameTriangle(const PlainTriangle& a, const PlainTriangle& b) { return sameCorners(a, b); }

float sixDigitFloat(double v)
{
    char text[32];
    // For example, 0.12345678 prints as "0.123457", which strtof reads back as the float nearest
    // 0.123457.
    std::snprintf(text, sizeof text, "%.6g", v);
    return std::strtof(text, nullptr);
}

PointKey pointKey(float x, float y, float z)
{
    PointKey key;
    // Copying the raw bytes keeps the sign of zero, so -0.0f and 0.0f give different keys.
    std::memcpy(&key[0], &x, 4);
    std::memcpy(&key[1], &y, 4);
    std::memcpy(&key[2], &z, 4);
    return key;
}

namespace {

template <typename Table>
std::vector<Triangle3> positionsOf(const Table& table)
{
    std::vector<Triangle3> out;
    out.reserve(table.size());
    for (const auto& t : table) {
        Triangle3 tri;
        for (int k = 0; k < 3; ++k)
            tri[k] = {t.corners[k].x, t.corners[k].y, t.corners[k].z};
        out.push_back(tri);
    }
    return out;
}

} // namespace

std::vector<Triangle3> trianglesOf(const MeshTable& table) { return positionsOf(table); }

std::vector<Triangle3> trianglesOf(const PlainMeshTable& table) { return positionsOf(table); }

Box boxOf(const MeshTable& table, std::size_t first, std::size_t last)
{
    Box box;
    // first counts from 1, so first 2 and last 3 cover indices 1 and 2. A last beyond the table
    // stops at its end.
    for (std::size_t i = first - 1; i < std::min(last, table.size()); ++i)
        for (const MeshCorner& c : table[i].corners)
            box.add(c.x, c.y, c.z);
    return box;
}

Box boxOf(const PlainMeshTable& table)
{
    Box box;
    for (const PlainTriangle& t : table)
        for (const MeshPoint& p : t.corners)
            box.add(p.x, p.y, p.z);
    return box;
}

std::array<float, 4> textureRangeOf(const MeshTable& table)
{
    // The range starts inverted so the first corner sets both ends. An empty table returns these
    // starting values unchanged.
    std::array<float, 4> range{1e9f, -1e9f, 1e9f, -1e9f};
    for (const MeshTriangle& t : table)
        for (const MeshCorner& c : t.corners) {
            range[0] = std::min(range[0], c.s), range[1] = std::max(range[1], c.s);
            range[2] = std::min(range[2], c.t), range[3] = std::max(range[3], c.t);
        }
    return range;
}

WeldedMesh weld(const std::vector<Triangle3>& triangles)
{
    WeldedMesh mesh;
    std::map<PointKey, int> index;
    for (const Triangle3& t : triangles) {
        std::array<int, 3> ids;
        for (int k = 0; k < 3; ++k) {
            const PointKey key = pointKey(t[k][0], t[k][1], t[k][2]);
            // emplace inserts only a new key, giving it the next position index; a repeat returns
            // the index of its first use. For example, two triangles sharing an edge give four
            // positions, and two indices are used twice.
            const auto [it, added] = index.emplace(key, static_cast<int>(mesh.positions.size()));
            if (added)
                mesh.positions.push_back(key);
            ids[k] = it->second;
        }
        mesh.triangles.push_back(ids);
    }
    return mesh;
}

EdgeUses directedEdgeUses(const WeldedMesh& mesh)
{
    EdgeUses uses;
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k)
            ++uses[{t[k], t[(k + 1) % 3]}];
    return uses;
}

std::map<std::pair<int, int>, int> undirectedEdgeUses(const WeldedMesh& mesh)
{
    std::map<std::pair<int, int>, int> uses;
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            const int a = t[k], b = t[(k + 1) % 3];
            // Collapsed edges are skipped, so they never count as free or shared.
            if (a != b)
                ++uses[{std::min(a, b), std::max(a, b)}];
        }
    return uses;
}

FreeLoops freeEdgeLoops(const WeldedMesh& mesh)
{
    // Free edges keep the direction the one triangle runs them in, so a loop
    // follows them head to tail.
    std::map<int, std::vector<int>> next;
    const auto undirected = undirectedEdgeUses(mesh);
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            const int a = t[k], b = t[(k + 1) % 3];
            // at() always finds the edge, because undirectedEdgeUses counted every non-collapsed
            // edge of every triangle.
            if (a != b && undirected.at({std::min(a, b), std::max(a, b)}) == 1)
                next[a].push_back(b);
        }
    FreeLoops result;
    std::set<std::pair<int, int>> used;
    for (const auto& [start, outs] : next) {
        for (int first : outs) {
            // Each free directed edge starts at most one walk, and an edge already taken by an
            // earlier walk is skipped.
            if (used.count({start, first}))
                continue;
            std::vector<int> loop{start};
            int from = start, to = first;
            bool closed = false;
            while (true) {
                // Meeting an edge already walked ends the walk unclosed, which also stops a walk
                // that circles without coming back to its start.
                if (!used.insert({from, to}).second)
                    break;
                if (to == start) {
                    closed = true;
                    break;
                }
                loop.push_back(to);
                const auto it = next.find(to);
                // The walk ends unclosed at a vertex with no free edge onward or with more than
                // one, because the path can't be followed uniquely there.
                if (it == next.end() || it->second.size() != 1)
                    break;
                from = to;
                to = it->second.front();
            }
            if (closed)
                result.loops.push_back(loop);
            else
                ++result.broken;
        }
    }
    return result;
}

int sameWayEdges(const WeldedMesh& mesh)
{
    int count = 0;
    for (const auto& [edge, uses] : directedEdgeUses(mesh))
        if (uses > 1)
            count += uses - 1;
    return count;
}

int connectedPieces(const WeldedMesh& mesh)
{
    std::vector<int> parent(mesh.positions.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Find with path compression: each lookup points the entries it visits straight at the root.
    // The recursion depth follows the longest parent chain.
    std::function<int(int)> root = [&](int i) { return parent[i] == i ? i : parent[i] = root(parent[i]); };
    std::vector<bool> used(mesh.positions.size(), false);
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            used[t[k]] = true;
            // Joins every corner's piece to the piece of corner 0, so all three corners of a
            // triangle end up in one piece.
            parent[root(t[k])] = root(t[0]);
        }
    std::set<int> roots;
    // Only positions that some triangle uses are counted. weld gives every position a use, so this
    // matters only for a hand-built mesh.
    for (std::size_t i = 0; i < parent.size(); ++i)
        if (used[i])
            roots.insert(root(static_cast<int>(i)));
    return static_cast<int>(roots.size());
}

double signedVolume(const std::vector<Triangle3>& triangles)
{
    double six = 0;
    for (const Triangle3& t : triangles) {
        const double ax = t[0][0], ay = t[0][1], az = t[0][2];
        const double bx = t[1][0], by = t[1][1], bz = t[1][2];
        const double cx = t[2][0], cy = t[2][1], cz = t[2][2];
        // a · (b × c) is six times the signed volume of the tetrahedron from the origin to the
        // triangle, and over a closed surface the origin's share cancels. For example, the
        // triangle (1,0,0), (0,1,0), (0,0,1) alone gives 1, a volume of 1/6.
        six += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
    }
    return six / 6.0;
}

bool insideMesh(const std::vector<Triangle3>& triangles, const std::array<double, 3>& p)
{
    // An irrational-looking direction so that the ray grazes no edge or vertex
    // of a mesh built on round numbers.
    const double d[3] = {0.5773502691896258, 0.5773526, 0.577345};
    int crossings = 0;
    for (const Triangle3& t : triangles) {
        // Moeller-Trumbore in double precision.
        double e1[3], e2[3], s[3];
        for (int i = 0; i < 3; ++i) {
            e1[i] = double(t[1][i]) - t[0][i];
            e2[i] = double(t[2][i]) - t[0][i];
            s[i] = p[i] - t[0][i];
        }
        const double h[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
        const double a = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
        // A near-zero a means the ray runs parallel to the triangle's plane and can't cross it.
        if (std::fabs(a) < 1e-300)
            continue;
        const double f = 1.0 / a;
        const double u = f * (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]);
        // u and v are barycentric coordinates of the hit; if either is negative, u > 1 or u + v >
        // 1, the ray misses the triangle.
        if (u < 0.0 || u > 1.0)
            continue;
        const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
        const double v = f * (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]);
        if (v < 0.0 || u + v > 1.0)
            continue;
        const double dist = f * (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]);
        // Only hits ahead of p count. A hit behind p, or at p itself (dist 0), is ignored.
        if (dist > 0.0)
            ++crossings;
    }
    // An odd count means the ray leaves the closed surface once more than it enters.
    return crossings % 2 == 1;
}

namespace {

bool sameTexel(const FeedbackVertex& v, const MeshCorner& c) { return v.s == c.s && v.t == c.t; }
// An untextured corner has no texture coordinate to match, so only its position is compared.
bool sameTexel(const FeedbackVertex&, const MeshPoint&) { return true; }

template <typename Triangle>
bool showsCycle(const FeedbackPolygon& polygon, const Triangle& triangle, float tolerance)
{
    if (polygon.vertices.size() != 3)
        return false;
    // Tries the three rotations of the polygon's corners against the triangle's corner order. The
    // reversed order is never tried, so the winding must match.
    for (int start = 0; start < 3; ++start) {
        bool all = true;
        for (int k = 0; k < 3 && all; ++k) {
            const FeedbackVertex& v = polygon.vertices[static_cast<std::size_t>((start + k) % 3)];
            const auto& c = triangle.corners[k];
            const ObjectPoint p = objectPoint(v);
            // Texture coordinates must match exactly, while positions, after objectPoint maps the
            // vertex back, must be within tolerance on each axis.
            all = sameTexel(v, c) && std::fabs(p.x - c.x) <= tolerance && std::fabs(p.y - c.y) <= tolerance &&
                  std::fabs(p.z - c.z) <= tolerance;
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

bool feedbackShowsTriangle(const FeedbackPolygon& polygon, const MeshTriangle& triangle, float tolerance)
{
    return showsCycle(polygon, triangle, tolerance);
}

bool feedbackShowsTriangle(const FeedbackPolygon& polygon, const PlainTriangle& triangle, float tolerance)
{
    return showsCycle(polygon, triangle, tolerance);
}

namespace {

bool sameFields(const FeedbackVertex& a, const FeedbackVertex& b)
{
    // Every field is compared with exact ==, colour and texture coordinate included, so the second
    // draw must send an identical stream.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
           a.s == b.s && a.t == b.t && a.p == b.p && a.q == b.q;
}

std::array<float, 2> texCoordLeft(const MeshTable& table)
{
    // The last corner of the last triangle carries the routine's final glTexCoord, which stays
    // current after the draw.
    return {table.back().corners[2].s, table.back().corners[2].t};
}

std::array<float, 2> texCoordLeft(const PlainMeshTable&) { return callersTexCoord; }

// A textured corner carries its own texture coordinate, which
// feedbackShowsTriangle compares; an untextured one keeps the caller's.
bool keepsCallersTexCoord(const FeedbackVertex&, const MeshTable&) { return true; }
bool keepsCallersTexCoord(const FeedbackVertex& v, const PlainMeshTable&)
{
    return v.s == callersTexCoord[0] && v.t == callersTexCoord[1];
}

template <typename Table>
void expectStream(const MeshStream& stream, const Table& table)
{
    // This check is fatal, since texCoordLeft reads table.back() and needs at least one triangle.
    ASSERT_FALSE(table.empty());
    const auto& v = stream.view;
    setOrthoView(v[0], v[1], v[2], v[3], v[4], v[5]);
    glDisable(GL_CULL_FACE);
    // Texture 7 is an arbitrary name, checked after the render-mode draw to show the routine left
    // the binding alone.
    glBindTexture(GL_TEXTURE_2D, 7);
    glColor4f(callersColour[0], callersColour[1], callersColour[2], callersColour[3]);
    glTexCoord2f(callersTexCoord[0], callersTexCoord[1]);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    // A routine that sets no colour must leave every corner in the caller's colour.
    const std::array<float, 4> colour = stream.colour.value_or(callersColour);

    const auto first = capturePolygons(stream.draw);
    const auto second = capturePolygons(stream.draw);
    ASSERT_EQ(first.size(), table.size());
    ASSERT_EQ(second.size(), table.size());
    // Counted, with the first of each fault named, so that a broken routine
    // reads as one failure per kind instead of thousands.
    struct Faults {
        std::size_t count = 0, first = 0;
        // count++ == 0 holds only for the first fault, so first keeps the index of the earliest
        // one.
        void add(std::size_t i) { first = count++ == 0 ? i : first; }
    } notShown, repeatedDiffering, recoloured;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!feedbackShowsTriangle(first[i], table[i], stream.tolerance))
            notShown.add(i);
        if (second[i].vertices.size() != first[i].vertices.size() ||
            !std::equal(first[i].vertices.begin(), first[i].vertices.end(), second[i].vertices.begin(), sameFields))
            repeatedDiffering.add(i);
        for (const FeedbackVertex& c : first[i].vertices)
            if (c.r != colour[0] || c.g != colour[1] || c.b != colour[2] || c.a != colour[3] ||
                !keepsCallersTexCoord(c, table)) {
                recoloured.add(i);
                break;
            }
    }
    EXPECT_EQ(notShown.count, 0u) << "triangles not shown as the table has them, the first at index "
                                  << notShown.first;
    EXPECT_EQ(repeatedDiffering.count, 0u) << "triangles sent otherwise the second time, the first at index "
                                           << repeatedDiffering.first;
    EXPECT_EQ(recoloured.count, 0u) << "triangles with another colour or texture coordinate, the first at index "
                                    << recoloured.first;

    // What stays current for whoever draws next, after a draw in render mode.
    stream.draw();
    GLfloat current[4], texCoord[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    // Compared exactly: the colour the routine set, or else the caller's, must still be current.
    EXPECT_EQ(std::vector<float>(current, current + 4), std::vector<float>(colour.begin(), colour.end()));
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    const std::array<float, 2> left = texCoordLeft(table);
    EXPECT_EQ(texCoord[0], left[0]);
    EXPECT_EQ(texCoord[1], left[1]);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 7);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Unbinds texture 7 so that later GL work starts with no texture bound.
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace

void expectMeshStream(const MeshStream& stream, const MeshTable& table) { expectStream(stream, table); }

void expectMeshStream(const MeshStream& stream, const PlainMeshTable& table) { expectStream(stream, table); }

unsigned bindFishTextureForPictures(const char* dataFile)
{
    BitmapImage* image = readBitmapFile((std::string(VARNO_DATA_DIR) + "/" + dataFile).c_str());
    if (!image)
        return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of 3-byte RGB pixels need not be a multiple of four bytes long, and alignment 1 reads
    // them without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE, image->pixels);
    // glTexImage2D has already copied the pixels into the texture, so the image can be freed
    // before the parameters are set.
    freeBitmapImage(image);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a surface at the same depth as one already drawn still show.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    return texture;
}

void startOrthographicPicture(const std::array<float, 3>& clear, double left, double right, double bottom,
                              double top)
{
    glClearColor(clear[0], clear[1], clear[2], 1);
    // Depth is cleared too, so the depth test of the new picture starts from an empty buffer.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
