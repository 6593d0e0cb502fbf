// Not built yet: draws nothing until this mesh's construction lands.
#include "meshes/water_plant_model.h"

void drawWaterPlantLeafMesh() {}
