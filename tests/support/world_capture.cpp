/*
 * Reads a draw back as world-space triangles and checks their geometry and texture coordinates.
 * captureWorld turns off face culling, sets an orthographic view of the box and takes the feedback
 * polygons. It fans each polygon into triangles, sends every corner through windowToObject for x,
 * y and z, and divides s and t by q. withArea, facesSide and facesDirection all rest on
 * triangleNormal. findCorner and expectCornerTexture look up corners within a range of triangles,
 * and extentOf bounds a range.
 */
#include "tests/support/world_capture.h"

#include "tests/support/gl_test.h"

#include <algorithm>
#include <cmath>

std::vector<WorldTriangle> captureWorld(const std::function<void()>& draw, const WorldBox& box)
{
    // Culling is saved before the capture, so that the old setting can be put back once the
    // polygons are read.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    setOrthoView(box.xmin, box.xmax, box.ymin, box.ymax, box.zmin, box.zmax);
    const std::vector<FeedbackPolygon> polygons = capturePolygons(draw);
    if (culling)
        glEnable(GL_CULL_FACE);

    std::vector<WorldTriangle> triangles;
    for (const FeedbackPolygon& polygon : polygons) {
        // A polygon of more corners (none is expected) is fanned out.
        for (std::size_t k = 2; k < polygon.vertices.size(); ++k) {
            WorldTriangle tri;
            const std::size_t idx[3] = {0, k - 1, k};
            for (int c = 0; c < 3; ++c) {
                const FeedbackVertex& fv = polygon.vertices[idx[c]];
                WorldVertex& wv = tri.v[c];
                windowToObject(fv, &wv.x, &wv.y, &wv.z);
                // Feedback gives homogeneous texture coordinates, so dividing by q yields the s
                // and t the draw meant.
                wv.s = fv.s / fv.q;
                wv.t = fv.t / fv.q;
            }
            triangles.push_back(tri);
        }
    }
    return triangles;
}

std::vector<WorldTriangle> withArea(const std::vector<WorldTriangle>& tris)
{
    std::vector<WorldTriangle> out;
    for (const WorldTriangle& tri : tris) {
        float n[3];
        triangleNormal(tri, n);
        // triangleNormal returns all zeros only when the cross product has zero length, so an
        // exact comparison is enough here.
        if (n[0] != 0 || n[1] != 0 || n[2] != 0)
            out.push_back(tri);
    }
    return out;
}

void triangleNormal(const WorldTriangle& tri, float n[3])
{
    const WorldVertex& a = tri.v[0];
    const WorldVertex& b = tri.v[1];
    const WorldVertex& c = tri.v[2];
    const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double w[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    // The cross product of the edges a→b and a→c points toward the side from which a, b and c run
    // counter-clockwise.
    double r[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double len = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    for (int i = 0; i < 3; ++i)
        n[i] = len > 0 ? static_cast<float>(r[i] / len) : 0.0f;
}

bool facesSide(const WorldTriangle& tri, Side side)
{
    float d[3] = {0.0f, 0.0f, 0.0f};
    // The side's value gives the axis (value / 2) and the sign (even is plus, odd is minus). For
    // example, 3 gives axis 1 (y), pointing toward minus.
    d[static_cast<int>(side) / 2] = static_cast<int>(side) % 2 == 0 ? 1.0f : -1.0f;
    return facesDirection(tri, d[0], d[1], d[2]);
}

bool facesDirection(const WorldTriangle& tri, float dx, float dy, float dz)
{
    float n[3];
    triangleNormal(tri, n);
    const double len = std::sqrt(double(dx) * dx + double(dy) * dy + double(dz) * dz);
    // n is of unit length, so dividing by the direction's length leaves the cosine of the angle.
    // 0.9998 is the cosine of roughly 1.15 degrees.
    return (n[0] * dx + n[1] * dy + n[2] * dz) / len > 0.9998;
}

const WorldVertex* findCorner(const std::vector<WorldTriangle>& tris, std::size_t first, std::size_t count,
                              float x, float y, float z)
{
    // The range stops at the end of the vector even when first + count lies past it. The first
    // match wins. The returned pointer points into tris and holds only while that vector is
    // unchanged.
    for (std::size_t i = first; i < first + count && i < tris.size(); ++i)
        for (const WorldVertex& v : tris[i].v)
            if (std::fabs(v.x - x) < 1e-4f && std::fabs(v.y - y) < 1e-4f && std::fabs(v.z - z) < 1e-4f)
                return &v;
    return nullptr;
}

void expectCornerTexture(const std::vector<WorldTriangle>& tris, const CornerTexture& row)
{
    SCOPED_TRACE(::testing::Message() << "corner (" << row.x << ", " << row.y << ", " << row.z << ") of triangles "
                                      << row.first << " to " << row.first + row.count - 1);
    const WorldVertex* v = findCorner(tris, row.first, row.count, row.x, row.y, row.z);
    // ASSERT_NE returns only from this helper when no corner is found, so the calling test goes on
    // with its other rows.
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->s, row.s);
    EXPECT_FLOAT_EQ(v->t, row.t);
}

WorldBox extentOf(const std::vector<WorldTriangle>& tris, std::size_t first, std::size_t count)
{
    // The box starts inverted so that the first corner sets both bounds of each axis. An empty
    // range returns it still inverted.
    WorldBox box{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f};
    // A count of size_t(-1) means "to the end" and is tested first, so first + count is never
    // formed from it. Any other end is clamped to the vector's size.
    const std::size_t end = std::min(tris.size(), count == static_cast<std::size_t>(-1) ? tris.size() : first + count);
    for (std::size_t i = first; i < end; ++i)
        for (const WorldVertex& v : tris[i].v) {
            box.xmin = std::min(box.xmin, v.x);
            box.xmax = std::max(box.xmax, v.x);
            box.ymin = std::min(box.ymin, v.y);
            box.ymax = std::max(box.ymax, v.y);
            box.zmin = std::min(box.zmin, v.z);
            box.zmax = std::max(box.zmax, v.z);
        }
    return box;
}
