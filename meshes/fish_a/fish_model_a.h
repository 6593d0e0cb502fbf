#pragma once

// Fish species A, the deep-bodied fish, in model units: snout toward -x
// (x = -0.2), tail end toward +x (x = 0.2), back toward +y, the two halves
// mirror images under z -> -z. Texture coordinates have t in [1, 2]: the
// bound texture is read with t wrapped by repeat. Every routine draws under
// the current matrix with the bound texture, each triangle a polygon of its
// own; the body sets no colour, every fin routine sets white first and leaves
// it current.
void drawFishABodyMesh();

void drawFishAFrontDorsalFinMesh();
void drawFishARearDorsalFinMesh();
void drawFishAPectoralFinMeshPlusZ();
void drawFishAPectoralFinMeshMinusZ();
void drawFishAPelvicFinMeshPlusZ();
void drawFishAPelvicFinMeshMinusZ();
void drawFishAAnalFinMesh();
void drawFishATailFinMesh();

// The eye domes: built, but the fish drawing does not draw them.
void drawFishAEyeMeshPlusZ();
void drawFishAEyeMeshMinusZ();

// The whole fish as the aquarium draws it: the body, then every fin, the
// tail fin last (the eye domes are not drawn).
void drawFishAMeshes();

// The same tables in the same order as one client array, built on first use
// (meshes/mesh_array.h): the same pixels and state as drawFishAMeshes.
struct MeshArray;
const MeshArray& fishAMeshArray();
