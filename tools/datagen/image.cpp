/*
 * Provides a float RGB image and the tools the generators paint with: colour arithmetic,
 * deterministic hash-based tiling noise, antialiased shapes, a 5 × 7 bitmap font and whole-image
 * transforms. Every shape function computes a coverage per pixel and writes through Image::blend.
 * blend drops coordinates outside the image, so shapes may extend past the edges. The transforms
 * return new images and leave their input unchanged.
 */
#include "tools/datagen/image.h"

#include <algorithm>
#include <cmath>

namespace datagen {

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
// t is not clamped: values outside 0..1 extrapolate beyond a or b.
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Splits 0xRRGGBB into 0..1 channels. For example, hex(0xFF8000) gives {1, 0.502, 0}.
Rgb hex(std::uint32_t rgb)
{
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}

// Widening to size_t before multiplying keeps the pixel count from overflowing int.
Image::Image(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

void Image::blend(int x, int y, Rgb c, float alpha)
{
    // Drops pixels outside the image and non-positive alpha. Callers therefore pass unclipped
    // boxes.
    if (x < 0 || y < 0 || x >= width || y >= height || alpha <= 0)
        return;
    Rgb& p = at(x, y);
    // Alpha above 1 is capped so the mix cannot overshoot c.
    p = mix(p, c, std::min(alpha, 1.0f));
}

std::uint8_t toByte(float v)
{
    // Clamps, then rounds to nearest. For example, 0.5 gives 127.5 + 0.5 = 128.
    float s = std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<std::uint8_t>(s);
}

float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1). Equal
    // arguments always give equal values.
    return (h >> 8) / 16777216.0f;
}

// Smoothstep: zero slope at 0 and 1, so neighbouring cells join without creases.
static float smooth(float t) { return t * t * (3 - 2 * t); }

float tileNoise(float x, float y, int period, std::uint32_t seed)
{
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    auto corner = [&](int cx, int cy) {
        // Wraps corner coordinates into 0..period−1, with the second modulo handling negatives.
        // With period 4, cx = −1 gives 3. Noise at x and at x + period is therefore identical, and
        // the texture tiles. period must be positive.
        int px = ((cx % period) + period) % period;
        int py = ((cy % period) + period) % period;
        return hash01(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py), seed);
    };
    float a = corner(ix, iy), b = corner(ix + 1, iy), c = corner(ix, iy + 1), d = corner(ix + 1, iy + 1);
    // Bilinear interpolation of the four corner values with smoothed weights. The result stays
    // between the smallest and largest corner value.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, int period, int octaves, std::uint32_t seed)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles frequency and period, so every octave keeps tiling at the original
        // period. Each octave also halves the amplitude and gets its own seed.
        sum += tileNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 131u) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        period *= 2;
        amp *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1) for any octave count. With 4
    // octaves, norm = 0.9375.
    return sum / norm;
}

// Coverage of a pixel by a shape given as a signed distance (negative inside),
// antialiased over one pixel.
static float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

void fillRect(Image& img, float x0, float y0, float x1, float y1, Rgb c, float alpha)
{
    // The box runs from floor(x0) to ceil(x1), clamped to the image.
    int xa = std::max(0, static_cast<int>(std::floor(x0))), xb = std::min(img.width - 1, static_cast<int>(std::ceil(x1)));
    int ya = std::max(0, static_cast<int>(std::floor(y0))), yb = std::min(img.height - 1, static_cast<int>(std::ceil(y1)));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            // Each pixel's coverage is the overlap of [x, x+1] with [x0, x1]. For x0 = 2.25 and x1
            // = 4.5, pixels 2, 3 and 4 get 0.75, 1 and 0.5.
            float cx = std::clamp(std::min(x + 1.0f, x1) - std::max(static_cast<float>(x), x0), 0.0f, 1.0f);
            float cy = std::clamp(std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), y0), 0.0f, 1.0f);
            img.blend(x, y, c, alpha * cx * cy);
        }
}

void fillCircle(Image& img, float cx, float cy, float r, Rgb c, float alpha)
{
    // The box is padded one pixel beyond the radius for the antialiased edge. It is left
    // unclamped.
    int xa = static_cast<int>(std::floor(cx - r - 1)), xb = static_cast<int>(std::ceil(cx + r + 1));
    int ya = static_cast<int>(std::floor(cy - r - 1)), yb = static_cast<int>(std::ceil(cy + r + 1));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            // Signed distance from the pixel centre to the circle's edge. For example, −0.5 gives
            // full coverage and 0 gives half.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            img.blend(x, y, c, alpha * coverage(d));
        }
}

void ring(Image& img, float cx, float cy, float r, float width, Rgb c, float alpha)
{
    int xa = static_cast<int>(std::floor(cx - r - width - 1)), xb = static_cast<int>(std::ceil(cx + r + width + 1));
    int ya = static_cast<int>(std::floor(cy - r - width - 1)), yb = static_cast<int>(std::ceil(cy + r + width + 1));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            // Distance to the circle line minus half the width. A width of 1 gives a one-pixel
            // band centred on r.
            float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r) - width / 2;
            img.blend(x, y, c, alpha * coverage(d));
        }
}

void line(Image& img, float x0, float y0, float x1, float y1, float width, Rgb c, float alpha)
{
    int xa = static_cast<int>(std::floor(std::min(x0, x1) - width - 1)), xb = static_cast<int>(std::ceil(std::max(x0, x1) + width + 1));
    int ya = static_cast<int>(std::floor(std::min(y0, y1) - width - 1)), yb = static_cast<int>(std::ceil(std::max(y0, y1) + width + 1));
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // Projects the pixel onto the segment, clamped to its ends, so the stroke has round
            // caps. A zero-length segment draws a dot at (x0, y0).
            float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0;
            float d = std::hypot(px - t * dx, py - t * dy) - width / 2;
            img.blend(x, y, c, alpha * coverage(d));
        }
}

void frameRect(Image& img, float x0, float y0, float x1, float y1, float w, Rgb c, float alpha)
{
    // The top and bottom strips span the full width. The sides fit between them, so no corner
    // pixel is blended twice.
    fillRect(img, x0, y0, x1, y0 + w, c, alpha);
    fillRect(img, x0, y1 - w, x1, y1, c, alpha);
    fillRect(img, x0, y0 + w, x0 + w, y1 - w, c, alpha);
    fillRect(img, x1 - w, y0 + w, x1, y1 - w, c, alpha);
}

void bevel(Image& img, float x0, float y0, float x1, float y1, float w, float depth)
{
    Rgb light{1, 1, 1}, dark{0, 0, 0};
    float a = std::fabs(depth);
    // Positive depth lights the top and left (a raised frame); negative depth swaps light and
    // dark. |depth| is the alpha.
    Rgb topLeft = depth > 0 ? light : dark, bottomRight = depth > 0 ? dark : light;
    fillRect(img, x0, y0, x1, y0 + w, topLeft, a);
    // The left strip runs to y1, taking the bottom-left corner. The bottom strip starts after it
    // at x0 + w.
    fillRect(img, x0, y0 + w, x0 + w, y1, topLeft, a);
    fillRect(img, x0 + w, y1 - w, x1, y1, bottomRight, a);
    fillRect(img, x1 - w, y0 + w, x1, y1 - w, bottomRight, a);
}

namespace {

// Seven rows of five characters, top row first.
struct Glyph {
    char c;
    const char* rows[7];
};

// 5 x 7 capitals, digits and signs; '#' is ink.
constexpr Glyph font[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
};

const Glyph* findGlyph(char c)
{
    // Lower case is drawn with the capitals. Characters not in the font give null.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : font)
        if (g.c == c)
            return &g;
    return nullptr;
}

} // namespace

float textWidth(std::string_view text, float scale)
{
    // Each character advances 6 columns (5 ink columns plus a gap); the last gap is not counted.
    // For example, "AB" at scale 2 gives (12 − 1) × 2 = 22.
    return text.empty() ? 0 : (static_cast<float>(text.size()) * 6 - 1) * scale;
}

float drawText(Image& img, float x, float y, std::string_view text, float scale, Rgb c, float alpha)
{
    float pen = x;
    for (char ch : text) {
        // A character with no glyph leaves a blank but still advances the pen.
        if (const Glyph* g = findGlyph(ch))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row][col] == '#')
                        fillRect(img, pen + col * scale, y + row * scale, pen + (col + 1) * scale,
                                 y + (row + 1) * scale, c, alpha);
        pen += 6 * scale;
    }
    // The returned advance includes the gap after the last character, so it is one scale more than
    // textWidth.
    return pen - x;
}

void drawTextCentred(Image& img, float cx, float cy, std::string_view text, float scale, Rgb c, float alpha)
{
    // Glyphs are 7 rows high, so moving up 3.5 rows centres them on cy.
    drawText(img, cx - textWidth(text, scale) / 2, cy - 3.5f * scale, text, scale, c, alpha);
}

Rgb night(Rgb p)
{
    float lum = 0.3f * p.r + 0.55f * p.g + 0.15f * p.b;
    // Weighted luminance; colours are desaturated by 35 % before dimming.
    Rgb base = mix(p, Rgb{lum, lum, lum}, 0.35f);
    // Red is cut most and blue kept most, and green and blue get a small lift. White becomes
    // {0.26, 0.305, 0.45}.
    return {base.r * 0.26f, base.g * 0.30f + 0.005f, base.b * 0.42f + 0.03f};
}

Image night(const Image& day)
{
    Image out = day;
    for (Rgb& p : out.pixels)
        p = night(p);
    return out;
}

void warmLight(Image& img, float cx, float cy, float rx, float ry, float strength)
{
    Rgb warm{1.0f, 0.78f, 0.45f};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d2 = dx * dx + dy * dy;
            // Gaussian falloff: on the ellipse with radii rx and ry, k = strength × e^(−1.6) ≈ 0.2
            // × strength.
            float k = strength * std::exp(-d2 * 1.6f);
            Rgb& p = img.at(x, y);
            // Adds warm light plus a share of the pixel's own colour, so brighter pixels gain
            // more. Results can exceed 1, and nothing here clamps them.
            p = {p.r + (warm.r * 0.9f + p.r) * k * 0.6f, p.g + (warm.g * 0.9f + p.g) * k * 0.6f,
                 p.b + (warm.b * 0.9f + p.b) * k * 0.5f};
        }
}

Image flipHorizontal(const Image& img)
{
    Image out(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.at(img.width - 1 - x, y) = img.at(x, y);
    return out;
}

Image flipVertical(const Image& img)
{
    Image out(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.at(x, img.height - 1 - y) = img.at(x, y);
    return out;
}

Image transpose(const Image& img)
{
    // Width and height swap.
    Image out(img.height, img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.at(y, x) = img.at(x, y);
    return out;
}

Image crop(const Image& img, int x0, int y0, int w, int h)
{
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.at(x, y) = img.at(std::clamp(x0 + x, 0, img.width - 1), std::clamp(y0 + y, 0, img.height - 1));
    return out;
}

Image rotate90(const Image& img)
{
    Image out(img.height, img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.at(img.height - 1 - y, x) = img.at(x, y);
    return out;
}

Image resized(const Image& img, int w, int h)
{
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Box filter over the source pixels this one covers.
            int x0 = x * img.width / w, x1 = std::max(x0 + 1, (x + 1) * img.width / w);
            int y0 = y * img.height / h, y1 = std::max(y0 + 1, (y + 1) * img.height / h);
            Rgb sum;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    sum = sum + img.at(sx, sy);
            // Divides by the number of source pixels summed.
            out.at(x, y) = sum * (1.0f / static_cast<float>((x1 - x0) * (y1 - y0)));
        }
    return out;
}

} // namespace datagen
