#include "tools/datagen/pictures.h"

#include "tools/datagen/materials.h"

#include <algorithm>
#include <cmath>

namespace datagen {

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

} // namespace datagen
