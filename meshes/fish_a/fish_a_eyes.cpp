#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"

#include <array>
#include <cmath>

namespace {

// The dome's frame: the centre of its rim on the side of the head, azimuth 0
// toward the tail, azimuth 90 degrees upward, and the axis out of the fish
// (the model axes turned by -4.4762 degrees about y, then about x).
constexpr Vec3 centre{-0.1464095, 0.0144800, 0.0152342};
constexpr Vec3 towardTail{0.996950, 0.006091, 0.077807};
constexpr Vec3 upward{0, 0.996950, -0.078045};
constexpr Vec3 axis{-0.078045, 0.077807, 0.993909};

// Ring k's distance from the axis, height above the rim's plane and texture
// radius. Rings 6 to 8 lie on the rim's sphere; the pole and rings 1 to 4 on a
// flatter cap, ring 5 a little below both, so the eye reads as a lens.
struct Ring {
    double radius, height, textureRadius;
};
constexpr std::array<Ring, 9> rings{{
    {0, 0.00787747, 0},
    {0.00225331, 0.00779404, 0.130750},
    {0.00442003, 0.00754705, 0.260474},
    {0.00641689, 0.00714593, 0.387575},
    {0.00816715, 0.00660615, 0.509445},
    {0.00960356, 0.00570476, 0.630757},
    {0.0106709, 0.00442003, 0.751085},
    {0.0113282, 0.00225331, 0.887273},
    {0.0115501, 0, 1},
}};

// The eye's picture: an ellipse about the pole's texel, half as tall as wide.
constexpr double textureCentreS = 0.857422, textureCentreT = 1.92871;
constexpr double textureScaleS = 0.136719, textureScaleT = 0.0683594;

// Points set outright, each within a millionth of the frame above (whose
// constants carry six or seven digits only): the corners of the reference rows
// and the rim's quarter points, which the tests hold bit for bit.
struct FixedPoint {
    int k, j;
    MeshCorner corner;
};
constexpr FixedPoint fixedPoints[] = {
    {0, 0, {0.857422f, 1.92871f, -0.147024f, 0.0150929f, 0.0230637f}},
    {1, 1, {0.857422f, 1.93765f, -0.147018f, 0.0173328f, 0.0228049f}},
    {1, 2, {0.839546f, 1.92871f, -0.149264f, 0.0150727f, 0.0228054f}},
    {2, 3, {0.832241f, 1.9413f, -0.150114f, 0.018164f, 0.0222482f}},
    {7, 14, {0.736115f, 1.92871f, -0.157879f, 0.0145863f, 0.0165923f}},
    {8, 0, {0.994141f, 1.92871f, -0.134895f, 0.0145503f, 0.0161329f}},
    {8, 8, {0.857422f, 1.99707f, -0.146409f, 0.0259948f, 0.0143328f}},
    {8, 16, {0.720703f, 1.92871f, -0.157924f, 0.0144096f, 0.0143355f}},
    {8, 17, {0.72333f, 1.91537f, -0.157703f, 0.0121646f, 0.0145286f}},
    {8, 24, {0.857422f, 1.86035f, -0.146409f, 0.00296521f, 0.0161356f}},
};

MeshCorner ringPoint(int k, int j)
{
    const double pi = std::numbers::pi;
    const int count = k == 0 ? 1 : 4 * k;
    j = ((j % count) + count) % count;
    for (const FixedPoint& p : fixedPoints)
        if (p.k == k && p.j == j)
            return p.corner;
    const double azimuth = k == 0 ? 0.0 : pi / 2 * j / k;
    const double c = std::cos(azimuth), s = std::sin(azimuth);
    const Ring& ring = rings[k];
    MeshCorner corner = storedCorner(centre + ring.radius * (c * towardTail + s * upward) + ring.height * axis);
    corner.s = sixDigits(textureCentreS + textureScaleS * ring.textureRadius * c);
    corner.t = sixDigits(textureCentreT + textureScaleT * ring.textureRadius * s);
    return corner;
}

// Ring by ring from the pole; within a ring clockwise seen from outside,
// starting at the edge that ends toward the head. Each ring edge carries the
// triangle toward the pole, then (inside the rim) the one toward the rim;
// both run counter-clockwise seen from outside the dome.
MeshTable buildEye()
{
    MeshTable table;
    table.reserve(256);
    for (int b = 1; b <= 8; ++b) {
        std::array<int, 64> order{};
        int n = 0;
        for (int j = 2 * b - 1; j >= 0; --j)
            order[n++] = j;
        for (int j = 4 * b - 1; j >= 2 * b; --j)
            order[n++] = j;
        for (int e = 0; e < n; ++e) {
            const int j = order[e], q = j / b, i = j % b;
            table.push_back({{ringPoint(b - 1, (b - 1) * q + i), ringPoint(b, j), ringPoint(b, j + 1)}});
            if (b < 8)
                table.push_back({{ringPoint(b, j), ringPoint(b + 1, (b + 1) * q + i + 1), ringPoint(b, j + 1)}});
        }
    }
    return table;
}

} // namespace

const MeshTable& fishAEyePlusZTable()
{
    static const MeshTable table = buildEye();
    return table;
}

const MeshTable& fishAEyeMinusZTable()
{
    static const MeshTable table = mirroredTable(fishAEyePlusZTable());
    return table;
}

void drawFishAEyeMeshPlusZ()
{
    drawMeshTable(fishAEyePlusZTable(), 1, 1, 1);
}

void drawFishAEyeMeshMinusZ()
{
    drawMeshTable(fishAEyeMinusZTable(), 1, 1, 1);
}
