#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"

#include <array>

namespace {

constexpr int rayCount = 11, stepCount = 5;

// Eleven rays hang from the root line under the rear belly: the front ones
// steep, making a pointed front lobe, the rear ones nearly level, ray 10 the
// top edge that runs back just under the belly.
constexpr std::array<FinRay, rayCount> rays{{
    {-0.000209499, -0.0548239, 0.0105318, -0.0677135},
    {0.00424211, -0.0527305, 0.0306473, -0.0741582},
    {0.00860664, -0.0505296, 0.0355297, -0.0698617},
    {0.0131326, -0.0483192, 0.0507627, -0.0716194},
    {0.0178201, -0.0460992, 0.0620899, -0.0706429},
    {0.0226691, -0.0438696, 0.0722453, -0.0702523},
    {0.0276795, -0.0416304, 0.0821571, -0.0685},
    {0.0326273, -0.0395152, 0.091189, -0.0673229},
    {0.0372036, -0.0377078, 0.0847442, -0.0565816},
    {0.0418303, -0.035952, 0.0804477, -0.0462309},
    {0.0470521, -0.0339273, 0.0724373, -0.0351843},
}};

// Steps 1 to 3 of each ray as fractions of its run in x and in y: the rays
// drop steeply from the root and flatten toward their tips.
struct RaySteps {
    double x[3], y[3];
};
constexpr std::array<RaySteps, rayCount> raySteps{{
    {{0.273, 0.4545, 0.6545}, {0.288, 0.485, 0.682}},
    {{0.142, 0.235, 0.329}, {0.189, 0.31, 0.4256}},
    {{0.26, 0.43, 0.594}, {0.33, 0.52, 0.697}},
    {{0.24, 0.49, 0.74}, {0.29, 0.55, 0.78}},
    {{0.24, 0.49, 0.74}, {0.29, 0.55, 0.78}},
    {{0.24, 0.49, 0.74}, {0.29, 0.55, 0.78}},
    {{0.25, 0.5, 0.74}, {0.29, 0.55, 0.78}},
    {{0.18, 0.5, 0.74}, {0.2, 0.55, 0.78}},
    {{0.26, 0.52, 0.77}, {0.27, 0.52, 0.74}},
    {{0.27, 0.54, 0.808}, {0.24, 0.47, 0.696}},
    {{0.485, 0.7, 0.86}, {0, 0, 0}},
}};

// The lower edge: a low tooth at each tip from ray 3 to ray 7, then the
// trailing edge bulging a little outward as it climbs to the top edge.
constexpr FinPoint lowTooth[4] = {{0.15, 0.12}, {0.32, 0.18}, {0.47, 0.18}, {0.6, 0.15}};
constexpr FinPoint flatTooth[4] = {{0.2, 0.04}, {0.4, 0.05}, {0.6, 0.04}, {0.8, 0.02}};
constexpr FinPoint trailingEdge[4] = {{0.2, -0.03}, {0.4, -0.045}, {0.5605, -0.0455}, {0.8, -0.03}};

constexpr FixedFinPoint fixedPoints[] = {
    {false, 0, 1, 0.00271994, -0.0585346},
    {false, 0, 2, 0.0046729, -0.0610734},
    {false, 0, 3, 0.00682116, -0.0636123},
    {false, 10, 1, 0.0593558, -0.0331461},
    {false, 10, 2, 0.064824, -0.0329508},
    {false, 10, 3, 0.0689253, -0.0335367},
    {false, 1, 1, 0.00799293, -0.0567769},
    {false, 1, 3, 0.012929, -0.0618508},
    {false, 2, 3, 0.0245931, -0.0640028},
    {false, 9, 3, 0.0730265, -0.0431062},
    // The front lobe's deep notches: the edge climbs from each tip to the
    // highest point of its gap and drops to the next tip.
    {true, 0, 1, 0.0118, -0.0665},
    {true, 0, 2, 0.0123, -0.0645},
    {true, 0, 3, 0.0125, -0.0629736},
    {true, 0, 4, 0.02, -0.068},
    {true, 1, 1, 0.0293967, -0.0718625},
    {true, 1, 2, 0.028461, -0.0695233},
    {true, 1, 3, 0.0288353, -0.0674648},
    {true, 1, 4, 0.0318294, -0.0686812},
    {true, 2, 1, 0.0375, -0.069},
    {true, 2, 2, 0.0395, -0.0681198},
    {true, 2, 3, 0.043, -0.069},
    {true, 2, 4, 0.047, -0.0703},
    {true, 9, 3, 0.0764607, -0.0396755},
};

// The -z sheet carries half the thickness, 0.000644477 at the root of the
// middle ray; these half thicknesses sit one unit below the rule's rounding.
constexpr double greatestThickness = 2 * 0.000644477;
constexpr KeptHalfThickness keptHalfThickness[] = {
    {2, 2, 0.00028411f},  {3, 1, 0.000488805f}, {3, 2, 0.000391044f}, {4, 1, 0.000574625f}, {4, 2, 0.0004597f},
    {4, 3, 0.000268158f}, {5, 2, 0.000483357f}, {5, 3, 0.000281958f}, {6, 0, 0.000612933f}, {6, 1, 0.000574625f},
    {6, 2, 0.0004597f},   {6, 3, 0.000268158f}, {7, 0, 0.000521392f}, {7, 1, 0.000488805f}, {7, 2, 0.000391044f},
    {8, 2, 0.00028411f},  {9, 2, 0.000149365f},
};

// Texture coordinates within a unit of the projection's last digit but off
// its rounding: the corners of the reference rows (triangles 1 and 120) and
// points at the texture's extremes, which the tests hold bit for bit.
constexpr FixedTexel fixedTexels[] = {
    {false, 0, 0, 0.00585934f, 1.55616f}, {false, 1, 0, 0.030371f, 1.56192f}, {false, 1, 1, 0.0510239f, 1.55078f},
    {false, 10, 3, 0.386532f, 1.61477f},  {true, 9, 3, 0.428024f, 1.59786f},  {false, 9, 3, 0.409115f, 1.58842f},
    {false, 5, 0, 0.131834f, 1.58632f},   {false, 10, 0, 0.266093f, 1.61369f}, {false, 0, 4, 0.0650035f, 1.52067f},
    {false, 10, 4, 0.405871f, 1.61023f},
};

MeshTable buildAnalFin()
{
    FinLattice fin(rayCount, stepCount);
    for (int c = 0; c < rayCount; ++c) {
        const FinRay& r = rays[c];
        fin.ray(c, 0).x = float(r.rootX);
        fin.ray(c, 0).y = float(r.rootY);
        for (int k = 1; k <= 3; ++k) {
            fin.ray(c, k).x = float(r.rootX + raySteps[c].x[k - 1] * (r.tipX - r.rootX));
            fin.ray(c, k).y = float(r.rootY + raySteps[c].y[k - 1] * (r.tipY - r.rootY));
        }
        fin.ray(c, 4).x = float(r.tipX);
        fin.ray(c, 4).y = float(r.tipY);
    }
    for (int c = 3; c + 1 < rayCount; ++c)
        layFinNotch(fin, c, c <= 5 ? lowTooth : c == 6 ? flatTooth : trailingEdge);
    fixFinPoints(fin, fixedPoints);
    // The first sheet lies on the -z side and faces -z.
    setCentreLineThickness(fin, greatestThickness, keptHalfThickness, -1);
    const CentreLineProjection projection{
        {-0.000209499, 0.00585934}, {0.091189, 0.509122}, {-0.0741582, 1.50293}, {-0.0329508, 1.61638}};
    return finishCentreLineFin(fin, projection, fixedTexels);
}

} // namespace

const MeshTable& fishAAnalFinTable()
{
    static const MeshTable table = buildAnalFin();
    return table;
}

void drawFishAAnalFinMesh()
{
    drawMeshTable(fishAAnalFinTable(), 1, 1, 1);
}
