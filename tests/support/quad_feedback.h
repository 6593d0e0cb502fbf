#pragma once
// Feedback mode hands quads back as two triangles each. These helpers join
// them again, so that a quad drawn as k-th primitive of a run of quads can be
// compared with its corners, as a cycle.

#include "meshes/mesh_model.h"
#include "tests/support/gl_test.h"

#include <functional>
#include <span>
#include <vector>

// Whether two corners read back lie at the same window position with the same
// texture coordinate, bit for bit.
bool sameFeedbackCorner(const FeedbackVertex& a, const FeedbackVertex& b);

// Joins triangles 2k and 2k + 1 of the capture, starting at triangle `first`,
// into the quad they came from: four corners in the winding of the quad.
FeedbackPolygon joinQuad(const std::vector<FeedbackPolygon>& triangles, std::size_t first);

struct ExpectedCorner {
    float x, y, z; // object coordinates under setOrthoView
    float s, t;
};

// True when the polygon's corners are the expected ones in the same cyclic
// order (any starting corner), within the tolerance in position and texture.
bool sameCycle(const FeedbackPolygon& polygon, const std::vector<ExpectedCorner>& expected,
               float tolerance = 1e-4f);

// Sends the corners, four to a quad, as one GL_QUADS batch: each texture
// coordinate before its vertex. For a test's own account of what a draw sends.
void sendQuads(std::span<const MeshCorner> corners);

// Captures draw and then reference in feedback mode under the current view
// (setOrthoView), with face culling off and the same texture coordinate
// current before each, and expects the same polygons in the same order,
// corner for corner and bit for bit, and the same texture coordinate left
// current after them. GL splits a quad into triangles from its first corner,
// so a quad sent from another of its corners fails as well.
void expectSameQuadStream(const std::function<void()>& draw, const std::function<void()>& reference);
