#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"

#include <array>

namespace {

constexpr int rayCount = 14, stepCount = 5;

// Fourteen rays down the back toward the tail: ray 0 is the front dorsal
// fin's last ray, the rear rays fan out flatter and flatter under the rounded
// rear corner, and ray 13 runs back along the lower trailing edge.
constexpr std::array<FinRay, rayCount> rays{{
    {-0.000912398, 0.050854, 0.0206676, 0.069507},
    {0.00474733, 0.0484819, 0.0263786, 0.0672128},
    {0.0100482, 0.0459198, 0.0323817, 0.0642012},
    {0.015562, 0.0429231, 0.0393799, 0.0619361},
    {0.0214152, 0.0396343, 0.046934, 0.0605959},
    {0.0277888, 0.0359925, 0.0543398, 0.0583029},
    {0.0343105, 0.0321608, 0.0614703, 0.0543663},
    {0.0396839, 0.0292052, 0.0686442, 0.0503661},
    {0.0444546, 0.0266203, 0.0765614, 0.0466536},
    {0.0495978, 0.023649, 0.0850137, 0.04245},
    {0.054583, 0.0206148, 0.0979728, 0.0401803},
    {0.059246, 0.017938, 0.0965654, 0.0323779},
    {0.0637351, 0.0149126, 0.0912348, 0.0232912},
    {0.0656097, 0.0136053, 0.0817219, 0.0111682},
}};

constexpr double evenSteps[3] = {0.25, 0.5, 0.75};
constexpr double rearSteps[3] = {0.24, 0.485, 0.745};
// Ray 9's first step stays low enough to be sunk into the back, as the
// steps before it.
constexpr double ray9Steps[3] = {0.17, 0.46, 0.74};
// The rear rays sag a little under their straight line, the lowest the most.
constexpr double sag[rayCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0003, 0.0006, 0.0009, 0};

// The free edge: shallow teeth, one per ray, as far as the tip of ray 9 (a
// concave arc under each chord, steep behind the tip and flattening toward
// the next); then the rounded rear corner, which first bulges outward past
// ray 10 and then runs down and forward to the lowest ray.
constexpr FinPoint tooth[4] = {{0.2, -0.0432}, {0.4, -0.0576}, {0.6, -0.0504}, {0.8, -0.0288}};
constexpr FinPoint rearCorner[4] = {{0.2, 0.06}, {0.4, 0.08}, {0.6, 0.08}, {0.8, 0.05}};
constexpr FinPoint lowerEdge[4] = {{0.18, 0.03}, {0.36, 0.03}, {0.5514, 0.0166}, {0.78, 0.01}};

constexpr FixedFinPoint fixedPoints[] = {
    // The joint with the front dorsal fin.
    {false, 0, 1, 0.00435881, 0.0555664},
    {false, 0, 2, 0.00964208, 0.0602469},
    {false, 0, 3, 0.014932, 0.0648615},
    {false, 1, 1, 0.0103351, 0.0532816},
    {false, 6, 1, 0.0407708, 0.0370903},
    {false, 6, 2, 0.0474695, 0.0427527},
    {false, 6, 3, 0.0544532, 0.048826},
    {false, 12, 3, 0.0841252, 0.0203075},
    {false, 13, 1, 0.0696716, 0.0133345},
    {false, 13, 2, 0.0744105, 0.0115744},
    {false, 13, 3, 0.0782016, 0.0106266},
    // The rear corner: the rearmost point just below the tip of ray 10.
    {true, 10, 1, 0.0981376, 0.0383856},
    {true, 10, 2, 0.09805, 0.0368},
    {true, 10, 3, 0.09785, 0.0353},
    {true, 10, 4, 0.0975, 0.0338},
    {true, 12, 3, 0.08619, 0.0164487},
};

// The +z sheet carries half the thickness, 0.00107679 at the roots of the
// middle rays 6 and 7; these root values sit one unit below the rule's
// rounding.
constexpr double greatestThickness = 2 * 0.00107679;
constexpr KeptHalfThickness keptHalfThickness[] = {{9, 0, 0.000892689f}, {11, 0, 0.000504084f}};

// Texture coordinates within a unit of the projection's last digit but off
// its rounding: the corners of the reference rows (triangles 1 and 156) and
// points at the texture's extremes, which the tests hold bit for bit.
constexpr FixedTexel fixedTexels[] = {
    {false, 0, 0, 0.00585921f, 1.93087f}, {false, 1, 0, 0.0460354f, 1.92245f}, {false, 1, 1, 0.0857004f, 1.93948f},
    {false, 13, 3, 0.567458f, 1.78809f},  {true, 12, 3, 0.624165f, 1.80875f},  {false, 12, 3, 0.609508f, 1.82245f},
    {false, 0, 4, 0.159047f, 1.99707f},   {false, 10, 4, 0.707806f, 1.89298f}, {true, 10, 1, 0.708976f, 1.88661f},
    {false, 6, 0, 0.255893f, 1.86452f},
};

MeshTable buildRearDorsalFin()
{
    FinLattice fin(rayCount, stepCount);
    for (int c = 0; c < rayCount; ++c) {
        const double* steps = c == 9 ? ray9Steps : c >= 7 ? rearSteps : evenSteps;
        layFinRay(fin, c, rays[c], steps);
        for (int k = 1; k <= 3; ++k)
            fin.ray(c, k).y -= float(sag[c] * 4 * steps[k - 1] * (1 - steps[k - 1]));
    }
    for (int c = 0; c + 1 < rayCount; ++c)
        layFinNotch(fin, c, c <= 9 ? tooth : c <= 11 ? rearCorner : lowerEdge);
    fixFinPoints(fin, fixedPoints);
    setCentreLineThickness(fin, greatestThickness, keptHalfThickness, 1);
    const CentreLineProjection projection{
        {-0.000912398, 0.00585921}, {0.0981376, 0.708976}, {0.0106266, 1.78809}, {0.069507, 1.99707}};
    return finishCentreLineFin(fin, projection, fixedTexels);
}

} // namespace

const MeshTable& fishARearDorsalFinTable()
{
    static const MeshTable table = buildRearDorsalFin();
    return table;
}

void drawFishARearDorsalFinMesh()
{
    drawMeshTable(fishARearDorsalFinTable(), 1, 1, 1);
}
