#include "tools/datagen/textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace datagen {

namespace {

constexpr float pi = 3.14159265f;

using Shader = std::function<Rgb(float u, float v, int x, int y)>;

// u, v in [0, 1) across the picture, v = 0 at the top.
void shade(Image& img, const Shader& f)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.at(x, y) = f((x + 0.5f) / img.width, (y + 0.5f) / img.height, x, y);
}

Image solid(int w, int h, Rgb c, float grain, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) { return c * (1 - grain + 2 * grain * fbm(u * 8, v * 8, 8, 3, seed)); });
    return img;
}

// ---- materials ---------------------------------------------------------

// Wood with its grain running along v (top to bottom). `stripes` growth
// bands across the width; everything tiles.
void woodGrain(Image& img, Rgb light, Rgb dark, std::uint32_t seed, float stripes, float x0 = 0, float x1 = 1)
{
    int px0 = static_cast<int>(x0 * img.width), px1 = static_cast<int>(x1 * img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = px0; x < px1; ++x) {
            float u = (x + 0.5f) / img.width, v = (y + 0.5f) / img.height;
            float n = fbm(u * 4, v * 2, 4, 4, seed);
            float bands = 0.5f + 0.5f * std::sin(2 * pi * (u * stripes + n * 2.2f));
            float fine = fbm(u * 64, v * 4, 64, 2, seed + 7);
            float t = std::clamp(0.55f * std::pow(bands, 3.0f) + 0.45f * fine, 0.0f, 1.0f);
            img.at(x, y) = mix(light, dark, t);
        }
}

Image wood(int w, int h, Rgb light, Rgb dark, std::uint32_t seed, float stripes = 6)
{
    Image img(w, h);
    woodGrain(img, light, dark, seed, stripes);
    return img;
}

const Rgb lightWood{0.86f, 0.68f, 0.45f}, lightWoodDark{0.70f, 0.50f, 0.30f};
const Rgb pine{0.93f, 0.80f, 0.58f}, pineDark{0.80f, 0.62f, 0.38f};
const Rgb oak{0.66f, 0.46f, 0.26f}, oakDark{0.42f, 0.27f, 0.13f};

Image plaster(int w, int h, Rgb base, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float n = fbm(u * 8, v * 8, 8, 4, seed);
        float speck = hash01(static_cast<std::uint32_t>(u * 4096), static_cast<std::uint32_t>(v * 4096), seed);
        return base * (0.93f + 0.1f * n + (speck > 0.97f ? -0.04f : 0.0f));
    });
    return img;
}

Image brushedMetal(int w, int h, Rgb base, std::uint32_t seed, bool vertical = false)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float a = vertical ? v : u, b = vertical ? u : v;
        float streak = fbm(a * 2, b * 64, 2, 3, seed);
        return base * (0.88f + 0.2f * streak);
    });
    return img;
}

Image bricks(int w, int h, Rgb brick, Rgb mortar, int rows, int cols, std::uint32_t seed, float soot = 0)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float fy = v * rows;
        int row = static_cast<int>(fy);
        float fx = u * cols + (row % 2 ? 0.5f : 0.0f);
        int col = static_cast<int>(std::floor(fx));
        float bx = fx - std::floor(fx), by = fy - row;
        float mx = 0.06f, my = 0.1f;
        float n = fbm(u * 16, v * 16, 16, 3, seed);
        float tone = hash01(static_cast<std::uint32_t>((col % cols + cols) % cols), static_cast<std::uint32_t>(row), seed);
        Rgb b = brick * (0.78f + 0.3f * tone) * (0.9f + 0.2f * n);
        Rgb c = (bx < mx || bx > 1 - mx || by < my || by > 1 - my) ? mortar * (0.85f + 0.3f * n) : b;
        return c * (1 - soot * fbm(u * 4, v * 4, 4, 3, seed + 5));
    });
    return img;
}

Image tiles(int w, int h, Rgb tile, Rgb grout, int n, std::uint32_t seed, bool checker = false)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float fx = u * n, fy = v * n;
        int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
        float bx = fx - cx, by = fy - cy;
        float g = 0.05f;
        if (bx < g || bx > 1 - g || by < g || by > 1 - g)
            return grout;
        Rgb t = checker && ((cx + cy) % 2) ? tile * 0.82f : tile;
        float sheen = 0.96f + 0.06f * fbm(u * 8, v * 8, 8, 3, seed) + 0.04f * (1 - by);
        return t * sheen;
    });
    return img;
}

Image marble(int w, int h, Rgb base, Rgb vein, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float n = fbm(u * 4, v * 4, 4, 5, seed);
        float s = std::fabs(std::sin(2 * pi * (u * 2 + v * 1 + n * 2.5f)));
        float veinK = std::pow(1 - s, 10.0f);
        return mix(base * (0.92f + 0.1f * n), vein, veinK * 0.8f);
    });
    return img;
}

Image sandstone(int w, int h, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int x, int y) {
        float layers = fbm(u * 2, v * 8, 2, 4, seed);
        float grain = hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
        Rgb a{0.86f, 0.74f, 0.54f}, b{0.74f, 0.58f, 0.40f};
        return mix(a, b, layers) * (0.92f + 0.12f * grain);
    });
    return img;
}

Image grass(int w, int h, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float n = fbm(u * 4, v * 4, 4, 4, seed);
        float blades = fbm(u * 64, v * 16, 64, 2, seed + 3);
        Rgb dark{0.16f, 0.36f, 0.10f}, lightG{0.45f, 0.66f, 0.22f};
        return mix(dark, lightG, std::clamp(0.3f * n + 0.8f * blades - 0.1f, 0.0f, 1.0f));
    });
    // Scattered blades, wrapped at the edges so the picture still tiles.
    for (int i = 0; i < w * h / 40; ++i) {
        float x = hash01(i, 1, seed) * w, y = hash01(i, 2, seed) * h;
        float len = 3 + 5 * hash01(i, 3, seed), lean = (hash01(i, 4, seed) - 0.5f) * 4;
        Rgb c = mix(Rgb{0.30f, 0.55f, 0.15f}, Rgb{0.60f, 0.80f, 0.30f}, hash01(i, 5, seed));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                line(img, x + dx * w, y + dy * h, x + lean + dx * w, y - len + dy * h, 1.0f, c, 0.6f);
    }
    return img;
}

Image fabric(int w, int h, Rgb base, Rgb thread, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int x, int y) {
        float weave = ((x / 2 + y / 2) % 2) ? 1.0f : 0.86f;
        float n = fbm(u * 8, v * 8, 8, 3, seed);
        float stripe = 0.5f + 0.5f * std::sin(2 * pi * u * 8);
        return mix(base, thread, 0.25f * stripe) * (weave * (0.9f + 0.15f * n));
    });
    return img;
}

// ---- pictures ----------------------------------------------------------

Image carpet(int w, int h)
{
    Image img(w, h);
    Rgb red{0.55f, 0.10f, 0.09f}, navy{0.10f, 0.13f, 0.32f}, cream{0.90f, 0.82f, 0.62f}, gold{0.80f, 0.58f, 0.20f};
    shade(img, [&](float u, float v, int x, int y) {
        float du = std::fabs(u - 0.5f), dv = std::fabs(v - 0.5f);
        float edge = std::max(du, dv);
        Rgb c = red;
        if (edge > 0.46f)
            c = navy;
        else if (edge > 0.43f)
            c = cream;
        else if (edge > 0.36f) {
            // Border of repeating diamonds.
            float along = du > dv ? v : u;
            float across = (edge - 0.36f) / 0.07f;
            float d = std::fabs(std::fmod(along * 12, 1.0f) - 0.5f) * 2;
            c = (d + std::fabs(across - 0.5f) * 2 < 1.0f) ? gold : navy;
        } else if (edge > 0.34f)
            c = cream;
        else {
            float md = du + dv; // central medallion
            if (md < 0.16f)
                c = md < 0.08f ? gold : navy;
            else if (md < 0.19f)
                c = cream;
            float rosette = std::cos(12 * std::atan2(v - 0.5f, u - 0.5f)) * 0.5f + 0.5f;
            if (md >= 0.19f && md < 0.26f && rosette > 0.6f)
                c = navy;
        }
        float pile = 0.88f + 0.12f * hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 77);
        return c * pile;
    });
    return img;
}

Image painting(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        Rgb sky = mix(Rgb{0.35f, 0.55f, 0.85f}, Rgb{0.95f, 0.80f, 0.60f}, std::pow(v / 0.6f, 2.0f));
        float hill1 = 0.55f + 0.06f * std::sin(u * 7 + 1) + 0.03f * std::sin(u * 17);
        float hill2 = 0.68f + 0.04f * std::sin(u * 5 + 3);
        Rgb c = sky;
        if (v > hill1)
            c = mix(Rgb{0.35f, 0.45f, 0.55f}, Rgb{0.30f, 0.50f, 0.35f}, (v - hill1) * 4);
        if (v > hill2)
            c = mix(Rgb{0.35f, 0.55f, 0.20f}, Rgb{0.55f, 0.60f, 0.20f}, fbm(u * 8, v * 8, 8, 3, 9));
        float lake = std::fabs(v - 0.82f);
        if (lake < 0.04f && u > 0.2f && u < 0.7f)
            c = mix(Rgb{0.40f, 0.60f, 0.80f}, Rgb{0.9f, 0.9f, 1.0f}, fbm(u * 32, v * 4, 32, 2, 3) * 0.4f);
        // Brush texture.
        return c * (0.93f + 0.1f * fbm(u * 32, v * 32, 32, 2, 4));
    });
    fillCircle(img, w * 0.75f, h * 0.25f, w * 0.06f, Rgb{1.0f, 0.93f, 0.70f});
    // A tree on the left.
    fillRect(img, w * 0.18f, h * 0.55f, w * 0.21f, h * 0.78f, Rgb{0.30f, 0.20f, 0.10f});
    for (int i = 0; i < 30; ++i)
        fillCircle(img, w * (0.12f + 0.15f * hash01(i, 1, 2)), h * (0.38f + 0.2f * hash01(i, 2, 2)), w * 0.04f,
                   mix(Rgb{0.10f, 0.30f, 0.10f}, Rgb{0.30f, 0.50f, 0.15f}, hash01(i, 3, 2)));
    // Gilded frame.
    frameRect(img, 0, 0, w, h, w * 0.05f, Rgb{0.70f, 0.52f, 0.18f});
    bevel(img, 0, 0, w, h, w * 0.05f, 0.3f);
    frameRect(img, w * 0.05f, h * 0.05f, w * 0.95f, h * 0.95f, 2, Rgb{0.25f, 0.15f, 0.05f});
    return img;
}

Image stainedGlass(int w, int h)
{
    // Light colours: the pane multiplies what lies behind it.
    Image img(w, h);
    const Rgb colours[] = {hex(0xF4D27A), hex(0x9FC7F0), hex(0xF2A3A0), hex(0xB8E0A6), hex(0xE9C6F2), hex(0xFFF0C0)};
    // Cells of a jittered grid, each a colour; lead lines between them.
    const int cells = 6;
    shade(img, [&](float u, float v, int, int) {
        float best = 9, second = 9;
        int bestId = 0;
        for (int gy = -1; gy <= cells; ++gy)
            for (int gx = -1; gx <= cells; ++gx) {
                int id = ((gy + cells) % cells) * cells + (gx + cells) % cells;
                float cx = (gx + 0.2f + 0.6f * hash01(id, 1, 5)) / cells;
                float cy = (gy + 0.2f + 0.6f * hash01(id, 2, 5)) / cells;
                float d = std::hypot(u - cx, v - cy);
                if (d < best) {
                    second = best;
                    best = d;
                    bestId = id;
                } else if (d < second)
                    second = d;
            }
        if (second - best < 0.012f)
            return Rgb{0.22f, 0.20f, 0.18f};
        // A sun in the middle.
        float r = std::hypot(u - 0.5f, v - 0.5f);
        Rgb c = colours[bestId % 6];
        if (r < 0.18f)
            c = hex(0xFFD860);
        if (std::fabs(r - 0.18f) < 0.008f)
            return Rgb{0.22f, 0.20f, 0.18f};
        return c * (0.92f + 0.08f * fbm(u * 16, v * 16, 16, 2, 6));
    });
    frameRect(img, 0, 0, w, h, 6, Rgb{0.25f, 0.22f, 0.2f});
    return img;
}

// A dark, mostly black picture for faces drawn additively: faint tint,
// lighter streaks like reflections.
Image darkGlass(int w, int h, Rgb tint, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float streak = std::pow(std::max(0.0f, std::sin(2 * pi * (u + v) * 1.5f)), 12.0f);
        float n = fbm(u * 4, v * 4, 4, 3, seed);
        return tint * (0.6f + 0.4f * n) + Rgb{0.10f, 0.11f, 0.12f} * streak;
    });
    return img;
}

Image glow(int w, int h, Rgb centre, float sharpness)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        float k = std::pow(std::max(0.0f, 1 - r), sharpness);
        return centre * k;
    });
    return img;
}

Image smoke(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float n = fbm(u * 4, v * 4, 4, 5, 31);
        float wisp = std::max(0.0f, 1 - std::fabs(u - 0.5f - 0.15f * std::sin(v * 9)) * 3.0f);
        float k = std::clamp((n - 0.35f) * 2.0f, 0.0f, 1.0f) * wisp;
        return Rgb{0.55f, 0.55f, 0.58f} * k;
    });
    return img;
}

Image cigar(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float leaf = fbm(u * 2, v * 16, 2, 3, 12);
        Rgb c = mix(hex(0x5A3318), hex(0x8A5A30), leaf);
        if (u > 0.9f)
            c = mix(hex(0x7A7570), hex(0xE05010), fbm(u * 8, v * 8, 8, 2, 3)); // ash and ember at the tip
        if (std::fabs(u - 0.25f) < 0.06f)
            c = mix(hex(0xC0352A), hex(0xE8C060), (std::sin(v * 40) + 1) / 2 * 0.3f); // band
        return c;
    });
    return img;
}

// A lamp body or shade: warm amber glass; lit, it glows.
Image amber(int w, int h, bool lit)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float n = fbm(u * 4, v * 4, 4, 4, 40);
        Rgb c = mix(hex(0xB07A35), hex(0xE0B060), n);
        if (lit)
            c = mix(hex(0xFFE6A0), hex(0xFFC860), n) * (0.9f + 0.1f * std::sin(v * pi));
        return c;
    });
    return img;
}

Image flame(int w, int h, Rgb inner, Rgb outer)
{
    // Flat enough that the colour at every corner is the flame's own: the
    // burners sample a single texel at a corner.
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float r = std::hypot(u - 0.5f, v - 0.5f) * 1.4f;
        return mix(inner, outer, std::min(r, 1.0f)) * (0.95f + 0.08f * fbm(u * 8, v * 8, 8, 2, 50));
    });
    return img;
}

Image hob(int w, int h, bool isNight)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        return Rgb{0.06f, 0.06f, 0.07f} * (0.8f + 0.4f * fbm(u * 8, v * 8, 8, 2, 61)) +
               Rgb{0.05f, 0.05f, 0.06f} * std::pow(std::max(0.0f, 1 - std::fabs(u - v) * 3), 3.0f);
    });
    const float rings[4][3] = {{0.28f, 0.28f, 0.17f}, {0.72f, 0.28f, 0.13f}, {0.28f, 0.72f, 0.13f}, {0.72f, 0.72f, 0.17f}};
    for (const auto& r : rings) {
        ring(img, r[0] * w, r[1] * h, r[2] * w, 2.0f, Rgb{0.55f, 0.55f, 0.55f}, 0.8f);
        ring(img, r[0] * w, r[1] * h, r[2] * w * 0.6f, 1.0f, Rgb{0.35f, 0.35f, 0.35f}, 0.6f);
    }
    drawTextCentred(img, w * 0.5f, h * 0.93f, "CERAMIC", w / 128.0f, Rgb{0.5f, 0.5f, 0.5f}, 0.6f);
    (void)isNight;
    return img;
}

Image knobTop(int w, int h)
{
    Image img(w, h, hex(0x2A2A2C));
    fillCircle(img, w / 2.0f, h / 2.0f, w * 0.45f, hex(0xC8C8CC));
    ring(img, w / 2.0f, h / 2.0f, w * 0.45f, 2, hex(0x707074));
    fillCircle(img, w / 2.0f, h / 2.0f, w * 0.3f, hex(0xE0E0E4));
    line(img, w / 2.0f, h / 2.0f, w / 2.0f, h * 0.1f, w * 0.06f, hex(0x202020));
    return img;
}

Image ovenDoor(int w, int h)
{
    Image img = brushedMetal(w, h, hex(0xC8CACC), 70);
    fillRect(img, w * 0.12f, h * 0.28f, w * 0.88f, h * 0.85f, hex(0x101214));
    shade(img, [&](float u, float v, int x, int y) {
        Rgb c = img.at(x, y);
        if (u > 0.12f && u < 0.88f && v > 0.28f && v < 0.85f) {
            float refl = std::pow(std::max(0.0f, std::sin((u - v) * 6)), 8.0f);
            c = c + Rgb{0.12f, 0.12f, 0.13f} * refl;
        }
        return c;
    });
    frameRect(img, w * 0.12f, h * 0.28f, w * 0.88f, h * 0.85f, 2, hex(0x505254));
    // Handle bar along the top.
    fillRect(img, w * 0.1f, h * 0.1f, w * 0.9f, h * 0.17f, hex(0xE8E8EA));
    bevel(img, w * 0.1f, h * 0.1f, w * 0.9f, h * 0.17f, 1.5f, 0.4f);
    return img;
}

Image controlStrip(int w, int h, Rgb base, int knobs, bool display)
{
    Image img = brushedMetal(w, h, base, 80);
    for (int i = 0; i < knobs; ++i) {
        float cx = (i + 0.5f) * w / knobs;
        fillCircle(img, cx, h * 0.5f, h * 0.28f, hex(0x303032));
        ring(img, cx, h * 0.5f, h * 0.28f, 1, hex(0x909090));
        line(img, cx, h * 0.5f, cx, h * 0.26f, 1.5f, hex(0xE0E0E0));
    }
    if (display) {
        fillRect(img, w * 0.4f, h * 0.3f, w * 0.6f, h * 0.7f, hex(0x101010));
        drawTextCentred(img, w * 0.5f, h * 0.5f, "12:00", std::max(1.0f, w / 128.0f), hex(0x40FF60));
    }
    return img;
}

Image dishwasherTop(int w, int h)
{
    Image img = brushedMetal(w, h, hex(0xD8DADC), 81);
    fillRect(img, w * 0.05f, h * 0.35f, w * 0.35f, h * 0.65f, hex(0x1C2A30));
    for (int i = 0; i < 5; ++i) {
        float cx = w * (0.45f + 0.1f * i);
        fillCircle(img, cx, h * 0.5f, h * 0.14f, hex(0x404448));
        fillCircle(img, cx, h * 0.42f, h * 0.04f, i == 0 ? hex(0x30FF40) : hex(0x808080));
    }
    return img;
}

Image plinth(int w, int h)
{
    Image img = solid(w, h, hex(0x404244), 0.05f, 90);
    for (int i = 1; i < 8; ++i)
        fillRect(img, w * 0.1f, h * (i / 8.0f), w * 0.9f, h * (i / 8.0f) + 2, hex(0x1A1A1C));
    return img;
}

Image dishwasherFront(int w, int h)
{
    Image img = solid(w, h, hex(0xE8E8E6), 0.03f, 91);
    // Recessed handle near the top edge.
    fillRect(img, w * 0.3f, h * 0.06f, w * 0.7f, h * 0.12f, hex(0xB0B2B4));
    bevel(img, w * 0.3f, h * 0.06f, w * 0.7f, h * 0.12f, 1, -0.35f);
    bevel(img, 0, 0, w, h, 2, 0.2f);
    return img;
}

Image fridgeDoor(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        return hex(0xF2F2EE) * (0.95f + 0.04f * (1 - u) + 0.03f * fbm(u * 4, v * 4, 4, 2, 92));
    });
    // Vertical handle recess along the free edge.
    fillRect(img, w * 0.86f, h * 0.3f, w * 0.93f, h * 0.7f, hex(0xB8BAB8));
    bevel(img, w * 0.86f, h * 0.3f, w * 0.93f, h * 0.7f, 1, -0.4f);
    bevel(img, 0, 0, w, h, 2, 0.15f);
    return img;
}

Image cookerHoodPanel(int w, int h)
{
    Image img = brushedMetal(w, h, hex(0x8C8E90), 100);
    const char* labels[] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
        float cx = w * (0.2f + 0.15f * i);
        fillRect(img, cx - w * 0.05f, h * 0.3f, cx + w * 0.05f, h * 0.7f, hex(0x2A2C2E));
        drawTextCentred(img, cx, h * 0.5f, labels[i], std::max(1.0f, h / 24.0f), hex(0xE0E0E0));
    }
    fillCircle(img, w * 0.85f, h * 0.5f, h * 0.12f, hex(0x30E040));
    return img;
}

Image sinkBottom(int w, int h)
{
    Image img = brushedMetal(w, h, hex(0xB8BCC0), 110);
    fillCircle(img, w / 2.0f, h / 2.0f, w * 0.12f, hex(0x505458));
    for (int i = 0; i < 6; ++i)
        fillCircle(img, w / 2.0f + w * 0.06f * std::cos(i * pi / 3), h / 2.0f + h * 0.06f * std::sin(i * pi / 3),
                   1.2f, hex(0x101010));
    return img;
}

Image worktop(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int x, int y) {
        float n = fbm(u * 8, v * 8, 8, 3, 120);
        float s = hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 121);
        Rgb c = hex(0x9A948C) * (0.9f + 0.15f * n);
        if (s > 0.93f)
            c = hex(0x3A3530);
        else if (s > 0.88f)
            c = hex(0xD8D0C4);
        return c;
    });
    return img;
}

Image doorPanel(int w, int h, Rgb light, Rgb dark, std::uint32_t seed, int panels, float handleSide, bool drawer)
{
    // Frame and raised panels; handleSide -1 left edge, +1 right edge, 0 none.
    Image img = wood(w, h, light, dark, seed, 5);
    float m = w * 0.13f;
    for (int i = 0; i < panels; ++i) {
        float y0 = m + i * (h - 2 * m + m * 0.6f) / panels;
        float y1 = y0 + (h - 2 * m - (panels - 1) * m * 0.4f) / panels;
        Image inner = wood(w, h, light * 1.04f, dark * 1.02f, seed + 11 + i, 7);
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(m); x < static_cast<int>(w - m); ++x)
                img.at(x, y) = inner.at(x, y);
        bevel(img, m, y0, w - m, y1, std::max(2.0f, w / 40.0f), -0.28f);
        bevel(img, m + w * 0.05f, y0 + w * 0.05f, w - m - w * 0.05f, y1 - w * 0.05f, std::max(1.0f, w / 80.0f), 0.25f);
    }
    bevel(img, 0, 0, w, h, 2, 0.2f);
    Rgb brass{0.78f, 0.64f, 0.32f};
    if (drawer) {
        fillRect(img, w * 0.38f, h * 0.44f, w * 0.62f, h * 0.56f, brass);
        bevel(img, w * 0.38f, h * 0.44f, w * 0.62f, h * 0.56f, 1, 0.4f);
    } else if (handleSide != 0) {
        float cx = handleSide < 0 ? m * 0.5f : w - m * 0.5f;
        fillRect(img, cx - w * 0.025f, h * 0.4f, cx + w * 0.025f, h * 0.6f, brass);
        bevel(img, cx - w * 0.025f, h * 0.4f, cx + w * 0.025f, h * 0.6f, 1, 0.4f);
    }
    return img;
}

Image entranceDoor(int w, int h)
{
    Image img = doorPanel(w, h, oak * 1.1f, oakDark, 200, 3, 0, false);
    return img;
}

Image clockFace(int w, int h)
{
    Image img(w, h, hex(0x5A3A1E)); // wooden surround in the corners
    float c = w / 2.0f, r = w * 0.48f;
    fillCircle(img, c, c, r, hex(0x3A2410));
    fillCircle(img, c, c, r * 0.93f, hex(0xF6F0E0));
    ring(img, c, c, r * 0.93f, 2, hex(0x806040));
    for (int i = 0; i < 60; ++i) {
        float a = i * 2 * pi / 60;
        float r0 = i % 5 ? r * 0.86f : r * 0.80f;
        line(img, c + r0 * std::sin(a), c - r0 * std::cos(a), c + r * 0.9f * std::sin(a), c - r * 0.9f * std::cos(a),
             i % 5 ? 1.0f : 2.5f, hex(0x202020));
    }
    for (int i = 1; i <= 12; ++i) {
        float a = i * 2 * pi / 12;
        std::string s = std::to_string(i);
        drawTextCentred(img, c + r * 0.66f * std::sin(a), c - r * 0.66f * std::cos(a), s, w / 110.0f, hex(0x181818));
    }
    drawTextCentred(img, c, c + r * 0.35f, "QUARTZ", w / 256.0f, hex(0x606060));
    fillCircle(img, c, c, 3, hex(0x202020));
    return img;
}

// A computer screen with a desktop: wallpaper, icons, a taskbar, windows.
Image screen(int w, int h, int variant)
{
    Image img(w, h);
    Rgb wall[4][2] = {{hex(0x1E5A8C), hex(0x3FA0C8)},
                      {hex(0x205030), hex(0x60A060)},
                      {hex(0x4A2A6A), hex(0xC070A0)},
                      {hex(0x103050), hex(0xF0A050)}};
    shade(img, [&](float u, float v, int, int) {
        Rgb c = mix(wall[variant][0], wall[variant][1], v);
        if (variant == 3) { // sunset over a sea
            if (v > 0.6f)
                c = mix(hex(0x204060), hex(0x102030), v) * (0.9f + 0.2f * fbm(u * 16, v * 64, 16, 2, 5));
            float sun = std::hypot(u - 0.6f, (v - 0.58f) * 1.5f);
            if (sun < 0.08f && v < 0.6f)
                c = hex(0xFFE080);
        }
        if (variant == 1) // hills
            if (v > 0.65f + 0.08f * std::sin(u * 9))
                c = mix(hex(0x30702A), hex(0x204A1A), v);
        return c;
    });
    // Desktop icons on the left.
    for (int i = 0; i < 4; ++i) {
        float y = h * (0.05f + 0.13f * i);
        Rgb ic[] = {hex(0xF0D060), hex(0xE0E0E0), hex(0x60A0F0), hex(0xF07060)};
        fillRect(img, w * 0.03f, y, w * 0.09f, y + h * 0.06f, ic[i]);
        fillRect(img, w * 0.02f, y + h * 0.075f, w * 0.10f, y + h * 0.09f, hex(0xFFFFFF), 0.7f);
    }
    // One window whose content differs per screen.
    float x0 = w * 0.2f, y0 = h * 0.12f, x1 = w * 0.9f, y1 = h * 0.78f;
    if (variant == 3) {
        x0 = w * 0.45f, y0 = h * 0.1f, x1 = w * 0.95f, y1 = h * 0.45f;
    }
    fillRect(img, x0 + 3, y0 + 3, x1 + 3, y1 + 3, Rgb{0, 0, 0}, 0.35f);
    fillRect(img, x0, y0, x1, y1, hex(0xF4F4F4));
    fillRect(img, x0, y0, x1, y0 + h * 0.05f, hex(0x2050A0));
    fillRect(img, x1 - h * 0.04f, y0 + h * 0.008f, x1 - h * 0.008f, y0 + h * 0.042f, hex(0xD04040));
    float s = w / 256.0f;
    if (variant == 0) { // a text document
        drawText(img, x0 + 4 * s, y0 + 3 * s, "NOTES.TXT", s, hex(0xFFFFFF));
        for (int i = 0; i < 14; ++i) {
            float len = 0.4f + 0.55f * hash01(i, 0, 300);
            float ly = y0 + h * 0.09f + i * h * 0.045f;
            if (ly > y1 - 8)
                break;
            fillRect(img, x0 + 6 * s, ly, x0 + 6 * s + (x1 - x0 - 12 * s) * len, ly + 2.5f * s, hex(0x303030));
        }
    } else if (variant == 1) { // a spreadsheet with a bar chart
        drawText(img, x0 + 4 * s, y0 + 3 * s, "BUDGET", s, hex(0xFFFFFF));
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 4; ++c) {
                float cx = x0 + 6 * s + c * 22 * s, cy = y0 + h * 0.08f + r * 10 * s;
                frameRect(img, cx, cy, cx + 22 * s, cy + 10 * s, 1, hex(0xA0A0A0));
                if (c > 0)
                    drawText(img, cx + 3 * s, cy + 2 * s, std::to_string((r * 37 + c * 13) % 90 + 10), s, hex(0x202020));
            }
        for (int i = 0; i < 6; ++i) {
            float bh = (0.2f + 0.7f * hash01(i, 3, 301)) * h * 0.4f;
            float bx = x0 + 100 * s + i * 12 * s;
            fillRect(img, bx, y1 - 8 * s - bh, bx + 8 * s, y1 - 8 * s, i % 2 ? hex(0x3070D0) : hex(0xE08030));
        }
    } else if (variant == 2) { // a paint program
        drawText(img, x0 + 4 * s, y0 + 3 * s, "PAINT", s, hex(0xFFFFFF));
        for (int i = 0; i < 8; ++i)
            fillRect(img, x0 + 4 * s, y0 + h * 0.08f + i * 10 * s, x0 + 12 * s, y0 + h * 0.08f + i * 10 * s + 8 * s,
                     hex(0x000000 + static_cast<std::uint32_t>(hash01(i, 9, 302) * 0xFFFFFF)));
        fillCircle(img, (x0 + x1) / 2, (y0 + y1) / 2, (y1 - y0) * 0.25f, hex(0xF0C020));
        line(img, x0 + 30 * s, y1 - 10 * s, x1 - 10 * s, y0 + 30 * s, 3 * s, hex(0x2080E0));
        fillRect(img, x0 + 40 * s, y0 + 30 * s, x0 + 70 * s, y0 + 60 * s, hex(0xD03030));
    } else { // a media player over the wallpaper
        drawText(img, x0 + 4 * s, y0 + 3 * s, "PLAYER", s, hex(0xFFFFFF));
        fillRect(img, x0 + 4 * s, y0 + h * 0.08f, x1 - 4 * s, y1 - 14 * s, hex(0x101820));
        for (int i = 0; i < 24; ++i) {
            float bh = (0.15f + 0.8f * hash01(i, 5, 303)) * (y1 - y0 - 40 * s);
            float bx = x0 + 8 * s + i * 4.5f * s;
            if (bx > x1 - 8 * s)
                break;
            fillRect(img, bx, y1 - 16 * s - bh, bx + 3 * s, y1 - 16 * s, hex(0x40E080));
        }
        fillRect(img, x0 + 4 * s, y1 - 10 * s, x1 - 4 * s, y1 - 7 * s, hex(0xA0A0A0));
        fillRect(img, x0 + 4 * s, y1 - 10 * s, x0 + (x1 - x0) * 0.4f, y1 - 7 * s, hex(0x2060D0));
    }
    // Taskbar.
    fillRect(img, 0, h * 0.93f, w, h, hex(0xC8C8C8));
    bevel(img, 0, h * 0.93f, w, h, 1, 0.4f);
    fillRect(img, 2, h * 0.94f, w * 0.15f, h * 0.99f, hex(0x40A040));
    drawText(img, 4, h * 0.945f, "START", std::max(1.0f, s * 0.9f), hex(0xFFFFFF));
    drawText(img, w * 0.84f, h * 0.945f, "12:00", std::max(1.0f, s * 0.9f), hex(0x202020));
    return img;
}

Image keyboard(int w, int h)
{
    Image img = solid(w, h, hex(0xD8D0BC), 0.03f, 400);
    int rows = 5, cols = 15;
    float mx = w * 0.04f, my = h * 0.2f;
    float kw = (w - 2 * mx) / cols, kh = (h * 0.75f - my) / rows;
    const char* keys = "1234567890-+QWERTYUIOPASDFGHJKLZXCVBNM";
    int k = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            float x = mx + c * kw, y = my + r * kh;
            float x1 = x + kw - 2;
            if (r == 4 && c > 3 && c < 11) { // space bar
                if (c != 4)
                    continue;
                x1 = mx + 11 * kw - 2;
            }
            fillRect(img, x, y, x1, y + kh - 2, hex(0xEDE6D4));
            bevel(img, x, y, x1, y + kh - 2, 1, 0.3f);
            if (r > 0 && r < 4 && c > 0 && c < 13 && keys[k])
                drawTextCentred(img, x + kw / 2, y + kh / 2, std::string(1, keys[k++]), std::max(1.0f, kw / 12), hex(0x404040));
        }
    return img;
}

Image systemUnit(int w, int h)
{
    Image img = solid(w, h, hex(0xDCD4C0), 0.03f, 410);
    for (int i = 0; i < 2; ++i) {
        float y = h * (0.1f + 0.14f * i);
        fillRect(img, w * 0.12f, y, w * 0.88f, y + h * 0.1f, hex(0xC8C0AC));
        bevel(img, w * 0.12f, y, w * 0.88f, y + h * 0.1f, 2, -0.3f);
        fillRect(img, w * 0.2f, y + h * 0.045f, w * 0.7f, y + h * 0.055f, hex(0x303030));
    }
    fillRect(img, w * 0.3f, h * 0.42f, w * 0.7f, h * 0.48f, hex(0xC8C0AC));
    bevel(img, w * 0.3f, h * 0.42f, w * 0.7f, h * 0.48f, 1, -0.3f);
    fillCircle(img, w * 0.5f, h * 0.75f, w * 0.07f, hex(0xB0A894));
    ring(img, w * 0.5f, h * 0.75f, w * 0.07f, 2, hex(0x908874));
    fillCircle(img, w * 0.75f, h * 0.75f, w * 0.02f, hex(0x30E040));
    for (int i = 0; i < 6; ++i)
        fillRect(img, w * 0.15f, h * (0.86f + 0.02f * i), w * 0.85f, h * (0.865f + 0.02f * i), hex(0xA09880));
    return img;
}

Image remoteTop(int w, int h)
{
    Image img = solid(w, h, hex(0x28282C), 0.05f, 420);
    fillCircle(img, w * 0.5f, h * 0.1f, w * 0.06f, hex(0xD03030));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            float cx = w * (0.25f + 0.25f * c), cy = h * (0.3f + 0.1f * r);
            fillCircle(img, cx, cy, w * 0.07f, hex(0x9090A0));
            const char* labels = "123456789-0+";
            drawTextCentred(img, cx, cy, std::string(1, labels[r * 3 + c]), std::max(1.0f, w / 128.0f), hex(0x101010));
        }
    fillCircle(img, w * 0.5f, h * 0.78f, w * 0.16f, hex(0x505058));
    for (int i = 0; i < 4; ++i)
        fillCircle(img, w * 0.5f + w * 0.1f * std::cos(i * pi / 2), h * 0.78f + w * 0.1f * std::sin(i * pi / 2),
                   w * 0.035f, hex(0xB0B0B8));
    return img;
}

Image binderSpine(int w, int h, Rgb colour, int number)
{
    // Binders stand upright; the picture is drawn for a spine running along v.
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        return colour * (0.85f + 0.15f * fbm(u * 16, v * 16, 16, 2, 500 + number) + 0.08f * std::sin(u * pi));
    });
    fillRect(img, w * 0.2f, h * 0.12f, w * 0.8f, h * 0.45f, hex(0xF2F0E8));
    frameRect(img, w * 0.2f, h * 0.12f, w * 0.8f, h * 0.45f, 2, colour * 0.6f);
    std::string label = "NO " + std::to_string(number);
    drawTextCentred(img, w * 0.5f, h * 0.22f, "FILES", w / 64.0f, hex(0x202020));
    drawTextCentred(img, w * 0.5f, h * 0.34f, label, w / 64.0f, hex(0x202020));
    ring(img, w * 0.5f, h * 0.78f, w * 0.1f, w * 0.04f, hex(0xD8D8D8));
    fillCircle(img, w * 0.5f, h * 0.78f, w * 0.08f, colour * 0.4f);
    return img;
}

Image bookCover(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        return mix(hex(0x1E3C78), hex(0x142850), v) * (0.92f + 0.08f * fbm(u * 16, v * 16, 16, 2, 510));
    });
    fillRect(img, 0, h * 0.3f, w, h * 0.55f, hex(0xE8E4D8));
    drawTextCentred(img, w * 0.5f, h * 0.38f, "GRAPHICS", w / 80.0f, hex(0x142850));
    drawTextCentred(img, w * 0.5f, h * 0.48f, "PROGRAMMING", w / 110.0f, hex(0x142850));
    // A simple cube drawing.
    float cx = w * 0.5f, cy = h * 0.75f, s = w * 0.1f;
    line(img, cx - s, cy - s * 0.5f, cx, cy - s, 2, hex(0xE0A030));
    line(img, cx, cy - s, cx + s, cy - s * 0.5f, 2, hex(0xE0A030));
    line(img, cx - s, cy - s * 0.5f, cx, cy, 2, hex(0xE0A030));
    line(img, cx + s, cy - s * 0.5f, cx, cy, 2, hex(0xE0A030));
    line(img, cx, cy, cx, cy + s, 2, hex(0xE0A030));
    line(img, cx - s, cy - s * 0.5f, cx - s, cy + s * 0.5f, 2, hex(0xE0A030));
    line(img, cx + s, cy - s * 0.5f, cx + s, cy + s * 0.5f, 2, hex(0xE0A030));
    line(img, cx - s, cy + s * 0.5f, cx, cy + s, 2, hex(0xE0A030));
    line(img, cx + s, cy + s * 0.5f, cx, cy + s, 2, hex(0xE0A030));
    drawTextCentred(img, w * 0.5f, h * 0.12f, "SECOND EDITION", w / 200.0f, hex(0xE8E4D8));
    return img;
}

Image bookSpine(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        return mix(hex(0x1E3C78), hex(0x142850), u) * (0.92f + 0.08f * fbm(u * 16, v * 16, 16, 2, 511));
    });
    // The spine's lettering runs along its length.
    Image text(h, w, Rgb{});
    shade(text, [&](float, float, int x, int y) { return img.at(y, x); });
    fillRect(text, 0, w * 0.25f, h, w * 0.75f, hex(0xE8E4D8));
    drawTextCentred(text, h * 0.5f, w * 0.5f, "GRAPHICS PROGRAMMING", std::max(1.0f, w / 24.0f), hex(0x142850));
    Image back = rotate90(text);
    return back;
}

Image speakerFront(int w, int h)
{
    Image img = solid(w, h, hex(0x202022), 0.06f, 600);
    // Cloth texture.
    shade(img, [&](float, float, int x, int y) { return img.at(x, y) * (((x + y) % 3) ? 1.0f : 0.8f); });
    float cx = w * 0.5f;
    fillCircle(img, cx, h * 0.28f, w * 0.13f, hex(0x101010));
    ring(img, cx, h * 0.28f, w * 0.13f, 3, hex(0x505050));
    fillCircle(img, cx, h * 0.28f, w * 0.04f, hex(0x606060));
    fillCircle(img, cx, h * 0.66f, w * 0.3f, hex(0x141414));
    ring(img, cx, h * 0.66f, w * 0.3f, 4, hex(0x505050));
    ring(img, cx, h * 0.66f, w * 0.22f, 2, hex(0x2A2A2A));
    fillCircle(img, cx, h * 0.66f, w * 0.09f, hex(0x3A3A3A));
    return img;
}

Image stereoFront(int w, int h)
{
    Image img = brushedMetal(w, h, hex(0x3A3C40), 610);
    // Display.
    fillRect(img, w * 0.08f, h * 0.08f, w * 0.92f, h * 0.28f, hex(0x081018));
    drawText(img, w * 0.12f, h * 0.13f, "FM 98.5", w / 128.0f, hex(0x40D0FF));
    for (int i = 0; i < 10; ++i)
        fillRect(img, w * (0.62f + 0.025f * i), h * 0.24f - h * 0.01f * (i % 5 + 1), w * (0.635f + 0.025f * i),
                 h * 0.25f, hex(0x40FF80));
    // CD tray and cassette deck.
    fillRect(img, w * 0.08f, h * 0.36f, w * 0.92f, h * 0.42f, hex(0x202224));
    bevel(img, w * 0.08f, h * 0.36f, w * 0.92f, h * 0.42f, 1, -0.3f);
    fillRect(img, w * 0.08f, h * 0.5f, w * 0.55f, h * 0.78f, hex(0x18191B));
    bevel(img, w * 0.08f, h * 0.5f, w * 0.55f, h * 0.78f, 1, -0.3f);
    fillCircle(img, w * 0.2f, h * 0.64f, w * 0.04f, hex(0x505050));
    fillCircle(img, w * 0.43f, h * 0.64f, w * 0.04f, hex(0x505050));
    // Volume knob and buttons.
    fillCircle(img, w * 0.76f, h * 0.64f, w * 0.12f, hex(0xA0A2A6));
    ring(img, w * 0.76f, h * 0.64f, w * 0.12f, 2, hex(0x505050));
    line(img, w * 0.76f, h * 0.64f, w * 0.76f, h * 0.54f, 2, hex(0x202020));
    for (int i = 0; i < 6; ++i)
        fillRect(img, w * (0.08f + 0.14f * i), h * 0.86f, w * (0.18f + 0.14f * i), h * 0.92f, hex(0x606266));
    return img;
}

Image stereoBack(int w, int h)
{
    Image img = solid(w, h, hex(0x2A2A2C), 0.05f, 620);
    for (int i = 0; i < 10; ++i)
        fillRect(img, w * 0.1f, h * (0.1f + 0.04f * i), w * 0.9f, h * (0.12f + 0.04f * i), hex(0x141414));
    for (int i = 0; i < 4; ++i) {
        fillCircle(img, w * (0.2f + 0.2f * i), h * 0.7f, w * 0.03f, i % 2 ? hex(0xD03030) : hex(0xE0E0E0));
        fillCircle(img, w * (0.2f + 0.2f * i), h * 0.7f, w * 0.012f, hex(0x202020));
    }
    fillRect(img, w * 0.1f, h * 0.82f, w * 0.3f, h * 0.9f, hex(0x101010));
    return img;
}

Image stereoTop(int w, int h)
{
    Image img = brushedMetal(w, h, hex(0x303234), 630);
    for (int i = 0; i < 12; ++i)
        fillRect(img, w * (0.55f + 0.03f * i), h * 0.2f, w * (0.565f + 0.03f * i), h * 0.5f, hex(0x101010));
    return img;
}

Image tvScreenStill(int w, int h)
{
    // A test card: colour bars, a grey step wedge and a circle.
    Image img(w, h);
    const std::uint32_t bars[] = {0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000, 0xC000C0, 0xC00000, 0x0000C0, 0x101010};
    shade(img, [&](float u, float v, int, int) {
        if (v < 0.66f)
            return hex(bars[std::min(7, static_cast<int>(u * 8))]);
        if (v < 0.75f)
            return hex(bars[7 - std::min(7, static_cast<int>(u * 8))]) * 0.6f;
        float g = std::floor(u * 6) / 5;
        return Rgb{g, g, g};
    });
    ring(img, w * 0.5f, h * 0.4f, h * 0.28f, 3, hex(0xFFFFFF));
    fillRect(img, w * 0.3f, h * 0.36f, w * 0.7f, h * 0.46f, hex(0x101010));
    drawTextCentred(img, w * 0.5f, h * 0.41f, "CHANNEL 1", w / 128.0f, hex(0xFFFFFF));
    return img;
}

Image tvBezel(int w, int h, std::uint32_t seed, bool withLogoStrip)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        return hex(0x2A2B2E) * (0.9f + 0.1f * fbm(u * 8, v * 8, 8, 2, seed) + 0.06f * (0.5f - v));
    });
    if (withLogoStrip) {
        fillCircle(img, w * 0.85f, h * 0.5f, h * 0.12f, hex(0xD02020));
        for (int i = 0; i < 4; ++i)
            fillRect(img, w * (0.1f + 0.08f * i), h * 0.4f, w * (0.16f + 0.08f * i), h * 0.6f, hex(0x505256));
    }
    return img;
}

// ---- sky box -----------------------------------------------------------
// One panorama around the horizon: front, left, back and right follow each
// other in that order as the viewer turns, so face i covers azimuth
// [i, i + 1) quarters and neighbouring faces share their edge columns.

Rgb skyColour(float azimuth, float elevation, bool isNight)
{
    // azimuth in quarters [0, 4), elevation -1 (down) .. 1 (up).
    float az = azimuth / 4; // 0..1 around
    if (elevation < 0) {
        // Below the horizon: distant fields.
        float n = fbm(az * 16, elevation * 8, 16, 3, 700);
        Rgb ground = mix(hex(0x587838), hex(0x3A5228), n);
        return isNight ? ground * 0.15f : ground;
    }
    float hills = 0.06f + 0.05f * fbm(az * 8, 0.5f, 8, 4, 701);
    if (elevation < hills) {
        Rgb h = mix(hex(0x6A8A5A), hex(0x4A6A48), fbm(az * 32, elevation * 16, 32, 2, 702));
        return isNight ? h * 0.12f : h;
    }
    if (isNight) {
        Rgb c = mix(hex(0x182848), hex(0x02040E), std::min(1.0f, elevation * 1.5f));
        return c;
    }
    Rgb c = mix(hex(0xD8E8F4), hex(0x3C78C8), std::pow(std::min(1.0f, elevation * 1.3f), 0.6f));
    // Clouds: noise periodic in azimuth, stretched near the horizon.
    float cl = fbm(az * 8, elevation * 6, 8, 5, 703);
    float cover = std::clamp((cl - 0.52f) * 4, 0.0f, 1.0f) * std::min(1.0f, elevation * 6);
    return mix(c, Rgb{0.97f, 0.97f, 0.98f}, cover * 0.85f);
}

void addStars(Image& img, bool isNight, std::uint32_t seed, float minElevationRow)
{
    if (!isNight)
        return;
    for (int i = 0; i < img.width * img.height / 300; ++i) {
        float x = hash01(i, 1, seed) * img.width, y = hash01(i, 2, seed) * img.height;
        if (y > minElevationRow)
            continue;
        float b = 0.4f + 0.6f * hash01(i, 3, seed);
        fillCircle(img, x, y, 0.5f + 0.6f * hash01(i, 4, seed), Rgb{b, b, b * 0.95f});
    }
}

Image skySide(int w, int h, int face, bool isNight)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        // Cube face: direction (u-0.5)*2 across, (0.5-v)*2 up, 1 forward.
        float x = (u - 0.5f) * 2, y = (0.5f - v) * 2;
        float azimuth = face + 0.5f + std::atan(x) / (pi / 2);
        float elevation = std::atan2(y, std::sqrt(1 + x * x)) / (pi / 2);
        return skyColour(azimuth, elevation, isNight);
    });
    addStars(img, isNight, 710 + face, h * 0.4f);
    if (isNight && face == 0)
        fillCircle(img, w * 0.7f, h * 0.2f, w * 0.05f, hex(0xF0F0E0));
    return img;
}

Image skyUp(int w, int h, bool isNight)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float x = (u - 0.5f) * 2, z = (v - 0.5f) * 2;
        float r = std::sqrt(x * x + z * z);
        float elevation = std::atan2(1.0f, r) / (pi / 2);
        float azimuth = std::atan2(x, -z) / (pi / 2);
        if (azimuth < 0)
            azimuth += 4;
        return skyColour(azimuth, elevation, isNight);
    });
    addStars(img, isNight, 720, static_cast<float>(h));
    return img;
}

Image skyDown(int w, int h, bool isNight)
{
    Image img = grass(w, h, 730);
    return isNight ? night(img) : img;
}

// ---- aquarium ----------------------------------------------------------

Image fishSkin(int w, int h, bool neon)
{
    Image img(w, h);
    if (neon) {
        // A small tetra: blue-green back, a glowing stripe, red belly.
        shade(img, [&](float u, float v, int, int) {
            Rgb c;
            if (v < 0.35f)
                c = mix(hex(0x3A4A5A), hex(0x20D0F0), v / 0.35f);
            else if (v < 0.45f)
                c = hex(0x40F0FF);
            else if (v < 0.7f)
                c = mix(hex(0xE02020), hex(0xC01818), (v - 0.45f) * 4);
            else
                c = hex(0xE8E0E0);
            return c * (0.9f + 0.15f * fbm(u * 32, v * 16, 32, 2, 800));
        });
    } else {
        // A striped cichlid: yellow-grey with dark vertical bars and scales.
        shade(img, [&](float u, float v, int x, int y) {
            Rgb c = mix(hex(0xD8C070), hex(0x909AA0), v);
            float bars = std::sin(u * 2 * pi * 5);
            if (bars > 0.6f)
                c = c * 0.35f;
            float scale = ((x / 4 + (y / 4) % 2) % 2) ? 1.0f : 0.9f;
            return c * scale;
        });
    }
    // Fins at the bottom-right quarter of the atlas: translucent bands.
    return img;
}

Image water(int w, int h, bool surface)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float n = fbm(u * 4, v * 4, 4, 4, surface ? 810 : 811);
        float caustic = std::pow(1 - std::fabs(std::sin(2 * pi * (u * 3 + n * 1.5f))), 6.0f);
        Rgb base = surface ? hex(0x4080B0) : hex(0x60A0C0);
        return base * (0.8f + 0.3f * n) + Rgb{0.15f, 0.2f, 0.2f} * caustic;
    });
    return img;
}

Image reef(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        Rgb c = mix(hex(0x2070A0), hex(0x0A3050), v);
        float n = fbm(u * 4, v * 4, 4, 5, 820);
        float rock = 0.5f + 0.35f * std::sin(u * 9) * 0.3f + n * 0.5f;
        if (v > 1 - rock * 0.8f)
            c = mix(hex(0x8A6A50), hex(0x5A4638), fbm(u * 16, v * 16, 16, 3, 821));
        return c;
    });
    for (int i = 0; i < 40; ++i) {
        float x = hash01(i, 1, 822) * w, y = h * (0.4f + 0.6f * hash01(i, 2, 822));
        Rgb cs[] = {hex(0xF06070), hex(0xF0A040), hex(0xA060E0), hex(0xF0E070)};
        fillCircle(img, x, y, w * (0.01f + 0.025f * hash01(i, 3, 822)), cs[i % 4], 0.85f);
    }
    return img;
}

Image gravel(int w, int h)
{
    Image img(w, h, hex(0x6A5A48));
    for (int i = 0; i < w * h / 12; ++i) {
        float x = hash01(i, 1, 830) * w, y = hash01(i, 2, 830) * h;
        float t = hash01(i, 3, 830);
        Rgb c = mix(hex(0xD8C8A8), hex(0x7A6A58), t);
        fillCircle(img, x, y, 1.2f + 2.0f * hash01(i, 4, 830), c);
        fillCircle(img, x - 0.6f, y - 0.6f, 0.7f, c * 1.2f, 0.5f);
    }
    return img;
}

// ---- lamp-lit wall and floor -------------------------------------------

Image wallLamp(int w, int h, bool lit, bool isNight)
{
    Image img = plaster(w, h, hex(0xE6E0D4), 11);
    if (isNight)
        img = night(img);
    if (lit) // a fan of warm light thrown up and down the wall from the lamp
        warmLight(img, w * 0.5f, h * 0.5f, w * 0.45f, h * 0.6f, isNight ? 1.6f : 0.7f);
    return img;
}

Image parquet(int w, int h, std::uint32_t seed)
{
    // Herringbone of short planks, tileable.
    Image img(w, h);
    int plank = w / 8;
    shade(img, [&](float, float, int x, int y) {
        int bx = x / plank, by = y / (plank * 4);
        int dir = (bx + by) % 2;
        int ix = dir ? x : y, iy = dir ? y : x;
        int id = (ix / plank) * 37 + (iy / (plank * 4)) * 101 + dir * 7;
        float u = static_cast<float>(ix % plank) / plank, v = static_cast<float>(iy % (plank * 4)) / (plank * 4);
        float grain = fbm(u * 2 + id * 0.37f, v * 8, 64, 3, seed);
        float tone = hash01(static_cast<std::uint32_t>(id), 0, seed);
        Rgb c = mix(hex(0xB88048), hex(0x8A5A2E), 0.3f * tone + 0.7f * grain);
        if (u < 0.06f || v < 0.02f)
            c = c * 0.6f;
        return c;
    });
    return img;
}

Image hearth(int w, int h, int glowFrame)
{
    Image img = bricks(w, h, hex(0x8A4A32), hex(0x504840), 4, 4, 900, 0.2f);
    if (glowFrame < 0)
        return img;
    img = night(img);
    float strength[] = {1.0f, 1.3f, 0.8f};
    warmLight(img, w * 0.5f, h * 0.1f, w * 0.6f, h * 0.7f, strength[glowFrame]);
    return img;
}

// ---- dispatch ------------------------------------------------------------

Image paintDay(std::string_view stem, int w, int h)
{
    const std::string s(stem);
    // Walls and the room shell.
    if (s == "1szara" || s == "sciana_ok1")
        return plaster(w, h, hex(0xE6E0D4), 11);
    if (s == "1szara2")
        return plaster(w, h, hex(0xF2EEE6), 12);
    if (s == "sciana_ok")
        return wallLamp(w, h, true, false);
    if (s == "1drzwiczki_tyl")
        return wood(w, h, lightWood, lightWoodDark, 20, 5);
    if (s == "1drzwi")
        return entranceDoor(w, h);
    if (s == "1posadzka")
        return tiles(w, h, hex(0xE4DCCC), hex(0x8A8478), 4, 30, true);
    if (s == "1sufit2")
        return plaster(w, h, hex(0xF4F2EC), 31);
    if (s == "1parkiet")
        return parquet(w, h, 32);
    if (s == "parkiet2") {
        Image img = parquet(w, h, 32);
        warmLight(img, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, 0.5f);
        return img;
    }
    if (s == "1trawa")
        return grass(w, h, 33);
    if (s == "trawa") // the lamp bracket; drawn with one colour at a corner
        return grass(w, h, 34);
    if (s == "1front" || s == "1left" || s == "1back" || s == "1right") {
        int face = s == "1front" ? 0 : s == "1left" ? 1 : s == "1back" ? 2 : 3;
        return skySide(w, h, face, false);
    }
    if (s == "1up")
        return skyUp(w, h, false);
    if (s == "1down")
        return skyDown(w, h, false);
    // Living room.
    if (s == "1dora")
        return fabric(w, h, hex(0x7A2E2A), hex(0xA04A38), 40);
    if (s == "1dywan")
        return carpet(w, h);
    if (s == "1obraz")
        return painting(w, h);
    if (s == "1glass")
        return darkGlass(w, h, Rgb{0.10f, 0.16f, 0.17f}, 41);
    if (s == "1lampa_ab")
        return amber(w, h, false);
    if (s == "4lampa_ab")
        return amber(w, h, true);
    if (s == "1dym")
        return smoke(w, h);
    if (s == "1cygar")
        return cigar(w, h);
    if (s == "1drzewo2")
        return wood(w, h, pine, pineDark, 42, 7);
    if (s == "1opengl")
        return bookCover(w, h);
    if (s == "1openglO")
        return bookSpine(w, h);
    if (s == "13") // window panes: near black, the colour is added to the view
        return darkGlass(w, h, Rgb{0.04f, 0.05f, 0.06f}, 43);
    if (s == "11")
        return doorPanel(w, h, pine, pineDark, 44, 1, 0, true);
    if (s == "witraz")
        return stainedGlass(w, h);
    if (s == "1clock")
        return clockFace(w, h);
    if (s == "sufit") // the floor lamp's shade: one colour at a corner
        return solid(w, h, hex(0xF0E4C8), 0.02f, 45);
    if (s == "okap")
        return solid(w, h, hex(0xB8BABC), 0.02f, 46);
    // Kitchen.
    if (s == "1blat")
        return worktop(w, h);
    if (s == "1zlew")
        return sinkBottom(w, h);
    if (s == "1kran")
        return brushedMetal(w, h, hex(0xE4E8EC), 50);
    if (s == "1zmywarka_g")
        return dishwasherTop(w, h);
    if (s == "1zmywarka_d")
        return plinth(w, h);
    if (s == "1zmywarka_s")
        return dishwasherFront(w, h);
    if (s == "1radio_tyl")
        return solid(w, h, hex(0xDCDCD8), 0.03f, 51);
    if (s == "1bokzlew")
        return solid(w, h, hex(0xF0F0EC), 0.02f, 52);
    if (s == "1okap1")
        return brushedMetal(w, h, hex(0xC0C4C8), 53, true);
    if (s == "1okap")
        return brushedMetal(w, h, hex(0x808488), 54);
    if (s == "1sterownik")
        return cookerHoodPanel(w, h);
    if (s == "1drzwiczki")
        return doorPanel(w, h, lightWood, lightWoodDark, 55, 1, 1, false);
    if (s == "1lodowka")
        return fridgeDoor(w, h);
    if (s == "1plyta_e")
        return hob(w, h, false);
    if (s == "1pokretlo")
        return knobTop(w, h);
    if (s == "1ogien")
        return flame(w, h, hex(0x80C0FF), hex(0x2040E0));
    if (s == "1ogien1")
        return flame(w, h, hex(0xA0D8FF), hex(0x3060F0));
    if (s == "1ogien2")
        return flame(w, h, hex(0x4070F0), hex(0x1830C0));
    if (s == "1piekarnik_g")
        return controlStrip(w, h, hex(0xC8CACC), 4, true);
    if (s == "1piekarnik_b1" || s == "1piekarnik_b2")
        return brushedMetal(w, h, hex(0xC0C2C4), s == "1piekarnik_b1" ? 60 : 61, true);
    if (s == "1piekarnik_d")
        return ovenDoor(w, h);
    if (s == "3stal")
        return brushedMetal(w, h, hex(0x9A9EA2), 62);
    if (s == "1sufit") // tap handle: one colour at a corner
        return solid(w, h, hex(0xE0E4E8), 0.02f, 63);
    if (s == "1czarny")
        return Image(w, h, Rgb{0, 0, 0});
    if (s.starts_with("1komp_"))
        return screen(w, h, s[6] - '1');
    if (s == "1komputer")
        return systemUnit(w, h);
    if (s == "1klawiatura")
        return keyboard(w, h);
    if (s == "1komp2")
        return solid(w, h, hex(0xD8D0BC), 0.03f, 64);
    if (s == "1kremowy")
        return solid(w, h, hex(0xE8E0C8), 0.03f, 65);
    // Oak furniture.
    if (s == "1dab")
        return wood(w, h, oak, oakDark, 70, 6);
    if (s == "1dab_lewa")
        return doorPanel(w, h, oak, oakDark, 71, 2, 1, false);
    if (s == "1dab_prawa")
        return doorPanel(w, h, oak, oakDark, 72, 2, -1, false);
    if (s == "1dab_sz" || s == "1dab_szufl")
        return doorPanel(w, h, oak, oakDark, s == "1dab_sz" ? 73 : 74, 1, 0, true);
    if (s.starts_with("1segregator")) {
        const Rgb colours[] = {hex(0xC02828), hex(0x2850B0), hex(0x30903A), hex(0xE0B020)};
        int n = s.back() - '0';
        return binderSpine(w, h, colours[n - 1], n);
    }
    if (s == "glass10")
        return darkGlass(w, h, Rgb{0.30f, 0.40f, 0.42f}, 75);
    if (s == "glass20")
        return darkGlass(w, h, Rgb{0.20f, 0.28f, 0.30f}, 76);
    // Fireplace.
    if (s == "1cegla1")
        return bricks(w, h, hex(0x9A4A32), hex(0xC8BCA8), 8, 4, 80);
    if (s == "1cegla2")
        return bricks(w, h, hex(0x8A4030), hex(0xB8AC98), 4, 2, 81);
    if (s == "1cegla3")
        return bricks(w, h, hex(0x6A3426), hex(0x3A3430), 8, 4, 82, 0.6f);
    if (s == "1cegla4")
        return hearth(w, h, -1);
    if (s == "1piaskowiec")
        return sandstone(w, h, 83);
    if (s == "1marmur")
        return marble(w, h, hex(0xECE8E2), hex(0x707680), 84);
    if (s == "1particle" || s == "1Particle" || s == "particle2")
        return glow(w, h, s == "1Particle" ? hex(0xFFE0A0) : hex(0xFFB060), 1.6f);
    // Media.
    if (s == "1pilot")
        return remoteTop(w, h);
    if (s == "1pilot2")
        return solid(w, h, hex(0x303034), 0.05f, 90);
    if (s == "1pilot3") {
        Image img = solid(w, h, hex(0x2A2A2E), 0.05f, 91);
        frameRect(img, w * 0.2f, h * 0.55f, w * 0.8f, h * 0.9f, 2, hex(0x18181A));
        return img;
    }
    if (s == "1speakerf")
        return speakerFront(w, h);
    if (s == "1speakers")
        return wood(w, h, hex(0x5A3A22), hex(0x301C10), 92, 5);
    if (s == "1midback")
        return stereoBack(w, h);
    if (s == "1midfront")
        return stereoFront(w, h);
    if (s == "1midtop")
        return stereoTop(w, h);
    if (s == "1tv_07")
        return tvScreenStill(w, h);
    if (s == "1tv_00" || s == "1tv_03" || s == "1tv_04" || s == "1tv_05")
        return tvBezel(w, h, 95 + static_cast<std::uint32_t>(s.back()), false);
    if (s == "1tv_08")
        return tvBezel(w, h, 99, true);
    // Aquarium.
    if (s == "HumpBaT")
        return fishSkin(w, h, false);
    if (s == "NeonTeT")
        return fishSkin(w, h, true);
    if (s == "fish")
        return fishSkin(w, h, false);
    if (s == "woda")
        return water(w, h, true);
    if (s == "woda2")
        return water(w, h, false);
    if (s == "rafa")
        return reef(w, h);
    if (s == "ziemia")
        return gravel(w, h);
    // Anything not listed: a neutral grey card with its name.
    Image img = solid(w, h, hex(0x808080), 0.05f, 1);
    drawTextCentred(img, w / 2.0f, h / 2.0f, stem, 1, hex(0xFFFFFF));
    return img;
}

} // namespace

Image paintTexture(std::string_view stem, int width, int height)
{
    const std::string s(stem);
    // Night pictures that are not plain twins of a day picture.
    if (s == "1szara5")
        return wallLamp(width, height, false, true);
    if (s == "3szara_ok")
        return wallLamp(width, height, true, true);
    if (s == "2parkiet") {
        Image img = night(parquet(width, height, 32));
        warmLight(img, width * 0.5f, height * 0.5f, width * 0.5f, height * 0.5f, 1.4f);
        return img;
    }
    if (s.starts_with("3cegla4"))
        return hearth(width, height, s.back() - 'a');
    if (s == "3dab") // the logs, used by day and night alike
        return wood(width, height, oak * 0.9f, oakDark * 0.8f, 77, 9);
    if (s == "3stal")
        return paintDay(s, width, height);
    if (s.size() > 1 && s[0] == '3')
        return night(paintDay("1" + s.substr(1), width, height));
    return paintDay(s, width, height);
}

void paintParticle(Image& img, std::vector<float>& alpha)
{
    alpha.assign(static_cast<size_t>(img.width) * img.height, 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float dx = (x + 0.5f) / img.width - 0.5f, dy = (y + 0.5f) / img.height - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy) * 2;
            float a = std::pow(std::max(0.0f, 1 - r), 1.5f);
            img.at(x, y) = Rgb{1, 1, 1};
            alpha[static_cast<size_t>(y) * img.width + x] = a;
        }
}

} // namespace datagen
