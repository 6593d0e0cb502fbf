/*
 * Paints the aquarium's pictures into Image buffers: two fish-skin atlases, a fish illustration,
 * and water, reef and gravel textures. Most functions start from a shade pass and paint over its
 * result. In the skins, paintRegion repaints each atlas rectangle in turn: where the margins of
 * two rectangles overlap, the later call wins. paintEye runs last, so the eye lies over
 * everything. All noise comes from fbm and hash01 with fixed seeds, so each run gives the same
 * pixels.
 */
#include "tools/datagen/aquarium.h"

#include "tools/datagen/materials.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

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
            // Pixel centres map to 0..1 with t flipped, so image row 0 is the top of the atlas. On
            // a 256-pixel-wide image, x = 0 gives s = 0.5 / 256, about 0.002.
            float s = (x + 0.5f) / img.width, t = 1 - (y + 0.5f) / img.height;
            // The 0.01 margin paints a border just outside the rectangle as well. There a and b
            // fall slightly below 0 or above 1, and the colour functions receive those values
            // unclamped.
            if (s < r.s0 - 0.01f || s > r.s1 + 0.01f || t < r.t0 - 0.01f || t > r.t1 + 0.01f)
                continue;
            // a, b: 0..1 across the rectangle (b from its bottom).
            img.at(x, y) = colour((s - r.s0) / (r.s1 - r.s0), (t - r.t0) / (r.t1 - r.t0));
        }
}

Rgb finColour(Rgb base, Rgb edge, float a, float b, float rays, std::uint32_t seed)
{
    // Stripes run along lines of constant a * 0.6 + b, giving slanted rays. With rays = 14 there
    // are 7 light bands per unit step of a * 0.6 + b.
    float ray = 0.5f + 0.5f * std::sin((a * 0.6f + b) * rays * pi);
    float n = fbm(a * 4, b * 4, 4, 2, seed);
    // The edge colour grows toward the outer corner. For a = 0.5 and b = 0.9 the weight is 0.9³ ×
    // 0.8 ≈ 0.58.
    Rgb c = mix(base, edge, std::pow(std::max(a, b), 3.0f) * 0.8f);
    // fbm stays in 0..1, so brightness varies between 0.8 and 1.05.
    return c * (0.8f + 0.15f * ray + 0.1f * n);
}

void paintEye(Image& img, float s, float t, float rs, float rt, Rgb iris)
{
    // Converts the atlas centre (t from the bottom) to pixel coordinates with y running down.
    float cx = s * img.width, cy = (1 - t) * img.height;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Distance is measured in units of the ellipse's radii, so d = 1 lies on an ellipse rs
            // × width wide and rt × height tall. Pixels out to d = 1.05 are painted.
            float dx = (x + 0.5f - cx) / (rs * img.width), dy = (y + 0.5f - cy) / (rt * img.height);
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.05f)
                continue;
            // A dark pupil fills the inner 0.45. The iris then darkens toward half brightness and
            // reaches it at d = 1.05.
            Rgb c = d < 0.45f ? hex(0x050505) : mix(iris, iris * 0.5f, (d - 0.45f) / 0.6f);
            // Up and to the left of centre, because y runs down.
            if (std::hypot(dx + 0.2f, dy + 0.25f) < 0.12f)
                c = hex(0xFFFFFF); // highlight
            img.at(x, y) = c;
        }
}

} // namespace

// Species A: a deep-bodied cichlid, silver-gold with dark bars, amber fins.
Image fishSkinA(int w, int h)
{
    Image img(w, h);
    Rgb fin = hex(0xD8A848), finEdge = hex(0x6A3A18);
    // The fin pattern is the ground under every region painted later.
    shade(img, [&](float u, float v, int, int) { return finColour(fin, finEdge, u, 1 - v, 14, 810); });
    paintRegion(img, {0.0f, 1.0f, 0.0f, 0.33f}, [&](float a, float b) {
        // Body: head at the left, belly at the bottom.
        Rgb back = hex(0x5A6A50), flank = hex(0xD8C888), belly = hex(0xF4EEDA);
        // Back colour above b = 0.55, belly colour below. For b = 0.8 the mix is (0.25 / 0.45) ≈
        // 0.56 toward the back.
        Rgb c = b > 0.55f ? mix(flank, back, (b - 0.55f) / 0.45f) : mix(belly, flank, b / 0.55f);
        float bars = std::sin((a * 6.5f - 0.3f) * pi);
        // The bars are darkened to 45 %. They are kept off the head and the tail joint.
        if (bars > 0.55f && a > 0.18f && a < 0.9f)
            c = c * 0.45f;
        // A fine scale ripple that varies brightness between 0.84 and 1.0.
        float scales = 0.92f + 0.08f * std::sin(a * 160) * std::sin(b * 60);
        if (a < 0.12f) // the head, slightly darker, with a gill line
            c = c * (std::fabs(a - 0.11f) < 0.008f ? 0.6f : 0.95f);
        // Over the last 7 % of the body the colour fades into the fin colour. At a = 1 it is pure
        // fin.
        if (a > 0.93f)
            c = mix(c, fin, (a - 0.93f) / 0.07f);
        return c * scales;
    });
    paintRegion(img, {0.298828f, 0.994141f, 1.33393f - 1, 1.49707f - 1},
                [&](float a, float b) { return finColour(fin * 0.9f, finEdge, a, b, 18, 811); });
    paintRegion(img, {0.00585951f, 0.287998f, 1.35689f - 1, 1.49707f - 1},
                [&](float a, float b) { return finColour(hex(0xE8C070), finEdge, a, b, 10, 812); });
    // Passing 1 − b runs the fade toward the edge colour in the opposite direction across this
    // rectangle.
    paintRegion(img, {0.00585934f, 0.509122f, 1.50293f - 1, 1.61638f - 1},
                [&](float a, float b) { return finColour(fin, finEdge, a, 1 - b, 14, 813); });
    // |b − 0.5| × 2 mirrors the pattern about the rectangle's middle, so both lobes darken toward
    // their outer edges.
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
        // The layers from top to bottom are: olive back above b = 0.72, a stripe from 0.55 to
        // 0.72, then a red rear belly (a > 0.42) or a pale front belly. The stripe is brightest at
        // b = 0.63 and is dimmed to 60 % from a = 0.75 on.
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
        // Scale ripple, varying brightness between 0.86 and 1.0.
        return c * (0.93f + 0.07f * std::sin(a * 180) * std::sin(b * 50));
    });
    // The tail fin takes the red of the belly at its base.
    paintRegion(img, {0.62223f, 0.994141f, 0.00586f, 0.53429f}, [&](float a, float b) {
        Rgb c = finColour(fin, finEdge, a, std::fabs(b - 0.5f) * 2, 22, 821);
        // Over the first quarter of the tail, red blends into the fin colour. a × 4 reaches 1 at a
        // = 0.25.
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
            // The body is an ellipse centred at (0.45 w, 0.5 h) with radii 0.3 w and 0.16 h. (dy +
            // 1) / 2 grades its colour from top to bottom.
            float dx = (x - w * 0.45f) / (w * 0.3f), dy = (y - h * 0.5f) / (h * 0.16f);
            if (dx * dx + dy * dy < 1)
                img.at(x, y) = mix(hex(0xF0A020), hex(0xF0E0A0), (dy + 1) / 2) * (std::sin(dx * 10) > 0.7f ? 0.8f : 1.0f);
            // The tail is a triangle from x = 0.75 w to 0.87 w. Its height grows with tx because
            // of the test ty < tx. It is tested after the body in the same pixel pass, so it
            // overwrites any body pixels it covers.
            float tx = (x - w * 0.75f) / (w * 0.12f), ty = std::fabs(y - h * 0.5f) / (h * 0.2f);
            if (tx > 0 && tx < 1 && ty < tx)
                img.at(x, y) = hex(0xE08010);
        }
    fillCircle(img, w * 0.28f, h * 0.46f, w * 0.025f, hex(0xFFFFFF));
    fillCircle(img, w * 0.28f, h * 0.46f, w * 0.013f, hex(0x000000));
    // Six bubbles rise up and to the left and grow as they go. The first sits at (0.15 w, 0.38 h)
    // with radius 0.012 w; the sixth sits at (0.05 w, 0.08 h) with radius 0.03 w.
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
        // Raising 1 − |sin| to the 8th power leaves only narrow bright lines where the sine is
        // near zero. There are three bands across u, bent by the noise.
        float caustic = std::pow(1 - std::fabs(std::sin(2 * pi * (u * 3 + n * 1.5f))), 8.0f);
        Rgb base = surface ? Rgb{0.03f, 0.09f, 0.13f} : Rgb{0.02f, 0.07f, 0.10f};
        // Noise varies the base between 0.8 and 1.2 times. The caustic lines are added at full
        // strength for the surface and at 60 % otherwise.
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
        // Rock covers the lower part wherever v > 1 − rock × 0.8. For example, with n = 0.5 and a
        // sine of 0, rock = 0.75, so rock starts at v = 0.4.
        float rock = 0.5f + 0.35f * std::sin(u * 9) * 0.3f + n * 0.5f;
        if (v > 1 - rock * 0.8f)
            c = mix(hex(0x8A6A50), hex(0x5A4638), fbm(u * 16, v * 16, 16, 3, 821));
        return c;
    });
    for (int i = 0; i < 40; ++i) {
        // Coral blobs fall in the lower 60 % of the height. They cycle through four colours, with
        // radii from 1 % to 3.5 % of the width, drawn at 0.85 alpha.
        float x = hash01(i, 1, 822) * w, y = h * (0.4f + 0.6f * hash01(i, 2, 822));
        Rgb cs[] = {hex(0xF06070), hex(0xF0A040), hex(0xA060E0), hex(0xF0E070)};
        fillCircle(img, x, y, w * (0.01f + 0.025f * hash01(i, 3, 822)), cs[i % 4], 0.85f);
    }
    return img;
}

Image gravel(int w, int h)
{
    Image img(w, h, hex(0x6A5A48));
    // One pebble per 12 pixels: a 256 × 256 image gets 5461. Pebbles near the edges are clipped,
    // not wrapped, since blend drops out-of-range pixels.
    for (int i = 0; i < w * h / 12; ++i) {
        float x = hash01(i, 1, 830) * w, y = hash01(i, 2, 830) * h;
        float t = hash01(i, 3, 830);
        Rgb c = mix(hex(0xD8C8A8), hex(0x7A6A58), t);
        fillCircle(img, x, y, 1.2f + 2.0f * hash01(i, 4, 830), c);
        // A small highlight, up and to the left, 1.2 times brighter at half alpha.
        fillCircle(img, x - 0.6f, y - 0.6f, 0.7f, c * 1.2f, 0.5f);
    }
    return img;
}

} // namespace datagen
