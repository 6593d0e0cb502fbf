#include "meshes/reference_rows.h"
#include "meshes/monitor/monitor_model.h"
#include "meshes/monitor/monitor_projection.h"

#include <array>
#include <numbers>

namespace {

constexpr int segments = 32;

// The stand's profile, radius from the swivel axis and height: the foot, its
// swivel wall, and the bowl that takes the casing's ball (a sphere of radius 4
// centred at y 9.58918, the ball lowered by 0.25).
struct ProfilePoint {
    double radius, y;
};
constexpr ProfilePoint bottomEdge{4.75, 4.83918};
constexpr ProfilePoint rimTop{4.75, 5.13085};
constexpr ProfilePoint wallFoot{3.5, 5.33918};
constexpr ProfilePoint wallTop{3.3425, 6.83918};
constexpr ProfilePoint bowlRim{2.9047, 6.83918};
constexpr ProfilePoint bowlRing3{2.29, 6.30918};
constexpr ProfilePoint bowlRing2{1.5811, 5.91498};
constexpr ProfilePoint bowlRing1{0.8072, 5.67148};
constexpr ProfilePoint bowlBottom{0.0, 5.58918};
constexpr double bowlCentreY = 9.58918;

Vec3 at(ProfilePoint p, int segment)
{
    const double angle = segment * (2 * std::numbers::pi / segments);
    return {monitorAxisX + p.radius * std::cos(angle), p.y, monitorAxisZ + p.radius * std::sin(angle)};
}

// Outward side of a point of the solid: away from the axis, tilted by (dr, dy).
Vec3 side(const Vec3& p, double dr, double dy)
{
    const double rx = p.x - monitorAxisX, rz = p.z - monitorAxisZ;
    const double length = std::sqrt(rx * rx + rz * rz);
    if (length < 1e-12)
        return {0, dy, 0};
    return {rx / length * dr, dy, rz / length * dr};
}

// A band between two profile points; `dr, dy` give the visible side.
void band(MeshTable& table, ProfilePoint a, ProfilePoint b, double dr, double dy)
{
    for (int k = 0; k < segments; ++k) {
        const Vec3 a0 = at(a, k), a1 = at(a, k + 1), b0 = at(b, k), b1 = at(b, k + 1);
        addFacing(table, a0, b0, a1, side(a0, dr, dy));
        addFacing(table, b0, b1, a1, side(b0, dr, dy));
    }
}

// The bowl faces its sphere's centre.
void bowlBand(MeshTable& table, ProfilePoint a, ProfilePoint b)
{
    for (int k = 0; k < segments; ++k) {
        const Vec3 a0 = at(a, k), a1 = at(a, k + 1), b0 = at(b, k), b1 = at(b, k + 1);
        auto toCentre = [](const Vec3& p) { return Vec3{monitorAxisX - p.x, bowlCentreY - p.y, monitorAxisZ - p.z}; };
        addFacing(table, a0, b0, a1, toCentre(a0));
        addFacing(table, b0, b1, a1, toCentre(b0));
    }
}

// The reference row (s, t, x, y, z): the corners of triangle 1, in the top
// annulus.
constexpr MeshCorner referenceRows[] = {
    {2.67616f, 4.80767f, -1.99841f, 6.83918f, -5.76275f},
    {3.18065f, 4.99114f, -1.80147f, 6.83918f, -6.488f},
    {2.22939f, 4.77179f, -2.35965f, 6.83918f, -5.32258f},
};

MeshTable buildStand()
{
    MeshTable table;
    table.reserve(510);
    // Top annulus: its outer ring runs one segment ahead of the inner one.
    for (int step = 0; step < segments; ++step) {
        const int k = 20 + step;
        const Vec3 inner0 = at(bowlRim, k - 1), inner1 = at(bowlRim, k);
        const Vec3 outer1 = at(wallTop, k + 1), outer0 = at(wallTop, k);
        addFacing(table, inner1, outer1, inner0, {0, 1, 0});
        addFacing(table, inner0, outer1, outer0, {0, 1, 0});
    }
    band(table, wallFoot, wallTop, 1, 0);
    const Vec3 bottom = at(bowlBottom, 0);
    for (int k = 0; k < segments; ++k)
        addFacing(table, bottom, at(bowlRing1, k), at(bowlRing1, k + 1), {0, 1, 0});
    bowlBand(table, bowlRim, bowlRing3);
    bowlBand(table, bowlRing3, bowlRing2);
    bowlBand(table, bowlRing2, bowlRing1);
    band(table, bottomEdge, rimTop, 1, 0);
    for (int k = 1; k < segments - 1; ++k)
        addFacing(table, at(bottomEdge, 0), at(bottomEdge, k), at(bottomEdge, k + 1), {0, -1, 0});
    band(table, rimTop, wallFoot, 0.2, 1);
    bindReferenceRows(table, referenceRows);
    return table;
}

} // namespace

const MeshTable& monitorStandTable()
{
    static const MeshTable table = buildStand();
    return table;
}

void drawMonitorStandMesh()
{
    drawMeshTable(monitorStandTable(), 1.0f, 0.364964f, 0.364964f);
}
