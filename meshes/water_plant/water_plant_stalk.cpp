#include "meshes/water_plant/water_plant.h"
#include "meshes/water_plant/water_plant_model.h"
#include "meshes/water_plant/water_plant_rings.h"

#include <array>
#include <cmath>

namespace {

constexpr int ringCount = 10;
constexpr int sides = 8;
constexpr double axisX = 50.0;
// The column stands a hair in front of the line between the stems' feet.
constexpr double axisZ = 0.00131508;

double ringRadius(int ring)
{
    // The first section is a straight prism; from ring 1 up each ring is 0.9
    // times the one below.
    return ring == 0 ? 6.0 : 6.0 * std::pow(0.9, ring - 1);
}

// The corners the list holds as they were measured off the model, a little
// off the octagon: the foot prism's rings, and the ones the list's first,
// seventeenth and last triangles show.
struct HeldCorner {
    int ring, corner;
    float x, z;
};
constexpr std::array<float, 16> footRing{45.7575f, -4.24144f, 50.0002f, -5.99863f, 54.2428f, -4.24121f,
                                         55.9999f, 0.00147313f, 54.2425f, 4.24407f, 49.9998f, 6.00126f,
                                         45.7572f, 4.24384f, 44.0001f, 0.00115703f};
constexpr std::array<HeldCorner, 5> upperHeldCorners{{
    {2, 0, 46.1817f, -3.81716f},
    {2, 1, 50.0001f, -5.39863f},
    {8, 0, 47.9708f, -2.02798f},
    {8, 7, 47.1302f, 0.00123948f},
    {9, 0, 48.1737f, -1.82505f},
}};

using Rings = std::array<std::array<MeshPoint, sides>, ringCount>;

Rings buildRings()
{
    Rings rings;
    for (int ring = 0; ring < ringCount; ++ring) {
        const float y = sixDigits(60.0 * ring + axisZ);
        for (int k = 0; k < sides; ++k) {
            MeshPoint& p = rings[static_cast<std::size_t>(ring)][static_cast<std::size_t>(k)];
            if (ring <= 1) {
                p = {footRing[static_cast<std::size_t>(2 * k)], y, footRing[static_cast<std::size_t>(2 * k + 1)]};
                continue;
            }
            // Corner 0 toward -x and -z; seen from above the corners run clockwise.
            const double angle = waterplant::radians(225.0 + 45.0 * k);
            p = {sixDigits(axisX + ringRadius(ring) * std::cos(angle)), y,
                 sixDigits(axisZ + ringRadius(ring) * std::sin(angle))};
        }
    }
    for (const HeldCorner& held : upperHeldCorners) {
        MeshPoint& p = rings[static_cast<std::size_t>(held.ring)][static_cast<std::size_t>(held.corner)];
        p.x = held.x;
        p.z = held.z;
    }
    return rings;
}

PlainMeshTable buildStalk()
{
    const Rings rings = buildRings();
    PlainMeshTable table;
    table.reserve((ringCount - 1) * sides * 2);
    for (std::size_t s = 0; s + 1 < rings.size(); ++s) {
        const auto &lower = rings[s], &upper = rings[s + 1];
        for (std::size_t k = 0; k < sides; ++k) {
            const std::size_t next = (k + 1) % sides;
            // Split along the diagonal from lower corner k to upper corner k + 1;
            // both triangles run counter-clockwise seen from outside.
            table.push_back({{lower[k], upper[k], upper[next]}});
            table.push_back({{lower[k], upper[next], lower[next]}});
        }
    }
    return table;
}

} // namespace

const PlainMeshTable& waterPlantStalkTable()
{
    static const PlainMeshTable table = buildStalk();
    return table;
}

void drawWaterPlantStalkMesh()
{
    drawPlainMeshTable(waterPlantStalkTable());
}
