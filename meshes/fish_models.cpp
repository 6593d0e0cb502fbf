#include "meshes/fish_a/fish_model_a.h"
#include "meshes/fish_b/fish_model_b.h"

void drawFishAMeshes()
{
    drawFishABodyMesh();
    drawFishAFrontDorsalFinMesh();
    drawFishARearDorsalFinMesh();
    drawFishAPectoralFinMeshPlusZ();
    drawFishAPectoralFinMeshMinusZ();
    drawFishAPelvicFinMeshPlusZ();
    drawFishAPelvicFinMeshMinusZ();
    drawFishAAnalFinMesh();
    drawFishATailFinMesh();
}

void drawFishBMeshes()
{
    drawFishBBodyMesh();
    drawFishBFrontDorsalFinMesh();
    drawFishBRearDorsalFinMesh();
    drawFishBPectoralFinMeshPlusZ();
    drawFishBPectoralFinMeshMinusZ();
    drawFishBPelvicFinMeshPlusZ();
    drawFishBPelvicFinMeshMinusZ();
    drawFishBAnalFinMesh();
    drawFishBTailFinMesh();
    drawFishBEyeMeshPlusZ();
    drawFishBEyeMeshMinusZ();
}
