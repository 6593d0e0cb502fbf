#pragma once

#include "meshes/mesh_model.h"

// One fireplace log: 216 textured triangles about an axis parallel to y, in
// absolute model units (the fireplace's log placements rest on them).
// Sets the colour white, which stays current.
void drawLogMesh();
const MeshTable& logMeshTable();
