#include "meshes/water_plant/water_plant.h"
#include "meshes/water_plant/water_plant_model.h"
#include "meshes/water_plant/water_plant_rings.h"

#include <utility>
#include <vector>

namespace {

using namespace waterplant;

// One piece of tube: quad j joins corner j of each ring to corner j + 1, two
// triangles counter-clockwise seen from outside. Corner j always meets corner
// j, however the two rings are turned.
void addSegment(PlainMeshTable& table, const Ring& bottom, const Ring& top)
{
    for (std::size_t j = 0; j < bottom.size(); ++j) {
        const std::size_t next = (j + 1) % bottom.size();
        table.push_back({{bottom[j], top[j], top[next]}});
        table.push_back({{bottom[j], top[next], bottom[next]}});
    }
}

// A ring of chain k placed in the chain's frame: its base, its yaw, and the
// ring's own tilt about its template x axis.
Ring chainRing(int k, Vec3 localCentre, double tiltDegrees)
{
    const int quarters = chainQuarterTurns(k);
    return ringCorners({chainBase(k) + yawQuarters(localCentre, quarters), yawQuarters({1, 0, 0}, quarters),
                        yawQuarters(tilt({0, 0, 1}, tiltDegrees), quarters)});
}

// Stem A as its segments, each a bottom and a top ring.
std::vector<std::pair<Ring, Ring>> stemASegments()
{
    std::vector<std::pair<Ring, Ring>> segments;
    Ring lastArcRingOfChain13{};
    for (int k = 0; k < chainCount; ++k) {
        const int m = chainHalfLength(k);
        if (m > 0) {
            Ring below = chainRing(k, arcCentre(m, 0), 0.0);
            for (int i = 1; i <= 2 * m; ++i) {
                const Ring ring = chainRing(k, arcCentre(m, i), arcTilt(m, i));
                segments.emplace_back(below, ring);
                below = ring;
            }
            // The side shoot from the arc's last ring; the leaves begin on its tip.
            segments.emplace_back(below, ringCorners(sideShoot(k).tipRing));
            if (k == leafyChainCount - 1)
                lastArcRingOfChain13 = below;
        } else if (k == leafyChainCount) {
            // A bare straight shoot at the top, both rings tilted alike.
            const Vec3 axis = tilt({0, 1, 0}, 20.0);
            segments.emplace_back(chainRing(k, {0, 0, 0}, 20.0), chainRing(k, 50.0 * axis, 20.0));
        } else {
            // The last shoot rises from chain 13's last arc ring, a quarter turn
            // away from its own yaw: joined corner to corner it twists and
            // narrows in the middle.
            const Vec3 axis = tilt({0, 1, 0}, -20.0);
            segments.emplace_back(lastArcRingOfChain13, chainRing(k, 50.0 * axis, -20.0));
        }
    }
    return segments;
}

PlainMeshTable buildStem()
{
    auto segments = stemASegments();
    PlainMeshTable table;
    table.reserve(segments.size() * 2 * 16);
    for (const auto& [bottom, top] : segments)
        addSegment(table, bottom, top);
    // Stem B: stem A turned a quarter turn, triangle for triangle.
    for (auto& [bottom, top] : segments) {
        for (MeshPoint& p : bottom)
            p = toSecondShoot(p);
        for (MeshPoint& p : top)
            p = toSecondShoot(p);
        addSegment(table, bottom, top);
    }
    return table;
}

} // namespace

const PlainMeshTable& waterPlantStemTable()
{
    static const PlainMeshTable table = buildStem();
    return table;
}

void drawWaterPlantStemMesh()
{
    drawPlainMeshTable(waterPlantStemTable());
}
