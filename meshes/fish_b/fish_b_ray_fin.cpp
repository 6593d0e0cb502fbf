/*
 * Turns a RayFinSheet into triangles and builds its back face. rayFinFrontSheet lists each gap's
 * triangles in a fixed order. backSheet copies the front and moves each corner through the fin's
 * thickness. buildRayFin joins both lists and reverses each back triangle's winding.
 * layInnerRayPoints places inner ray points from the two edge rays, so those edge rays must be set
 * first.
 */
#include "meshes/fish_b/fish_b_fin_build.h"
#include "meshes/fish_b/fish_b_fins.h"

MeshTable rayFinFrontSheet(const RayFinSheet& f)
{
    MeshTable table;
    // Each gap gets six strip triangles and two margin triangles in the first loop and four more
    // in the second, twelve in all; a one-ray sheet yields an empty table.
    const int gaps = f.rays - 1;
    table.reserve(12 * gaps);
    auto add = [&table](const MeshCorner& a, const MeshCorner& b, const MeshCorner& c) { table.push_back({{a, b, c}}); };
    for (int g = 0; g < gaps; ++g) {
        for (int j = 0; j < 3; ++j) {
            add(f.R(g, j), f.R(g + 1, j), f.R(g + 1, j + 1));
            add(f.R(g + 1, j + 1), f.R(g, j + 1), f.R(g, j));
        }
        add(f.R(g, 3), f.M(g, 1), f.O(g));
        add(f.R(g + 1, 3), f.O(g + 1), f.M(g, 4));
    }
    for (int g = 0; g < gaps; ++g) {
        add(f.R(g, 3), f.M(g, 2), f.M(g, 1));
        add(f.R(g + 1, 3), f.M(g, 4), f.M(g, 3));
        add(f.R(g, 3), f.M(g, 3), f.M(g, 2));
        add(f.R(g + 1, 3), f.M(g, 3), f.R(g, 3));
    }
    return table;
}

RayFinSheet backSheet(const RayFinSheet& front, const FinPlane& p, double amplitude)
{
    RayFinSheet back = front;
    // A plane through the origin along z only negates z, bit for bit.
    if (p.nx == 0 && p.ny == 0 && p.c == 0) {
        auto flip = [](MeshCorner& c) { c = mirrored(c); };
        for (MeshCorner& c : back.rayPoints)
            flip(c);
        for (MeshCorner& c : back.outer)
            flip(c);
        for (MeshCorner& c : back.margin)
            flip(c);
        return back;
    }
    // Elsewhere the front corner lies h/2 on the -n side of the mid-plane, so
    // its image is the corner moved along n by its thickness.
    auto move = [&p](MeshCorner& c, double h) {
        c.x = sixDigits(c.x + h * p.nx);
        c.y = sixDigits(c.y + h * p.ny);
        c.z = sixDigits(c.z + h * p.nz);
    };
    for (int r = 0; r < back.rays; ++r) {
        for (int j = 0; j < 4; ++j)
            move(back.R(r, j), rayFinThickness(amplitude, back.rays, r, j));
        move(back.O(r), rayFinMembrane);
    }
    for (MeshCorner& c : back.margin)
        move(c, rayFinMembrane);
    return back;
}

MeshTable buildRayFin(const RayFinSheet& front, const RayFinSheet& back)
{
    MeshTable table = rayFinFrontSheet(front);
    // Swapping the second and third corners reverses the winding, so back triangles face away from
    // the front ones.
    for (const MeshTriangle& t : rayFinFrontSheet(back))
        table.push_back({{t.corners[0], t.corners[2], t.corners[1]}});
    return table;
}

void layInnerRayPoints(int first, int last, std::initializer_list<int> points, double straightRay,
                       const std::function<FinPoint(int, int)>& at, const std::function<void(int, int, FinPoint)>& put)
{
    const int lo = first - 1, hi = last + 1;
    for (int j : points) {
        const ChordPlace a = chordPlace(at(lo, 0), at(lo, 3), at(lo, j));
        const ChordPlace b = chordPlace(at(hi, 0), at(hi, 3), at(hi, j));
        for (int r = first; r <= last; ++r) {
            // w runs from 0 at the lower edge ray to 1 at the upper; with first 1 and last 10, r =
            // 3 gives w = 3/11.
            const double w = double(r - lo) / (hi - lo);
            // Below straightRay the bow scales the lower edge ray's offset, above it the upper
            // one's, reaching zero at straightRay; with lo 0 and straightRay 5.5, r = 1 keeps
            // 4.5/5.5 of a.across.
            const double bow = r <= straightRay ? a.across * (straightRay - r) / (straightRay - lo)
                                                : b.across * (r - straightRay) / (hi - straightRay);
            put(r, j, fromChord(at(r, 0), at(r, 3), {a.along + (b.along - a.along) * w, bow}));
        }
    }
}
