#pragma once
// Building blocks of fish species B's fin builders: corners named by label,
// given values pinned by label, straight stretches of the free edge, inner
// ray points laid out between the edge rays, thickness and texture rules.

#include "meshes/fish_b_fins.h"

#include <cmath>
#include <functional>
#include <initializer_list>

struct FinPoint {
    double x, y;
};

struct FinLabel {
    enum Kind { Ray, Outer, Margin } kind;
    int a, b; // ray and point, outer corner's ray, or gap and margin index
    static constexpr FinLabel ray(int r, int j) { return {Ray, r, j}; }
    static constexpr FinLabel outer(int r) { return {Outer, r, 0}; }
    static constexpr FinLabel margin(int g, int i) { return {Margin, g, i}; }
};

inline MeshCorner& corner(RayFinSheet& f, FinLabel l)
{
    return l.kind == FinLabel::Ray ? f.R(l.a, l.b) : l.kind == FinLabel::Outer ? f.O(l.a) : f.M(l.a, l.b);
}

// A corner's given position in the fin's own plane.
struct FinGiven {
    FinLabel label;
    double x, y;
};

// A given texture coordinate; `keep` leaves that half to the projection.
constexpr double keep = -1;
struct FinGivenTexture {
    FinLabel label;
    double s, t;
};

struct FinTexture {
    double s, t;
};

inline void setPoint(MeshCorner& c, FinPoint p)
{
    c.x = sixDigits(p.x);
    c.y = sixDigits(p.y);
}

inline void setTexture(MeshCorner& c, double s, double t)
{
    if (s != keep)
        c.s = sixDigits(s);
    if (t != keep)
        c.t = sixDigits(t);
}

// A straight gap: the free edge runs straight from O(g) to O(g + 1) and the
// margin points divide it into fifths.
inline void straightGap(RayFinSheet& f, int g)
{
    const MeshCorner a = f.O(g), b = f.O(g + 1);
    for (int i = 1; i <= 4; ++i) {
        MeshCorner& m = f.M(g, i);
        m.x = sixDigits(a.x + (b.x - a.x) * i / 5.0);
        m.y = sixDigits(a.y + (b.y - a.y) * i / 5.0);
        m.z = sixDigits(a.z + (b.z - a.z) * i / 5.0);
    }
}

// Where point j of a ray lies against the chord from its root to its end: the
// fraction of the chord's length along it, and the offset across it (to the
// left of the chord, in chord lengths).
struct ChordPlace {
    double along, across;
};

inline ChordPlace chordPlace(FinPoint root, FinPoint end, FinPoint p)
{
    const double dx = end.x - root.x, dy = end.y - root.y, ll = dx * dx + dy * dy;
    const double px = p.x - root.x, py = p.y - root.y;
    return {(px * dx + py * dy) / ll, (dx * py - dy * px) / ll};
}

inline FinPoint fromChord(FinPoint root, FinPoint end, ChordPlace c)
{
    const double dx = end.x - root.x, dy = end.y - root.y;
    return {root.x + c.along * dx - c.across * dy, root.y + c.along * dy + c.across * dx};
}

// Points `points` of rays first..last from their roots and ends: each keeps
// the place against its chord that the edge rays first - 1 and last + 1 give,
// its bow shrinking linearly to nothing at `straightRay` and its place along
// the chord blended across the rays. `at` reads a ray point in the fin's own
// plane and `put` stores one.
inline void layInnerRayPoints(int first, int last, std::initializer_list<int> points, double straightRay,
                              const std::function<FinPoint(int, int)>& at,
                              const std::function<void(int, int, FinPoint)>& put)
{
    const int lo = first - 1, hi = last + 1;
    for (int j : points) {
        const ChordPlace a = chordPlace(at(lo, 0), at(lo, 3), at(lo, j));
        const ChordPlace b = chordPlace(at(hi, 0), at(hi, 3), at(hi, j));
        for (int r = first; r <= last; ++r) {
            const double w = double(r - lo) / (hi - lo);
            const double bow = r <= straightRay ? a.across * (straightRay - r) / (straightRay - lo)
                                                : b.across * (r - straightRay) / (hi - straightRay);
            put(r, j, fromChord(at(r, 0), at(r, 3), {a.along + (b.along - a.along) * w, bow}));
        }
    }
}

// The same for a fin that lies in z = 0 with its points stored as they are.
inline void fillInnerRayPoints(RayFinSheet& f, int first, int last, std::initializer_list<int> points,
                               double straightRay)
{
    layInnerRayPoints(
        first, last, points, straightRay, [&f](int r, int j) { return FinPoint{f.R(r, j).x, f.R(r, j).y}; },
        [&f](int r, int j, FinPoint p) { setPoint(f.R(r, j), p); });
}

// z of a fin in z = 0: the half thickness of each ray point, `edgeZ` on the
// free edge; `sign` puts the sheet on +z or -z.
inline void setSheetThickness(RayFinSheet& f, const std::function<double(int, int)>& halfThickness, double edgeZ,
                              double sign = 1)
{
    for (int r = 0; r < f.rays; ++r) {
        for (int j = 0; j < 4; ++j)
            f.R(r, j).z = sixDigits(sign * halfThickness(r, j));
        f.O(r).z = sixDigits(sign * edgeZ);
    }
    for (MeshCorner& m : f.margin)
        m.z = sixDigits(sign * edgeZ);
}

// Texture coordinates from the stored positions.
inline void projectTexture(RayFinSheet& f, const std::function<FinTexture(const MeshCorner&)>& map)
{
    auto apply = [&map](MeshCorner& c) {
        const FinTexture t = map(c);
        c.s = sixDigits(t.s);
        c.t = sixDigits(t.t);
    };
    for (MeshCorner& c : f.rayPoints)
        apply(c);
    for (MeshCorner& c : f.outer)
        apply(c);
    for (MeshCorner& c : f.margin)
        apply(c);
}
