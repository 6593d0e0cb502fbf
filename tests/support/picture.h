#pragma once
// Test support for pictures of what a test drew: the colour buffer read back,
// how much of it was drawn over and in which colours, and a PNG writer of
// our own, so that a picture test can keep what it saw when asked
// (VARNO_MESH_PNG_DIR names the folder).

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

using Rgb8 = std::array<unsigned char, 3>;

// RGB pixels, rows from the top down, as a picture file runs them.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    Rgb8 at(int x, int y) const; // x from the left, y from the top
};

// The colour buffer's rectangle x, y, width, height (window coordinates,
// y from the bottom as GL counts it).
Picture readFrame(int x, int y, int width, int height);

// A colour of 0..1 channels as an 8-bit colour buffer holds it, e.g. the clear
// colour, against which coverage is counted.
Rgb8 storedColour(float r, float g, float b);

// The share (0..1) of the picture's pixels for which `kind` holds.
double shareOf(const Picture& picture, const std::function<bool(const Rgb8&)>& kind);

// The share of pixels that differ from `background` by more than one step in
// some channel: what was drawn over the background.
double coverage(const Picture& picture, const Rgb8& background);

// Writes an 8-bit RGB PNG; false when the file could not be written.
bool writePng(const std::string& path, const Picture& picture);

// When VARNO_MESH_PNG_DIR names a folder (made if missing), writes the picture there as
// <name>.png and returns whether it was written; otherwise writes nothing and
// returns true.
bool keepPictureIfAsked(const Picture& picture, const std::string& name);

// The smallest rectangle that holds every pixel that differs from
// `background` (as coverage counts them), inclusive; empty when none does.
struct CoveredBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};
CoveredBox coveredBox(const Picture& picture, const Rgb8& background);

// The mean colour (0..255 per channel) of the covered pixels in a region of
// the covered box, given in fractions of it: across from its left edge, down from
// its top. All zero when no covered pixel lies there.
std::array<double, 3> meanCoveredColour(const Picture& picture, const Rgb8& background, double across0,
                                        double across1, double down0, double down1);
