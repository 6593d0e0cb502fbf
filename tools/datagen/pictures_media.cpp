/*
 * Paints the living room's electronics. Most pictures are drawn straight at the size asked for.
 * Some are painted at a fixed pixel count or pixels per metre and then resized: the screen, the
 * keyboard, the remote control and the television frame strips. The television front is painted
 * whole by tvFront, and tvFrameStrip cuts one strip from it per call. Because every strip comes
 * from the same painting, neighbouring strips line up at their shared edges. screen wraps
 * screenArt, which draws a desktop whose wallpaper and window depend on a variant number.
 */
#include "tools/datagen/pictures.h"

#include "tools/datagen/materials.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {

namespace {

// A computer screen with a desktop: wallpaper, icons, a taskbar, windows.
Image screenArt(int w, int h, int variant)
{
    Image img(w, h);
    // The wallpaper colours are indexed by variant, so variant must be 0 to 3.
    Rgb wall[4][2] = {{hex(0x1E5A8C), hex(0x3FA0C8)},
                      {hex(0x205030), hex(0x60A060)},
                      {hex(0x4A2A6A), hex(0xC070A0)},
                      {hex(0x103050), hex(0xF0A050)}};
    shade(img, [&](float u, float v, int, int) {
        Rgb c = mix(wall[variant][0], wall[variant][1], v);
        // The sea covers the area below v 0.6. The sun is an ellipse squashed vertically by 1.5
        // and is kept above the horizon by the v < 0.6 test.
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
        // Four icons are stacked 0.13 of the height apart, each with a translucent white label bar
        // under it.
        float y = h * (0.05f + 0.13f * i);
        Rgb ic[] = {hex(0xF0D060), hex(0xE0E0E0), hex(0x60A0F0), hex(0xF07060)};
        fillRect(img, w * 0.03f, y, w * 0.09f, y + h * 0.06f, ic[i]);
        fillRect(img, w * 0.02f, y + h * 0.075f, w * 0.10f, y + h * 0.09f, hex(0xFFFFFF), 0.7f);
    }
    // One window whose content differs per screen.
    float x0 = w * 0.2f, y0 = h * 0.12f, x1 = w * 0.9f, y1 = h * 0.78f;
    // The sunset desktop gets a smaller window at the upper right, so the sun and sea stay
    // visible.
    if (variant == 3) {
        x0 = w * 0.45f, y0 = h * 0.1f, x1 = w * 0.95f, y1 = h * 0.45f;
    }
    // The shadow is drawn first, 3 pixels down and to the right, so the window covers all but its
    // offset edge.
    fillRect(img, x0 + 3, y0 + 3, x1 + 3, y1 + 3, Rgb{0, 0, 0}, 0.35f);
    fillRect(img, x0, y0, x1, y1, hex(0xF4F4F4));
    fillRect(img, x0, y0, x1, y0 + h * 0.05f, hex(0x2050A0));
    // The red close box sits in the title bar's right corner; its size follows h, so it stays
    // square.
    fillRect(img, x1 - h * 0.04f, y0 + h * 0.008f, x1 - h * 0.008f, y0 + h * 0.042f, hex(0xD04040));
    // Text and spacing scale from a 256-pixel-wide screen: w 512 gives s 2.
    float s = w / 256.0f;
    if (variant == 0) { // a text document
        drawText(img, x0 + 4 * s, y0 + 3 * s, "NOTES.TXT", s, hex(0xFFFFFF));
        for (int i = 0; i < 14; ++i) {
            float len = 0.4f + 0.55f * hash01(i, 0, 300);
            float ly = y0 + h * 0.09f + i * h * 0.045f;
            // Stops once the next line would reach within 8 pixels of the window bottom, so tall
            // text does not spill out.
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
            // Bar heights are 20% to 90% of 0.4 h, from hash01 keyed on the bar index, so the
            // chart is the same on every run.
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
            // Stops adding spectrum bars once one would pass the window's right margin, so narrow
            // windows show fewer bars.
            if (bx > x1 - 8 * s)
                break;
            fillRect(img, bx, y1 - 16 * s - bh, bx + 3 * s, y1 - 16 * s, hex(0x40E080));
        }
        fillRect(img, x0 + 4 * s, y1 - 10 * s, x1 - 4 * s, y1 - 7 * s, hex(0xA0A0A0));
        // The progress bar is drawn over the grey track and filled to 40% of the window's width.
        fillRect(img, x0 + 4 * s, y1 - 10 * s, x0 + (x1 - x0) * 0.4f, y1 - 7 * s, hex(0x2060D0));
    }
    // Taskbar.
    fillRect(img, 0, h * 0.93f, w, h, hex(0xC8C8C8));
    bevel(img, 0, h * 0.93f, w, h, 1, 0.4f);
    fillRect(img, 2, h * 0.94f, w * 0.15f, h * 0.99f, hex(0x40A040));
    // The taskbar text scale is kept at least 1, so small screens still draw text.
    drawText(img, 4, h * 0.945f, "START", std::max(1.0f, s * 0.9f), hex(0xFFFFFF));
    drawText(img, w * 0.84f, h * 0.945f, "12:00", std::max(1.0f, s * 0.9f), hex(0x202020));
    return img;
}

// The television's whole front, 1.684 wide and 1.263 high, from which the
// four frame strips around the screen are cut, so that they join.
Image tvFront()
{
    // 240 pixels per metre gives a 404 by 303 pixel image (1.68369 and 1.2634 metres, truncated).
    const float ppm = 240;
    const float W = 1.68369f, H = 1.2634f;
    Image img(static_cast<int>(W * ppm), static_cast<int>(H * ppm));
    shade(img, [&](float u, float v, int, int) {
        return hex(0x2C2D30) * (0.9f + 0.08f * fbm(u * 8, v * 8, 8, 2, 95) + 0.1f * (0.5f - v));
    });
    auto px = [&](float xm) { return xm * ppm; };
    // Converts metres above the bottom edge into image rows, which count down from the top.
    auto py = [&](float ym) { return (H - ym) * ppm; }; // metres up from the bottom edge
    // Screen opening with a bevelled surround.
    float sx0 = px(0.2391f), sx1 = px(1.4391f), sy0 = py(1.1391f), sy1 = py(0.2475f);
    // The bevel is drawn 10 pixels beyond the opening and then the black fill covers its inside,
    // leaving a 10-pixel surround.
    bevel(img, sx0 - 10, sy0 - 10, sx1 + 10, sy1 + 10, 8, -0.25f);
    fillRect(img, sx0, sy0, sx1, sy1, hex(0x101010));
    // Loudspeaker grilles on both sides.
    for (float gx : {0.06f, 1.50f})
        for (int i = 0; i < 22; ++i) {
            // Slots start at 1.0 metre and step 0.035 downward; the 22nd lies 0.265 metres above
            // the bottom edge.
            float y = py(1.0f) + i * 0.035f * ppm;
            fillRect(img, px(gx), y, px(gx + 0.12f), y + 0.015f * ppm, hex(0x141416));
        }
    // Controls under the screen: power switch and lamp, channel buttons.
    float by = py(0.12f);
    fillRect(img, px(0.35f), by - 8, px(0.45f), by + 8, hex(0x505256));
    bevel(img, px(0.35f), by - 8, px(0.45f), by + 8, 1.5f, 0.4f);
    fillCircle(img, px(0.5f), by, 4, hex(0xE02020));
    // Six channel buttons, 0.05 metres wide at 0.075-metre steps, to the right of the power switch
    // and lamp.
    for (int i = 0; i < 6; ++i) {
        float x = px(0.9f + 0.075f * i);
        fillRect(img, x, by - 6, x + 0.05f * ppm, by + 6, hex(0x46484C));
        bevel(img, x, by - 6, x + 0.05f * ppm, by + 6, 1, 0.35f);
    }
    drawText(img, px(0.6f), by - 7, "COLOR", 2, hex(0x8A8C90));
    bevel(img, 0, 0, static_cast<float>(img.width), static_cast<float>(img.height), 4, 0.25f);
    return img;
}

} // namespace

// The monitor shows its picture at 4:3.
Image screen(int w, int h, int variant)
{
    // The art is painted at w by 3w/4 and stretched to h. For example, w 640 paints 640 by 480.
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
        // The filler key is added only when the gap is wider than half a key.
        if (end - x > key * 0.5f)
            keyAt(x, y, end - x, "");
        y += key + gap;
    }
    keyAt(left + 3.5f * (key + gap), y, 7 * (key + gap) - gap, ""); // space bar
    for (int i = 0; i < 3; ++i) // arrow keys
        keyAt(left + (15 + i) * (key + gap), y, key, "");
    // The up arrow sits one row above the middle arrow key.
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
    // Shows two drive bays with their slots, a small recessed panel, a round button with a green
    // lamp, and vent lines at the bottom.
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
        // edge grows from 0 at the sides to 1 a quarter of the way in, darkening the long edges to
        // 0.85.
        float edge = std::min(u, 1 - u) * 4;
        return hex(0x2A2A2E) * (0.85f + 0.15f * std::min(1.0f, edge)) * (0.95f + 0.08f * fbm(u * 4, v * 8, 4, 2, 420));
    });
    fillRect(img, W * 0.3f, H * 0.02f, W * 0.7f, H * 0.05f, hex(0x501010)); // infra-red window
    fillCircle(img, W * 0.78f, H * 0.1f, W * 0.08f, hex(0xD03030));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            float cx = W * (0.25f + 0.25f * c), cy = H * (0.22f + 0.075f * r);
            fillCircle(img, cx, cy, W * 0.09f, hex(0xA0A0AC));
            // Labels are read row by row: r 3 and c 1 gives index 10, the "0" key.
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

Image speakerFront(int w, int h)
{
    Image img = solid(w, h, hex(0x202022), 0.06f, 600);
    // Cloth texture.
    shade(img, [&](float, float, int x, int y) { return img.at(x, y) * (((x + y) % 3) ? 1.0f : 0.8f); });
    float cx = w * 0.5f;
    // The small driver sits above and the large cone below, each with rings drawn after the fill
    // so they stay visible.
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
        // Four terminals alternate white and red, each with a dark hole in the middle.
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
        // The top two thirds show eight colour bars. min with 7 keeps u 1 inside the table.
        if (v < 0.66f)
            return hex(bars[std::min(7, static_cast<int>(u * 8))]);
        // The narrow strip below shows the bars in reverse order at 60% brightness.
        if (v < 0.75f)
            return hex(bars[7 - std::min(7, static_cast<int>(u * 8))]) * 0.6f;
        // Six grey steps at 0, 0.2, 0.4 and so on up to 1.
        float g = std::floor(u * 6) / 5;
        return Rgb{g, g, g};
    });
    ring(img, w * 0.5f, h * 0.4f, h * 0.28f, 3, hex(0xFFFFFF));
    fillRect(img, w * 0.3f, h * 0.36f, w * 0.7f, h * 0.46f, hex(0x101010));
    drawTextCentred(img, w * 0.5f, h * 0.41f, "CHANNEL 1", w / 128.0f, hex(0xFFFFFF));
    return img;
}

Image tvFrameStrip(char which, int w, int h)
{
    // The whole front is repainted on every call, and each call crops only one strip from it.
    Image front = tvFront();
    // The scale is taken from the painted width, not from 240. The width was truncated to 404
    // pixels, so this is about 239.95 pixels per metre.
    const float ppm = static_cast<float>(front.width) / 1.68369f;
    auto cut = [&](float x0, float y0, float x1, float y1) { // metres, y up
        int px0 = static_cast<int>(x0 * ppm), px1 = static_cast<int>(x1 * ppm);
        // Flips the y-up metres into rows. For the left strip, rows run from 0 to 303.
        int py0 = static_cast<int>((1.2634f - y1) * ppm), py1 = static_cast<int>((1.2634f - y0) * ppm);
        return resized(crop(front, px0, py0, px1 - px0, py1 - py0), w, h);
    };
    switch (which) {
    case '3': return cut(0, 0, 0.2391f, 1.2634f);               // left
    case '5': return cut(1.4391f, 0, 1.68369f, 1.2634f);        // right
    case '4': return cut(0.2391f, 1.1391f, 1.4391f, 1.2634f);   // top
    // Covers '8' and any other character, giving the strip below the screen.
    default: return cut(0.2391f, 0, 1.4391f, 0.2475f);          // bottom
    }
}

} // namespace datagen
