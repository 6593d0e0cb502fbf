/*
 * Box grows from its inverted sentinels through add, and expectBox checks each of the six bounds
 * with EXPECT_NEAR.
 */
#include "tests/support/box.h"

#include <gtest/gtest.h>

#include <cmath>

void Box::add(float x, float y, float z)
{
    // The first point sets each min and max, since the sentinels lie beyond either side.
    xmin = std::fmin(xmin, x), xmax = std::fmax(xmax, x);
    ymin = std::fmin(ymin, y), ymax = std::fmax(ymax, y);
    zmin = std::fmin(zmin, z), zmax = std::fmax(zmax, z);
}

void expectBox(const Box& box, const std::array<double, 6>& expected, double tolerance, std::string_view what)
{
    EXPECT_NEAR(box.xmin, expected[0], tolerance) << what;
    EXPECT_NEAR(box.xmax, expected[1], tolerance) << what;
    EXPECT_NEAR(box.ymin, expected[2], tolerance) << what;
    EXPECT_NEAR(box.ymax, expected[3], tolerance) << what;
    EXPECT_NEAR(box.zmin, expected[4], tolerance) << what;
    EXPECT_NEAR(box.zmax, expected[5], tolerance) << what;
}
