#include "tools/datagen/sky.h"

#include "tools/datagen/materials.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace datagen {

namespace {

// Colour of the sky in direction (dx, dy, dz), y up. The horizon's hills
// depend on the azimuth, clouds lie on a plane overhead; both are functions of
// the direction alone, so the faces join without seams.
Rgb skyColour(float dx, float dy, float dz, bool isNight)
{
    float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    dx /= len;
    dy /= len;
    dz /= len;
    float elevation = std::asin(dy) / (pi / 2); // -1 .. 1
    float turn = std::atan2(-dx, dz) / (2 * pi);  // -0.5 .. 0.5, front = 0, turning right grows
    if (turn < 0)
        turn += 1;
    if (elevation < 0) {
        float n = fbm(turn * 32, elevation * 16, 32, 3, 700);
        Rgb ground = mix(hex(0x587838), hex(0x3A5228), n);
        return isNight ? night(ground) : ground;
    }
    float hills = 0.035f + 0.06f * fbm(turn * 8, 0.5f, 8, 4, 701);
    float trees = 0.012f * fbm(turn * 256, 0.5f, 256, 1, 704);
    if (elevation < hills + trees) {
        float far = std::clamp(elevation / (hills + trees), 0.0f, 1.0f);
        Rgb h = mix(hex(0x4A6A40), hex(0x7A9A88), far * 0.6f) * (0.85f + 0.2f * fbm(turn * 64, elevation * 32, 64, 2, 702));
        return isNight ? night(h) * 0.6f : h;
    }
    if (isNight) {
        Rgb c = mix(hex(0x1A2A4C), hex(0x03060F), std::min(1.0f, elevation * 1.8f));
        return c;
    }
    Rgb c = mix(hex(0xDCEAF4), hex(0x3A76C6), std::pow(std::min(1.0f, elevation * 1.4f), 0.55f));
    float h = std::max(dy, 0.02f);
    float cx = dx / h * 1.5f + 40, cz = dz / h * 1.5f + 40;
    float cl = fbm(cx, cz, 4096, 5, 703);
    float cover = std::clamp((cl - 0.5f) * 3.5f, 0.0f, 1.0f) * std::clamp((elevation - 0.02f) * 8, 0.0f, 1.0f);
    Rgb cloud = mix(Rgb{0.98f, 0.98f, 0.99f}, Rgb{0.78f, 0.80f, 0.85f}, std::clamp((cl - 0.6f) * 3, 0.0f, 1.0f));
    return mix(c, cloud, cover * 0.9f);
}

// Stars: a fixed scatter over directions, drawn where it falls on a face.
void addStars(Image& img, const std::function<bool(float, float, float, float*, float*)>& project)
{
    for (int i = 0; i < 1500; ++i) {
        float z = hash01(i, 1, 740) * 2 - 1, a = hash01(i, 2, 740) * 2 * pi;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        float dx = r * std::cos(a), dy = std::fabs(z), dz = r * std::sin(a);
        if (dy < 0.12f)
            continue;
        float u, v;
        if (!project(dx, dy, dz, &u, &v))
            continue;
        float b = 0.35f + 0.65f * hash01(i, 3, 740);
        fillCircle(img, u * img.width, v * img.height, 0.5f + 0.7f * hash01(i, 4, 740), Rgb{b, b, b * 0.95f});
    }
}

// Side face f (0 front, 1 left, 2 back, 3 right, in the order met turning
// right): its left edge joins the previous face's right edge.
void sideDirection(int face, float u, float v, float* dx, float* dy, float* dz)
{
    float across = (u - 0.5f) * 2, up = (0.5f - v) * 2;
    // Forward and right-hand directions of the face, seen from inside.
    const float fwd[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};  // (x, z)
    const float right[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    *dx = fwd[face][0] + right[face][0] * across;
    *dz = fwd[face][1] + right[face][1] * across;
    *dy = up;
}

} // namespace

Image skySide(int w, int h, int face, bool isNight)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float dx, dy, dz;
        sideDirection(face, u, v, &dx, &dy, &dz);
        return skyColour(dx, dy, dz, isNight);
    });
    if (isNight) {
        const float fwd[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        const float right[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        addStars(img, [&](float dx, float dy, float dz, float* u, float* v) {
            float f = dx * fwd[face][0] + dz * fwd[face][1];
            if (f <= 0.2f)
                return false;
            float across = (dx * right[face][0] + dz * right[face][1]) / f, up = dy / f;
            if (std::fabs(across) > 1 || up > 1)
                return false;
            *u = across / 2 + 0.5f;
            *v = 0.5f - up / 2;
            return true;
        });
        if (face == 0) { // the moon, ahead and to the left
            fillCircle(img, w * 0.3f, h * 0.22f, w * 0.035f, hex(0xF4F0DC));
            fillCircle(img, w * 0.3f + w * 0.012f, h * 0.22f - w * 0.008f, w * 0.03f, hex(0x0A1224), 0.9f);
        }
    } else if (face == 3) { // the sun, low on the right
        float sx = w * 0.6f, sy = h * 0.25f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = std::hypot(x - sx, y - sy) / w;
                img.blend(x, y, Rgb{1.0f, 0.98f, 0.9f}, std::exp(-d * d * 300) * 0.9f + (d < 0.025f ? 1.0f : 0.0f));
            }
    }
    return img;
}

Image skyUp(int w, int h, bool isNight)
{
    // The top face: across is world z (z0 at the left), down is world x (x0
    // at the top).
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) { return skyColour(2 * v - 1, 1, 2 * u - 1, isNight); });
    if (isNight)
        addStars(img, [&](float dx, float dy, float dz, float* u, float* v) {
            float x = dx / dy, z = dz / dy;
            if (std::fabs(x) > 1 || std::fabs(z) > 1)
                return false;
            *u = (z + 1) / 2;
            *v = (x + 1) / 2;
            return true;
        });
    return img;
}

Image skyDown(int w, int h, bool isNight)
{
    Image img = grass(w, h, 730);
    return isNight ? night(img) : img;
}

} // namespace datagen
