#pragma once
// An axis-aligned box as six floats: the view a capture looks through and the
// extent it measures, in world or object coordinates alike.

#include <array>
#include <string_view>

struct Box {
    // Empty until the first point is added.
    float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f, zmin = 1e9f, zmax = -1e9f;

    void add(float x, float y, float z);
    // The six figures in the order the members have, for expectBox.
    operator std::array<double, 6>() const { return {xmin, xmax, ymin, ymax, zmin, zmax}; }
};

// Expects each of the six figures (xmin, xmax, ymin, ymax, zmin, zmax) within
// the tolerance; `what` names the box in a failure. The expected figures may
// be a Box or six numbers as the test states them.
void expectBox(const Box& box, const std::array<double, 6>& expected, double tolerance = 1e-4,
               std::string_view what = {});
