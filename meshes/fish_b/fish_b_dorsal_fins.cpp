// The two fins on the back of fish species B: the tall front dorsal fin that
// sweeps back from the crest, and the small lobe where the back falls toward
// the tail. Both stand in z = 0, so the back sheet is the front with z negated.
#include "meshes/fish_b/fish_b_fin_build.h"
#include "meshes/fish_b/fish_b_fin_figures.h"
#include "meshes/fish_b/fish_model_b.h"

#include <array>
#include <cmath>

namespace {

using namespace fishBFins;

constexpr FinPlane midPlane{0, 0, -1, 0};

// ---- Front dorsal fin ----

// Most of the fin is one biquadratic patch over (u, v) = (r/8, j/4): the
// control points below, x then y, a = 0..2 across the rays, b = 0..2 from
// root to free edge.
constexpr double patch[3][3][2] = {
    {{-0.03862595, 0.03867461}, {-0.01155985, 0.07999806}, {0.01611236, 0.1021914}},
    {{-0.01853942, 0.03526039}, {-0.002401935, 0.05041318}, {0.0205058, 0.0715377}},
    {{-0.003594977, 0.03261689}, {0.003494905, 0.03243332}, {0.01040722, 0.03298795}},
};

FinPoint patchPoint(double u, double v)
{
    auto bern = [](int k, double w) { return k == 0 ? (1 - w) * (1 - w) : k == 1 ? 2 * w * (1 - w) : w * w; };
    FinPoint p{0, 0};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            const double weight = bern(a, u) * bern(b, v);
            p.x += weight * patch[a][b][0];
            p.y += weight * patch[a][b][1];
        }
    return p;
}

// The front ray, the roots ahead of the patch, the end of the rear ray and the
// curved ends of the free edge (over the top and at the bottom rear corner).
const auto frontDorsalFreeCorners = std::to_array<FinFixedPoint>({
    {FinLabel::ray(0, 0), -0.037091, 0.0411371},     {FinLabel::ray(1, 0), -0.0323958, 0.0399008},
    {FinLabel::ray(2, 0), -0.0281342, 0.0382507},    {FinLabel::ray(3, 0), -0.0240199, 0.0366462},
    {FinLabel::ray(4, 0), -0.0198195, 0.0354619},    {FinLabel::ray(8, 2), 0.00252469, 0.0325774},
    {FinLabel::ray(8, 3), 0.00527607, 0.0325774},    {FinLabel::outer(8), 0.00889631, 0.0325774},
    {FinLabel::margin(7, 4), 0.0103444, 0.0346047},  {FinLabel::margin(7, 3), 0.0112133, 0.0366321},
    {FinLabel::margin(7, 2), 0.0117862, 0.0386964},  {FinLabel::margin(7, 1), 0.0122458, 0.0405992},
    {FinLabel::margin(0, 4), 0.0161368, 0.0948456},  {FinLabel::margin(0, 3), 0.0146887, 0.0951352},
    {FinLabel::margin(0, 2), 0.0119373, 0.0939767},  {FinLabel::margin(0, 1), 0.00889631, 0.0925286},
    {FinLabel::outer(0), 0.00600012, 0.0907909},     {FinLabel::ray(0, 3), -0.00616389, 0.0805094},
    {FinLabel::ray(0, 2), -0.0163006, 0.0692143},    {FinLabel::ray(0, 1), -0.0275938, 0.0545915},
});

// Patch corners set outright to six-digit values: the landmarks of the
// outline and the first triangle's inner corner.
const auto frontDorsalLandmarks = std::to_array<FinFixedPoint>({
    {FinLabel::ray(8, 0), -0.00359497, 0.0326169},
    {FinLabel::ray(8, 1), -6.11413e-05, 0.0325712},
    {FinLabel::outer(2), 0.0174033, 0.086371},
    {FinLabel::outer(1), 0.0169843, 0.0944046},
    {FinLabel::ray(1, 1), -0.0213816, 0.0544751},
});

// The texture coordinates the outline is anchored by: the frontmost corner on
// s = 3/512, the lowest on t = 1 + 3/512, the first triangle, the highest and
// rearmost corners and the last corner sent.
const auto frontDorsalTexture = std::to_array<FinFixedTexture>({
    {FinLabel::ray(0, 0), 0.00585938, 1.0427},
    {FinLabel::ray(8, 1), keep, 1.00586},
    {FinLabel::ray(1, 0), 0.0260529, 1.03738},
    {FinLabel::ray(1, 1), 0.0734236, 1.10006},
    {FinLabel::outer(2), 0.240232, keep},
    {FinLabel::margin(0, 3), keep, 1.27494},
    {FinLabel::margin(7, 3), 0.21361, 1.02332},
});

RayFinSheet buildFrontDorsalSheet()
{
    constexpr int rays = 9;
    RayFinSheet f(rays);
    for (int r = 1; r <= 7; ++r) {
        for (int j = 1; j <= 3; ++j)
            setPoint(f.R(r, j), patchPoint(r / 8.0, j / 4.0));
        setPoint(f.O(r), patchPoint(r / 8.0, 1.0));
    }
    for (int r = 5; r <= 8; ++r)
        setPoint(f.R(r, 0), patchPoint(r / 8.0, 0.0));
    setPoint(f.R(8, 1), patchPoint(1.0, 0.25));
    for (const FinFixedPoint& g : frontDorsalFreeCorners)
        setPoint(corner(f, g.label), {g.x, g.y});
    for (const FinFixedPoint& g : frontDorsalLandmarks)
        setPoint(corner(f, g.label), {g.x, g.y});
    for (int g = 1; g <= 6; ++g)
        straightGap(f, g);

    constexpr double halfThickness = 0.000893851;
    setSheetThickness(f, [](int r, int j) { return rayFinThickness(2 * halfThickness, rays, r, j) / 2; }, rayFinMembrane / 2);
    projectTexture(f, [](const MeshCorner& c) {
        return Texel{4.30087 * c.x + 0.165383, 4.30087 * c.y + 0.865775};
    });
    for (const FinFixedTexture& g : frontDorsalTexture)
        setTexture(corner(f, g.label), g.s, g.t);
    return f;
}

// ---- Rear dorsal fin ----

// The box's lower corner sits on s = 109/512, t = 1 + 147/512.
const auto rearDorsalTexture = std::to_array<FinFixedTexture>({
    {FinLabel::ray(0, 0), 0.212891, 1.30881},
    {FinLabel::ray(1, 0), 0.225722, 1.30593},
    {FinLabel::ray(1, 1), 0.238714, 1.31762},
    {FinLabel::ray(8, 0), keep, 1.28711},
    {FinLabel::outer(8), 0.334249, keep},
    {FinLabel::outer(1), keep, 1.34909},
    {FinLabel::margin(7, 3), 0.333537, 1.30725},
});

RayFinSheet buildRearDorsalSheet()
{
    constexpr int rays = 9;
    RayFinSheet f(rays);
    for (int r = 0; r < rays; ++r) {
        setPoint(f.R(r, 0), rearDorsalRays[r].base);
        setPoint(f.R(r, 3), rearDorsalRays[r].end);
        setPoint(f.O(r), rearDorsalRays[r].outer);
    }
    for (const FinFixedPoint& g : rearDorsalFixed)
        setPoint(corner(f, g.label), {g.x, g.y});
    // Points 1 and 2 of the inner rays bow away from ray 4 as the edge rays
    // do, less and less toward it, where the ray runs straight.
    layInnerRayPoints(
        1, 7, {1, 2}, 4, [&f](int r, int j) { return FinPoint{f.R(r, j).x, f.R(r, j).y}; },
        [&f](int r, int j, FinPoint p) { setPoint(f.R(r, j), p); });
    // Ray 1's point 1 is the first triangle's inner corner.
    for (const FinFixedPoint& g : rearDorsalFixed)
        setPoint(corner(f, g.label), {g.x, g.y});
    for (int g = 0; g <= 6; ++g)
        straightGap(f, g);

    constexpr double halfThickness = 0.000212858;
    setSheetThickness(f, [](int r, int j) { return rayFinThickness(2 * halfThickness, rays, r, j) / 2; }, rayFinMembrane / 2);
    projectTexture(f, [](const MeshCorner& c) {
        return Texel{4.68254 * c.x - 0.11855, 4.68254 * c.y + 1.24149};
    });
    for (const FinFixedTexture& g : rearDorsalTexture)
        setTexture(corner(f, g.label), g.s, g.t);
    return f;
}

} // namespace

const RayFinSheet& fishBFrontDorsalFinSheet()
{
    static const RayFinSheet sheet = buildFrontDorsalSheet();
    return sheet;
}

const RayFinSheet& fishBRearDorsalFinSheet()
{
    static const RayFinSheet sheet = buildRearDorsalSheet();
    return sheet;
}

const MeshTable& fishBFrontDorsalFinTable()
{
    static const MeshTable table = buildRayFin(fishBFrontDorsalFinSheet(), backSheet(fishBFrontDorsalFinSheet(), midPlane, 0));
    return table;
}

const MeshTable& fishBRearDorsalFinTable()
{
    static const MeshTable table = buildRayFin(fishBRearDorsalFinSheet(), backSheet(fishBRearDorsalFinSheet(), midPlane, 0));
    return table;
}

void drawFishBFrontDorsalFinMesh() { drawMeshTriangles(fishBFrontDorsalFinTable()); }
void drawFishBRearDorsalFinMesh() { drawMeshTriangles(fishBRearDorsalFinTable()); }
