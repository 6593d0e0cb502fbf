/*
 * Paints procedural surface pictures. Each material makes an Image and fills it through shade,
 * which calls a per-pixel function with the pixel centre's u, v and its integer position;
 * woodGrain and paste instead write only part of an existing picture. The noise calls take a
 * coordinate scale and a period, and where the scale is a multiple of the period the field repeats
 * across that axis. frameAndPanel builds on the rest: it paints full-size wood pictures, pastes
 * their matching regions into stiles, rails and panels, then adds bevels and a handle with
 * fillRect.
 */
#include "tools/datagen/materials.h"

#include <algorithm>
#include <cmath>

namespace datagen {

// u, v in [0, 1) across the picture, v = 0 at the top.
void shade(Image& img, const Shader& f)
{
    // Samples at pixel centres: for a width of 4, u runs 0.125, 0.375, 0.625, 0.875, so u never
    // reaches 0 or 1; the integer x, y are passed for effects tied to single pixels.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.at(x, y) = f((x + 0.5f) / img.width, (y + 0.5f) / img.height, x, y);
}

Image solid(int w, int h, Rgb c, float grain, std::uint32_t seed)
{
    Image img(w, h);
    // fbm lies in [0, 1], so the factor swings between 1 - grain and 1 + grain; grain 0.1 keeps
    // every channel within 10% of c.
    shade(img, [&](float u, float v, int, int) { return c * (1 - grain + 2 * grain * fbm(u * 8, v * 8, 8, 3, seed)); });
    return img;
}

// Wood with its grain running along v (top to bottom). `stripes` growth
// bands across the width; everything tiles.
void woodGrain(Image& img, Rgb light, Rgb dark, std::uint32_t seed, float stripes, float x0, float x1)
{
    // Only columns from px0 up to but not including px1 are painted; x0 and x1 are fractions of
    // the width, so a caller can grain one strip and leave the other columns as they were.
    int px0 = static_cast<int>(x0 * img.width), px1 = static_cast<int>(x1 * img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = px0; x < px1; ++x) {
            float u = (x + 0.5f) / img.width, v = (y + 0.5f) / img.height;
            // Growth rings cut lengthwise: long, gently wandering bands...
            float n = fbm(u * 3, v * 1, 3, 4, seed);
            // The sine's argument grows by `stripes` across the width, so with a whole number of
            // stripes the bands meet at the left and right edges; n shifts them by up to 1.3 band
            // widths.
            float bands = 0.5f + 0.5f * std::sin(2 * pi * (u * stripes + n * 1.3f));
            // ... fine fibres along the grain and a little figure.
            float fibre = fbm(u * 128, v * 2, 128, 2, seed + 7);
            float figure = fbm(u * 8, v * 8, 8, 3, seed + 13);
            // Raising bands to 2.5 narrows the dark peaks; the weighted sum runs from -0.08 to
            // 1.02, so the clamp keeps t a valid mix fraction, 0 giving light and 1 dark.
            float t = std::clamp(0.5f * std::pow(bands, 2.5f) + 0.35f * fibre + 0.25f * figure - 0.08f, 0.0f, 1.0f);
            img.at(x, y) = mix(light, dark, t);
        }
}

Image wood(int w, int h, Rgb light, Rgb dark, std::uint32_t seed, float stripes)
{
    // Image starts filled with the default Rgb, and woodGrain's default range of 0 to 1 covers
    // every column.
    Image img(w, h);
    woodGrain(img, light, dark, seed, stripes);
    return img;
}

// Wood whose grain runs across the picture (along u).
Image woodAcross(int w, int h, Rgb light, Rgb dark, std::uint32_t seed, float stripes)
{
    // Width and height are swapped before painting because rotate90 turns an h-wide, w-high
    // picture into a w-wide, h-high one, with the upright grain now running left to right.
    return rotate90(wood(h, w, light, dark, seed, stripes));
}

Image plaster(int w, int h, Rgb base, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float n = fbm(u * 8, v * 8, 8, 4, seed);
        // speck hashes the cell of a 4096-step grid in u and v; cells whose hash exceeds 0.97
        // darken by 0.04, on a base factor from 0.93 to 1.03.
        float speck = hash01(static_cast<std::uint32_t>(u * 4096), static_cast<std::uint32_t>(v * 4096), seed);
        return base * (0.93f + 0.1f * n + (speck > 0.97f ? -0.04f : 0.0f));
    });
    return img;
}

Image brushedMetal(int w, int h, Rgb base, std::uint32_t seed, bool vertical)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float a = vertical ? v : u, b = vertical ? u : v;
        // The noise is stretched 32 times more across the streaks than along them (2 against 64
        // units), giving long thin streaks along a; vertical swaps the axes so they run down the
        // picture. The factor ranges from 0.88 to 1.08.
        float streak = fbm(a * 2, b * 64, 2, 3, seed);
        return base * (0.88f + 0.2f * streak);
    });
    return img;
}

Image bricks(int w, int h, Rgb brick, Rgb mortar, int rows, int cols, std::uint32_t seed, float soot)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float fy = v * rows;
        int row = static_cast<int>(fy);
        // Odd rows shift by half a brick, so their fx runs up to cols + 0.5 and the last
        // part-brick gets col == cols.
        float fx = u * cols + (row % 2 ? 0.5f : 0.0f);
        int col = static_cast<int>(std::floor(fx));
        float bx = fx - std::floor(fx), by = fy - row;
        float mx = 0.06f, my = 0.1f;
        float n = fbm(u * 16, v * 16, 16, 3, seed);
        // Wrapping col into [0, cols) gives that last part-brick the tone of column 0, whose other
        // half opens the row, so the two halves of one brick match across the left and right
        // edges.
        float tone = hash01(static_cast<std::uint32_t>((col % cols + cols) % cols), static_cast<std::uint32_t>(row), seed);
        Rgb b = brick * (0.78f + 0.3f * tone) * (0.9f + 0.2f * n);
        // A pixel is mortar within 6% of a brick's length from either end or 10% of its height
        // from top or bottom; mortar and brick both follow the same noise n.
        Rgb c = (bx < mx || bx > 1 - mx || by < my || by > 1 - my) ? mortar * (0.85f + 0.3f * n) : b;
        // soot darkens by up to its own fraction where the soot noise is high; soot 0 leaves the
        // colours unchanged.
        return c * (1 - soot * fbm(u * 4, v * 4, 4, 3, seed + 5));
    });
    return img;
}

Image tiles(int w, int h, Rgb tile, Rgb grout, int n, std::uint32_t seed, bool checker)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        float fx = u * n, fy = v * n;
        int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
        float bx = fx - cx, by = fy - cy;
        float g = 0.05f;
        // Grout is a band 5% of a tile wide inside every cell edge, so neighbouring cells make a
        // 10% joint and the picture edges carry half a joint each.
        if (bx < g || bx > 1 - g || by < g || by > 1 - g)
            return grout;
        // With checker, cells whose column plus row is odd are darkened to 82%.
        Rgb t = checker && ((cx + cy) % 2) ? tile * 0.82f : tile;
        // The 1 - by term adds up to 4% brightness toward each tile's top edge.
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
        // Veins follow the zeros of the sine: s = 0 gives veinK = 1 and an 80% vein colour, while
        // s = 0.2 gives 0.8 to the tenth, about 0.11, so veins stay thin.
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
        // The grain hashes the integer pixel rather than u, v, so its speckle is one pixel fine at
        // any picture size.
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
        // w * h / 40 blades, e.g. 1638 on a 256 x 256 picture, each at a hashed position, 3 to 8
        // pixels long and leaning up to 2 pixels either way.
        float x = hash01(i, 1, seed) * w, y = hash01(i, 2, seed) * h;
        float len = 3 + 5 * hash01(i, 3, seed), lean = (hash01(i, 4, seed) - 0.5f) * 4;
        Rgb c = mix(Rgb{0.30f, 0.55f, 0.15f}, Rgb{0.60f, 0.80f, 0.30f}, hash01(i, 5, seed));
        // Each blade is drawn nine times, shifted by a whole width and height each way; blend
        // drops the parts off the canvas, so a blade crossing one edge reappears at the opposite
        // one.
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
        // Integer division pairs pixels, so the weave alternates in 2 x 2 pixel checks of full and
        // 86% brightness.
        float weave = ((x / 2 + y / 2) % 2) ? 1.0f : 0.86f;
        float n = fbm(u * 8, v * 8, 8, 3, seed);
        // The thread colour mixes in by up to 25%, in eight stripes across the width.
        float stripe = 0.5f + 0.5f * std::sin(2 * pi * u * 8);
        return mix(base, thread, 0.25f * stripe) * (weave * (0.9f + 0.15f * n));
    });
    return img;
}

// A dark, mostly black picture for faces drawn additively: faint tint,
// lighter streaks like reflections.
Image darkGlass(int w, int h, Rgb tint, std::uint32_t seed)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        // Only the positive lobes of the sine survive the max, and the twelfth power leaves narrow
        // highlights along diagonals where u + v is constant, three across the u + v range of 0 to
        // 2.
        float streak = std::pow(std::max(0.0f, std::sin(2 * pi * (u + v) * 1.5f)), 12.0f);
        float n = fbm(u * 4, v * 4, 4, 3, seed);
        return tint * (0.6f + 0.4f * n) + Rgb{0.10f, 0.11f, 0.12f} * streak;
    });
    return img;
}

void paste(Image& dst, const Image& src, int x0, int y0, int x1, int y1)
{
    // The loops are clipped to dst, and src is indexed by the destination coordinates modulo its
    // size, so the pattern lines up with dst's origin, not with x0, y0; frameAndPanel relies on
    // this to cut matching regions out of same-sized pictures.
    for (int y = std::max(0, y0); y < std::min(dst.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(dst.width, x1); ++x)
            dst.at(x, y) = src.at(x % src.width, y % src.height);
}

// A frame-and-panel front painted at its real proportions (widthM x heightM
// metres at `ppm` pixels per metre): stiles with upright grain, rails with
// their grain across, raised panels, and a brass handle. `rows` panels one
// above the other.
Image frameAndPanel(float widthM, float heightM, float ppm, Rgb light, Rgb dark, std::uint32_t seed, int rows,
                    Handle handle)
{
    // Sizes are truncated to whole pixels and kept at least 8 each way.
    int w = std::max(8, static_cast<int>(widthM * ppm)), h = std::max(8, static_cast<int>(heightM * ppm));
    float border = std::min(widthM, heightM) * 0.16f * ppm;
    // img starts as the upright-grain wood of the stiles; the rail and panel pictures are painted
    // at the full size so each paste copies the region at the same place.
    Image img = wood(w, h, light, dark, seed, 3);
    Image rail = woodAcross(w, h, light * 0.97f, dark * 0.97f, seed + 1, 3);
    Image panel = wood(w, h, light * 1.05f, dark * 1.03f, seed + 2, 5);
    // Rails: top, bottom and between the panels.
    float inner = h - 2 * border - (rows - 1) * border * 0.7f;
    // For 0.5 x 0.8 m at 200 pixels per metre and two rows: w = 100, h = 160, border = 16, inner =
    // 160 - 32 - 11.2 = 116.8 and panelH = 58.4, giving panels from 16 to 74.4 and 85.6 to 144
    // with an 11.2-pixel rail between them.
    float panelH = inner / rows;
    paste(img, rail, static_cast<int>(border), 0, static_cast<int>(w - border), static_cast<int>(border));
    paste(img, rail, static_cast<int>(border), static_cast<int>(h - border), static_cast<int>(w - border), h);
    for (int i = 0; i < rows; ++i) {
        float y0 = border + i * (panelH + border * 0.7f), y1 = y0 + panelH;
        // Only panels after the first get a rail above them; the top rail already borders the
        // first.
        if (i > 0)
            paste(img, rail, static_cast<int>(border), static_cast<int>(y0 - border * 0.7f), static_cast<int>(w - border),
                  static_cast<int>(y0));
        paste(img, panel, static_cast<int>(border), static_cast<int>(y0), static_cast<int>(w - border), static_cast<int>(y1));
        // The bevel width is a quarter of the border but at least 2 pixels; the raised field
        // starts one bevel width inside the sunken edge, so the two sit side by side.
        float b = std::max(2.0f, border * 0.25f);
        bevel(img, border, y0, w - border, y1, b, -0.35f);          // the frame's sunken edge
        bevel(img, border + b, y0 + b, w - border - b, y1 - b, b, 0.22f); // the panel's raised field
    }
    bevel(img, 0, 0, static_cast<float>(w), static_cast<float>(h), std::max(1.5f, ppm * 0.004f), 0.25f);
    Rgb brass{0.80f, 0.66f, 0.34f};
    // The upright handle is at least 3 pixels wide, and its height is capped at 30% of the
    // front's.
    float hw = std::max(3.0f, 0.015f * ppm), hh = std::min(0.14f * ppm, h * 0.3f);
    float cy = h * 0.5f;
    // Left and Right put the handle on the middle of a stile; Centre and None take the middle of
    // the front, though None draws nothing.
    float cx = handle == Handle::Left ? border * 0.5f : handle == Handle::Right ? w - border * 0.5f : w * 0.5f;
    if (handle == Handle::Centre) {
        // A bar pull lying across a drawer front.
        float bw = std::min(0.16f * ppm, w * 0.3f), bh = std::max(3.0f, std::min(0.022f * ppm, h * 0.18f));
        // A 30% black copy offset 2 pixels right and down is drawn first, so it shows as a shadow
        // beside the brass.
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

} // namespace datagen
