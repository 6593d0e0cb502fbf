#pragma once
// The geometry that every mesh builder and fitting tool shares: a double
// 3-vector with the few operations the builders use, the one z-mirror, a
// point in a fin's own plane, the fins' thickness rule and the texture step
// that projects a sheet's stored positions. Each operation is written once so
// that the tables the builders fill come out the same bits wherever it is used.

#include "meshes/mesh_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

// A position or direction in model units, worked in double precision until it
// is stored (storedPoint, storedCorner).
struct Vec3 {
    double x, y, z;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
constexpr double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 unit(Vec3 a) { return (1 / std::sqrt(dot(a, a))) * a; }

// A stored corner or point read back as a vector, exactly.
constexpr Vec3 position(const MeshCorner& c) { return {c.x, c.y, c.z}; }
constexpr Vec3 position(const MeshPoint& p) { return {p.x, p.y, p.z}; }

// Each coordinate rounded as the tables store values (sixDigits); a corner's
// texture coordinate is left 0 for the builder to project.
inline MeshPoint storedPoint(Vec3 p) { return {sixDigits(p.x), sixDigits(p.y), sixDigits(p.z)}; }
inline MeshCorner storedCorner(Vec3 p) { return {0, 0, sixDigits(p.x), sixDigits(p.y), sixDigits(p.z)}; }

// ---- The z-mirror ----
//
// Every mesh's -z half is its +z half mirrored in z = 0: z negated, corners 2
// and 3 exchanged so that each triangle still faces outward, everything else
// the same bits. A coordinate on z = 0 stays +0, so the points that both
// halves share (a body's back and belly lines) are equal bit for bit.
constexpr float mirroredZ(float z) { return z == 0 ? 0.0f : -z; }
constexpr double mirroredZ(double z) { return z == 0 ? 0.0 : -z; }
constexpr Vec3 mirrored(Vec3 p) { return {p.x, p.y, mirroredZ(p.z)}; }
constexpr MeshCorner mirrored(MeshCorner c)
{
    c.z = mirroredZ(c.z);
    return c;
}
MeshTriangle mirroredTriangle(const MeshTriangle& triangle);
MeshTable mirroredTable(const MeshTable& table);
// Appends the mirror of every triangle already in `table`: one half, then the
// other, in the same order.
void appendMirror(MeshTable& table);

// ---- Fins ----

// A point in a fin's own plane (x toward the tail, y up for a fin in z = 0).
struct FinPoint {
    double x, y;
};

// The fins' thickness rule: the distance between a point of ray c (of `rays`,
// numbered across the fin) at step k along it and its partner on the other
// sheet. A half sine across the rays, falling as 1 - k^2 / reach^2 along
// each, never below 0.0002, the membrane of the free edge and the edge rays.
// `size` is the thickness at the root of a ray whose sine is `sizeSine`.
inline double finThicknessRule(double size, double sizeSine, int rays, int reach, int c, int k)
{
    const double along = 1.0 - double(k * k) / double(reach * reach);
    return std::max(0.0002, size * std::sin(c * std::numbers::pi / (rays - 1)) / sizeSine * along);
}

// The rule sized by `greatest`, the thickness at the root of the middle ray
// (or rays, for an even count), vanishing at the tip, step steps - 1, where
// the 0.0002 floor holds.
inline double finThickness(double greatest, int rays, int steps, int c, int k)
{
    const double middleSine = rays % 2 == 1 ? 1.0 : std::sin((rays / 2 - 1) * std::numbers::pi / (rays - 1));
    return finThicknessRule(greatest, middleSine, rays, steps - 1, c, k);
}

// The rule sized by `crest`, the root thickness where the sine is 1, and
// vanishing at step `reach`, which may lie past the ray's last point.
inline double finThicknessFromCrest(double crest, int rays, int reach, int c, int k)
{
    return finThicknessRule(crest, 1.0, rays, reach, c, k);
}

// A texture coordinate before it is stored.
struct Texel {
    double s, t;
};

// The texture step of every fin: each corner's (s, t) from its stored
// position, rounded as the tables store values.
template <class Projection>
void projectTexels(std::span<MeshCorner> corners, const Projection& projection)
{
    for (MeshCorner& c : corners) {
        const Texel t = projection(c);
        c.s = sixDigits(t.s);
        c.t = sixDigits(t.t);
    }
}

// The same for the two sheets of a plate, partner by partner: both partners
// take the texel projected from the pair, projection(a, b).
template <class Projection>
void projectPartnerTexels(std::span<MeshCorner> a, std::span<MeshCorner> b, const Projection& projection)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Texel t = projection(a[i], b[i]);
        a[i].s = b[i].s = sixDigits(t.s);
        a[i].t = b[i].t = sixDigits(t.t);
    }
}
