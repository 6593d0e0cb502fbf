// The surfaces the data set's pictures are painted with (wood, plaster,
// metal, brick, tile, stone, grass, cloth, dark glass, joinery fronts) and
// the small painting helpers the pictures of every room share.
#pragma once

#include "tools/datagen/image.h"

#include <cstdint>
#include <functional>
#include <numbers>

namespace datagen {

inline constexpr float pi = std::numbers::pi_v<float>;

// Colour at (u, v) in [0, 1) across the picture, v = 0 at the top; x, y is
// the pixel.
using Shader = std::function<Rgb(float u, float v, int x, int y)>;
void shade(Image& img, const Shader& f);

// One colour with a little noise (`grain` is the relative swing).
Image solid(int w, int h, Rgb c, float grain, std::uint32_t seed);

// The woods of the furniture: light, dark (growth bands) pairs.
inline constexpr Rgb lightWood{0.86f, 0.68f, 0.45f}, lightWoodDark{0.70f, 0.50f, 0.30f};
inline constexpr Rgb pine{0.93f, 0.80f, 0.58f}, pineDark{0.80f, 0.62f, 0.38f};
inline constexpr Rgb oak{0.66f, 0.46f, 0.26f}, oakDark{0.42f, 0.27f, 0.13f};

void woodGrain(Image& img, Rgb light, Rgb dark, std::uint32_t seed, float stripes, float x0 = 0, float x1 = 1);
Image wood(int w, int h, Rgb light, Rgb dark, std::uint32_t seed, float stripes = 6);
Image woodAcross(int w, int h, Rgb light, Rgb dark, std::uint32_t seed, float stripes);
Image plaster(int w, int h, Rgb base, std::uint32_t seed);
Image brushedMetal(int w, int h, Rgb base, std::uint32_t seed, bool vertical = false);
Image bricks(int w, int h, Rgb brick, Rgb mortar, int rows, int cols, std::uint32_t seed, float soot = 0);
Image tiles(int w, int h, Rgb tile, Rgb grout, int n, std::uint32_t seed, bool checker = false);
Image marble(int w, int h, Rgb base, Rgb vein, std::uint32_t seed);
Image sandstone(int w, int h, std::uint32_t seed);
Image grass(int w, int h, std::uint32_t seed);
Image fabric(int w, int h, Rgb base, Rgb thread, std::uint32_t seed);
Image darkGlass(int w, int h, Rgb tint, std::uint32_t seed);

// Fills the rectangle [x0, x1) x [y0, y1) of dst with src repeated.
void paste(Image& dst, const Image& src, int x0, int y0, int x1, int y1);

enum class Handle { None, Left, Right, Centre };
Image frameAndPanel(float widthM, float heightM, float ppm, Rgb light, Rgb dark, std::uint32_t seed, int rows,
                    Handle handle);

} // namespace datagen
