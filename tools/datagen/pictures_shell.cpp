#include "tools/datagen/pictures.h"

#include "tools/datagen/materials.h"

#include <algorithm>
#include <cmath>

namespace datagen {

Image entranceDoor(int w, int h)
{
    // The leaf only: the lever handle is modelled, on the left; a lock plate
    // under it.
    Image img = frameAndPanel(0.9f, 2.15f, 240, oak * 1.05f, oakDark, 200, 3, Handle::None);
    float ppm = 240;
    float cx = 0.15f * ppm, cy = (2.15f - 1.0f) * ppm;
    fillRect(img, cx - 10, cy - 4, cx + 10, cy + 60, hex(0xC8A850));
    bevel(img, cx - 10, cy - 4, cx + 10, cy + 60, 1, 0.4f);
    fillCircle(img, cx, cy + 44, 4, hex(0x202020));
    fillRect(img, cx - 1.5f, cy + 44, cx + 1.5f, cy + 54, hex(0x202020));
    // A peephole.
    fillCircle(img, 0.45f * ppm, 0.6f * ppm, 5, hex(0xC8A850));
    fillCircle(img, 0.45f * ppm, 0.6f * ppm, 2, hex(0x101010));
    return resized(img, w, h);
}

Image wallLamp(int w, int h, bool lit, bool isNight)
{
    // The lamp hangs at about 54 % across and 77 % up each lamp section; lit,
    // it throws a fan of warm light down the wall and a small halo above.
    Image img = plaster(w, h, hex(0xE6E0D4), 11);
    if (isNight)
        img = night(img);
    if (!lit)
        return img;
    const float lx = 0.535f, ly = 0.233f;
    const float strength = isNight ? 2.2f : 0.4f;
    Rgb warm{1.0f, 0.80f, 0.50f};
    shade(img, [&](float u, float v, int x, int y) {
        Rgb p = img.at(x, y);
        float dx = u - lx, dy = v - ly;
        float k = 0;
        if (dy > 0) {
            // Inside a cone opening downwards, fading with distance.
            float halfWidth = 0.06f + dy * 0.55f;
            float across = std::fabs(dx) / halfWidth;
            k = std::max(0.0f, 1 - across * across) * std::exp(-dy * 1.6f);
        }
        float halo = std::exp(-(dx * dx * 30 + dy * dy * 60));
        float light = std::min(1.5f, k * 0.9f + halo * 0.8f) * strength;
        // The lamp's light tints what it falls on and adds its own warmth;
        // at night the warmth has to outweigh the blue of the dark wall.
        const float gain = isNight ? 0.5f : 1.2f, add = isNight ? 0.42f : 0.3f;
        return Rgb{p.r * (1 + warm.r * light * gain) + warm.r * light * add,
                   p.g * (1 + warm.g * light * gain) + warm.g * light * add,
                   p.b * (1 + warm.b * light * gain) + warm.b * light * add};
    });
    // The lamp's own shadow line on the wall.
    fillRect(img, w * (lx - 0.06f), h * (ly - 0.012f), w * (lx + 0.06f), h * (ly + 0.004f), Rgb{0, 0, 0}, 0.25f);
    return img;
}

Image parquet(int w, int h, std::uint32_t seed, bool lampLit, bool isNight)
{
    // The whole living-room floor, x 0..8.5 across and z 0..-12.5 from the
    // bottom of the picture up: oak strips running along z in a staggered bond.
    Image img(w, h);
    const int stripW = 6;
    shade(img, [&](float u, float v, int x, int y) {
        int column = x / stripW;
        float offset = hash01(static_cast<std::uint32_t>(column), 1, seed) * 64;
        float along = y + offset;
        int piece = static_cast<int>(along / 48);
        float pu = static_cast<float>(x % stripW) / stripW, pv = std::fmod(along, 48.0f) / 48;
        std::uint32_t id = static_cast<std::uint32_t>(column * 131 + piece);
        float tone = hash01(id, 2, seed);
        float grain = fbm(pu * 1.5f + id * 0.71f, pv * 6 + id * 0.37f, 64, 3, seed + 1);
        Rgb c = mix(hex(0xC08A52), hex(0x8E5C30), 0.45f * tone + 0.55f * grain);
        if (pu < 1.0f / stripW || pv < 0.02f)
            c = c * 0.62f;
        (void)u;
        (void)v;
        return c;
    });
    if (isNight)
        img = night(img);
    if (lampLit) {
        // The floor lamp stands at x 0.9, z -6.4; its three cones light
        // pools of 0.3 around (0.9, -5.87), (0.44, -6.67) and (1.36, -6.67).
        auto at = [&](float xm, float zm, float r, float k) {
            warmLight(img, xm / 8.5f * w, (1 + zm / 12.5f) * h, r / 8.5f * w, r / 12.5f * h, k);
        };
        float k = isNight ? 1.0f : 0.35f;
        at(0.9f, -6.4f, 2.2f, k * 0.8f);
        at(0.9f, -5.87f, 0.35f, k);
        at(0.44f, -6.67f, 0.35f, k);
        at(1.36f, -6.67f, 0.35f, k);
    }
    return img;
}

} // namespace datagen
