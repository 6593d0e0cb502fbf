#pragma once
// Axis-aligned rectangular faces described by their extent and the side they
// are seen from. The corners are sent counter-clockwise as seen from that
// side, so with back-face culling a face is visible exactly from its side.
//
// Call inside glBegin(GL_QUADS) ... glEnd(); the caller decides the batches.

#include <GL/gl.h>

#include <cassert>
#include <cstddef>

// A signed axis: the side a face is seen from, or the direction in which a
// texture coordinate grows.
enum class Side { posX, negX, posY, negY, posZ, negZ };

// One face. Along the axis of `facing` the extent is a single value (x0 == x1,
// y0 == y1 or z0 == z1). `s` and `t` name the directions in which the texture
// coordinates grow: s is 0 at the face's edge that lies furthest against `s`
// and sRepeat at the edge furthest along it (t likewise). The three axes of
// facing, s and t must differ.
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

// Sends the four corners of one face with their texture coordinates, starting
// at texture corner (0, 0).
inline void emitFace(const Face& f)
{
    using namespace face_detail;
    const int n = axisOf(f.facing);
    const int sa = axisOf(f.s);
    const int ta = axisOf(f.t);
    assert(n != sa && n != ta && sa != ta);
    const float lo[3] = {f.x0, f.y0, f.z0};
    const float hi[3] = {f.x1, f.y1, f.z1};

    // Corner at texture position (si, ti), each 0 or 1.
    auto corner = [&](int si, int ti, float out[3]) {
        out[n] = lo[n];
        const bool sHigh = (si == 1) == isPositive(f.s);
        const bool tHigh = (ti == 1) == isPositive(f.t);
        out[sa] = sHigh ? hi[sa] : lo[sa];
        out[ta] = tHigh ? hi[ta] : lo[ta];
    };

    // Going (0,0) (1,0) (1,1) (0,1) turns about the direction s x t; the face
    // needs it to turn about its facing, otherwise the other way round.
    const bool cyclic = (sa + 1) % 3 == ta;
    const bool sxtPositive = cyclic == (isPositive(f.s) == isPositive(f.t));
    const bool forward = sxtPositive == isPositive(f.facing);

    static constexpr int forwardOrder[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr int reverseOrder[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int(*order)[2] = forward ? forwardOrder : reverseOrder;
    for (int i = 0; i < 4; ++i) {
        float p[3];
        corner(order[i][0], order[i][1], p);
        glTexCoord2f(static_cast<float>(order[i][0]) * f.sRepeat,
                     static_cast<float>(order[i][1]) * f.tRepeat);
        glVertex3f(p[0], p[1], p[2]);
    }
}

template <std::size_t N>
inline void emitFaces(const Face (&faces)[N])
{
    for (const Face& f : faces)
        emitFace(f);
}
