#pragma once
// Feedback mode hands quads back as two triangles each. These helpers join
// them again, so that a quad drawn as k-th primitive of a run of quads can be
// compared with its corners, as a cycle.

#include "tests/support/gl_test.h"

#include <vector>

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
