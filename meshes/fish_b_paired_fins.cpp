// The paired fins of fish species B: the pectorals that fan out from the lower
// front flank and the small pelvics that hang from the belly. Each +z fin is
// a ray fin in its own tilted plane; each -z fin is its mirror twin.
#include "meshes/fish_b_fin_build.h"
#include "meshes/fish_b_fins_given.h"
#include "meshes/fish_b_fins_points.h"
#include "meshes/fish_model_b.h"

#include <array>
#include <cmath>
#include <span>

namespace {

using namespace fishBFins;

// The inner points of rays 1 to K - 2, as authored.
void putInnerPoints(RayFinSheet& f, std::span<const MeshPoint> points)
{
    for (int r = 1; r <= f.rays - 2; ++r)
        for (int j = 1; j <= 3; ++j) {
            const MeshPoint p = points[static_cast<std::size_t>(3 * (r - 1) + j - 1)];
            f.R(r, j).x = p.x;
            f.R(r, j).y = p.y;
            f.R(r, j).z = p.z;
        }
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
const auto pectoralTexture = std::to_array<FinGivenTexture>({
    {FinLabel::outer(6), 0.612304, keep},
    {FinLabel::ray(0, 0), 0.345703, 1.32135},
    {FinLabel::ray(1, 0), 0.349855, 1.32016},
    {FinLabel::ray(1, 1), 0.40702, 1.37841},
    {FinLabel::outer(11), keep, 1.2832},
});

RayFinSheet buildPectoralSheet()
{
    RayFinSheet f(12);
    for (const GivenCorner& g : pectoralGiven)
        putGiven(f, g);
    for (int g = 1; g <= 9; ++g)
        straightGap(f, g);
    putInnerPoints(f, pectoralInnerPoints);
    projectPlaneTexture(f, {3.66141, -1.17494, 2.01094, 0.699876}, {-1.55296, 1.56069, 3.73940, 1.108065});
    for (const FinGivenTexture& g : pectoralTexture)
        setTexture(corner(f, g.label), g.s, g.t);
    return f;
}

// ---- Pelvic fins ----

// The box's lower corner on the 1/512 grid, its upper corners, and the first
// triangle.
const auto pelvicTexture = std::to_array<FinGivenTexture>({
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
    for (const GivenCorner& g : pelvicGiven)
        putGiven(f, g);
    for (int g = 1; g <= 4; ++g)
        straightGap(f, g);
    putInnerPoints(f, pelvicInnerPoints);
    projectPlaneTexture(f, {6.06986, -0.233046, -1.177995, 0.231338}, {-0.369183, 5.413716, -2.973298, 1.841082});
    for (const FinGivenTexture& g : pelvicTexture)
        setTexture(corner(f, g.label), g.s, g.t);
    return f;
}

// The back sheet follows the thickness rule; the first back triangle's
// corners are given to six digits outright.
constexpr auto pectoralBackGiven = std::to_array<GivenCorner>({
    {FinLabel::ray(0, 0), -0.122893, -0.041565, 0.0233479},
    {FinLabel::ray(1, 1), -0.115673, -0.0406553, 0.041226},
    {FinLabel::ray(1, 0), -0.121987, -0.0419206, 0.0235553},
});

RayFinSheet buildPectoralBackSheet()
{
    RayFinSheet back = backSheet(fishBPectoralFinSheet(), pectoralPlane, pectoralAmplitude);
    for (const GivenCorner& g : pectoralBackGiven)
        putGiven(back, g);
    return back;
}

constexpr auto pelvicBackGiven = std::to_array<GivenCorner>({
    {FinLabel::ray(0, 0), -0.0375772, -0.0637657, 0.0103993},
    {FinLabel::ray(1, 1), -0.0309336, -0.0709349, 0.0131294},
    {FinLabel::ray(1, 0), -0.036794, -0.0634808, 0.0102059},
});

RayFinSheet buildPelvicBackSheet()
{
    RayFinSheet back = backSheet(fishBPelvicFinSheet(), pelvicPlane, pelvicAmplitude);
    for (const GivenCorner& g : pelvicBackGiven)
        putGiven(back, g);
    // The fins' rearmost point, given to six digits.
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
