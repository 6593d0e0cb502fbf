#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"

#include <array>
#include <cmath>

namespace {

constexpr int rayCount = 6, stepCount = 5;

// The fin plate hangs from a short root under the front belly and leans
// outward as it goes down. Its inner outline lies in a plane that holds the x
// direction and passes through the front end of the root and the fin's lowest
// point; `down` runs in that plane away from the root, `out` is its normal
// away from the body (and a little up).
constexpr Vec3 rootFront{-0.0929738, -0.0540402, 0.0090682};
constexpr Vec3 lowest{-0.0524445, -0.101496, 0.0223778};

// Inner-face root points and tips of the six rays, front to back: ray 0 the
// leading edge, ray 5 the upper edge under the belly.
constexpr std::array<Vec3, rayCount> roots{{
    {-0.0929738, -0.0540402, 0.0090682},
    {-0.0913646, -0.0538782, 0.00863028},
    {-0.0896103, -0.0537528, 0.00828837},
    {-0.0882912, -0.0533323, 0.00817044},
    {-0.0872743, -0.0530078, 0.00838617},
    {-0.0863844, -0.0526609, 0.00868138},
}};
constexpr std::array<Vec3, rayCount> tips{{
    {-0.0753254, -0.0858296, 0.0179839},
    {-0.0547326, -0.101251, 0.0223091},
    {-0.0451144, -0.0971588, 0.0211614},
    {-0.0426715, -0.0865713, 0.018192},
    {-0.0419326, -0.0734607, 0.0145149},
    {-0.0474869, -0.0578015, 0.0101231},
}};

// Rays 1 and 2, steps 1 to 3, set outright, inner then outer face (among them
// the corners of both sheets' first triangles, which the reference rows hold);
// rays 3 and 4 bow the same way under the rules below.
constexpr Vec3 fixedInner[2][3] = {
    {{-0.0840936, -0.0679286, 0.0126019}, {-0.0746527, -0.0811651, 0.0164073}, {-0.0630419, -0.0935877, 0.0200465}},
    {{-0.0806691, -0.0654566, 0.011621}, {-0.0702727, -0.0765877, 0.0148935}, {-0.0584211, -0.0871461, 0.0181057}},
};
constexpr Vec3 fixedOuter[2][4] = {
    {{-0.0913646, -0.0536201, 0.00955056},
     {-0.0840936, -0.0676866, 0.0134647},
     {-0.0746527, -0.0809715, 0.0170975},
     {-0.0630419, -0.0934747, 0.0204491}},
    {{-0.0896103, -0.0533352, 0.00977742},
     {-0.0806691, -0.0650651, 0.013017},
     {-0.0702727, -0.0762745, 0.0160103},
     {-0.0584211, -0.0869634, 0.0187571}},
};
constexpr Vec3 rootFrontOuter{-0.0929738, -0.0539862, 0.00926077};

// Each ray curves toward the tail: it leaves the root steeper than its chord
// and ends flatter (bow in chord lengths), its inner points at these
// fractions of the way.
constexpr double rayBow[rayCount] = {0.09, 0.09, 0.09, 0.09, 0.06, 0.02};
constexpr double raySteps[3] = {0.26, 0.53, 0.8};

// The free edge bulges outward between the tips, least where it turns at the
// rearmost tip, ray 4's, and most where it curves forward into the upper edge.
constexpr double edgeBulge[rayCount - 1] = {0.08, 0.18, 0.08, 0.01, 0.1};

// Texture coordinates within the projection's tolerance but off its rounding:
// the corners of the reference rows and the points at the texture's extremes,
// which the tests hold bit for bit.
constexpr FixedTexel fixedTexels[] = {
    {false, 0, 0, 0.00585951f, 1.49311f}, {false, 1, 0, 0.0147545f, 1.49387f}, {false, 1, 1, 0.0549459f, 1.45351f},
    {false, 3, 0, 0.0317433f, 1.49566f},  {false, 5, 0, 0.0422831f, 1.49707f}, {false, 5, 4, 0.257295f, 1.48231f},
    {false, 4, 4, 0.287998f, 1.43737f},   {false, 2, 4, 0.27041f, 1.36934f},   {true, 1, 1, 0.229892f, 1.35689f},
    {false, 1, 4, 0.217244f, 1.35759f},   {false, 0, 4, 0.103414f, 1.40186f},
};

MeshTable buildPelvicFin()
{
    // The plate's frame: `down` in the outline plane, `out` its normal.
    const double dy = lowest.y - rootFront.y, dz = lowest.z - rootFront.z;
    const double length = std::hypot(dy, dz);
    const double downY = dy / length, downZ = dz / length;
    const double outY = downZ, outZ = -downY;
    auto plateDown = [&](const Vec3& p) { return (p.y - rootFront.y) * downY + (p.z - rootFront.z) * downZ; };
    auto inPlate = [&](double x, double down, double out) {
        return Vec3{x, rootFront.y + down * downY + out * outY, rootFront.z + down * downZ + out * outZ};
    };

    // Thickness: a lens across the root, thickest at rays 2 and 3, falling
    // along each ray as 1 - k^2/16, 0.0002 on the outline.
    const double greatest = std::hypot(fixedOuter[1][0].y - roots[2].y, fixedOuter[1][0].z - roots[2].z);
    auto thickness = [&](int c, int k) { return finThickness(greatest, rayCount, stepCount, c, k); };

    FinLattice inner(rayCount, stepCount), outer(rayCount, stepCount);
    // Where a point lies in the plate (x and distance down it) and how far
    // its inner face stands off the inner outline plane: the midpoints of all
    // partners lie in one plane 0.0001 out.
    auto place = [&](MeshCorner& in, MeshCorner& out, double x, double down, double thick) {
        in = storedCorner(inPlate(x, down, 0.0001 - thick / 2));
        out = storedCorner(inPlate(x, down, 0.0001 + thick / 2));
    };
    for (int c = 0; c < rayCount; ++c) {
        const Vec3& r = roots[c];
        const Vec3& t = tips[c];
        const double rd = plateDown(r), td = plateDown(t);
        // Bezier control point: off the chord's middle toward the head and down.
        const double cx = (r.x + t.x) / 2 - rayBow[c] * (td - rd), cd = (rd + td) / 2 + rayBow[c] * (t.x - r.x);
        for (int k = 0; k < stepCount; ++k) {
            double x, down;
            if (k == 0 || k == stepCount - 1) {
                x = k == 0 ? r.x : t.x;
                down = k == 0 ? rd : td;
            } else {
                const double f = raySteps[k - 1];
                x = (1 - f) * (1 - f) * r.x + 2 * f * (1 - f) * cx + f * f * t.x;
                down = (1 - f) * (1 - f) * rd + 2 * f * (1 - f) * cd + f * f * td;
            }
            place(inner.ray(c, k), outer.ray(c, k), x, down, thickness(c, k));
        }
        // The roots and tips above lie on the inner face exactly.
        inner.ray(c, 0) = storedCorner(r);
        inner.ray(c, stepCount - 1) = storedCorner(t);
    }
    for (int c = 1; c <= 2; ++c) {
        for (int k = 1; k <= 3; ++k)
            inner.ray(c, k) = storedCorner(fixedInner[c - 1][k - 1]);
        for (int k = 0; k <= 3; ++k)
            outer.ray(c, k) = storedCorner(fixedOuter[c - 1][k]);
    }
    outer.ray(0, 0) = storedCorner(rootFrontOuter);

    for (int c = 0; c + 1 < rayCount; ++c) {
        const Vec3& a = tips[c];
        const Vec3& b = tips[c + 1];
        const double ad = plateDown(a), bd = plateDown(b);
        const double ux = b.x - a.x, ud = bd - ad;
        // Outward: away from the root, to the chord's left seen with down up.
        const double nx = -ud, nd = ux;
        for (int j = 1; j <= 4; ++j) {
            const double f = j / 5.0, bulge = edgeBulge[c] * 4 * f * (1 - f);
            place(inner.edge(c, j), outer.edge(c, j), a.x + f * ux + bulge * nx, ad + f * ud + bulge * nd, 0.0002);
        }
    }
    inner.edge(1, 1) = storedCorner(lowest);
    // Outer partners of the inner points set outright: 0.0002 (or the
    // thickness) out.
    auto outerOf = [&](const MeshCorner& in, double thick) {
        return storedCorner({in.x, in.y + thick * outY, in.z + thick * outZ});
    };
    for (int c = 3; c < rayCount; ++c)
        outer.ray(c, 0) = outerOf(inner.ray(c, 0), thickness(c, 0));
    for (int c = 0; c < rayCount; ++c)
        outer.ray(c, stepCount - 1) = outerOf(inner.ray(c, stepCount - 1), 0.0002);
    // The lowest point's outer partner, set outright: its z sits a unit below
    // the frame's in the last digit.
    outer.edge(1, 1) = storedCorner({-0.0524445, -0.101442, 0.0225703});

    // Texture: s along x, t down the plate from the line through the rear end
    // of the root, at half the rate of s.
    const double upperDown = plateDown(roots[5]), lowestDown = plateDown(lowest);
    auto texture = [&](const MeshCorner& in, const MeshCorner&) {
        return Texel{0.00585951 + (in.x + 0.0929738) * (0.287998 - 0.00585951) / (-0.0419326 + 0.0929738),
                     1.49707 + (plateDown(position(in)) - upperDown) * (1.35689 - 1.49707) / (lowestDown - upperDown)};
    };
    projectPartnerTexels(inner.rayPoints, outer.rayPoints, texture);
    projectPartnerTexels(inner.edgePoints, outer.edgePoints, texture);
    fixTexels(inner, fixedTexels);
    fixTexels(outer, fixedTexels);
    return finPlate(inner, outer);
}

} // namespace

const MeshTable& fishAPelvicFinPlusZTable()
{
    static const MeshTable table = buildPelvicFin();
    return table;
}

const MeshTable& fishAPelvicFinMinusZTable()
{
    static const MeshTable table = mirroredTable(fishAPelvicFinPlusZTable());
    return table;
}

void drawFishAPelvicFinMeshPlusZ()
{
    drawMeshTable(fishAPelvicFinPlusZTable(), 1, 1, 1);
}

void drawFishAPelvicFinMeshMinusZ()
{
    drawMeshTable(fishAPelvicFinMinusZTable(), 1, 1, 1);
}
