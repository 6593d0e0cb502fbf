#pragma once

// The aquarium's water plant in model units, its foot at y = 0: the stem, the
// leaves and the short stalk at the foot. Each routine sends its fixed list of
// untextured triangles, each a polygon of its own sent as positions alone;
// colour, texturing, culling and matrices are the caller's.
void drawWaterPlantStemMesh();
void drawWaterPlantLeafMesh();
void drawWaterPlantStalkMesh();
// The whole plant: stem, leaves and stalk, in that order.
void drawWaterPlantMeshes();

// The whole plant as one client array, built on first use
// (meshes/mesh_array.h): the same pixels as drawWaterPlantMeshes.
struct MeshArray;
const MeshArray& waterPlantMeshArray();
