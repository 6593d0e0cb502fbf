#pragma once
// Fixed mesh tables as client vertex arrays, for a caller that draws tens of
// thousands of their triangles every frame: one glDrawArrays(GL_TRIANGLES)
// per table instead of a glBegin/glEnd pair per triangle. The draw routines of
// the meshes keep sending their immediate-mode stream; an array gives the same
// pixels, the same selection hits and the same current state after it:
//
// - Each triangle goes in as (c1, c2, c0): this Mesa rasterises a three-corner
//   GL_POLYGON (c0, c1, c2) as that triangle, and which corner leads changes
//   the rounding of depth and texture coordinates, so that in table order a
//   few pixels per view along edges come out differently.
// - After each table the texture coordinate of its last corner is made
//   current again (an enabled texture-coordinate array leaves it undefined),
//   and a table whose routine sets white sets white first here too.

#include "meshes/mesh_model.h"

#include <GL/gl.h>

#include <initializer_list>
#include <vector>

// One table within a MeshArray: its corners and what its routine leaves.
struct MeshRun {
    GLint first = 0;
    GLsizei count = 0;
    bool white = false;        // the routine sets white before it draws
    float lastS = 0, lastT = 0; // the texture coordinate it leaves current
};

// Several tables one after another, drawn together under one matrix.
struct MeshArray {
    bool textured = false;
    std::vector<GLfloat> positions; // x, y, z per corner
    std::vector<GLfloat> texCoords; // s, t per corner, when textured
    std::vector<MeshRun> runs;      // one per table, in drawing order
};

// A table as its routine sends it: the table, and whether the routine sets
// white first.
struct MeshPart {
    const MeshTable* table;
    bool white;
};

MeshArray texturedMeshArray(std::initializer_list<MeshPart> parts);
MeshArray plainMeshArray(std::initializer_list<const PlainMeshTable*> tables);

// Sends every table of the array in order, each with one glDrawArrays, and
// leaves the colour and texture coordinate as the tables' routines would.
// The caller's client-array state (enables and pointers) is given back: the
// selection pass keeps arrays of its own set up while it runs.
void drawMeshArray(const MeshArray& array);

// What drawMeshArray leaves current, without drawing: the colour (when a
// routine sets one) and the last texture coordinate.
void leaveMeshArrayState(const MeshArray& array);
