#pragma once
// Fish species B's fins and eyes: the tables behind the draw routines of
// fish_model_b.h, and the ray fin layout that every one of its fins shares.

#include "meshes/mesh_geometry.h"

#include <vector>

// One face of a ray fin: `rays` rays fanned from a root, each of four points
// from its root (0) to its end (3); an outer corner on the free edge beyond
// each ray's end; four margin points in each gap between two outer corners.
// The anal and tail fins are the same layout read the other way round: their
// column line j is ray j, grid row r is ray point r, M(5j) is O(j) and
// M(5j + i) is M(j, i).
struct RayFinSheet {
    int rays = 0;
    std::vector<MeshCorner> rayPoints; // R(r, j) at 4r + j
    std::vector<MeshCorner> outer;     // O(r)
    std::vector<MeshCorner> margin;    // M(g, i), i = 1..4, at 4g + i - 1

    explicit RayFinSheet(int rayCount = 0)
        : rays(rayCount), rayPoints(4 * rayCount), outer(rayCount), margin(4 * (rayCount > 0 ? rayCount - 1 : 0))
    {
    }
    MeshCorner& R(int r, int j) { return rayPoints[4 * r + j]; }
    MeshCorner& O(int r) { return outer[r]; }
    MeshCorner& M(int g, int i) { return margin[4 * g + i - 1]; }
    const MeshCorner& R(int r, int j) const { return rayPoints[4 * r + j]; }
    const MeshCorner& O(int r) const { return outer[r]; }
    const MeshCorner& M(int g, int i) const { return margin[4 * g + i - 1]; }
};

// The fin's mid-plane n . p = c, n a unit vector from the front sheet toward
// the back sheet.
struct FinPlane {
    double nx, ny, nz, c;
};

// The thickness of every ray fin's free edge and edge rays.
constexpr double rayFinMembrane = 0.0002;

// Thickness of ray point j of ray r: the fins' thickness rule with its crest
// `amplitude`, vanishing one step past a ray's last point.
inline double rayFinThickness(double amplitude, int rays, int r, int j)
{
    return finThicknessFromCrest(amplitude, rays, 4, r, j);
}

// The front sheet's 12(K - 1) triangles in the layout's order: per gap the
// strip from the root outward and the two outermost margin triangles, then
// per gap the rest of the margin.
MeshTable rayFinFrontSheet(const RayFinSheet& front);

// The back sheet's corners: each front corner reflected in the mid-plane,
// its texture coordinate kept. `amplitude` is the swell of the thickness law.
RayFinSheet backSheet(const RayFinSheet& front, const FinPlane& plane, double amplitude);

// Front sheet, then the back sheet: the same triangles with their second and
// third corners exchanged.
MeshTable buildRayFin(const RayFinSheet& front, const RayFinSheet& back);

// The front sheets (for +z twins, the +z fin's), by label, as built.
const RayFinSheet& fishBFrontDorsalFinSheet();
const RayFinSheet& fishBRearDorsalFinSheet();
const RayFinSheet& fishBPectoralFinSheet();
const RayFinSheet& fishBPelvicFinSheet();
const RayFinSheet& fishBAnalFinSheet(); // the -z layer, drawn first
const RayFinSheet& fishBTailFinSheet(); // the +z layer, drawn first

// The constant triangle lists behind the draw routines, built once on first use.
const MeshTable& fishBFrontDorsalFinTable();
const MeshTable& fishBRearDorsalFinTable();
const MeshTable& fishBPectoralFinTablePlusZ();
const MeshTable& fishBPectoralFinTableMinusZ();
const MeshTable& fishBPelvicFinTablePlusZ();
const MeshTable& fishBPelvicFinTableMinusZ();
const MeshTable& fishBAnalFinTable();
const MeshTable& fishBTailFinTable();
const MeshTable& fishBEyeTablePlusZ();
const MeshTable& fishBEyeTableMinusZ();
