#pragma once
// The ring arithmetic that the water plant's stem and leaves share: values
// rounded as the meshes hold them, the octagon every tube is made of, and the
// first stem's path with the ring at the tip of each side shoot. The leaves
// start their twigs on exactly these rings, so both meshes take them from here.

#include "meshes/mesh_geometry.h"

#include <array>

namespace waterplant {

double radians(double degrees);

// The octagon of radius 5 about +y, numbered from -45 degrees (from +x toward
// +z); its corners on the axes lie at 4.99995, the stored radius there.
extern const std::array<MeshPoint, 8> ringTemplate;

// Where a ring sits: its template corner (tx, 0, tz) goes to
// centre + tx * reference + tz * side. The ring's axis is side x reference.
struct RingFrame {
    Vec3 centre, reference, side;
};
using Ring = std::array<MeshPoint, 8>;
// The corners in the template's numbering, rounded as stored.
Ring ringCorners(const RingFrame& frame);

// The second stem and leaf shoot: the first turned a quarter turn about the
// upright line x = 50, z = -50, (x, y, z) to (z + 100, y, -x), rounded again
// because the shifted value may need a seventh digit.
MeshPoint toSecondShoot(MeshPoint p);

// A turn of the yaw by quarter turns (+x toward +z), exact.
Vec3 yawQuarters(Vec3 v, int quarters);
// A tilt of the ring's axis from +y toward -z by t degrees.
Vec3 tilt(Vec3 v, double degrees);

constexpr int chainCount = 16;
constexpr int leafyChainCount = 14;

// Half-length of chain k's arc in segments, and its yaw in quarter turns.
int chainHalfLength(int k);
int chainQuarterTurns(int k);
// Tilt of arc ring i (i = 1 .. 2m) and its centre in the chain's own frame.
double arcTilt(int m, int i);
Vec3 arcCentre(int m, int i);

// The first stem's chain bases P_0 .. P_15 (chain 15 starts where chain 14 does).
Vec3 chainBase(int k);

// The side shoot at the end of chain k (0 .. 13) of the first stem: the branch
// point where the arc ends, the arc's bend, the shoot's lean, its unit axis
// and the ring at its tip, 50 along that axis.
struct SideShoot {
    Vec3 branchPoint, bend, lean, axis;
    RingFrame tipRing;
};
SideShoot sideShoot(int k);

} // namespace waterplant
