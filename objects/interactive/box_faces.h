#pragma once
// Small drawing helpers shared by the wall lamp, the ceiling fan, the small oak
// cabinet, the oak bookcase and the computer: quads given corner by corner,
// and axis-aligned box faces given by their plane, extent and facing.

#include <GL/gl.h>

// One corner of a textured face: texture coordinate, then position.
struct FaceCorner {
    float s, t;
    float x, y, z;
};

// Issues the corners as texture coordinate + vertex pairs; the caller has
// opened the primitive (GL_QUADS, GL_TRIANGLES or one GL_POLYGON).
inline void emitCorners(const FaceCorner* corners, int count)
{
    for (int i = 0; i < count; ++i) {
        glTexCoord2f(corners[i].s, corners[i].t);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
}

template <int N>
inline void drawQuads(const FaceCorner (&corners)[N])
{
    static_assert(N % 4 == 0, "quads come in fours");
    glBegin(GL_QUADS);
    emitCorners(corners, N);
    glEnd();
}

enum class Facing { PlusX, MinusX, PlusY, MinusY, PlusZ, MinusZ };

// An axis-aligned rectangle lying in a plane of constant x, y or z, seen from
// the side its facing names. The two extents are the other two axes in x, y, z
// order: y and z for a face in x, x and z for a face in y, x and y for a face in z.
struct BoxFace {
    Facing facing;
    float plane;
    float a0, a1; // first remaining axis, low to high
    float b0, b1; // second remaining axis, low to high
};

// How the texture lies on a box face. The picture is shown once (or sRepeat x
// tRepeat times) upright: on faces facing along z, s grows with x and t with y;
// on faces facing along x, s grows from the front edge (largest z) to the back
// and t with y; on faces facing along y, s grows with x and t from the front
// edge to the back. mirrorS runs s the other way.
struct FaceTexture {
    float sRepeat = 1.0f;
    float tRepeat = 1.0f;
    bool mirrorS = false;
};

// Emits the face as four corners wound counter-clockwise as seen from the
// side it faces; the caller has opened GL_QUADS.
inline void emitBoxFace(const BoxFace& face, FaceTexture texture = {})
{
    // Corner k of the rectangle in (a, b), counter-clockwise in the a-b plane.
    static constexpr int cornerA[4] = {0, 1, 1, 0};
    static constexpr int cornerB[4] = {0, 0, 1, 1};
    // That order is counter-clockwise seen from the side a x b points to;
    // faces that look the other way take the corners in reverse.
    bool reverse = false;
    switch (face.facing) {
    case Facing::PlusX: reverse = false; break;  // (y, z): y x z = +x
    case Facing::MinusX: reverse = true; break;
    case Facing::PlusY: reverse = true; break;   // (x, z): x x z = -y
    case Facing::MinusY: reverse = false; break;
    case Facing::PlusZ: reverse = false; break;  // (x, y): x x y = +z
    case Facing::MinusZ: reverse = true; break;
    }
    for (int i = 0; i < 4; ++i) {
        const int k = reverse ? 3 - i : i;
        const float a = cornerA[k] ? face.a1 : face.a0;
        const float b = cornerB[k] ? face.b1 : face.b0;
        float x = 0, y = 0, z = 0, s = 0, t = 0;
        switch (face.facing) {
        case Facing::PlusX:
        case Facing::MinusX:
            x = face.plane; y = a; z = b;
            s = static_cast<float>(1 - cornerB[k]); // front edge (largest z) is s = 0
            t = static_cast<float>(cornerA[k]);
            break;
        case Facing::PlusY:
        case Facing::MinusY:
            x = a; y = face.plane; z = b;
            s = static_cast<float>(cornerA[k]);
            t = static_cast<float>(1 - cornerB[k]);
            break;
        case Facing::PlusZ:
        case Facing::MinusZ:
            x = a; y = b; z = face.plane;
            s = static_cast<float>(cornerA[k]);
            t = static_cast<float>(cornerB[k]);
            break;
        }
        if (texture.mirrorS)
            s = 1.0f - s;
        glTexCoord2f(s * texture.sRepeat, t * texture.tRepeat);
        glVertex3f(x, y, z);
    }
}

// Draws a run of faces with the texture mapped once on each, as one GL_QUADS batch.
template <int N>
inline void drawBoxFaces(const BoxFace (&faces)[N])
{
    glBegin(GL_QUADS);
    for (const BoxFace& face : faces)
        emitBoxFace(face);
    glEnd();
}

// A box whose front shows one texture and whose other faces show another:
// the front as one GL_QUADS batch, then the rest as another. Leaves
// restTexture bound.
template <int N>
inline void drawFrontedBox(GLuint frontTexture, const BoxFace& front, GLuint restTexture,
                           const BoxFace (&rest)[N])
{
    glBindTexture(GL_TEXTURE_2D, frontTexture);
    glBegin(GL_QUADS);
    emitBoxFace(front);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, restTexture);
    drawBoxFaces(rest);
}
