#include "meshes/water_plant/water_plant.h"
#include "meshes/water_plant/water_plant_model.h"
#include "meshes/water_plant/water_plant_rings.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using namespace waterplant;

// The five petioles fan out in steps of twice this angle; the blade's seven
// paths start a step of it apart.
constexpr double fanUnit = 18.183;
// The fan's centre line, turned from the twig toward the whorl's side.
constexpr double fanCentreTurn = 62.708;

constexpr int whorlCount = 14;
constexpr int bladedWhorls = 10;
constexpr int tipWhorls = 2;
constexpr int petioleCount = 5;
constexpr double segmentLength = 50.0;
constexpr double twigLength = 150.0;

// Each blade's outline is the ends of seven paths from its apex, the middle
// one longest; every step bends the path down the more the flatter it runs.
constexpr std::array<int, 7> pathSteps{1, 2, 3, 4, 3, 2, 1};
constexpr double stepLength = 100.0;
constexpr double bendFactor = 0.2;
// The middle path of the fan's centre blade bends a little less.
constexpr double centreBladeMiddleBend = 0.180885;

// How the eight quads of each elbow are cut, by the whorl's lean and the
// parity of its place on the shoot; letter q + 1 is quad q's split.
struct ElbowSplits {
    int leanX, leanZ;
    bool odd;
    std::array<const char*, petioleCount> petioles;
};
constexpr std::array<ElbowSplits, 8> elbowSplits{{
    {1, 0, false, {"ACCAAABA", "BCCCABBB", "CACACABA", "ACCAABCA", "ACBCABCB"}},
    {1, 0, true, {"ABABACAC", "BDABCAAC", "CAABAAAC", "CCBBBABC", "CACBBACC"}},
    {0, 1, false, {"ACCAAABA", "CCCBABBC", "BACABABA", "ABCAACCA", "ACBBABCC"}},
    {0, 1, true, {"ACACACAB", "CDACBAAB", "BAACAAAB", "BBBCCABB", "BACCCACB"}},
    {-1, 0, false, {"ABBAAACA", "BBBCACCC", "BABABACA", "ABBAACCA", "ABBBACCB"}},
    {-1, 0, true, {"ACACABAB", "CDABBAAB", "BAACAAAB", "BCCCCABB", "BACBCABC"}},
    {0, -1, false, {"ABBAAACA", "BBBCACCB", "BABACACA", "ABBAACBA", "ABCCACBB"}},
    {0, -1, true, {"ACABABAC", "CDABBAAC", "CAABAAAC", "CCCBBACC", "CABBBABC"}},
}};

const ElbowSplits& elbowSplitsFor(Vec3 lean, int k)
{
    for (const ElbowSplits& row : elbowSplits)
        if (row.leanX == std::lround(lean.x) && row.leanZ == std::lround(lean.z) && row.odd == (k % 2 == 1))
            return row;
    std::abort(); // every lean is one of the four directions
}

// A leaf ring numbers its corners from the reference direction, one template
// corner on from the stem's numbering.
Ring leafRing(const RingFrame& frame)
{
    const Ring stemOrder = ringCorners(frame);
    Ring ring;
    for (std::size_t q = 0; q < ring.size(); ++q)
        ring[q] = stemOrder[(q + 1) % ring.size()];
    return ring;
}

// Quad q joins P[q], Q[q], Q[q - 1] and P[q - 1]; the split says which
// diagonal cuts it and which half comes first.
void addSegment(PlainMeshTable& table, const Ring& from, const Ring& to, const char* splits)
{
    for (std::size_t q = 0; q < from.size(); ++q) {
        const std::size_t before = (q + from.size() - 1) % from.size();
        const MeshPoint &p0 = from[q], &q0 = to[q], &q1 = to[before], &p1 = from[before];
        switch (splits ? splits[q] : 'A') {
        case 'B':
            table.push_back({{p0, q1, p1}});
            table.push_back({{p0, q0, q1}});
            break;
        case 'C':
            table.push_back({{p0, q0, p1}});
            table.push_back({{q0, q1, p1}});
            break;
        case 'D':
            table.push_back({{q0, q1, p1}});
            table.push_back({{p0, q0, p1}});
            break;
        default:
            table.push_back({{p0, q0, q1}});
            table.push_back({{p0, q1, p1}});
            break;
        }
    }
}

struct Petiole {
    std::array<Ring, 3> rings;
    MeshPoint apex;
    std::array<MeshPoint, 7> outline;
};

struct Whorl {
    std::array<Ring, 4> twig; // base ring up to the node ring
    std::array<Petiole, petioleCount> petioles;
};

// The end of one blade path from the apex.
Vec3 bladePoint(Vec3 apex, Vec3 heading, Vec3 up, int steps, double bend)
{
    Vec3 p = apex;
    for (int step = 0; step < steps; ++step) {
        const double t = bend * std::sqrt(heading.x * heading.x + heading.z * heading.z);
        const Vec3 bent = std::cos(t) * heading - std::sin(t) * up;
        up = std::sin(t) * heading + std::cos(t) * up;
        heading = bent;
        p = p + stepLength * heading;
    }
    return p;
}

// Whorl k of the first shoot, rounded as stored.
Whorl buildWhorl(int k)
{
    const SideShoot shoot = sideShoot(k);
    const Vec3 u = shoot.axis;
    const Vec3 e1 = shoot.tipRing.reference;
    Whorl whorl;
    // The twig starts on the stem's shoot tip ring itself and climbs on along
    // its axis to the node, 200 from the branch point.
    whorl.twig[0] = leafRing(shoot.tipRing);
    for (std::size_t i = 1; i < whorl.twig.size(); ++i) {
        RingFrame frame = shoot.tipRing;
        frame.centre = shoot.branchPoint + (segmentLength * static_cast<double>(i + 1)) * u;
        whorl.twig[i] = leafRing(frame);
    }
    const Vec3 node = shoot.branchPoint + (segmentLength + twigLength) * u;

    const double beta = radians(fanCentreTurn), gamma = radians(fanUnit);
    const Vec3 d5 = std::cos(beta) * u + std::sin(beta) * e1;
    Vec3 h = cross(d5, {0, 1, 0});
    h = (1.0 / std::sqrt(dot(h, h))) * h;
    const Vec3 a = cross(h, d5);
    const std::array<Vec3, petioleCount> directions{
        std::cos(4 * gamma) * d5 + std::sin(4 * gamma) * h, std::cos(2 * gamma) * d5 + std::sin(2 * gamma) * h,
        std::cos(4 * gamma) * d5 - std::sin(4 * gamma) * h, std::cos(2 * gamma) * d5 - std::sin(2 * gamma) * h, d5};

    for (std::size_t j = 0; j < directions.size(); ++j) {
        const Vec3 d = directions[j];
        const Vec3 side = cross(a, d);
        Petiole& petiole = whorl.petioles[j];
        for (std::size_t i = 0; i < petiole.rings.size(); ++i)
            petiole.rings[i] = leafRing({node + (segmentLength * static_cast<double>(i + 1)) * d, a, side});
        const Vec3 apex = node + (segmentLength * 3.0) * d;
        petiole.apex = storedPoint(apex);
        for (std::size_t path = 0; path < pathSteps.size(); ++path) {
            const double theta = (static_cast<double>(path) - 3.0) * gamma;
            const Vec3 heading = std::cos(theta) * d + std::sin(theta) * side;
            const double bend = j == petioleCount - 1 && path == 3 ? centreBladeMiddleBend : bendFactor;
            petiole.outline[path] = storedPoint(bladePoint(apex, heading, a, pathSteps[path], bend));
        }
    }
    return whorl;
}

template <typename Map>
void mapWhorl(Whorl& whorl, Map map)
{
    for (Ring& ring : whorl.twig)
        for (MeshPoint& p : ring)
            p = map(p);
    for (Petiole& petiole : whorl.petioles) {
        for (Ring& ring : petiole.rings)
            for (MeshPoint& p : ring)
                p = map(p);
        petiole.apex = map(petiole.apex);
        for (MeshPoint& p : petiole.outline)
            p = map(p);
    }
}

void addWhorl(PlainMeshTable& table, const Whorl& whorl, int k, Vec3 lean)
{
    for (std::size_t i = 0; i + 1 < whorl.twig.size(); ++i)
        addSegment(table, whorl.twig[i], whorl.twig[i + 1], nullptr);
    const bool bladed = k < bladedWhorls;
    const bool tip = k >= whorlCount - tipWhorls;
    const ElbowSplits& splits = elbowSplitsFor(lean, k);
    for (std::size_t j = 0; j < whorl.petioles.size(); ++j) {
        const Petiole& petiole = whorl.petioles[j];
        addSegment(table, whorl.twig.back(), petiole.rings[0], splits.petioles[j]);
        addSegment(table, petiole.rings[0], petiole.rings[1], nullptr);
        if (!tip)
            addSegment(table, petiole.rings[1], petiole.rings[2], nullptr);
        if (bladed)
            for (std::size_t i = 1; i < petiole.outline.size(); ++i)
                table.push_back({{petiole.outline[i], petiole.outline[i - 1], petiole.apex}});
    }
}

PlainMeshTable buildLeaves()
{
    PlainMeshTable table;
    table.reserve(8344);
    std::array<Whorl, whorlCount> whorls;
    for (int k = 0; k < whorlCount; ++k) {
        whorls[static_cast<std::size_t>(k)] = buildWhorl(k);
        addWhorl(table, whorls[static_cast<std::size_t>(k)], k, sideShoot(k).lean);
    }
    // The second shoot is the first turned a quarter turn; its elbows are cut
    // by its own lean directions.
    for (int k = 0; k < whorlCount; ++k) {
        Whorl& whorl = whorls[static_cast<std::size_t>(k)];
        mapWhorl(whorl, toSecondShoot);
        const Vec3 lean = sideShoot(k).lean;
        addWhorl(table, whorl, k, {lean.z, lean.y, -lean.x});
    }
    return table;
}

} // namespace

const PlainMeshTable& waterPlantLeafTable()
{
    static const PlainMeshTable table = buildLeaves();
    return table;
}

void drawWaterPlantLeafMesh()
{
    drawPlainMeshTable(waterPlantLeafTable());
}
