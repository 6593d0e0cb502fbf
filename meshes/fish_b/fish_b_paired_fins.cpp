// The paired fins of fish species B: the pectorals that fan out from the lower
// front flank and the small pelvics that hang from the belly. Each +z fin is
// a ray fin in its own tilted plane; each -z fin is its mirror twin.
#include "meshes/fish_b/fish_b_fin_build.h"
#include "meshes/fish_b/fish_b_fin_figures.h"
#include "meshes/fish_b/fish_model_b.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace fishBFins;

// A fin's mid-plane with two axes in it: where a corner lies in the plane, and
// back from the plane to the front sheet, h/2 on the side away from n.
struct PlaneFrame {
    FinPlane plane;
    Vec3 n, e1, e2;

    PlaneFrame(FinPlane p, Vec3 inPlane) : plane(p), n{p.nx, p.ny, p.nz}
    {
        e1 = unit({inPlane.x - dot(inPlane, n) * n.x, inPlane.y - dot(inPlane, n) * n.y,
                   inPlane.z - dot(inPlane, n) * n.z});
        e2 = cross(n, e1);
    }
    FinPoint flat(const MeshCorner& c) const { return {dot(position(c), e1), dot(position(c), e2)}; }
    void place(MeshCorner& c, FinPoint p, double thickness) const
    {
        const double off = plane.c - thickness / 2;
        c.x = sixDigits(p.x * e1.x + p.y * e2.x + off * n.x);
        c.y = sixDigits(p.x * e1.y + p.y * e2.y + off * n.y);
        c.z = sixDigits(p.x * e1.z + p.y * e2.z + off * n.z);
    }
};

// The inner points of rays 1 to K - 2, on the front sheet. Each ray's end
// stops `shortOfOuter(r)` short of its outer corner, on the line of the ray's
// last segment; points 1 and 2 keep the places against the chord that the
// edge rays show, their bow fading toward `straightRay` (layInnerRayPoints).
// The end and the inner points settle together in four rounds, the bow being
// slight; the first round puts each end on the line from its root to its
// outer corner.
void layInnerRays(RayFinSheet& f, const PlaneFrame& frame, double amplitude, double straightRay,
                  const std::function<double(int)>& shortOfOuter)
{
    const int last = f.rays - 2;
    std::vector<FinPoint> flat(4 * f.rays);
    for (int r = 0; r < f.rays; ++r)
        for (int j = 0; j < 4; ++j)
            flat[4 * r + j] = frame.flat(f.R(r, j));
    for (int r = 1; r <= last; ++r)
        flat[4 * r + 2] = flat[4 * r];
    for (int round = 0; round < 4; ++round) {
        for (int r = 1; r <= last; ++r) {
            const FinPoint from = flat[4 * r + 2], outer = frame.flat(f.O(r));
            const double dx = outer.x - from.x, dy = outer.y - from.y, d = std::hypot(dx, dy);
            flat[4 * r + 3] = {outer.x - dx / d * shortOfOuter(r), outer.y - dy / d * shortOfOuter(r)};
        }
        layInnerRayPoints(
            1, last, {1, 2}, straightRay, [&flat](int r, int j) { return flat[4 * r + j]; },
            [&flat](int r, int j, FinPoint p) { flat[4 * r + j] = p; });
    }
    for (int r = 1; r <= last; ++r)
        for (int j = 1; j <= 3; ++j)
            frame.place(f.R(r, j), flat[4 * r + j], rayFinThickness(amplitude, f.rays, r, j));
}

void projectPlaneTexture(RayFinSheet& f, const double (&s)[4], const double (&t)[4])
{
    projectTexture(f, [&s, &t](const MeshCorner& c) {
        return Texel{s[0] * c.x + s[1] * c.y + s[2] * c.z + s[3], t[0] * c.x + t[1] * c.y + t[2] * c.z + t[3]};
    });
}

// ---- Pectoral fins ----

// The box's lower corner on the 1/512 grid, its greatest s, and the first
// triangle.
const auto pectoralTexture = std::to_array<FinFixedTexture>({
    {FinLabel::outer(6), 0.612304, keep},
    {FinLabel::ray(0, 0), 0.345703, 1.32135},
    {FinLabel::ray(1, 0), 0.349855, 1.32016},
    {FinLabel::ray(1, 1), 0.40702, 1.37841},
    {FinLabel::outer(11), keep, 1.2832},
});

RayFinSheet buildPectoralSheet()
{
    RayFinSheet f(12);
    for (const FixedCorner& g : pectoralFixed)
        putFixed(f, g);
    // Ray 1, the longest, ends 0.054467 from its root; the ends then draw in
    // toward the free edge's lower end, from 0.0171 to 0.011 short of it.
    const PlaneFrame frame(pectoralPlane, {0.84376, -0.27076, 0.46342});
    layInnerRays(f, frame, pectoralAmplitude, 5.5, [](int r) { return 0.017138 + (0.011 - 0.017138) * (r - 1) / 9.0; });
    // Ray 1's point 1 is the first triangle's inner corner.
    putFixed(f, pectoralFixed.back());
    for (int g = 1; g <= 9; ++g)
        straightGap(f, g);
    projectPlaneTexture(f, {3.66141, -1.17494, 2.01094, 0.699876}, {-1.55296, 1.56069, 3.73940, 1.108065});
    for (const FinFixedTexture& g : pectoralTexture)
        setTexture(corner(f, g.label), g.s, g.t);
    return f;
}

// ---- Pelvic fins ----

// The box's lower corner on the 1/512 grid, its upper corners, and the first
// triangle.
const auto pelvicTexture = std::to_array<FinFixedTexture>({
    {FinLabel::ray(0, 0), 0.00585938, 1.47883},
    {FinLabel::ray(1, 0), 0.010775, 1.48065},
    {FinLabel::ray(1, 1), 0.04464, 1.42944},
    {FinLabel::margin(0, 2), keep, 1.28711},
    {FinLabel::outer(4), 0.202058, keep},
    {FinLabel::ray(6, 0), keep, 1.4893},
});

RayFinSheet buildPelvicSheet()
{
    RayFinSheet f(7);
    for (const FixedCorner& g : pelvicFixed)
        putFixed(f, g);
    // Ray 1, the longest, ends 0.030598 from its root; the ends then stop
    // nearer and nearer their outer corners toward the upper edge, 0.0069
    // short of it on ray 5.
    const PlaneFrame frame(pelvicPlane, {0.980987, -0.037664, -0.190383});
    layInnerRays(f, frame, pelvicAmplitude, 3, [](int r) { return 0.011088 + (0.0069 - 0.011088) * (r - 1) / 4.0; });
    // Ray 1's point 1 is the first triangle's inner corner.
    putFixed(f, pelvicFixed.back());
    for (int g = 1; g <= 4; ++g)
        straightGap(f, g);
    projectPlaneTexture(f, {6.06986, -0.233046, -1.177995, 0.231338}, {-0.369183, 5.413716, -2.973298, 1.841082});
    for (const FinFixedTexture& g : pelvicTexture)
        setTexture(corner(f, g.label), g.s, g.t);
    return f;
}

// The back sheet follows the thickness rule; the first back triangle's
// corners are set outright to six digits.
constexpr auto pectoralBackFixed = std::to_array<FixedCorner>({
    {FinLabel::ray(0, 0), -0.122893, -0.041565, 0.0233479},
    {FinLabel::ray(1, 1), -0.115673, -0.0406553, 0.041226},
    {FinLabel::ray(1, 0), -0.121987, -0.0419206, 0.0235553},
});

RayFinSheet buildPectoralBackSheet()
{
    RayFinSheet back = backSheet(fishBPectoralFinSheet(), pectoralPlane, pectoralAmplitude);
    for (const FixedCorner& g : pectoralBackFixed)
        putFixed(back, g);
    return back;
}

constexpr auto pelvicBackFixed = std::to_array<FixedCorner>({
    {FinLabel::ray(0, 0), -0.0375772, -0.0637657, 0.0103993},
    {FinLabel::ray(1, 1), -0.0309336, -0.0709349, 0.0131294},
    {FinLabel::ray(1, 0), -0.036794, -0.0634808, 0.0102059},
});

RayFinSheet buildPelvicBackSheet()
{
    RayFinSheet back = backSheet(fishBPelvicFinSheet(), pelvicPlane, pelvicAmplitude);
    for (const FixedCorner& g : pelvicBackFixed)
        putFixed(back, g);
    // The fins' rearmost point, set outright to six digits.
    back.O(3).x = sixDigits(-0.00551247);
    return back;
}

} // namespace

const RayFinSheet& fishBPectoralFinSheet()
{
    static const RayFinSheet sheet = buildPectoralSheet();
    return sheet;
}

const RayFinSheet& fishBPelvicFinSheet()
{
    static const RayFinSheet sheet = buildPelvicSheet();
    return sheet;
}

const MeshTable& fishBPectoralFinTablePlusZ()
{
    static const MeshTable table = buildRayFin(fishBPectoralFinSheet(), buildPectoralBackSheet());
    return table;
}

const MeshTable& fishBPectoralFinTableMinusZ()
{
    static const MeshTable table = mirroredTable(fishBPectoralFinTablePlusZ());
    return table;
}

const MeshTable& fishBPelvicFinTablePlusZ()
{
    static const MeshTable table = buildRayFin(fishBPelvicFinSheet(), buildPelvicBackSheet());
    return table;
}

const MeshTable& fishBPelvicFinTableMinusZ()
{
    static const MeshTable table = mirroredTable(fishBPelvicFinTablePlusZ());
    return table;
}

void drawFishBPectoralFinMeshPlusZ() { drawMeshTriangles(fishBPectoralFinTablePlusZ()); }
void drawFishBPectoralFinMeshMinusZ() { drawMeshTriangles(fishBPectoralFinTableMinusZ()); }
void drawFishBPelvicFinMeshPlusZ() { drawMeshTriangles(fishBPelvicFinTablePlusZ()); }
void drawFishBPelvicFinMeshMinusZ() { drawMeshTriangles(fishBPelvicFinTableMinusZ()); }
