/*
 * Draws the plant's three meshes in turn, or offers them as one array.
 */
#include "meshes/water_plant/water_plant_model.h"

#include "meshes/mesh_array.h"
#include "meshes/water_plant/water_plant.h"

void drawWaterPlantMeshes()
{
    drawWaterPlantStemMesh();
    drawWaterPlantLeafMesh();
    drawWaterPlantStalkMesh();
}

const MeshArray& waterPlantMeshArray()
{
    // Built once, listing the tables in the same order as the draw calls.
    static const MeshArray array =
        plainMeshArray({&waterPlantStemTable(), &waterPlantLeafTable(), &waterPlantStalkTable()});
    return array;
}
