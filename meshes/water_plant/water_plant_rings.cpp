/*
 * Works out the first stem's path and the rings on it. Each chain is an arc of 50-long segments
 * whose tilt rises and then falls, turned by whole quarter turns, and the chains join end to end.
 * Ring corners come from the octagon template set into a frame and are rounded as stored.
 */
#include "meshes/water_plant/water_plant_rings.h"

#include <cmath>

namespace waterplant {

double radians(double degrees)
{
    return degrees * (std::numbers::pi / 180.0);
}

const std::array<MeshPoint, 8> ringTemplate{{
    {3.53553f, 0.0f, -3.53553f},
    {4.99995f, 0.0f, 0.0f},
    {3.53553f, 0.0f, 3.53553f},
    {0.0f, 0.0f, 4.99995f},
    {-3.53553f, 0.0f, 3.53553f},
    {-4.99995f, 0.0f, 0.0f},
    {-3.53553f, 0.0f, -3.53553f},
    {0.0f, 0.0f, -4.99995f},
}};

Ring ringCorners(const RingFrame& frame)
{
    Ring ring;
    for (std::size_t j = 0; j < ring.size(); ++j)
        ring[j] = storedPoint(frame.centre + ringTemplate[j].x * frame.reference + ringTemplate[j].z * frame.side);
    return ring;
}

MeshPoint toSecondShoot(MeshPoint p)
{
    return {sixDigits(static_cast<double>(p.z) + 100.0), p.y, sixDigits(-static_cast<double>(p.x))};
}

Vec3 yawQuarters(Vec3 v, int quarters)
{
    // Normalising the count first handles negative turns too: -1 gives 3.
    switch (((quarters % 4) + 4) % 4) {
    case 1:
        return {-v.z, v.y, v.x};
    case 2:
        return {-v.x, v.y, -v.z};
    case 3:
        return {v.z, v.y, -v.x};
    default:
        return v;
    }
}

Vec3 tilt(Vec3 v, double degrees)
{
    const double c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {v.x, v.y * c + v.z * s, -v.y * s + v.z * c};
}

int chainHalfLength(int k)
{
    return 7 - k / 2;
}

int chainQuarterTurns(int k)
{
    // The yaw steps on every second chain: chains 0..4 give 0, 1, 1, 2, 2.
    return (k + 1) / 2 % 4;
}

double arcTilt(int m, int i)
{
    // Straight for the first segment, 5 degrees more with every segment up to
    // 5m, then back down to 5.
    const int n = i - 1;
    // For m = 2, rings i = 1..4 tilt 0, 5, 10 and 5 degrees.
    return 5.0 * (n <= m ? n : 2 * m - n);
}

Vec3 arcCentre(int m, int i)
{
    Vec3 c{0, 0, 0};
    for (int step = 1; step <= i; ++step) {
        const double t = radians(arcTilt(m, step));
        // Each segment moves 50 along the tilted axis, so i = 1 always lands at (0, 50, 0).
        c = c + 50.0 * Vec3{0, std::cos(t), -std::sin(t)};
    }
    return c;
}

Vec3 chainBase(int k)
{
    Vec3 base{0, 0, 0};
    // Stopping at chain 14 gives chain 15 the same base as chain 14.
    for (int chain = 0; chain < k && chain < chainCount - 1; ++chain) {
        const int m = chainHalfLength(chain);
        base = base + yawQuarters(arcCentre(m, 2 * m), chainQuarterTurns(chain));
    }
    return base;
}

SideShoot sideShoot(int k)
{
    const int quarters = chainQuarterTurns(k);
    const int m = chainHalfLength(k);
    // Even chains lean their shoot on to the side the arc leans to, odd ones
    // to the other side.
    const double shootTilt = k % 2 == 0 ? 20.0 : -20.0;
    SideShoot shoot;
    shoot.branchPoint = chainBase(k) + yawQuarters(arcCentre(m, 2 * m), quarters);
    shoot.bend = yawQuarters({0, 0, -1}, quarters);
    shoot.lean = k % 2 == 0 ? shoot.bend : -1.0 * shoot.bend;
    shoot.axis = yawQuarters(tilt({0, 1, 0}, shootTilt), quarters);
    // The side is +z tilted by the same angle, so it stays square to the axis: (0, s, c) against
    // (0, c, -s).
    shoot.tipRing = {shoot.branchPoint + 50.0 * shoot.axis, yawQuarters({1, 0, 0}, quarters),
                     yawQuarters(tilt({0, 0, 1}, shootTilt), quarters)};
    return shoot;
}

} // namespace waterplant
