/*
 * Ear-clipping triangulation of a simple polygon given as parallel coordinate arrays, whose
 * corners must run counter-clockwise so that convex corners give a positive cross product. The
 * search starts at startCorner and walks the remaining corners in ring order. It clips the first
 * ear it finds and resumes from the corner that follows it. The result holds three input indices
 * per triangle, so n corners give 3 * (n - 2) indices when every clip succeeds.
 */
#include "meshes/monitor_model.h"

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

} // namespace

std::vector<int> triangulateOutline(const std::vector<double>& xs, const std::vector<double>& ys, int startCorner)
{
    const int n = static_cast<int>(xs.size());
    std::vector<int> remaining(n);
    for (int i = 0; i < n; ++i)
        remaining[i] = i;
    std::vector<int> out;
    int at = startCorner;
    constexpr double minimumArea = 1e-9;
    while (remaining.size() > 3) {
        const int m = static_cast<int>(remaining.size());
        bool clipped = false;
        for (int tries = 0; tries < m && !clipped; ++tries) {
            const int pos = (at + tries) % m;
            const int a = remaining[(pos + m - 1) % m], b = remaining[pos], c = remaining[(pos + 1) % m];
            // The cross product is twice the signed area, so a corner must be strictly convex by
            // more than this margin to count as an ear.
            if (cross(xs[a], ys[a], xs[b], ys[b], xs[c], ys[c]) <= minimumArea)
                continue; // reflex or collinear corner: not an ear
            bool empty = true;
            for (int other : remaining) {
                // A bridge to a hole repeats two corners; a copy of a corner
                // of the candidate does not block it.
                if (samePoint(xs, ys, other, a) || samePoint(xs, ys, other, b) || samePoint(xs, ys, other, c))
                    continue;
                // Using >= 0 makes a corner lying on an edge of the candidate block it as well as
                // one strictly inside.
                if (cross(xs[a], ys[a], xs[b], ys[b], xs[other], ys[other]) >= 0 &&
                    cross(xs[b], ys[b], xs[c], ys[c], xs[other], ys[other]) >= 0 &&
                    cross(xs[c], ys[c], xs[a], ys[a], xs[other], ys[other]) >= 0) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            out.insert(out.end(), {a, b, c});
            remaining.erase(remaining.begin() + pos);
            // After the erase, slot pos holds the corner that followed b, so the search resumes
            // there; the modulo wraps it, e.g. clipping pos 4 of 5 restarts at 0.
            at = pos % static_cast<int>(remaining.size());
            clipped = true;
        }
        if (!clipped)
            break; // not a simple polygon: leave the rest uncut rather than loop
    }
    // Fewer than three input corners give an empty result.
    if (remaining.size() == 3)
        out.insert(out.end(), {remaining[0], remaining[1], remaining[2]});
    return out;
}
