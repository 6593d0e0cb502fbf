/*
 * Rebuilds quads from the triangle pairs that feedback mode returns, checks a quad against an
 * expected cycle of corners, and compares a draw's whole feedback stream with a reference draw's.
 * Corners are compared bit for bit, except in sameCycle, which converts them back to object
 * coordinates and allows a tolerance.
 */
#include "tests/support/quad_feedback.h"

#include <gtest/gtest.h>

#include <cmath>

// Exact float equality: corners from two draws match only when GL computed identical values.
bool sameFeedbackCorner(const FeedbackVertex& a, const FeedbackVertex& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.s == b.s && a.t == b.t;
}

namespace {

bool contains(const FeedbackPolygon& polygon, const FeedbackVertex& v)
{
    for (const FeedbackVertex& w : polygon.vertices)
        if (sameFeedbackCorner(v, w))
            return true;
    return false;
}

} // namespace

// An empty quad comes back when fewer than two triangles remain at first, when either polygon is
// not a triangle, or when the second adds no new corner.
FeedbackPolygon joinQuad(const std::vector<FeedbackPolygon>& triangles, std::size_t first)
{
    FeedbackPolygon quad;
    if (first + 1 >= triangles.size())
        return quad;
    const FeedbackPolygon& a = triangles[first];
    const FeedbackPolygon& b = triangles[first + 1];
    if (a.vertices.size() != 3 || b.vertices.size() != 3)
        return quad;
    const FeedbackVertex* extra = nullptr;
    for (const FeedbackVertex& v : b.vertices)
        if (!contains(a, v))
            extra = &v;
    if (!extra)
        return quad;
    // The fourth corner goes between the two corners the triangles share.
    for (std::size_t i = 0; i < 3; ++i) {
        const FeedbackVertex& v = a.vertices[i];
        const FeedbackVertex& next = a.vertices[(i + 1) % 3];
        quad.vertices.push_back(v);
        if (contains(b, v) && contains(b, next))
            quad.vertices.push_back(*extra);
    }
    return quad;
}

bool sameCycle(const FeedbackPolygon& polygon, const std::vector<ExpectedCorner>& expected, float tolerance)
{
    const std::size_t n = expected.size();
    if (polygon.vertices.size() != n)
        return false;
    // Every rotation is tried as a start, but never the reversed order, so the opposite winding
    // fails; an empty polygon with no expected corners also gives false.
    for (std::size_t start = 0; start < n; ++start) {
        bool all = true;
        for (std::size_t k = 0; k < n && all; ++k) {
            const FeedbackVertex& v = polygon.vertices[(start + k) % n];
            float x, y, z;
            windowToObject(v, &x, &y, &z);
            const ExpectedCorner& e = expected[k];
            all = std::fabs(x - e.x) <= tolerance && std::fabs(y - e.y) <= tolerance &&
                  std::fabs(z - e.z) <= tolerance && std::fabs(v.s - e.s) <= tolerance &&
                  std::fabs(v.t - e.t) <= tolerance;
        }
        if (all)
            return true;
    }
    return false;
}

void sendQuads(std::span<const MeshCorner> corners)
{
    glBegin(GL_QUADS);
    for (const MeshCorner& c : corners) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
}

void expectSameQuadStream(const std::function<void()>& draw, const std::function<void()>& reference)
{
    // Culling is off so that back-facing quads still come back in feedback, and it is restored
    // before any ASSERT can return early.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    struct Capture {
        std::vector<FeedbackPolygon> polygons;
        GLfloat texCoordAfter[4];
    };
    auto capture = [](const std::function<void()>& send) {
        Capture c;
        // The same current coordinate before each draw makes a vertex sent without its own
        // coordinate read back alike in both. Reading it afterwards checks what each draw leaves
        // current, in s and t only.
        glTexCoord2f(-7, -9);
        c.polygons = capturePolygons(send);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, c.texCoordAfter);
        return c;
    };
    const Capture drawn = capture(draw);
    const Capture expected = capture(reference);
    if (culling)
        glEnable(GL_CULL_FACE);

    ASSERT_EQ(drawn.polygons.size(), expected.polygons.size());
    for (std::size_t i = 0; i < drawn.polygons.size(); ++i) {
        const auto& a = drawn.polygons[i].vertices;
        const auto& b = expected.polygons[i].vertices;
        ASSERT_EQ(a.size(), b.size()) << "polygon " << i;
        for (std::size_t k = 0; k < a.size(); ++k) {
            const FeedbackVertex& v = a[k];
            const FeedbackVertex& w = b[k];
            // i / 2 names the quad because each quad comes back as two triangles.
            EXPECT_TRUE(sameFeedbackCorner(v, w))
                << "polygon " << i << " (quad " << i / 2 << ") corner " << k << ": sent (" << v.x << ", " << v.y
                << ", " << v.z << " | " << v.s << ", " << v.t << "), expected (" << w.x << ", " << w.y << ", " << w.z
                << " | " << w.s << ", " << w.t << ")";
        }
    }
    EXPECT_EQ(drawn.texCoordAfter[0], expected.texCoordAfter[0]);
    EXPECT_EQ(drawn.texCoordAfter[1], expected.texCoordAfter[1]);
}
