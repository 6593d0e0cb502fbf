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
            // Growth rings cut lengthwise: long, gently wandering bands...
            float n = fbm(u * 3, v * 1, 3, 4, seed);
            float bands = 0.5f + 0.5f * std::sin(2 * pi * (u * stripes + n * 1.3f));
            // ... fine fibres along the grain and a little figure.
            float fibre = fbm(u * 128, v * 2, 128, 2, seed + 7);
            float figure = fbm(u * 8, v * 8, 8, 3, seed + 13);
            float t = std::clamp(0.5f * std::pow(bands, 2.5f) + 0.35f * fibre + 0.25f * figure - 0.08f, 0.0f, 1.0f);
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
    // Painted at its real proportions: across is z -5..-4, up is x from the
    // front edge (13.2, bottom) to the wall (14, top).
    const float ppm = 320;
    Image img(static_cast<int>(1.0f * ppm), static_cast<int>(0.8f * ppm));
    shade(img, [&](float u, float v, int, int) {
        float sheen = std::pow(std::max(0.0f, 1 - std::fabs(u - (1 - v) * 0.8f - 0.1f) * 2.5f), 3.0f);
        return Rgb{0.05f, 0.05f, 0.06f} * (0.85f + 0.3f * fbm(u * 8, v * 8, 8, 2, 61)) + Rgb{0.06f, 0.06f, 0.07f} * sheen;
    });
    auto px = [&](float xm, float zm, float* cx, float* cy) {
        *cx = (zm + 5) * ppm;
        *cy = (0.8f - (xm - 13.2f)) * ppm;
    };
    // Burner centre (x, z) and outer radius.
    const float burners[4][3] = {{13.42f, -4.38f, 0.16f}, {13.81f, -4.35f, 0.12f}, {13.39f, -4.8f, 0.12f}, {13.76f, -4.75f, 0.175f}};
    for (const auto& b : burners) {
        float cx, cy;
        px(b[0], b[1], &cx, &cy);
        float r = b[2] * ppm;
        fillCircle(img, cx, cy, r, Rgb{0.09f, 0.08f, 0.08f});
        ring(img, cx, cy, r, 2.5f, Rgb{0.62f, 0.62f, 0.62f}, 0.85f);
        ring(img, cx, cy, r * 0.55f, 1.2f, Rgb{0.42f, 0.42f, 0.42f}, 0.7f);
        for (int i = 0; i < 4; ++i) // corner marks
            line(img, cx + r * 1.08f * std::cos(i * pi / 2 + pi / 4), cy + r * 1.08f * std::sin(i * pi / 2 + pi / 4),
                 cx + r * 1.18f * std::cos(i * pi / 2 + pi / 4), cy + r * 1.18f * std::sin(i * pi / 2 + pi / 4), 2,
                 Rgb{0.55f, 0.55f, 0.55f}, 0.8f);
    }
    // The strip where the knobs stand (z -4.15..-4.05), and a bevelled rim.
    float x0, y0, x1, y1;
    px(13.81f, -4.16f, &x0, &y0);
    px(13.35f, -4.04f, &x1, &y1);
    frameRect(img, x0, y0, x1, y1, 1.5f, Rgb{0.35f, 0.35f, 0.36f}, 0.8f);
    frameRect(img, 0, 0, static_cast<float>(img.width), static_cast<float>(img.height), 5, hex(0x6A6C70));
    (void)isNight;
    return resized(img, w, h);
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
    // 0.94 wide and 0.72 high, upright: a dark glass window in a steel frame
    // and a bar handle along the top.
    const float ppm = 256;
    Image img = brushedMetal(static_cast<int>(0.94f * ppm), static_cast<int>(0.72f * ppm), hex(0xC8CACC), 70);
    int W = img.width, H = img.height;
    float x0 = W * 0.1f, y0 = H * 0.3f, x1 = W * 0.9f, y1 = H * 0.86f;
    fillRect(img, x0, y0, x1, y1, hex(0x0E1012));
    shade(img, [&](float u, float v, int x, int y) {
        Rgb c = img.at(x, y);
        if (x > x0 && x < x1 && y > y0 && y < y1) {
            float refl = std::pow(std::max(0.0f, std::sin((u - v) * 6)), 8.0f);
            float inside = std::exp(-std::pow((v - 0.62f) * 6, 2.0f)) * 0.05f; // the oven rack, faintly
            c = c + Rgb{0.10f, 0.10f, 0.11f} * refl + Rgb{0.3f, 0.3f, 0.3f} * inside * (std::sin(u * 120) > 0.6f);
        }
        return c;
    });
    frameRect(img, x0, y0, x1, y1, 3, hex(0x3A3C3E));
    fillRect(img, W * 0.08f + 2, H * 0.1f + 3, W * 0.92f + 2, H * 0.17f + 3, Rgb{0, 0, 0}, 0.35f);
    fillRect(img, W * 0.08f, H * 0.1f, W * 0.92f, H * 0.17f, hex(0xE8E8EA));
    bevel(img, W * 0.08f, H * 0.1f, W * 0.92f, H * 0.17f, 2, 0.45f);
    return resized(img, w, h);
}

Image controlStrip(int w, int h, Rgb base, int knobs, bool display)
{
    // The oven's control strip, 1.0 wide and 0.15 high: a clock display,
    // between pairs of function knobs when it has any.
    const float ppm = 512;
    Image img = brushedMetal(static_cast<int>(1.0f * ppm), static_cast<int>(0.15f * ppm), base, 80);
    int W = img.width, H = img.height;
    for (int i = 0; i < knobs; ++i) {
        float cx = W * (i < knobs / 2 ? 0.12f + 0.16f * i : 0.56f + 0.16f * (i - knobs / 2) + 0.16f);
        fillCircle(img, cx + 2, H * 0.5f + 2, H * 0.3f, Rgb{0, 0, 0}, 0.3f);
        fillCircle(img, cx, H * 0.5f, H * 0.3f, hex(0x2C2C2E));
        ring(img, cx, H * 0.5f, H * 0.3f, 1.5f, hex(0x9A9A9A));
        line(img, cx, H * 0.5f, cx, H * 0.26f, 2.5f, hex(0xE0E0E0));
        for (int k = 0; k < 5; ++k) {
            float a = -pi * 0.75f + k * pi * 0.375f;
            fillCircle(img, cx + H * 0.4f * std::sin(a), H * 0.5f - H * 0.4f * std::cos(a), 1.2f, hex(0x303030));
        }
    }
    if (display) {
        fillRect(img, W * 0.42f, H * 0.28f, W * 0.58f, H * 0.72f, hex(0x0A0A0A));
        drawTextCentred(img, W * 0.5f, H * 0.5f, "12:00", 3, hex(0x40FF60));
    }
    return resized(img, w, h);
}

Image steelStrip(int w, int h, std::uint32_t seed)
{
    // A narrow upright strip beside the oven door, 0.03 wide and 0.72 high.
    Image img = brushedMetal(24, static_cast<int>(0.72f / 0.03f * 24), hex(0xC0C2C4), seed, true);
    bevel(img, 0, 0, static_cast<float>(img.width), static_cast<float>(img.height), 2, 0.2f);
    return resized(img, w, h);
}

Image dishwasherTop(int w, int h)
{
    // The strip above the pull-out front, 0.9 wide and 0.18 high: a program
    // display and a row of buttons.
    const float ppm = 400;
    Image img = brushedMetal(static_cast<int>(0.9f * ppm), static_cast<int>(0.18f * ppm), hex(0xD8DADC), 81);
    int W = img.width, H = img.height;
    fillRect(img, W * 0.06f, H * 0.3f, W * 0.3f, H * 0.7f, hex(0x14222A));
    drawTextCentred(img, W * 0.18f, H * 0.5f, "ECO 45", 2, hex(0x40C0FF));
    for (int i = 0; i < 5; ++i) {
        float cx = W * (0.42f + 0.1f * i);
        fillCircle(img, cx, H * 0.55f, H * 0.14f, hex(0x404448));
        ring(img, cx, H * 0.55f, H * 0.14f, 1, hex(0x909498));
        fillCircle(img, cx, H * 0.25f, 2.5f, i == 0 ? hex(0x30FF40) : hex(0x707070));
    }
    bevel(img, 0, 0, static_cast<float>(W), static_cast<float>(H), 2, 0.2f);
    return resized(img, w, h);
}

Image plinth(int w, int h)
{
    // The strip below the front, 0.9 wide and 0.18 high: a dark kick plate
    // with ventilation slots.
    const float ppm = 400;
    Image img = solid(static_cast<int>(0.9f * ppm), static_cast<int>(0.18f * ppm), hex(0x46484A), 0.05f, 90);
    int W = img.width, H = img.height;
    for (int i = 0; i < 24; ++i) {
        float x = W * (0.2f + 0.025f * i);
        fillRect(img, x, H * 0.35f, x + W * 0.012f, H * 0.65f, hex(0x141416));
    }
    bevel(img, 0, 0, static_cast<float>(W), static_cast<float>(H), 2, 0.2f);
    return resized(img, w, h);
}

Image dishwasherFront(int w, int h)
{
    // The pull-out front, 0.9 wide and 0.518 high: white enamel with a
    // recessed grip along its top.
    const float ppm = 400;
    Image img(static_cast<int>(0.9f * ppm), static_cast<int>(0.518f * ppm));
    shade(img, [&](float u, float v, int, int) { return hex(0xEDEDEB) * (0.95f + 0.03f * u + 0.03f * (1 - v)); });
    int W = img.width, H = img.height;
    fillRect(img, W * 0.25f, H * 0.06f, W * 0.75f, H * 0.14f, hex(0xA8AAAC));
    bevel(img, W * 0.25f, H * 0.06f, W * 0.75f, H * 0.14f, 2, -0.45f);
    bevel(img, 0, 0, static_cast<float>(W), static_cast<float>(H), 3, 0.2f);
    return resized(img, w, h);
}

Image fridgeDoor(int w, int h)
{
    // Shown upright with the free edge on the left (s 0): the handle recess
    // runs down that edge.
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        return hex(0xF2F2EE) * (0.94f + 0.04f * u + 0.02f * (1 - v) + 0.02f * fbm(u * 4, v * 4, 4, 2, 92));
    });
    fillRect(img, w * 0.05f, h * 0.25f, w * 0.11f, h * 0.75f, hex(0xA8AAA8));
    bevel(img, w * 0.05f, h * 0.25f, w * 0.11f, h * 0.75f, 1, -0.45f);
    bevel(img, 0, 0, static_cast<float>(w), static_cast<float>(h), 2, 0.15f);
    return img;
}

Image cookerHoodPanel(int w, int h)
{
    // The hood's control strip, 1.2 long and 0.15 deep, seen from below: the
    // strip carries the picture's top edge (t 1) along its front edge, which
    // a walker looking up from the kitchen sees above the rear edge, and s
    // grows to the walker's right. So the picture is stored upright.
    const float ppm = 256;
    Image img = brushedMetal(static_cast<int>(1.2f * ppm), static_cast<int>(0.15f * ppm), hex(0x9A9C9E), 100);
    int W = img.width, H = img.height;
    const char* labels[] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
        float cx = W * (0.3f + 0.09f * i);
        fillRect(img, cx - W * 0.035f, H * 0.25f, cx + W * 0.035f, H * 0.75f, hex(0x2A2C2E));
        bevel(img, cx - W * 0.035f, H * 0.25f, cx + W * 0.035f, H * 0.75f, 1, 0.35f);
        drawTextCentred(img, cx, H * 0.5f, labels[i], 2, hex(0xE0E0E0));
    }
    fillRect(img, W * 0.7f, H * 0.3f, W * 0.76f, H * 0.7f, hex(0xF0F0E0)); // light switch
    drawText(img, W * 0.78f, H * 0.38f, "LIGHT", 1.5f, hex(0x303030));
    fillCircle(img, W * 0.2f, H * 0.5f, H * 0.1f, hex(0x30E040));
    return resized(img, w, h);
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

// Wood whose grain runs across the picture (along u).
Image woodAcross(int w, int h, Rgb light, Rgb dark, std::uint32_t seed, float stripes)
{
    return rotate90(wood(h, w, light, dark, seed, stripes));
}

void paste(Image& dst, const Image& src, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(0, y0); y < std::min(dst.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(dst.width, x1); ++x)
            dst.at(x, y) = src.at(x % src.width, y % src.height);
}

enum class Handle { None, Left, Right, Centre };

// A frame-and-panel front painted at its real proportions (widthM x heightM
// metres at `ppm` pixels per metre): stiles with upright grain, rails with
// their grain across, raised panels, and a brass handle. `rows` panels one
// above the other.
Image frameAndPanel(float widthM, float heightM, float ppm, Rgb light, Rgb dark, std::uint32_t seed, int rows,
                    Handle handle)
{
    int w = std::max(8, static_cast<int>(widthM * ppm)), h = std::max(8, static_cast<int>(heightM * ppm));
    float border = std::min(widthM, heightM) * 0.16f * ppm;
    Image img = wood(w, h, light, dark, seed, 3);
    Image rail = woodAcross(w, h, light * 0.97f, dark * 0.97f, seed + 1, 3);
    Image panel = wood(w, h, light * 1.05f, dark * 1.03f, seed + 2, 5);
    // Rails: top, bottom and between the panels.
    float inner = h - 2 * border - (rows - 1) * border * 0.7f;
    float panelH = inner / rows;
    paste(img, rail, static_cast<int>(border), 0, static_cast<int>(w - border), static_cast<int>(border));
    paste(img, rail, static_cast<int>(border), static_cast<int>(h - border), static_cast<int>(w - border), h);
    for (int i = 0; i < rows; ++i) {
        float y0 = border + i * (panelH + border * 0.7f), y1 = y0 + panelH;
        if (i > 0)
            paste(img, rail, static_cast<int>(border), static_cast<int>(y0 - border * 0.7f), static_cast<int>(w - border),
                  static_cast<int>(y0));
        paste(img, panel, static_cast<int>(border), static_cast<int>(y0), static_cast<int>(w - border), static_cast<int>(y1));
        float b = std::max(2.0f, border * 0.25f);
        bevel(img, border, y0, w - border, y1, b, -0.35f);          // the frame's sunken edge
        bevel(img, border + b, y0 + b, w - border - b, y1 - b, b, 0.22f); // the panel's raised field
    }
    bevel(img, 0, 0, static_cast<float>(w), static_cast<float>(h), std::max(1.5f, ppm * 0.004f), 0.25f);
    Rgb brass{0.80f, 0.66f, 0.34f};
    float hw = std::max(3.0f, 0.015f * ppm), hh = std::min(0.14f * ppm, h * 0.3f);
    float cy = h * 0.5f;
    float cx = handle == Handle::Left ? border * 0.5f : handle == Handle::Right ? w - border * 0.5f : w * 0.5f;
    if (handle == Handle::Centre) {
        // A bar pull lying across a drawer front.
        float bw = std::min(0.16f * ppm, w * 0.3f), bh = std::max(3.0f, std::min(0.022f * ppm, h * 0.18f));
        fillRect(img, cx - bw / 2 + 2, cy - bh / 2 + 2, cx + bw / 2 + 2, cy + bh / 2 + 2, Rgb{0, 0, 0}, 0.3f);
        fillRect(img, cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2, brass);
        bevel(img, cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2, 1, 0.45f);
    } else if (handle != Handle::None) {
        fillRect(img, cx - hw / 2 + 2, cy - hh / 2 + 2, cx + hw / 2 + 2, cy + hh / 2 + 2, Rgb{0, 0, 0}, 0.3f);
        fillRect(img, cx - hw / 2, cy - hh / 2, cx + hw / 2, cy + hh / 2, brass);
        bevel(img, cx - hw / 2, cy - hh / 2, cx + hw / 2, cy + hh / 2, 1, 0.45f);
    }
    return img;
}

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
Image screenArt(int w, int h, int variant)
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

// The monitor shows its picture at 4:3.
Image screen(int w, int h, int variant)
{
    return resized(screenArt(w, w * 3 / 4, variant), w, h);
}

Image keyboard(int w, int h)
{
    // 0.57 wide and 0.18 deep, the near edge at the bottom: a row of
    // function keys, four rows of typing keys, a space bar and a keypad.
    const int W = 1024, H = 324;
    Image img = solid(W, H, hex(0xD8D0BC), 0.03f, 400);
    const float key = 36, gap = 4, left = 24;
    auto keyAt = [&](float x, float y, float kw, const std::string& label) {
        fillRect(img, x + 2, y + 3, x + kw + 2, y + key + 3, Rgb{0, 0, 0}, 0.25f);
        fillRect(img, x, y, x + kw, y + key, hex(0xEEE8D8));
        bevel(img, x, y, x + kw, y + key, 2, 0.3f);
        if (!label.empty())
            drawText(img, x + 6, y + 6, label, 2, hex(0x383838));
    };
    const char* rows[] = {"1234567890-+", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const float indent[] = {0, 1.5f, 1.8f, 2.3f};
    float y = 24;
    for (int f = 0; f < 12; ++f) // function keys
        keyAt(left + (f + f / 4 * 0.5f) * (key + gap), y, key, "");
    y += key + 14;
    for (int r = 0; r < 4; ++r) {
        float x = left + indent[r] * (key + gap) * 0.5f;
        for (const char* c = rows[r]; *c; ++c) {
            keyAt(x, y, key, std::string(1, *c));
            x += key + gap;
        }
        // Backspace, enter and shift fill the row to the block's right edge.
        float end = left + 14 * (key + gap) - gap;
        if (end - x > key * 0.5f)
            keyAt(x, y, end - x, "");
        y += key + gap;
    }
    keyAt(left + 3.5f * (key + gap), y, 7 * (key + gap) - gap, ""); // space bar
    for (int i = 0; i < 3; ++i) // arrow keys
        keyAt(left + (15 + i) * (key + gap), y, key, "");
    keyAt(left + 16 * (key + gap), y - key - gap, key, "");
    for (int r = 0; r < 5; ++r) // keypad
        for (int c = 0; c < 4; ++c)
            keyAt(W - left - (4 - c) * (key + gap), 24 + key + 14 + r * (key + gap), key,
                  r < 3 && c < 3 ? std::to_string(9 - r * 3 - (2 - c)) : "");
    for (int i = 0; i < 3; ++i) // lock lamps
        fillCircle(img, W - left - (3 - i) * 40 + 10, 40, 5, i == 0 ? hex(0x40E040) : hex(0x6A6A5A));
    return resized(img, w, h);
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
    // Painted upright (0.07 wide, 0.2 long, the end that points at the set
    // at the top), then transposed: the top face carries the picture with s
    // along the remote's length and t across it.
    int W = h, H = w;
    Image img(W, H);
    shade(img, [&](float u, float v, int, int) {
        float edge = std::min(u, 1 - u) * 4;
        return hex(0x2A2A2E) * (0.85f + 0.15f * std::min(1.0f, edge)) * (0.95f + 0.08f * fbm(u * 4, v * 8, 4, 2, 420));
    });
    fillRect(img, W * 0.3f, H * 0.02f, W * 0.7f, H * 0.05f, hex(0x501010)); // infra-red window
    fillCircle(img, W * 0.78f, H * 0.1f, W * 0.08f, hex(0xD03030));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            float cx = W * (0.25f + 0.25f * c), cy = H * (0.22f + 0.075f * r);
            fillCircle(img, cx, cy, W * 0.09f, hex(0xA0A0AC));
            const char* labels = "123456789-0+";
            drawTextCentred(img, cx, cy, std::string(1, labels[r * 3 + c]), 1.5f, hex(0x101010));
        }
    fillCircle(img, W * 0.5f, H * 0.62f, W * 0.3f, hex(0x48484E));
    for (int i = 0; i < 4; ++i)
        fillCircle(img, W * 0.5f + W * 0.19f * std::cos(i * pi / 2), H * 0.62f + W * 0.19f * std::sin(i * pi / 2),
                   W * 0.07f, hex(0xB8B8C0));
    fillCircle(img, W * 0.5f, H * 0.62f, W * 0.09f, hex(0x30A040));
    for (int i = 0; i < 4; ++i)
        fillRect(img, W * (0.12f + 0.2f * i), H * 0.8f, W * (0.26f + 0.2f * i), H * 0.84f,
                 i == 0 ? hex(0xC03030) : i == 1 ? hex(0x30A030) : i == 2 ? hex(0xD0C030) : hex(0x3050C0));
    drawTextCentred(img, W * 0.5f, H * 0.92f, "TV", 2, hex(0x808088));
    return transpose(img);
}

Image binderSpine(int w, int h, Rgb colour, int number)
{
    // A binder's spine, upright; the bookcase shows spines mirrored left to
    // right, so the picture is stored mirrored to read right there.
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float round = 0.82f + 0.18f * std::sin(u * pi);
        return colour * round * (0.9f + 0.1f * fbm(u * 8, v * 32, 8, 2, 500 + number));
    });
    // Label pocket with a title, and the finger hole below.
    float x0 = w * 0.16f, x1 = w * 0.84f, y0 = h * 0.08f, y1 = h * 0.5f;
    fillRect(img, x0, y0, x1, y1, hex(0xF4F2EA));
    frameRect(img, x0, y0, x1, y1, 1.5f, colour * 0.55f);
    const char* titles[] = {"BILLS", "TAXES", "BANK", "HOME"};
    const char* years[] = {"2019", "2020", "2021", "2022"};
    float scale = std::max(1.0f, w / 48.0f);
    drawTextCentred(img, w * 0.5f, h * 0.16f, titles[number - 1], scale, hex(0x202020));
    drawTextCentred(img, w * 0.5f, h * 0.24f, years[number - 1], scale, hex(0x202020));
    for (int i = 0; i < 5; ++i)
        fillRect(img, x0 + 4, h * (0.31f + 0.035f * i), x1 - 4, h * (0.31f + 0.035f * i) + 1, hex(0xA0A0B0));
    fillCircle(img, w * 0.5f, h * 0.78f, w * 0.2f, hex(0xD0D0D0));
    fillCircle(img, w * 0.5f, h * 0.78f, w * 0.15f, colour * 0.3f);
    return flipHorizontal(img);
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
    // The spine runs along the picture's width and is seen mirrored in the
    // room, so the lettering is stored mirrored.
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        return mix(hex(0x1E3C78), hex(0x142850), v) * (0.92f + 0.08f * fbm(u * 16, v * 4, 16, 2, 511));
    });
    fillRect(img, 0, h * 0.18f, static_cast<float>(w), h * 0.82f, hex(0xE8E4D8));
    drawTextCentred(img, w * 0.45f, h * 0.5f, "GRAPHICS PROGRAMMING", std::max(1.0f, h / 20.0f), hex(0x142850));
    fillRect(img, w * 0.88f, h * 0.25f, w * 0.96f, h * 0.75f, hex(0xE0A030));
    return flipHorizontal(img);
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

// The television's whole front, 1.684 wide and 1.263 high, from which the
// four frame strips around the screen are cut, so that they join.
Image tvFront()
{
    const float ppm = 240;
    const float W = 1.68369f, H = 1.2634f;
    Image img(static_cast<int>(W * ppm), static_cast<int>(H * ppm));
    shade(img, [&](float u, float v, int, int) {
        return hex(0x2C2D30) * (0.9f + 0.08f * fbm(u * 8, v * 8, 8, 2, 95) + 0.1f * (0.5f - v));
    });
    auto px = [&](float xm) { return xm * ppm; };
    auto py = [&](float ym) { return (H - ym) * ppm; }; // metres up from the bottom edge
    // Screen opening with a bevelled surround.
    float sx0 = px(0.2391f), sx1 = px(1.4391f), sy0 = py(1.1391f), sy1 = py(0.2475f);
    bevel(img, sx0 - 10, sy0 - 10, sx1 + 10, sy1 + 10, 8, -0.25f);
    fillRect(img, sx0, sy0, sx1, sy1, hex(0x101010));
    // Loudspeaker grilles on both sides.
    for (float gx : {0.06f, 1.50f})
        for (int i = 0; i < 22; ++i) {
            float y = py(1.0f) + i * 0.035f * ppm;
            fillRect(img, px(gx), y, px(gx + 0.12f), y + 0.015f * ppm, hex(0x141416));
        }
    // Controls under the screen: power switch and lamp, channel buttons.
    float by = py(0.12f);
    fillRect(img, px(0.35f), by - 8, px(0.45f), by + 8, hex(0x505256));
    bevel(img, px(0.35f), by - 8, px(0.45f), by + 8, 1.5f, 0.4f);
    fillCircle(img, px(0.5f), by, 4, hex(0xE02020));
    for (int i = 0; i < 6; ++i) {
        float x = px(0.9f + 0.075f * i);
        fillRect(img, x, by - 6, x + 0.05f * ppm, by + 6, hex(0x46484C));
        bevel(img, x, by - 6, x + 0.05f * ppm, by + 6, 1, 0.35f);
    }
    drawText(img, px(0.6f), by - 7, "COLOR", 2, hex(0x8A8C90));
    bevel(img, 0, 0, static_cast<float>(img.width), static_cast<float>(img.height), 4, 0.25f);
    return img;
}

Image tvFrameStrip(char which, int w, int h)
{
    Image front = tvFront();
    const float ppm = static_cast<float>(front.width) / 1.68369f;
    auto cut = [&](float x0, float y0, float x1, float y1) { // metres, y up
        int px0 = static_cast<int>(x0 * ppm), px1 = static_cast<int>(x1 * ppm);
        int py0 = static_cast<int>((1.2634f - y1) * ppm), py1 = static_cast<int>((1.2634f - y0) * ppm);
        return resized(crop(front, px0, py0, px1 - px0, py1 - py0), w, h);
    };
    switch (which) {
    case '3': return cut(0, 0, 0.2391f, 1.2634f);               // left
    case '5': return cut(1.4391f, 0, 1.68369f, 1.2634f);        // right
    case '4': return cut(0.2391f, 1.1391f, 1.4391f, 1.2634f);   // top
    default: return cut(0.2391f, 0, 1.4391f, 0.2475f);          // bottom
    }
}

// ---- sky box -----------------------------------------------------------
// One panorama around the horizon: front, left, back and right follow each
// other in that order as the viewer turns, so face i covers azimuth
// [i, i + 1) quarters and neighbouring faces share their edge columns.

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

// ---- aquarium ----------------------------------------------------------

// Fish skins are texture atlases: every part of the fish model samples its
// own rectangle (s from the left, t from the bottom). `Region` paints a
// rectangle given that way.
struct Region {
    float s0, s1, t0, t1;
};

template <typename F>
void paintRegion(Image& img, Region r, F colour)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float s = (x + 0.5f) / img.width, t = 1 - (y + 0.5f) / img.height;
            if (s < r.s0 - 0.01f || s > r.s1 + 0.01f || t < r.t0 - 0.01f || t > r.t1 + 0.01f)
                continue;
            // a, b: 0..1 across the rectangle (b from its bottom).
            img.at(x, y) = colour((s - r.s0) / (r.s1 - r.s0), (t - r.t0) / (r.t1 - r.t0));
        }
}

Rgb finColour(Rgb base, Rgb edge, float a, float b, float rays, std::uint32_t seed)
{
    float ray = 0.5f + 0.5f * std::sin((a * 0.6f + b) * rays * pi);
    float n = fbm(a * 4, b * 4, 4, 2, seed);
    Rgb c = mix(base, edge, std::pow(std::max(a, b), 3.0f) * 0.8f);
    return c * (0.8f + 0.15f * ray + 0.1f * n);
}

void paintEye(Image& img, float s, float t, float rs, float rt, Rgb iris)
{
    float cx = s * img.width, cy = (1 - t) * img.height;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float dx = (x + 0.5f - cx) / (rs * img.width), dy = (y + 0.5f - cy) / (rt * img.height);
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.05f)
                continue;
            Rgb c = d < 0.45f ? hex(0x050505) : mix(iris, iris * 0.5f, (d - 0.45f) / 0.6f);
            if (std::hypot(dx + 0.2f, dy + 0.25f) < 0.12f)
                c = hex(0xFFFFFF); // highlight
            img.at(x, y) = c;
        }
}

// Species A: a deep-bodied cichlid, silver-gold with dark bars, amber fins.
Image fishSkinA(int w, int h)
{
    Image img(w, h);
    Rgb fin = hex(0xD8A848), finEdge = hex(0x6A3A18);
    shade(img, [&](float u, float v, int, int) { return finColour(fin, finEdge, u, 1 - v, 14, 810); });
    paintRegion(img, {0.0f, 1.0f, 0.0f, 0.33f}, [&](float a, float b) {
        // Body: head at the left, belly at the bottom.
        Rgb back = hex(0x5A6A50), flank = hex(0xD8C888), belly = hex(0xF4EEDA);
        Rgb c = b > 0.55f ? mix(flank, back, (b - 0.55f) / 0.45f) : mix(belly, flank, b / 0.55f);
        float bars = std::sin((a * 6.5f - 0.3f) * pi);
        if (bars > 0.55f && a > 0.18f && a < 0.9f)
            c = c * 0.45f;
        float scales = 0.92f + 0.08f * std::sin(a * 160) * std::sin(b * 60);
        if (a < 0.12f) // the head, slightly darker, with a gill line
            c = c * (std::fabs(a - 0.11f) < 0.008f ? 0.6f : 0.95f);
        if (a > 0.93f)
            c = mix(c, fin, (a - 0.93f) / 0.07f);
        return c * scales;
    });
    paintRegion(img, {0.298828f, 0.994141f, 1.33393f - 1, 1.49707f - 1},
                [&](float a, float b) { return finColour(fin * 0.9f, finEdge, a, b, 18, 811); });
    paintRegion(img, {0.00585951f, 0.287998f, 1.35689f - 1, 1.49707f - 1},
                [&](float a, float b) { return finColour(hex(0xE8C070), finEdge, a, b, 10, 812); });
    paintRegion(img, {0.00585934f, 0.509122f, 1.50293f - 1, 1.61638f - 1},
                [&](float a, float b) { return finColour(fin, finEdge, a, 1 - b, 14, 813); });
    paintRegion(img, {0.522435f, 0.994141f, 1.50293f - 1, 1.78223f - 1},
                [&](float a, float b) { return finColour(fin * 0.95f, finEdge, a, std::fabs(b - 0.5f) * 2, 20, 814); });
    paintRegion(img, {0.00585957f, 0.507948f, 1.62207f - 1, 1.74209f - 1},
                [&](float a, float b) { return finColour(hex(0xF0D8A0), hex(0xC09050), a, b, 12, 815); });
    paintRegion(img, {0.00585921f, 0.708976f, 1.78809f - 1, 1.99707f - 1},
                [&](float a, float b) { return finColour(fin * 0.85f, finEdge, a, b, 22, 816); });
    paintEye(img, 0.857422f, 0.92871f, 0.136719f, 0.0683594f, hex(0xE0B040));
    return img;
}

// Species B: a small tetra: olive back, a glowing blue-green stripe, a red
// rear belly, clear fins.
Image fishSkinB(int w, int h)
{
    Image img(w, h);
    Rgb fin = hex(0xB8C4C8), finEdge = hex(0x8090A0);
    shade(img, [&](float u, float v, int, int) { return finColour(fin, finEdge, u, 1 - v, 16, 820); });
    paintRegion(img, {0.0f, 1.0f, 0.54f, 1.0f}, [&](float a, float b) {
        // Body band: the middle height of the fish is at about b 0.5.
        Rgb c;
        if (b > 0.72f)
            c = mix(hex(0x7A7A5A), hex(0x4A4A38), (b - 0.72f) / 0.28f);
        else if (b > 0.55f)
            c = mix(hex(0x30E0F0), hex(0x2080F0), std::fabs(b - 0.63f) * 8) * (a < 0.75f ? 1.0f : 0.6f);
        else if (a > 0.42f)
            c = mix(hex(0xE01818), hex(0xF03A2A), b * 1.5f);
        else
            c = mix(hex(0xE8E8F0), hex(0xC0C8D0), b * 1.6f);
        if (a > 0.9f)
            c = mix(c, fin, (a - 0.9f) / 0.1f);
        return c * (0.93f + 0.07f * std::sin(a * 180) * std::sin(b * 50));
    });
    // The tail fin takes the red of the belly at its base.
    paintRegion(img, {0.62223f, 0.994141f, 0.00586f, 0.53429f}, [&](float a, float b) {
        Rgb c = finColour(fin, finEdge, a, std::fabs(b - 0.5f) * 2, 22, 821);
        return a < 0.25f ? mix(hex(0xD03030), c, a * 4) : c;
    });
    paintEye(img, 0.272533f, 0.42097f, 0.05964f, 0.05964f, hex(0xC8D0D8));
    return img;
}

// An illustration of a fish, for the picture the aquarium loads and never shows.
Image fishPicture(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) { return mix(hex(0x40A0D0), hex(0x104070), v) * (0.9f + 0.1f * fbm(u * 4, v * 4, 4, 2, 830)); });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x - w * 0.45f) / (w * 0.3f), dy = (y - h * 0.5f) / (h * 0.16f);
            if (dx * dx + dy * dy < 1)
                img.at(x, y) = mix(hex(0xF0A020), hex(0xF0E0A0), (dy + 1) / 2) * (std::sin(dx * 10) > 0.7f ? 0.8f : 1.0f);
            float tx = (x - w * 0.75f) / (w * 0.12f), ty = std::fabs(y - h * 0.5f) / (h * 0.2f);
            if (tx > 0 && tx < 1 && ty < tx)
                img.at(x, y) = hex(0xE08010);
        }
    fillCircle(img, w * 0.28f, h * 0.46f, w * 0.025f, hex(0xFFFFFF));
    fillCircle(img, w * 0.28f, h * 0.46f, w * 0.013f, hex(0x000000));
    for (int i = 0; i < 6; ++i)
        ring(img, w * (0.15f - 0.02f * i), h * (0.38f - 0.06f * i), w * 0.012f * (1 + i * 0.3f), 1, hex(0xD0F0FF));
    return img;
}

Image water(int w, int h, bool surface)
{
    // Drawn additively over the tank: dark, so that it only tints what is
    // behind it, with faint light ripples.
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float n = fbm(u * 4, v * 4, 4, 4, surface ? 810 : 811);
        float caustic = std::pow(1 - std::fabs(std::sin(2 * pi * (u * 3 + n * 1.5f))), 8.0f);
        Rgb base = surface ? Rgb{0.03f, 0.09f, 0.13f} : Rgb{0.02f, 0.07f, 0.10f};
        return base * (0.8f + 0.4f * n) + Rgb{0.06f, 0.10f, 0.11f} * caustic * (surface ? 1.0f : 0.6f);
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
    if (s == "1szara")
        return plaster(w, h, hex(0xE6E0D4), 11);
    if (s == "1szara2") // the strips across the corners: a shade lighter
        return plaster(w, h, hex(0xF2EEE6), 12);
    if (s == "sciana_ok1") // the section behind a wall lamp that is lit
        return wallLamp(w, h, true, false);
    if (s == "sciana_ok") // ... and switched off
        return wallLamp(w, h, false, false);
    if (s == "1drzwiczki_tyl")
        return wood(w, h, lightWood, lightWoodDark, 20, 5);
    if (s == "1drzwi")
        return entranceDoor(w, h);
    if (s == "1posadzka") // repeated 15 x 15 over the kitchen: tiles of about 20 cm
        return tiles(w, h, hex(0xE4DCCC), hex(0x8A8478), 2, 30, true);
    if (s == "1sufit2")
        return plaster(w, h, hex(0xF4F2EC), 31);
    if (s == "1parkiet") // the floor lamp is lit
        return parquet(w, h, 32, true, false);
    if (s == "parkiet2") // ... and switched off
        return parquet(w, h, 32, false, false);
    if (s == "1trawa")
        return grass(w, h, 33);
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
    if (s == "1obraz") // hangs 1.5 wide and 1.2 high
        return resized(painting(320, 256), w, h);
    if (s == "1glass") // drawn additively: dark, a cool tint
        return darkGlass(w, h, Rgb{0.10f, 0.16f, 0.17f}, 41);
    if (s == "1lampa_ab")
        return amber(w, h, true);
    if (s == "4lampa_ab") // the body of a wall lamp switched off
        return amber(w, h, false);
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
    if (s == "13") // window panes add their colour to the view: near black
        return darkGlass(w, h, Rgb{0.04f, 0.05f, 0.06f}, 43);
    if (s == "11") // the wall unit's drawer fronts, 0.6 wide and 0.14 high
        return resized(frameAndPanel(0.6f, 0.14f, 600, pine, pineDark, 44, 1, Handle::Centre), w, h);
    if (s == "witraz")
        return stainedGlass(w, h);
    if (s == "1clock")
        return clockFace(w, h);
    // The ceiling lamp's shade and cap take one colour, from a corner.
    if (s == "sufit")
        return solid(w, h, hex(0xF0E4C8), 0.01f, 45);
    if (s == "okap")
        return solid(w, h, hex(0xB8BABC), 0.01f, 46);
    if (s == "trawa") // the lamp's bracket: brass
        return brushedMetal(w, h, hex(0xC8A050), 47);
    // Kitchen.
    if (s == "1blat")
        return worktop(w, h);
    if (s == "1zlew")
        return sinkBottom(w, h);
    // Also the tap's running water, which multiplies what lies behind it:
    // light enough not to darken the wall, blue enough to read as water.
    if (s == "1kran")
        return brushedMetal(w, h, hex(0x8CB4E6), 50);
    if (s == "1zmywarka_g")
        return dishwasherTop(w, h);
    if (s == "1zmywarka_d")
        return plinth(w, h);
    if (s == "1zmywarka_s")
        return dishwasherFront(w, h);
    if (s == "1radio_tyl")
        return solid(w, h, hex(0xDCDCD8), 0.03f, 51);
    if (s == "1bokzlew") // also the fridge shelves, which multiply: light
        return solid(w, h, hex(0xF0F0EC), 0.02f, 52);
    if (s == "1okap1")
        return brushedMetal(w, h, hex(0xC0C4C8), 53, true);
    if (s == "1okap")
        return brushedMetal(w, h, hex(0x7C8084), 54);
    if (s == "1sterownik")
        return cookerHoodPanel(w, h);
    if (s == "1drzwiczki") {
        // Cupboard door, 0.6 x 0.85, hinge on the left as seen from the
        // front; the door shows its picture turned by 180 degrees.
        Image door = frameAndPanel(0.6f, 0.85f, 300, lightWood, lightWoodDark, 55, 1, Handle::Right);
        return resized(flipVertical(flipHorizontal(door)), w, h);
    }
    if (s == "1lodowka")
        return fridgeDoor(w, h);
    if (s == "1plyta_e")
        return hob(w, h, false);
    if (s == "1pokretlo")
        return knobTop(w, h);
    // The burner flames take one colour from a corner: flat, blue.
    if (s == "1ogien")
        return flame(w, h, hex(0x80C0FF), hex(0x3050E0));
    if (s == "1ogien1")
        return flame(w, h, hex(0xA0D8FF), hex(0x4070F0));
    if (s == "1ogien2")
        return flame(w, h, hex(0x5080F0), hex(0x2040D0));
    // The oven's strip shows its clock only: the burners are worked by the
    // knobs at the hob's side, and dials here would promise what they do not.
    if (s == "1piekarnik_g")
        return controlStrip(w, h, hex(0xC8CACC), 0, true);
    if (s == "1piekarnik_b1" || s == "1piekarnik_b2")
        return steelStrip(w, h, s == "1piekarnik_b1" ? 60 : 61);
    if (s == "1piekarnik_d")
        return ovenDoor(w, h);
    if (s == "3stal") // the oven door's inner face, by day and night
        return brushedMetal(w, h, hex(0x8A8E92), 62);
    if (s == "1sufit") // tap handle: one colour from a corner
        return solid(w, h, hex(0xE0E4E8), 0.01f, 63);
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
    // Oak furniture: doors 0.564 x 1 hinged at their outer edge, drawers.
    if (s == "1dab")
        return wood(w, h, oak, oakDark, 70, 6);
    if (s == "1dab_lewa")
        return resized(frameAndPanel(0.564f, 1.0f, 300, oak, oakDark, 71, 2, Handle::Right), w, h);
    if (s == "1dab_prawa")
        return resized(frameAndPanel(0.564f, 1.0f, 300, oak, oakDark, 72, 2, Handle::Left), w, h);
    if (s == "1dab_sz")
        return resized(frameAndPanel(1.128f, 0.2f, 300, oak, oakDark, 73, 1, Handle::Centre), w, h);
    if (s == "1dab_szufl")
        return resized(frameAndPanel(0.72f, 0.25f, 400, oak, oakDark, 74, 1, Handle::Centre), w, h);
    if (s.starts_with("1segregator")) {
        const Rgb colours[] = {hex(0xC02828), hex(0x2850B0), hex(0x30903A), hex(0xE0B020)};
        int n = s.back() - '0';
        return binderSpine(w, h, colours[n - 1], n);
    }
    if (s == "glass10") // aquarium panes and binder tops, drawn additively
        return darkGlass(w, h, Rgb{0.10f, 0.14f, 0.15f}, 75);
    if (s == "glass20")
        return darkGlass(w, h, Rgb{0.08f, 0.12f, 0.13f}, 76);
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
        frameRect(img, w * 0.55f, h * 0.2f, w * 0.95f, h * 0.8f, 2, hex(0x18181A)); // battery lid
        return img;
    }
    if (s == "1speakerf")
        return speakerFront(w, h);
    if (s == "1speakers")
        return wood(w, h, hex(0x5A3A22), hex(0x301C10), 92, 5);
    // The middle unit's front and back are shown mirrored.
    if (s == "1midback")
        return flipHorizontal(stereoBack(w, h));
    if (s == "1midfront")
        return flipHorizontal(stereoFront(w, h));
    if (s == "1midtop")
        return stereoTop(w, h);
    if (s == "1tv_07")
        return resized(tvScreenStill(320, 240), w, h);
    if (s == "1tv_00")
        return solid(w, h, hex(0x2C2D30), 0.06f, 96);
    if (s == "1tv_03" || s == "1tv_04" || s == "1tv_05" || s == "1tv_08")
        return tvFrameStrip(s.back(), w, h);
    // Aquarium.
    if (s == "HumpBaT")
        return fishSkinA(w, h);
    if (s == "NeonTeT")
        return fishSkinB(w, h);
    if (s == "fish")
        return fishPicture(w, h);
    if (s == "woda")
        return water(w, h, true);
    if (s == "woda2")
        return water(w, h, false);
    if (s == "rafa")
        return reef(w, h);
    if (s == "ziemia")
        return gravel(w, h);
    return {}; // no picture for this name
}

} // namespace

Image paintTexture(std::string_view fileName, int width, int height)
{
    const std::string s(fileName.substr(0, fileName.rfind('.')));
    // Night pictures that are not plain twins of a day picture.
    if (s == "1szara5") // night, wall lamp lit
        return wallLamp(width, height, true, true);
    if (s == "3szara_ok") // night, wall lamp switched off
        return wallLamp(width, height, false, true);
    if (s == "3parkiet") // night, floor lamp lit
        return parquet(width, height, 32, true, true);
    if (s == "2parkiet") // night, floor lamp switched off
        return parquet(width, height, 32, false, true);
    if (s.starts_with("3cegla4")) // the hearth glowing at night, three frames
        return hearth(width, height, s.back() - 'a');
    // The fireplace logs, used by day and night alike; "3dab.jpg" is the oak
    // furniture's night twin and darkens like the others.
    if (fileName == "3dab.bmp")
        return wood(width, height, oak * 0.9f, oakDark * 0.8f, 77, 9);
    if (s == "3stal")
        return paintDay(s, width, height);
    // The night sky has its own stars and moon, not a darkened day sky.
    if (s == "3front" || s == "3left" || s == "3back" || s == "3right") {
        int face = s == "3front" ? 0 : s == "3left" ? 1 : s == "3back" ? 2 : 3;
        return skySide(width, height, face, true);
    }
    if (s == "3up")
        return skyUp(width, height, true);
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
            // The fires add their particles up: besides the alpha, the colour
            // itself fades to black towards the rim, so a quad never shows its
            // square corners, whether it is drawn by its alpha or by its colour
            // alone. Pale yellow in the core, orange further out.
            float rim = std::min(1.0f, 4 * a);
            img.at(x, y) = mix(Rgb{1.0f, 0.55f, 0.15f}, Rgb{1.0f, 0.95f, 0.8f}, a) * rim;
            alpha[static_cast<size_t>(y) * img.width + x] = a;
        }
}

} // namespace datagen
