#pragma once
// The two ways every piece of furniture describes its textured surfaces:
//
// - An axis-aligned rectangle (`Face`), given by its extent, the side it is
//   seen from and the directions in which its texture coordinates grow. The
//   corners are sent counter-clockwise as seen from that side, so with
//   back-face culling a face is visible exactly from its side.
// - Corners given one by one (`MeshCorner`, the fixed meshes' corner: texture
//   coordinate, then position), sent in table order, so that a table decides
//   from which side each quad is seen. `TexturedQuad` is four of them.
//
// The emit functions go inside glBegin ... glEnd of the caller, who decides
// the batches; the draw functions open and close one GL_QUADS batch.

#include "meshes/mesh_model.h"

#include <GL/gl.h>

#include <cassert>
#include <cstddef>
#include <span>

// A signed axis: the side a face is seen from, or the direction in which a
// texture coordinate grows.
enum class Side { posX, negX, posY, negY, posZ, negZ };

// One face. Along the axis of `facing` the extent is a single value (x0 == x1,
// y0 == y1 or z0 == z1); along the other two x0 <= x1 and so on. `s` and `t`
// name the directions in which the texture coordinates grow: s is 0 at the
// face's edge that lies furthest against `s` and sRepeat at the edge furthest
// along it (t likewise). The three axes of facing, s and t must differ.
struct Face {
    Side facing;
    float x0, x1, y0, y1, z0, z1;
    Side s;
    Side t;
    float sRepeat = 1.0f;
    float tRepeat = 1.0f;
};

namespace face_detail {

constexpr int axisOf(Side side) { return static_cast<int>(side) / 2; }
constexpr bool isPositive(Side side) { return static_cast<int>(side) % 2 == 0; }

} // namespace face_detail

// The corner a face's four corners start from. They always run
// counter-clockwise as seen from the facing, but which corner goes last
// decides the texture coordinate left current after a batch, which later
// untextured quadrics pick up; so each table keeps the order it is drawn in.
enum class CornerOrder {
    textureOrigin, // from the corner with texture coordinate (0, 0)
    textureSEnd,   // from the corner with (sRepeat, 0)
    textureFarEnd, // from the corner with (sRepeat, tRepeat)
    textureTEnd,   // from the corner with (0, tRepeat)
    lowestCorner,  // from the corner with the smallest x, y and z
    // From the lowest corner on faces towards +x, -y or +z (where the two
    // other axes, taken in x, y, z order, turn counter-clockwise about the
    // facing); on faces towards -x, +y or -z ending at it instead.
    planeAxes,
};

// Sends the four corners of one face with their texture coordinates.
inline void emitFace(const Face& f, CornerOrder order = CornerOrder::textureOrigin)
{
    using namespace face_detail;
    const int n = axisOf(f.facing);
    const int sa = axisOf(f.s);
    const int ta = axisOf(f.t);
    assert(n != sa && n != ta && sa != ta);
    const float lo[3] = {f.x0, f.y0, f.z0};
    const float hi[3] = {f.x1, f.y1, f.z1};

    // Whether the corner at texture position (si, ti), each 0 or 1, lies at
    // the high end of the s axis and of the t axis.
    auto sHigh = [&](int si) { return (si == 1) == isPositive(f.s); };
    auto tHigh = [&](int ti) { return (ti == 1) == isPositive(f.t); };

    // Going (0,0) (1,0) (1,1) (0,1) turns about the direction s x t; the face
    // needs it to turn about its facing, otherwise the other way round.
    const bool cyclic = (sa + 1) % 3 == ta;
    const bool sxtPositive = cyclic == (isPositive(f.s) == isPositive(f.t));
    const bool forward = sxtPositive == isPositive(f.facing);

    static constexpr int forwardOrder[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr int reverseOrder[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int(*cycle)[2] = forward ? forwardOrder : reverseOrder;

    // The corner to start from: one by its texture position, or the lowest.
    auto cornerAt = [&](int si, int ti) {
        int i = 0;
        while (cycle[i][0] != si || cycle[i][1] != ti)
            ++i;
        return i;
    };
    int first = 0;
    switch (order) {
    case CornerOrder::textureOrigin: first = 0; break;
    case CornerOrder::textureSEnd: first = cornerAt(1, 0); break;
    case CornerOrder::textureFarEnd: first = cornerAt(1, 1); break;
    case CornerOrder::textureTEnd: first = cornerAt(0, 1); break;
    case CornerOrder::lowestCorner:
    case CornerOrder::planeAxes: {
        int lowest = 0;
        while (sHigh(cycle[lowest][0]) || tHigh(cycle[lowest][1]))
            ++lowest;
        const bool endAtLowest = order == CornerOrder::planeAxes
            && (f.facing == Side::negX || f.facing == Side::posY || f.facing == Side::negZ);
        first = endAtLowest ? (lowest + 1) % 4 : lowest;
        break;
    }
    }
    for (int i = 0; i < 4; ++i) {
        const int* corner = cycle[(first + i) % 4];
        float p[3];
        p[n] = lo[n];
        p[sa] = sHigh(corner[0]) ? hi[sa] : lo[sa];
        p[ta] = tHigh(corner[1]) ? hi[ta] : lo[ta];
        glTexCoord2f(static_cast<float>(corner[0]) * f.sRepeat, static_cast<float>(corner[1]) * f.tRepeat);
        glVertex3f(p[0], p[1], p[2]);
    }
}

inline void emitFaces(std::span<const Face> faces, CornerOrder order = CornerOrder::textureOrigin)
{
    for (const Face& f : faces)
        emitFace(f, order);
}

// The faces as one GL_QUADS batch.
inline void drawFaces(std::span<const Face> faces, CornerOrder order = CornerOrder::textureOrigin)
{
    glBegin(GL_QUADS);
    emitFaces(faces, order);
    glEnd();
}

inline void drawFace(const Face& face, CornerOrder order = CornerOrder::textureOrigin)
{
    drawFaces({&face, 1}, order);
}

// A box whose front shows one texture and whose other faces show another:
// the front as one GL_QUADS batch, then the rest as another. Leaves
// restTexture bound.
inline void drawFrontedBox(GLuint frontTexture, const Face& front, GLuint restTexture,
                           std::span<const Face> rest, CornerOrder order)
{
    glBindTexture(GL_TEXTURE_2D, frontTexture);
    drawFace(front, order);
    glBindTexture(GL_TEXTURE_2D, restTexture);
    drawFaces(rest, order);
}

// Sends the corners as texture coordinate + vertex pairs; the caller has
// opened the primitive (GL_QUADS, GL_TRIANGLES or one GL_POLYGON).
inline void emitCorners(std::span<const MeshCorner> corners)
{
    for (const MeshCorner& c : corners) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, c.z);
    }
}

// Corners that come in fours, as one GL_QUADS batch.
template <std::size_t N>
inline void drawQuads(const MeshCorner (&corners)[N])
{
    static_assert(N % 4 == 0, "quads come in fours");
    glBegin(GL_QUADS);
    emitCorners(corners);
    glEnd();
}

struct TexturedQuad {
    MeshCorner corners[4];
};

inline void emitQuad(const TexturedQuad& quad)
{
    emitCorners(quad.corners);
}

// One quad as a GL_QUADS batch of its own.
inline void drawQuad(const TexturedQuad& quad)
{
    glBegin(GL_QUADS);
    emitQuad(quad);
    glEnd();
}

// Sends a run of quads of a table (a subspan, or the whole table).
inline void emitQuads(std::span<const TexturedQuad> quads)
{
    for (const TexturedQuad& quad : quads)
        emitQuad(quad);
}

// What one texture covers in one GL_QUADS batch: the faces, then the quads.
struct QuadBatch {
    std::span<const Face> faces;
    std::span<const TexturedQuad> quads = {};
};

// Binds the texture and sends the batch as one GL_QUADS batch.
inline void drawBatch(GLuint texture, const QuadBatch& batch)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    emitFaces(batch.faces);
    emitQuads(batch.quads);
    glEnd();
}

// Whether a pane lets through what lies behind it.
enum class Pane { opaque, blended };

// A frame and what it holds (glass, a door leaf), inside a matrix push and
// pop: the frame as one batch under frameTexture, then the pane as another
// under paneTexture. A blended pane blends with whatever blend function the
// caller left and leaves blending off; an opaque one leaves blending alone.
// Leaves paneTexture bound.
inline void drawFrameAndPane(GLuint frameTexture, const QuadBatch& frame, GLuint paneTexture,
                             const QuadBatch& pane, Pane kind)
{
    glPushMatrix();
    drawBatch(frameTexture, frame);
    if (kind == Pane::blended)
        glEnable(GL_BLEND);
    drawBatch(paneTexture, pane);
    if (kind == Pane::blended)
        glDisable(GL_BLEND);
    glPopMatrix();
}
