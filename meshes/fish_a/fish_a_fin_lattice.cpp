/*
 * Shared steps that turn a fin's lattice of ray and free-edge points into triangles. A builder
 * lays each ray with layFinRay, then each gap's notch with layFinNotch, which reads the ray tips.
 * It then overrides chosen points with fixFinPoints and sets z with setCentreLineThickness.
 * finishCentreLineFin rounds the positions, projects the texture and emits the sheet with its
 * mirror. finPlate instead joins two partner lattices into one two-sided list.
 */
#include "meshes/fish_a/fish_a_fins.h"

// Each of the rayCount - 1 gaps holds four free-edge points, so 11 rays give 40 of them.
FinLattice::FinLattice(int rayCount, int stepCount)
    : rays(rayCount), steps(stepCount), rayPoints(rayCount * stepCount), edgePoints(4 * (rayCount - 1))
{
}

MeshTable finLatticeSheet(const FinLattice& f)
{
    // Cells run from the root up to step `top`. The strip between `top`, the tips and the gap's
    // edge points is fanned separately.
    const int top = f.steps - 2, tip = f.steps - 1;
    MeshTable sheet;
    // Per gap there are 2 * (steps - 2) cell triangles, 2 tip triangles and 4 second-pass
    // triangles, which is 2 * steps + 2. For example, 11 rays and 5 steps give 120.
    sheet.reserve((2 * f.steps + 2) * (f.rays - 1));
    auto add = [&](const MeshCorner& a, const MeshCorner& b, const MeshCorner& c) { sheet.push_back({{a, b, c}}); };
    for (int c = 0; c + 1 < f.rays; ++c) {
        for (int k = 0; k < top; ++k) {
            add(f.ray(c, k), f.ray(c + 1, k), f.ray(c + 1, k + 1));
            add(f.ray(c + 1, k + 1), f.ray(c, k + 1), f.ray(c, k));
        }
        add(f.ray(c, top), f.edge(c, 1), f.ray(c, tip));
        add(f.ray(c + 1, top), f.ray(c + 1, tip), f.edge(c, 4));
    }
    // The second pass starts only after every gap's first pass, which keeps the triangle order
    // that the reference rows index.
    for (int c = 0; c + 1 < f.rays; ++c) {
        add(f.ray(c, top), f.edge(c, 2), f.edge(c, 1));
        add(f.ray(c + 1, top), f.edge(c, 4), f.edge(c, 3));
        add(f.ray(c, top), f.edge(c, 3), f.edge(c, 2));
        add(f.ray(c + 1, top), f.edge(c, 3), f.ray(c, top));
    }
    return sheet;
}

MeshTable finPlate(const FinLattice& front, const FinLattice& back)
{
    MeshTable table = finLatticeSheet(front);
    const MeshTable second = finLatticeSheet(back);
    // Swapping corners 1 and 2 reverses the winding, so the back sheet faces away from the front
    // one.
    for (const MeshTriangle& t : second)
        table.push_back({{t.corners[0], t.corners[2], t.corners[1]}});
    return table;
}

void fixFinPoints(FinLattice& lattice, std::span<const FixedFinPoint> points)
{
    for (const FixedFinPoint& p : points) {
        MeshCorner& corner = lattice.point(p.edge, p.c, p.k);
        corner.x = float(p.x);
        corner.y = float(p.y);
    }
}

void fixTexels(FinLattice& lattice, std::span<const FixedTexel> texels)
{
    for (const FixedTexel& p : texels) {
        MeshCorner& corner = lattice.point(p.edge, p.c, p.k);
        corner.s = p.s;
        corner.t = p.t;
    }
}

void setCentreLineThickness(FinLattice& lattice, double greatest, std::span<const KeptHalfThickness> kept, float side)
{
    for (int c = 0; c < lattice.rays; ++c)
        for (int k = 0; k < lattice.steps; ++k)
            lattice.ray(c, k).z = side * float(finThickness(greatest, lattice.rays, lattice.steps, c, k) / 2);
    for (const KeptHalfThickness& h : kept)
        lattice.ray(h.c, h.k).z = side * h.z;
    for (MeshCorner& p : lattice.edgePoints)
        p.z = side * 0.0001f;
}

void layFinRay(FinLattice& lattice, int c, const FinRay& ray, const double* fractions)
{
    const int tip = lattice.steps - 1;
    lattice.ray(c, 0).x = float(ray.rootX);
    lattice.ray(c, 0).y = float(ray.rootY);
    // `fractions` holds steps - 2 entries, so step k reads entry k - 1.
    for (int k = 1; k < tip; ++k) {
        lattice.ray(c, k).x = float(ray.rootX + fractions[k - 1] * (ray.tipX - ray.rootX));
        lattice.ray(c, k).y = float(ray.rootY + fractions[k - 1] * (ray.tipY - ray.rootY));
    }
    lattice.ray(c, tip).x = float(ray.tipX);
    lattice.ray(c, tip).y = float(ray.tipY);
}

void layFinNotch(FinLattice& lattice, int c, const FinPoint (&chordSteps)[4])
{
    const int tip = lattice.steps - 1;
    const MeshCorner& from = lattice.ray(c, tip);
    const MeshCorner& to = lattice.ray(c + 1, tip);
    const double ux = double(to.x) - from.x, uy = double(to.y) - from.y;
    for (int j = 1; j <= 4; ++j) {
        const FinPoint& step = chordSteps[j - 1];
        // (-uy, ux) is the chord turned left. A step of (0.5, 0) lands on the chord's midpoint.
        lattice.edge(c, j).x = float(from.x + step.x * ux - step.y * uy);
        lattice.edge(c, j).y = float(from.y + step.x * uy + step.y * ux);
    }
}

namespace {

void roundFinPositions(FinLattice& lattice)
{
    auto round = [](MeshCorner& p) {
        p.x = sixDigits(p.x);
        p.y = sixDigits(p.y);
        p.z = sixDigits(p.z);
    };
    for (MeshCorner& p : lattice.rayPoints)
        round(p);
    for (MeshCorner& p : lattice.edgePoints)
        round(p);
}

void projectCentreLineFin(FinLattice& lattice, const CentreLineProjection& p)
{
    auto projection = [&p](const MeshCorner& c) {
        // This is linear in each axis and divides by xs2.x - xs.x and yt2.x - yt.x, so each pair
        // needs distinct x.
        return Texel{p.xs.y + (double(c.x) - p.xs.x) * (p.xs2.y - p.xs.y) / (p.xs2.x - p.xs.x),
                     p.yt.y + (double(c.y) - p.yt.x) * (p.yt2.y - p.yt.y) / (p.yt2.x - p.yt.x)};
    };
    projectTexels(lattice.rayPoints, projection);
    projectTexels(lattice.edgePoints, projection);
}

} // namespace

MeshTable finishCentreLineFin(FinLattice& lattice, const CentreLineProjection& projection,
                              std::span<const FixedTexel> texels)
{
    // Rounding precedes projection so texels come from stored positions. Fixed texels follow
    // projection, which would otherwise overwrite them.
    roundFinPositions(lattice);
    projectCentreLineFin(lattice, projection);
    fixTexels(lattice, texels);
    MeshTable table = finLatticeSheet(lattice);
    appendMirror(table);
    return table;
}
