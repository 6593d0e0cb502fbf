/*
 * Builds z-mirrored triangles and tables: every corner mirrored, second and third corners swapped
 * so faces still point outward.
 */
#include "meshes/mesh_geometry.h"

MeshTriangle mirroredTriangle(const MeshTriangle& triangle)
{
    const MeshCorner(&c)[3] = triangle.corners;
    return {{mirrored(c[0]), mirrored(c[2]), mirrored(c[1])}};
}

MeshTable mirroredTable(const MeshTable& table)
{
    MeshTable mirror;
    mirror.reserve(table.size());
    for (const MeshTriangle& t : table)
        mirror.push_back(mirroredTriangle(t));
    return mirror;
}

void appendMirror(MeshTable& table)
{
    // Size read first so only the original triangles are mirrored.
    const std::size_t half = table.size();
    table.reserve(2 * half);
    for (std::size_t i = 0; i < half; ++i)
        table.push_back(mirroredTriangle(table[i]));
}
