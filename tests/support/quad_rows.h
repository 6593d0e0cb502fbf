#pragma once
// Test support for faces written corner by corner: the feedback read-back
// (world_capture.h) hands every quad back as two triangles; these helpers
// find a quad of a table among them.

#include "tests/support/world_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

struct QuadRow {
    WorldVertex corners[4]; // position and texture coordinate, in drawing order
};

namespace quad_rows_detail {

inline bool near(const WorldVertex& a, const WorldVertex& b, float tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol &&
           std::fabs(a.s - b.s) <= tol && std::fabs(a.t - b.t) <= tol;
}

// Newell normal of the row's corner order (counter-clockwise seen from its tip).
inline void rowNormal(const QuadRow& row, float n[3])
{
    double r[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const WorldVertex& a = row.corners[i];
        const WorldVertex& b = row.corners[(i + 1) % 4];
        r[0] += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
        r[1] += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
        r[2] += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
    }
    const double len = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    for (int i = 0; i < 3; ++i)
        n[i] = len > 0 ? static_cast<float>(r[i] / len) : 0.0f;
}

} // namespace quad_rows_detail

// True when triangles 2q and 2q + 1 together have exactly the row's four
// corners (with their texture coordinates) and both wind as the row does.
inline bool quadMatches(const std::vector<WorldTriangle>& tris, std::size_t q, const QuadRow& row,
                        float tol = 2e-3f)
{
    using namespace quad_rows_detail;
    if (2 * q + 1 >= tris.size())
        return false;
    bool seen[4] = {false, false, false, false};
    for (std::size_t k = 2 * q; k <= 2 * q + 1; ++k)
        for (const WorldVertex& v : tris[k].v) {
            bool found = false;
            for (int c = 0; c < 4; ++c)
                if (near(v, row.corners[c], tol)) {
                    seen[c] = true;
                    found = true;
                }
            if (!found)
                return false;
        }
    if (!(seen[0] && seen[1] && seen[2] && seen[3]))
        return false;
    float want[3];
    rowNormal(row, want);
    for (std::size_t k = 2 * q; k <= 2 * q + 1; ++k) {
        float n[3];
        triangleNormal(tris[k], n);
        if (n[0] * want[0] + n[1] * want[1] + n[2] * want[2] < 0.9998f)
            return false;
    }
    return true;
}

// Index of the first quad (triangle pair) that matches the row, or -1.
inline int findQuad(const std::vector<WorldTriangle>& tris, const QuadRow& row, float tol = 2e-3f)
{
    for (std::size_t q = 0; 2 * q + 1 < tris.size(); ++q)
        if (quadMatches(tris, q, row, tol))
            return static_cast<int>(q);
    return -1;
}

inline std::string describeTriangle(const WorldTriangle& tri)
{
    // Appended one by one: GCC 12 at -O3 misreads "(" + std::to_string() as
    // an overlapping copy.
    std::string out;
    for (const WorldVertex& v : tri.v)
        out.append("(").append(std::to_string(v.x)).append(", ").append(std::to_string(v.y)).append(", ")
            .append(std::to_string(v.z)).append(" | ").append(std::to_string(v.s)).append(", ")
            .append(std::to_string(v.t)).append(") ");
    return out;
}

// Checks a captured object drawn as quads: face k (triangles 2k and 2k + 1)
// looks along the unit direction facings[k] within about 1 degree, the
// triangles span the extent within 2e-3, and every row is one of the faces.
inline void expectGeometry(const std::vector<WorldTriangle>& tris, const std::vector<std::array<float, 3>>& facings,
                           const Box& extent, const std::vector<QuadRow>& rows)
{
    ASSERT_EQ(tris.size(), 2 * facings.size());
    for (std::size_t i = 0; i < tris.size(); ++i) {
        float n[3];
        triangleNormal(tris[i], n);
        const std::array<float, 3>& want = facings[i / 2];
        EXPECT_GT(n[0] * want[0] + n[1] * want[1] + n[2] * want[2], 0.9998f)
            << "face " << i / 2 + 1 << ": " << describeTriangle(tris[i]);
    }
    expectBox(extentOf(tris), extent, 2e-3f);
    for (const QuadRow& row : rows)
        EXPECT_GE(findQuad(tris, row), 0) << "no face with corners from (" << row.corners[0].x << ", "
                                          << row.corners[0].y << ", " << row.corners[0].z << ")";
}
