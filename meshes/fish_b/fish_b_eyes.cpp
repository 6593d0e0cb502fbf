// The eyes of fish species B: flattened domes, open at the rim, sunk into the
// sides of the head with their tops standing out. The +z eye is built by its
// frame and profile; the -z eye is its mirror twin.
#include "meshes/fish_b/fish_b_fins.h"
#include "meshes/fish_b/fish_model_b.h"

#include <array>
#include <cmath>

namespace {

constexpr int rings = 4;

// Rim centre, the axis (+z turned 11.19 degrees toward the head) and the two
// directions across it: toward the tail and up.
constexpr Vec3 centre{-0.164403, -0.00968352, 0.0128711};
constexpr Vec3 axis{-0.194071, 0, 0.980987};
constexpr Vec3 towardTail{0.980987, 0, 0.194071};
constexpr Vec3 up{0, 1, 0};
constexpr double rimRadius = 0.01836;

// Heights of the rings above the rim along the axis: ring 3 and the rim on
// the sphere of the rim's radius, the top flattened to 0.742 of it.
constexpr double ringHeight[rings + 1] = {0.0136267, 0.0128930, 0.0108041, 0.0070261, 0};

// The dome seen along its axis, as a disc of the texture.
constexpr double discCentre[2] = {0.272533, 1.42097};
constexpr double discRadius = 0.05964;

struct EyePoint {
    int ring, index;
    MeshCorner corner;
};

// Points set outright to six digits where the rule meets them only within its
// tolerance: the rim's four quarter points sit on the texture's 1/512 grid.
constexpr auto fixedPoints = std::to_array<EyePoint>({
    {0, 0, {0.272533f, 1.42097f, -0.167048f, -0.00968352f, 0.0262386f}},
    {1, 0, {0.295357f, 1.42097f, -0.160013f, -0.00968352f, 0.0268826f}},
    {1, 1, {0.272533f, 1.44379f, -0.166905f, -0.00265745f, 0.025519f}},
    {1, 2, {0.249709f, 1.42097f, -0.173798f, -0.00968352f, 0.0241554f}},
    {4, 0, {0.332175f, 1.42097f, -0.146392f, -0.00968352f, 0.0164343f}},
    {4, 4, {0.272533f, 1.48061f, -0.164403f, 0.00867648f, 0.0128711f}},
    {4, 8, {0.212891f, 1.42097f, -0.182414f, -0.00968352f, 0.00930794f}},
    {4, 12, {0.272533f, 1.36133f, -0.164403f, -0.0280435f, 0.0128711f}},
});

using Dome = std::array<std::array<MeshCorner, 4 * rings>, rings + 1>;

Dome buildDome()
{
    const double pi = std::numbers::pi;
    Dome dome{};
    for (int k = 0; k <= rings; ++k) {
        const int count = k == 0 ? 1 : 4 * k;
        const double theta = pi / 8 * k;
        for (int i = 0; i < count; ++i) {
            const double phi = k == 0 ? 0 : i * (pi / 2) / k;
            const double a = rimRadius * std::sin(theta) * std::cos(phi), b = rimRadius * std::sin(theta) * std::sin(phi);
            MeshCorner& c = dome[k][i];
            c = storedCorner(centre + a * towardTail + b * up + ringHeight[k] * axis);
            c.s = sixDigits(discCentre[0] + discRadius * std::sin(theta) * std::cos(phi));
            c.t = sixDigits(discCentre[1] + discRadius * std::sin(theta) * std::sin(phi));
        }
    }
    for (const EyePoint& g : fixedPoints)
        dome[g.ring][g.index] = g.corner;
    return dome;
}

// Ring by ring from the top; along each ring the edge ending toward the head
// first, then on toward smaller azimuth: for each edge the triangle that
// points to the top, then (above the rim) the one that points to the rim.
MeshTable buildEye()
{
    const Dome p = buildDome();
    MeshTable table;
    table.reserve(64);
    for (int k = 1; k <= rings; ++k) {
        const int count = 4 * k;
        for (int step = 0; step < count; ++step) {
            const int i = step < 2 * k ? 2 * k - 1 - step : count - 1 - (step - 2 * k);
            const int next = (i + 1) % count;
            const int q = i / k, m = i - q * k;
            const MeshCorner& apex = k == 1 ? p[0][0] : p[k - 1][(q * (k - 1) + m) % (4 * (k - 1))];
            table.push_back({{apex, p[k][i], p[k][next]}});
            if (k < rings)
                table.push_back({{p[k][i], p[k + 1][q * (k + 1) + m + 1], p[k][next]}});
        }
    }
    return table;
}

} // namespace

const MeshTable& fishBEyeTablePlusZ()
{
    static const MeshTable table = buildEye();
    return table;
}

const MeshTable& fishBEyeTableMinusZ()
{
    static const MeshTable table = mirroredTable(fishBEyeTablePlusZ());
    return table;
}

void drawFishBEyeMeshPlusZ() { drawMeshTriangles(fishBEyeTablePlusZ()); }
void drawFishBEyeMeshMinusZ() { drawMeshTriangles(fishBEyeTableMinusZ()); }
