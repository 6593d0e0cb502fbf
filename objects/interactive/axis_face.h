#pragma once
// An axis-aligned face of a box, given by its extent, the side it faces and
// the directions in which its texture coordinates grow. Cabinet doors,
// drawers, the dishwasher front, the fridge and the cooker are modelled as
// such faces; each shows its texture once (0 to 1 along both edges).

#include <GL/gl.h>

// A direction along an axis: +1 / -1 for +x / -x, +2 / -2 for y, +3 / -3 for z.
enum AxisDirection : signed char {
    towardMinusZ = -3,
    towardMinusY = -2,
    towardMinusX = -1,
    towardPlusX = 1,
    towardPlusY = 2,
    towardPlusZ = 3,
};

struct AxisFace {
    float min[3];        // corner with the smallest coordinates
    float max[3];        // equal to min along the axis the face faces
    AxisDirection faces; // the side from which the corners run counter-clockwise
    AxisDirection s;     // s grows from 0 to 1 in this direction
    AxisDirection t;     // t grows from 0 to 1 in this direction
};

// Issues the face's four corners, each a texture coordinate followed by a
// vertex, inside a glBegin(GL_QUADS) of the caller. The corners start at the
// minimum corner and run counter-clockwise as seen from the side it faces.
inline void emitAxisFace(const AxisFace& face)
{
    const int normal = face.faces > 0 ? face.faces - 1 : -face.faces - 1;
    const int u = (normal + 1) % 3;
    const int v = (normal + 2) % 3;
    // u x v points along +normal, so this order is counter-clockwise from the
    // positive side; the reverse order serves the negative side.
    static constexpr int forward[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr int backward[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const auto& order = face.faces > 0 ? forward : backward;
    auto coordinate = [&](AxisDirection direction, const float* p) {
        const int axis = direction > 0 ? direction - 1 : -direction - 1;
        const float fraction = (p[axis] - face.min[axis]) / (face.max[axis] - face.min[axis]);
        return direction > 0 ? fraction : 1.0f - fraction;
    };
    for (const auto& corner : order) {
        float p[3] = {face.min[0], face.min[1], face.min[2]};
        p[u] = corner[0] ? face.max[u] : face.min[u];
        p[v] = corner[1] ? face.max[v] : face.min[v];
        glTexCoord2f(coordinate(face.s, p), coordinate(face.t, p));
        glVertex3f(p[0], p[1], p[2]);
    }
}

// Draws the count faces as one batch of quads.
inline void drawAxisFaces(const AxisFace* faces, int count)
{
    glBegin(GL_QUADS);
    for (int i = 0; i < count; ++i)
        emitAxisFace(faces[i]);
    glEnd();
}
