// Not built yet: draws nothing until this mesh's construction lands.
#include "meshes/fish_model_a.h"

void drawFishAPectoralFinMeshPlusZ() {}
void drawFishAPectoralFinMeshMinusZ() {}
