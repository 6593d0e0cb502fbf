// Drawing helpers of the data-set generator: a floating-point RGB canvas with
// tileable noise, shapes, gradients and a small bitmap font. Everything is
// deterministic: the same calls give the same pixels on every run.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace datagen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b);
Rgb operator*(Rgb a, float k);
Rgb mix(Rgb a, Rgb b, float t);
Rgb hex(std::uint32_t rgb);

// Row 0 is the top of the picture; the writers turn it bottom-up where the
// file format wants that.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Image() = default;
    Image(int w, int h, Rgb fill = {});
    Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Coordinates outside the canvas are dropped.
    void blend(int x, int y, Rgb c, float alpha);
};

// Value noise in [0, 1] that repeats every `period` units in x and y, so a
// picture made of it tiles without seams. seed picks an independent field.
float tileNoise(float x, float y, int period, std::uint32_t seed);
// Sum of octaves of tileNoise, again in [0, 1] and tileable.
float fbm(float x, float y, int period, int octaves, std::uint32_t seed);
// A hash of integers to [0, 1).
float hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

void fillRect(Image& img, float x0, float y0, float x1, float y1, Rgb c, float alpha = 1);
void fillCircle(Image& img, float cx, float cy, float r, Rgb c, float alpha = 1);
void ring(Image& img, float cx, float cy, float r, float width, Rgb c, float alpha = 1);
void line(Image& img, float x0, float y0, float x1, float y1, float width, Rgb c, float alpha = 1);
void frameRect(Image& img, float x0, float y0, float x1, float y1, float width, Rgb c, float alpha = 1);
// A raised (or, with depth < 0, sunken) bevel along a rectangle's edges.
void bevel(Image& img, float x0, float y0, float x1, float y1, float width, float depth);

// Text in a 5 x 7 pixel font, each font pixel `scale` canvas pixels; knows
// digits, capital letters and a few signs. Returns the width drawn.
float drawText(Image& img, float x, float y, std::string_view text, float scale, Rgb c, float alpha = 1);
float textWidth(std::string_view text, float scale);
void drawTextCentred(Image& img, float cx, float cy, std::string_view text, float scale, Rgb c, float alpha = 1);

// The night twin of a day picture: darker and bluer.
Image night(const Image& day);
Rgb night(Rgb day);
// Adds warm light falling off from a point (a lamp's fan or pool).
void warmLight(Image& img, float cx, float cy, float rx, float ry, float strength);

Image flipHorizontal(const Image& img);
Image flipVertical(const Image& img);
// Rows become columns: the picture mirrored about its main diagonal.
Image transpose(const Image& img);
// A region of a picture, in pixels.
Image crop(const Image& img, int x, int y, int w, int h);
Image rotate90(const Image& img); // clockwise
Image resized(const Image& img, int w, int h);

// Byte conversion with clamping and rounding.
std::uint8_t toByte(float v);

} // namespace datagen
