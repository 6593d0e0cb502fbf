#include "meshes/monitor/monitor_model.h"

#include <cmath>

namespace {

double cross(double ax, double ay, double bx, double by, double cx, double cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool samePoint(const std::vector<double>& xs, const std::vector<double>& ys, int a, int b)
{
    return std::fabs(xs[a] - xs[b]) < 1e-9 && std::fabs(ys[a] - ys[b]) < 1e-9;
}

// The smallest angle of the triangle a, b, c: the measure of how thin it is.
double smallestAngle(const std::vector<double>& xs, const std::vector<double>& ys, int a, int b, int c)
{
    const int corners[3] = {a, b, c};
    double smallest = 4;
    for (int k = 0; k < 3; ++k) {
        const int p = corners[k], q = corners[(k + 1) % 3], r = corners[(k + 2) % 3];
        const double ux = xs[q] - xs[p], uy = ys[q] - ys[p], vx = xs[r] - xs[p], vy = ys[r] - ys[p];
        smallest = std::fmin(smallest, std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy));
    }
    return smallest;
}

} // namespace

std::vector<int> triangulateOutline(const std::vector<double>& xs, const std::vector<double>& ys, int startCorner)
{
    const int n = static_cast<int>(xs.size());
    std::vector<int> remaining(n);
    for (int i = 0; i < n; ++i)
        remaining[i] = i;
    // Three corner indices per triangle, appended one by one: GCC 12 at -O3
    // misreads an initializer-list insert into this vector as an overflow.
    std::vector<int> out;
    auto addTriangle = [&](int a, int b, int c) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    };
    constexpr double minimumArea = 1e-9;
    // An ear: a convex corner whose triangle holds no other corner.
    auto isEar = [&](int pos) {
        const int m = static_cast<int>(remaining.size());
        const int a = remaining[(pos + m - 1) % m], b = remaining[pos], c = remaining[(pos + 1) % m];
        if (cross(xs[a], ys[a], xs[b], ys[b], xs[c], ys[c]) <= minimumArea)
            return false; // reflex or collinear corner
        for (int other : remaining) {
            // A bridge to a hole repeats two corners; a copy of a corner
            // of the candidate does not block it.
            if (samePoint(xs, ys, other, a) || samePoint(xs, ys, other, b) || samePoint(xs, ys, other, c))
                continue;
            if (cross(xs[a], ys[a], xs[b], ys[b], xs[other], ys[other]) >= 0 &&
                cross(xs[b], ys[b], xs[c], ys[c], xs[other], ys[other]) >= 0 &&
                cross(xs[c], ys[c], xs[a], ys[a], xs[other], ys[other]) >= 0)
                return false;
        }
        return true;
    };
    auto clip = [&](int pos) {
        const int m = static_cast<int>(remaining.size());
        addTriangle(remaining[(pos + m - 1) % m], remaining[pos], remaining[(pos + 1) % m]);
        remaining.erase(remaining.begin() + pos);
    };
    // The first triangle is the start corner's own, if it is an ear; after it
    // the fattest ear goes first, so that long sides of collinear corners are
    // not fanned into slivers from one corner.
    if (n > 3 && startCorner >= 0 && startCorner < n && isEar(startCorner))
        clip(startCorner);
    while (remaining.size() > 3) {
        const int m = static_cast<int>(remaining.size());
        int best = -1;
        double bestAngle = -1;
        for (int pos = 0; pos < m; ++pos) {
            if (!isEar(pos))
                continue;
            const double angle = smallestAngle(xs, ys, remaining[(pos + m - 1) % m], remaining[pos], remaining[(pos + 1) % m]);
            if (angle > bestAngle + 1e-12) {
                bestAngle = angle;
                best = pos;
            }
        }
        if (best < 0)
            break; // not a simple polygon: leave the rest uncut rather than loop
        clip(best);
    }
    if (remaining.size() == 3)
        addTriangle(remaining[0], remaining[1], remaining[2]);
    return out;
}
