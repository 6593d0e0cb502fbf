/*
 * Paints the living-room pictures at the size each caller asks for. Most build a blank image and
 * fill it through shade, whose lambda returns a colour for each pixel from u, v and the pixel's x,
 * y; shapes, text and bevels are then drawn on top. Two of them, binderSpine and bookSpine, draw
 * everything in reading order and mirror the result as their last step. hearth starts from a brick
 * wall and, for night frames, darkens it and adds a glow.
 */
#include "tools/datagen/pictures.h"

#include "tools/datagen/materials.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {

Image carpet(int w, int h)
{
    Image img(w, h);
    // Three rules pick each pixel's colour: the Chebyshev distance from the centre (edge) picks a
    // band, a diamond distance picks the medallion, and the pixel hash sets the pile.
    Rgb red{0.55f, 0.10f, 0.09f}, navy{0.10f, 0.13f, 0.32f}, cream{0.90f, 0.82f, 0.62f}, gold{0.80f, 0.58f, 0.20f};
    shade(img, [&](float u, float v, int x, int y) {
        float du = std::fabs(u - 0.5f), dv = std::fabs(v - 0.5f);
        float edge = std::max(du, dv);
        Rgb c = red;
        // Bands from the outside in: navy past 0.46, cream 0.43 to 0.46, the diamond border 0.36
        // to 0.43, cream 0.34 to 0.36, then the red field.
        if (edge > 0.46f)
            c = navy;
        else if (edge > 0.43f)
            c = cream;
        else if (edge > 0.36f) {
            // Border of repeating diamonds.
            float along = du > dv ? v : u;
            // across runs 0 to 1 over the border's width; along follows the side the pixel is on,
            // so the diamonds repeat 12 times along each side.
            float across = (edge - 0.36f) / 0.07f;
            float d = std::fabs(std::fmod(along * 12, 1.0f) - 0.5f) * 2;
            // A pixel is gold inside an L1 diamond. At the band's middle (across 0.5) any d below
            // 1 is gold; at its inner or outer edge only d near 0 is, which gives the diamond
            // points.
            c = (d + std::fabs(across - 0.5f) * 2 < 1.0f) ? gold : navy;
        } else if (edge > 0.34f)
            c = cream;
        else {
            // du + dv is constant on diamonds, so these rings are diamond-shaped. Gold is below
            // 0.08, navy 0.08 to 0.16 and cream 0.16 to 0.19.
            float md = du + dv; // central medallion
            if (md < 0.16f)
                c = md < 0.08f ? gold : navy;
            else if (md < 0.19f)
                c = cream;
            // cos(12 angle) makes 12 lobes around the centre; lobes above 0.6 are painted navy
            // only in the 0.19 to 0.26 ring, leaving red between them.
            float rosette = std::cos(12 * std::atan2(v - 0.5f, u - 0.5f)) * 0.5f + 0.5f;
            if (md >= 0.19f && md < 0.26f && rosette > 0.6f)
                c = navy;
        }
        // Seeded by the pixel's x, y and 77, so each pixel keeps the same grain on every run.
        float pile = 0.88f + 0.12f * hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 77);
        return c * pile;
    });
    return img;
}

Image painting(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        // The sky fades from blue to warm as (v / 0.6) squared, reaching the warm colour at v 0.6.
        Rgb sky = mix(Rgb{0.35f, 0.55f, 0.85f}, Rgb{0.95f, 0.80f, 0.60f}, std::pow(v / 0.6f, 2.0f));
        float hill1 = 0.55f + 0.06f * std::sin(u * 7 + 1) + 0.03f * std::sin(u * 17);
        float hill2 = 0.68f + 0.04f * std::sin(u * 5 + 3);
        Rgb c = sky;
        // Each later test paints over the earlier one: the distant hills start at hill1, the
        // foreground at hill2, and the lake overwrites both between v 0.78 and 0.86.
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
    // The sun sits in the sky at u 0.75, v 0.25, drawn after shading so the brush texture does not
    // touch it.
    fillCircle(img, w * 0.75f, h * 0.25f, w * 0.06f, Rgb{1.0f, 0.93f, 0.70f});
    // A tree on the left.
    fillRect(img, w * 0.18f, h * 0.55f, w * 0.21f, h * 0.78f, Rgb{0.30f, 0.20f, 0.10f});
    // Thirty leaf blobs are placed and tinted from hash01 keyed on the index i, so the crown has
    // the same shape at every size.
    for (int i = 0; i < 30; ++i)
        fillCircle(img, w * (0.12f + 0.15f * hash01(i, 1, 2)), h * (0.38f + 0.2f * hash01(i, 2, 2)), w * 0.04f,
                   mix(Rgb{0.10f, 0.30f, 0.10f}, Rgb{0.30f, 0.50f, 0.15f}, hash01(i, 3, 2)));
    // Gilded frame.
    frameRect(img, 0, 0, w, h, w * 0.05f, Rgb{0.70f, 0.52f, 0.18f});
    // The bevel is drawn over the gold band with the same width, so it shades only the frame.
    bevel(img, 0, 0, w, h, w * 0.05f, 0.3f);
    // A thin dark line separates the frame from the canvas at the frame's inner edge.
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
    // Each pixel finds the nearest and second-nearest cell centre. Where they are almost equally
    // near (gap under 0.012) it lies on a border and takes the lead colour.
    shade(img, [&](float u, float v, int, int) {
        // 9 is larger than any distance inside the unit square, so the first centre always
        // replaces it.
        float best = 9, second = 9;
        int bestId = 0;
        // The grid runs one cell past each edge, so pixels near the border still see their true
        // nearest centres.
        for (int gy = -1; gy <= cells; ++gy)
            for (int gx = -1; gx <= cells; ++gx) {
                // id wraps modulo cells. gx -1 takes the jitter of the last column, and gy equal
                // to cells takes that of row 0.
                int id = ((gy + cells) % cells) * cells + (gx + cells) % cells;
                // Each centre is jittered within the middle 60% of its cell, from 0.2 to 0.8 of
                // the cell width.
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
        // Cells take their colour from the six light tones above. Inside radius 0.18 the sun's
        // yellow wins, and a lead ring is drawn at that radius.
        Rgb c = colours[bestId % 6];
        if (r < 0.18f)
            c = hex(0xFFD860);
        if (std::fabs(r - 0.18f) < 0.008f)
            return Rgb{0.22f, 0.20f, 0.18f};
        return c * (0.92f + 0.08f * fbm(u * 16, v * 16, 16, 2, 6));
    });
    // The 6-pixel frame covers the outer cells' lead lines.
    frameRect(img, 0, 0, w, h, 6, Rgb{0.25f, 0.22f, 0.2f});
    return img;
}

Image glow(int w, int h, Rgb centre, float sharpness)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        // r is 1 at the middle of each edge. Past that, as in the corners, k is 0. With sharpness
        // 2, r 0.5 gives 0.25 of the centre colour.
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
        // The wisp is a column that sways by 0.15 sin(9 v) and fades to zero one third of the
        // width from its centre line.
        float wisp = std::max(0.0f, 1 - std::fabs(u - 0.5f - 0.15f * std::sin(v * 9)) * 3.0f);
        // Noise below 0.35 gives clear air; the noise reaches full density at 0.85. Both factors
        // are multiplied in.
        float k = std::clamp((n - 0.35f) * 2.0f, 0.0f, 1.0f) * wisp;
        return Rgb{0.55f, 0.55f, 0.58f} * k;
    });
    return img;
}

Image cigar(int w, int h)
{
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        // The noise is stretched along v, so the leaf grain runs along u, the cigar's length.
        float leaf = fbm(u * 2, v * 16, 2, 3, 12);
        Rgb c = mix(hex(0x5A3318), hex(0x8A5A30), leaf);
        // The band at u 0.19 to 0.31 is tested after the tip, but the two ranges do not overlap.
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
        // When lit, the colour is replaced, not added to. sin(v pi) brightens it from 0.9 at the
        // top and bottom edges to 1.0 at the middle.
        Rgb c = mix(hex(0xB07A35), hex(0xE0B060), n);
        if (lit)
            c = mix(hex(0xFFE6A0), hex(0xFFC860), n) * (0.9f + 0.1f * std::sin(v * pi));
        return c;
    });
    return img;
}

Image clockFace(int w, int h)
{
    // The centre uses w for both axes, so the face is round and centred only in a square picture.
    Image img(w, h, hex(0x5A3A1E)); // wooden surround in the corners
    float c = w / 2.0f, r = w * 0.48f;
    fillCircle(img, c, c, r, hex(0x3A2410));
    fillCircle(img, c, c, r * 0.93f, hex(0xF6F0E0));
    ring(img, c, c, r * 0.93f, 2, hex(0x806040));
    // Angles run clockwise from twelve: x is sin(a), and y is minus cos(a) because rows grow
    // downward. Every fifth tick starts further in (0.80 r against 0.86 r) and is thicker.
    for (int i = 0; i < 60; ++i) {
        float a = i * 2 * pi / 60;
        float r0 = i % 5 ? r * 0.86f : r * 0.80f;
        line(img, c + r0 * std::sin(a), c - r0 * std::cos(a), c + r * 0.9f * std::sin(a), c - r * 0.9f * std::cos(a),
             i % 5 ? 1.0f : 2.5f, hex(0x202020));
    }
    for (int i = 1; i <= 12; ++i) {
        float a = i * 2 * pi / 12;
        std::string s = std::to_string(i);
        // i 12 gives a of 2 pi, so 12 lands at the top. Text scale follows w, for example 1 at w
        // 110.
        drawTextCentred(img, c + r * 0.66f * std::sin(a), c - r * 0.66f * std::cos(a), s, w / 110.0f, hex(0x181818));
    }
    drawTextCentred(img, c, c + r * 0.35f, "QUARTZ", w / 256.0f, hex(0x606060));
    fillCircle(img, c, c, 3, hex(0x202020));
    return img;
}

Image binderSpine(int w, int h, Rgb colour, int number)
{
    // A binder's spine, upright; the bookcase shows spines mirrored left to
    // right, so the picture is stored mirrored to read right there.
    Image img(w, h);
    shade(img, [&](float u, float v, int, int) {
        // The rounding factor is 0.82 at both long edges and 1.0 down the middle. The noise seed
        // 500 + number varies the grain per binder.
        float round = 0.82f + 0.18f * std::sin(u * pi);
        return colour * round * (0.9f + 0.1f * fbm(u * 8, v * 32, 8, 2, 500 + number));
    });
    // Label pocket with a title, and the finger hole below.
    float x0 = w * 0.16f, x1 = w * 0.84f, y0 = h * 0.08f, y1 = h * 0.5f;
    fillRect(img, x0, y0, x1, y1, hex(0xF4F2EA));
    frameRect(img, x0, y0, x1, y1, 1.5f, colour * 0.55f);
    // number must be 1 to 4, since it indexes titles and years directly.
    const char* titles[] = {"BILLS", "TAXES", "BANK", "HOME"};
    const char* years[] = {"2019", "2020", "2021", "2022"};
    // The scale never drops below 1, so narrow spines still get legible text.
    float scale = std::max(1.0f, w / 48.0f);
    drawTextCentred(img, w * 0.5f, h * 0.16f, titles[number - 1], scale, hex(0x202020));
    drawTextCentred(img, w * 0.5f, h * 0.24f, years[number - 1], scale, hex(0x202020));
    for (int i = 0; i < 5; ++i)
        fillRect(img, x0 + 4, h * (0.31f + 0.035f * i), x1 - 4, h * (0.31f + 0.035f * i) + 1, hex(0xA0A0B0));
    // The finger hole is a grey ring around a dark centre, shaded by the binder's own colour times
    // 0.3.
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
    // The text and the gold block are placed before the flip. After flipHorizontal the block,
    // painted at 0.88 to 0.96 of the width, ends up at the left.
    drawTextCentred(img, w * 0.45f, h * 0.5f, "GRAPHICS PROGRAMMING", std::max(1.0f, h / 20.0f), hex(0x142850));
    fillRect(img, w * 0.88f, h * 0.25f, w * 0.96f, h * 0.75f, hex(0xE0A030));
    return flipHorizontal(img);
}

Image hearth(int w, int h, int glowFrame)
{
    // The day picture is the plain brick wall; the night frames start from the same bricks.
    Image img = bricks(w, h, hex(0x8A4A32), hex(0x504840), 4, 4, 900, 0.2f);
    if (glowFrame < 0)
        return img;
    img = night(img);
    // glowFrame must be 0 to 2 to index strength. Frame 1 is the brightest (1.3), so cycling the
    // frames makes the glow flicker.
    float strength[] = {1.0f, 1.3f, 0.8f};
    warmLight(img, w * 0.5f, h * 0.1f, w * 0.6f, h * 0.7f, strength[glowFrame]);
    return img;
}

} // namespace datagen
