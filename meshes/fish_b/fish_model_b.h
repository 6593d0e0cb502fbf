#pragma once

// Fish species B, the small slender fish, in model units: snout toward -x
// (x = -0.2), tail end toward +x (x = 0.2), back toward +y, the two halves
// mirror images under z -> -z. Texture coordinates have t in [1, 2]: the
// bound texture is read with t wrapped by repeat. No routine sets a colour;
// each draws under the current matrix with the bound texture, each triangle
// a polygon of its own.
void drawFishBBodyMesh();

void drawFishBFrontDorsalFinMesh();
void drawFishBRearDorsalFinMesh();
void drawFishBPectoralFinMeshPlusZ();
void drawFishBPectoralFinMeshMinusZ();
void drawFishBPelvicFinMeshPlusZ();
void drawFishBPelvicFinMeshMinusZ();
void drawFishBAnalFinMesh();
void drawFishBTailFinMesh();
void drawFishBEyeMeshPlusZ();
void drawFishBEyeMeshMinusZ();

// The whole fish as the aquarium draws it: the body, every fin, the tail fin,
// then both eyes.
void drawFishBMeshes();

// The same tables in the same order as one client array, built on first use
// (meshes/mesh_array.h): the same pixels and state as drawFishBMeshes.
struct MeshArray;
const MeshArray& fishBMeshArray();
