#pragma once

#include "meshes/mesh_geometry.h"

#include <span>
#include <vector>

// The fins and eyes of fish species A (see fish_model_a.h for the frame).
// Every table is built once on first use and never changes; each draw
// routine sets white and replays its table.
const MeshTable& fishAFrontDorsalFinTable();
const MeshTable& fishARearDorsalFinTable();
const MeshTable& fishAPectoralFinPlusZTable();
const MeshTable& fishAPectoralFinMinusZTable();
const MeshTable& fishAPelvicFinPlusZTable();
const MeshTable& fishAPelvicFinMinusZTable();
const MeshTable& fishAAnalFinTable();
const MeshTable& fishATailFinTable();
const MeshTable& fishAEyePlusZTable();
const MeshTable& fishAEyeMinusZTable();

// The fin lattice: rays c = 0..rays-1 of points k = 0 (root) .. steps-1 (tip),
// and four free-edge points N(c, 1..4) in each gap c between rays c and c + 1.
struct FinLattice {
    int rays = 0, steps = 0;
    std::vector<MeshCorner> rayPoints;  // P(c, k) at c * steps + k
    std::vector<MeshCorner> edgePoints; // N(c, j) at 4 * c + j - 1

    FinLattice(int rayCount, int stepCount);
    MeshCorner& ray(int c, int k) { return rayPoints[c * steps + k]; }
    const MeshCorner& ray(int c, int k) const { return rayPoints[c * steps + k]; }
    MeshCorner& edge(int c, int j) { return edgePoints[4 * c + j - 1]; }
    const MeshCorner& edge(int c, int j) const { return edgePoints[4 * c + j - 1]; }
    // Edge point N(c, k) when `isEdge` is set, else ray point P(c, k): how the
    // fins' tables of fixed points name a point.
    MeshCorner& point(bool isEdge, int c, int k) { return isEdge ? edge(c, k) : ray(c, k); }
};

// One sheet of a fin, in the fins' order of issue: first pass the cells of
// every gap from the root outward and the two triangles at its tips, second
// pass the rest of every gap's top region. Each triangle runs
// counter-clockwise seen from the sheet's front when the lattice does.
MeshTable finLatticeSheet(const FinLattice& lattice);

// A two-sheet plate: `front`'s sheet, then the same triangles over `back`'s
// points (the partners, same labels) with corners 2 and 3 exchanged.
MeshTable finPlate(const FinLattice& front, const FinLattice& back);

// Building blocks of the fins' outlines, in the plane of a centre-line fin
// (x toward the tail, y up; the z is the thickness rule's).
struct FinRay {
    double rootX, rootY, tipX, tipY;
};
// Steps 1..steps-2 of ray c at `fractions` of the way from its root
// to its tip; root and tip at the ray's ends.
void layFinRay(FinLattice& lattice, int c, const FinRay& ray, const double* fractions);
// The four free-edge points of gap c, each as a + b * (perpendicular) along
// the chord from the tip of ray c to the tip of ray c + 1 (a along it, b toward
// its left, both in chord lengths).
void layFinNotch(FinLattice& lattice, int c, const FinPoint (&chordSteps)[4]);

// A point of a centre-line fin that the builder sets outright, where the rules
// that lay the rays and notches do not put it: ray point (c, k), or edge point
// (c, k) when `edge` is set; x and y only (the z is the thickness rule's).
struct FixedFinPoint {
    bool edge;
    int c, k;
    double x, y;
};
void fixFinPoints(FinLattice& lattice, std::span<const FixedFinPoint> points);

// A half thickness that a centre-line fin holds one unit off the rule's
// six-digit rounding: ray point (c, k), |z| as stored. The fins' thickness
// test allows that stray; the tables hold these values bit for bit.
struct KeptHalfThickness {
    int c, k;
    float z;
};
// The z of a centre-line fin's first sheet: half the thickness rule sized by
// `greatest` (finThickness) at every ray point, the kept values, and 0.0001 on
// the free edge; `side` 1 puts the sheet on +z, -1 on -z.
void setCentreLineThickness(FinLattice& lattice, double greatest, std::span<const KeptHalfThickness> kept,
                            float side);

// A texture coordinate that a corner holds within the projection's tolerance
// but off its rounding, set after the projection: ray point (c, k), or edge
// point (c, k) when `edge` is set. The fins' reference rows and texture
// extents test these bit for bit.
struct FixedTexel {
    bool edge;
    int c, k;
    float s, t;
};
void fixTexels(FinLattice& lattice, std::span<const FixedTexel> texels);

// A centre-line fin's texture: s linear in x through (xs.x, xs.y) and
// (xs2.x, xs2.y), t linear in y through the pairs yt and yt2.
struct CentreLineProjection {
    FinPoint xs, xs2, yt, yt2;
};
// The last steps of a centre-line fin: every position rounded to its six-digit
// decimal, the texture projected from the rounded positions and the kept
// texels set. Its list is its one sheet, then that sheet's mirror in z = 0.
MeshTable finishCentreLineFin(FinLattice& lattice, const CentreLineProjection& projection,
                              std::span<const FixedTexel> texels);
