// Not built yet: draws nothing until this mesh's construction lands.
#include "meshes/fish_model_b.h"

void drawFishBFrontDorsalFinMesh() {}
void drawFishBRearDorsalFinMesh() {}
void drawFishBPectoralFinMeshPlusZ() {}
void drawFishBPectoralFinMeshMinusZ() {}
void drawFishBPelvicFinMeshPlusZ() {}
void drawFishBPelvicFinMeshMinusZ() {}
void drawFishBAnalFinMesh() {}
void drawFishBTailFinMesh() {}
void drawFishBEyeMeshPlusZ() {}
void drawFishBEyeMeshMinusZ() {}
