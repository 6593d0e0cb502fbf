#pragma once
// Reference rows: corners (s, t, x, y, z) that a mesh holds figure by figure,
// each to the digits it is written with. A construction meets them only to its
// own rounding (and a texture coordinate that follows a projection only to the
// projection's tolerance); binding a row makes every figure print as the
// row's. The meshes' tests check these rows to their printed digits.

#include "meshes/mesh_model.h"

#include <span>

// True when `value`, printed with as many significant digits as `reference` is
// written with (its shortest form), reads as `reference`.
bool printsAs(float value, float reference);

// For each row: the table's corner position nearest to the row's (within
// 0.001; a row farther from every corner binds nothing) takes, in every corner
// at that position, each figure of the row that it does not already print as.
// The corners at one position stay welded and keep one texture coordinate.
void bindReferenceRows(MeshTable& table, std::span<const MeshCorner> rows);
