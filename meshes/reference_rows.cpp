/*
 * Snaps mesh corners onto reference rows so that every figure prints with the row's digits.
 * Nearness picks one corner position. Then every corner welded at that exact position is
 * rewritten, so shared vertices stay identical.
 */
#include "meshes/reference_rows.h"

#include <cmath>

namespace {

// The fewest significant digits that write `value` so that it reads back as
// itself: the digits it is written with.
int writtenDigits(float value)
{
    for (int digits = 1; digits < 9; ++digits)
        if (floatOfDigits(value, digits) == value)
            return digits;
    // Nine significant digits round-trip any float, so the search can stop there.
    return 9;
}

void bind(float& figure, float reference)
{
    if (!printsAs(figure, reference))
        figure = reference;
}

} // namespace

bool printsAs(float value, float reference)
{
    return floatOfDigits(value, writtenDigits(reference)) == reference;
}

void bindReferenceRows(MeshTable& table, std::span<const MeshCorner> rows)
{
    for (const MeshCorner& row : rows) {
        const MeshCorner* nearest = nullptr;
        double best = 1e-3;
        for (const MeshTriangle& triangle : table)
            for (const MeshCorner& c : triangle.corners) {
                const double d = std::hypot(c.x - row.x, c.y - row.y, c.z - row.z);
                // Ties go to the later corner; best only shrinks, so a row binds the closest
                // position within 0.001.
                if (d <= best) {
                    best = d;
                    nearest = &c;
                }
            }
        if (!nearest)
            continue;
        // The position is copied first because binding rewrites the nearest corner itself, and
        // comparing against it afterwards would miss the welded corners after it.
        const float x = nearest->x, y = nearest->y, z = nearest->z;
        for (MeshTriangle& triangle : table)
            for (MeshCorner& c : triangle.corners)
                if (c.x == x && c.y == y && c.z == z) {
                    bind(c.s, row.s);
                    bind(c.t, row.t);
                    bind(c.x, row.x);
                    bind(c.y, row.y);
                    bind(c.z, row.z);
                }
    }
}
