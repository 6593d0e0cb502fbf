#pragma once
// Building blocks of fish species B's fin builders: corners named by label,
// fixed points pinned by label, straight stretches of the free edge, inner
// ray points laid out between the edge rays, thickness and texture rules.

#include "meshes/fish_b/fish_b_fins.h"

#include <cmath>
#include <functional>
#include <initializer_list>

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

// A corner's fixed position in the fin's own plane.
struct FinFixedPoint {
    FinLabel label;
    double x, y;
};

// A fixed texture coordinate; `keep` leaves that half to the projection.
constexpr double keep = -1;
struct FinFixedTexture {
    FinLabel label;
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

// A corner fixed in all three coordinates.
struct FixedCorner {
    FinLabel label;
    double x, y, z;
};

inline void putFixed(RayFinSheet& f, const FixedCorner& g)
{
    MeshCorner& c = corner(f, g.label);
    c.x = sixDigits(g.x);
    c.y = sixDigits(g.y);
    c.z = sixDigits(g.z);
}

// The anal and tail fins name their corners G(r, j), grid row r of column
// line j, and M(k) along the free edge.
inline MeshCorner& gridPoint(RayFinSheet& f, int r, int j) { return f.R(j, r); }
inline MeshCorner& marginPoint(RayFinSheet& f, int k) { return k % 5 == 0 ? f.O(k / 5) : f.M(k / 5, k % 5); }

// A fixed corner of the anal or tail fin: G(r, j), or M(j) when `margin`;
// `keep` leaves a value to the construction.
struct GridFixedPoint {
    bool margin;
    int r, j;
    double x, y, u, v;
};

inline MeshCorner& gridCorner(RayFinSheet& f, const GridFixedPoint& g)
{
    return g.margin ? marginPoint(f, g.j) : gridPoint(f, g.r, g.j);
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
inline void projectTexture(RayFinSheet& f, const std::function<Texel(const MeshCorner&)>& map)
{
    projectTexels(f.rayPoints, map);
    projectTexels(f.outer, map);
    projectTexels(f.margin, map);
}

// Where a point lies against the chord from a ray's root to its end: the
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

// Points `points` of the inner rays first..last, from their roots (point 0)
// and ends (point 3): each keeps the place against its chord that the edge
// rays first - 1 and last + 1 show, its bow shrinking linearly to nothing at
// `straightRay` and its place along the chord blended across the rays. `at`
// reads a ray point in the fin's own plane and `put` stores one.
void layInnerRayPoints(int first, int last, std::initializer_list<int> points, double straightRay,
                       const std::function<FinPoint(int, int)>& at, const std::function<void(int, int, FinPoint)>& put);
