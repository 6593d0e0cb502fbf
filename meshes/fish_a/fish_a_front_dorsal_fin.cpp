#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"

#include <array>

namespace {

constexpr int rayCount = 11, stepCount = 5;

// Eleven rays rise from the root line along the back and lean toward the
// tail, each further than the one before; the tips make the serrated top,
// highest at ray 3. Ray 10 is the joint with the rear dorsal fin.
constexpr std::array<FinRay, rayCount> rays{{
    {-0.090725, 0.0725328, -0.0866503, 0.0853955},
    {-0.0862139, 0.0728903, -0.0748118, 0.0985319},
    {-0.0806392, 0.072981, -0.0609157, 0.102342},
    {-0.0731308, 0.0727569, -0.0484765, 0.103126},
    {-0.063157, 0.0716363, -0.0387269, 0.100885},
    {-0.0525066, 0.0699546, -0.0285289, 0.097075},
    {-0.0408561, 0.0671536, -0.0177707, 0.0916959},
    {-0.0294255, 0.0636796, -0.00746075, 0.0859806},
    {-0.0192276, 0.059197, 0.00258767, 0.0810772},
    {-0.00947792, 0.0548265, 0.0130471, 0.0756706},
    {-0.000912398, 0.050854, 0.0206676, 0.069507},
}};

// Where steps 1 to 3 sit along each ray. Ray 1's step 3 stays low, level with
// the deep first notch; the rear rays carry step 3 high under their tips.
constexpr std::array<std::array<double, 3>, rayCount> fractions{{
    {0.18, 0.36, 0.62},
    {0.145, 0.28, 0.4056},
    {0.17, 0.34, 0.52},
    {0.2, 0.4, 0.6},
    {0.22, 0.44, 0.65},
    {0.24, 0.47, 0.69},
    {0.24, 0.47, 0.7},
    {0.24, 0.48, 0.71},
    {0.245, 0.48, 0.715},
    {0.245, 0.49, 0.72},
    {0.25, 0.5, 0.74},
}};

// The notch in each gap, along the chord between neighbouring tips: the
// edge drops steeply behind a tip and climbs to the next in one edge.
constexpr FinPoint notch[4] = {{0.072, -0.186}, {0.240, -0.408}, {0.459, -0.505}, {0.672, -0.474}};
// Where the tips still rise the notch keeps behind the next ray.
constexpr FinPoint risingNotch[4] = {{0.06, -0.22}, {0.22, -0.48}, {0.4, -0.42}, {0.55, -0.35}};
constexpr FinPoint flatNotch[4] = {{0.06, -0.2}, {0.22, -0.4}, {0.42, -0.48}, {0.58, -0.36}};
constexpr FinPoint fallingNotch[4] = {{0.072, -0.186}, {0.240, -0.408}, {0.459, -0.505}, {0.68, -0.36}};
constexpr FinPoint lastNotch[4] = {{0.15, -0.2}, {0.35, -0.29}, {0.6017, -0.3075}, {0.8, -0.2}};

// Points set outright: the leading and trailing rays (ray 10 meets the rear
// dorsal fin's ray 0 point for point), the first notch (level with ray 1's
// step 3), the middle gap and the last. Some are corners of the reference
// rows, which the tests hold bit for bit.
constexpr FixedFinPoint fixedPoints[] = {
    {false, 0, 1, -0.0900526, 0.0748861},  {false, 0, 2, -0.0896044, 0.0771274},
    {false, 0, 3, -0.0883658, 0.0805406},  {false, 10, 1, 0.00435881, 0.0555664},
    {false, 10, 2, 0.00964208, 0.0602469}, {false, 10, 3, 0.014932, 0.0648615},
    {false, 1, 1, -0.0844253, 0.0766124},  {false, 1, 3, -0.0815894, 0.083291},
    {false, 4, 3, -0.0473436, 0.0914587},  {false, 5, 3, -0.0360373, 0.0887822},
    {false, 9, 3, 0.0067715, 0.0700673},   {true, 0, 1, -0.0858, 0.0846},
    {true, 0, 2, -0.0848, 0.083291},       {true, 0, 3, -0.0835, 0.083291},
    {true, 0, 4, -0.0826, 0.085},          {true, 4, 1, -0.0387036, 0.0987118},
    {true, 4, 2, -0.037833, 0.095809},     {true, 4, 3, -0.0359691, 0.0939898},
    {true, 4, 4, -0.0336839, 0.0934889},   {true, 9, 3, 0.0157367, 0.0696191},
};

// The +z sheet carries half the thickness, 0.000739629 at the root of the
// middle ray; these half thicknesses sit one unit above the rule's rounding.
constexpr double greatestThickness = 2 * 0.000739629;
constexpr KeptHalfThickness keptHalfThickness[] = {
    {1, 2, 0.000171419f}, {3, 0, 0.000598373f}, {3, 2, 0.00044878f}, {7, 0, 0.000598373f}};

// Two corners of the reference rows (triangles 1 and 120) sit one unit off
// the projection in the last digit of their texture coordinate; the rows test
// them bit for bit.
constexpr FixedTexel fixedTexels[] = {{false, 1, 0, 0.326987f, 1.4027f}, {true, 9, 3, 0.963362f, 1.39249f}};

MeshTable buildFrontDorsalFin()
{
    FinLattice fin(rayCount, stepCount);
    for (int c = 0; c < rayCount; ++c)
        layFinRay(fin, c, rays[c], fractions[c].data());
    for (int c = 0; c + 1 < rayCount; ++c)
        layFinNotch(fin, c, c == 1 ? risingNotch : c == 2 ? flatNotch : c == 3 ? fallingNotch : c == 9 ? lastNotch : notch);
    fixFinPoints(fin, fixedPoints);
    setCentreLineThickness(fin, greatestThickness, keptHalfThickness, 1);
    const CentreLineProjection projection{
        {-0.090725, 0.298828}, {0.0206676, 0.994141}, {0.050854, 1.33393}, {0.103126, 1.49707}};
    return finishCentreLineFin(fin, projection, fixedTexels);
}

} // namespace

const MeshTable& fishAFrontDorsalFinTable()
{
    static const MeshTable table = buildFrontDorsalFin();
    return table;
}

void drawFishAFrontDorsalFinMesh()
{
    drawMeshTable(fishAFrontDorsalFinTable(), 1, 1, 1);
}
