#pragma once

#include "meshes/mesh_model.h"

// The computer monitor: picture tube with its screen face, casing, and a stand
// that nothing draws. One set of model units: y up, the screen looks toward +z.
// Each routine sets the colour (1, 0.364964, 0.364964) once, leaves it current,
// binds no texture and changes no matrix.
void drawMonitorPictureTubeMesh();
void drawMonitorCasingMesh();
void drawMonitorStandMesh();

// The constant triangle lists behind the routines, built once on first use.
const MeshTable& monitorPictureTubeTable();
const MeshTable& monitorCasingTable();
const MeshTable& monitorStandTable();

// Cuts a simple polygon (corners counter-clockwise in the xy plane) into
// n - 2 triangles by diagonals: the start corner's ear first, then always the
// fattest ear left; collinear corners never form a triangle. Returns index
// triples, each counter-clockwise like the outline.
std::vector<int> triangulateOutline(const std::vector<double>& xs, const std::vector<double>& ys, int startCorner);
