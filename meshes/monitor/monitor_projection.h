#pragma once

#include "meshes/mesh_geometry.h"

#include <utility>

// The casing and the stand share one planar projection for their texture
// coordinates, so the cream texture repeats continuously over both shells.
inline MeshCorner monitorShellCorner(double x, double y, double z)
{
    const float s = static_cast<float>(0.581636 * x - 0.537659 * z + 0.740115);
    const float t = static_cast<float>(-0.312220 * x + 0.644837 * y - 0.337758 * z - 2.172846);
    return {s, t, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Appends the triangle a, b, c, turned if needed so that its right-hand normal
// points along the wanted side: every face is seen from its visible side.
inline void addFacing(MeshTable& table, Vec3 a, Vec3 b, Vec3 c, Vec3 wanted)
{
    if (dot(cross(b - a, c - a), wanted) < 0)
        std::swap(b, c);
    table.push_back({{monitorShellCorner(a.x, a.y, a.z), monitorShellCorner(b.x, b.y, b.z),
                      monitorShellCorner(c.x, c.y, c.z)}});
}

constexpr double monitorAxisX = 0.0555234;
constexpr double monitorAxisZ = -3.70882;
