#pragma once

#include "meshes/mesh_model.h"

// The spare table: a top slab, four sixteen-sided legs and four rails, all in
// one set of model units (y up), so that the nine routines called one after
// another under one transform draw the whole table. Nothing in the program
// draws it. Each routine sends its triangles with texture coordinates only:
// no colour, binding, enable or matrix call; the caller's state applies.
void drawSpareTableTopMesh();
void drawSpareTableLegMesh1(); // under the slab's corner of greatest x, least z
void drawSpareTableLegMesh2(); // greatest x, greatest z
void drawSpareTableLegMesh3(); // least x, least z
void drawSpareTableLegMesh4(); // least x, greatest z
void drawSpareTableRailMesh1(); // along x, from leg 4 to leg 2
void drawSpareTableRailMesh2(); // along x, from leg 3 to leg 1
void drawSpareTableRailMesh3(); // along z, from leg 1 to leg 2
void drawSpareTableRailMesh4(); // along z, from leg 3 to leg 4

// The constant triangle lists behind the routines, built once on first use.
// Legs and rails are numbered 1 to 4 as their routines are.
const MeshTable& spareTableTopTable();
const MeshTable& spareTableLegTable(int leg);
const MeshTable& spareTableRailTable(int rail);
