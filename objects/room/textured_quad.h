#pragma once
// Quads given corner by corner, as fixed tables: each corner carries its own
// texture coordinate, sent before the position. The corners are sent in table
// order, so a table decides from which side each quad is seen.
//
// Call inside glBegin(GL_QUADS) ... glEnd(); the caller decides the batches.

#include <GL/gl.h>

#include <cstddef>

struct TexturedCorner {
    float x, y, z;
    float s, t;
};

struct TexturedQuad {
    TexturedCorner corners[4];
};

inline void emitQuad(const TexturedQuad& quad)
{
    for (const TexturedCorner& c : quad.corners) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, c.z);
    }
}

// Sends quads [first, last] of a table (both inclusive, 0-based).
template <std::size_t N>
inline void emitQuads(const TexturedQuad (&quads)[N], std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i <= last && i < N; ++i)
        emitQuad(quads[i]);
}
