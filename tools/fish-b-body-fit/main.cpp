// varno-fish-b-body-fit: authors the points of the species B body that no fixed
// figure gives, and writes them as meshes/fish_b/fish_b_body_points.cpp.
//
// The head rings 1..15 are shaped from the snout's profile line and an
// elliptic cross-section, bent to the lips of the mouth and gill slits. The
// trunk's coarse grid takes its stations and its back and belly heights from
// the ring table; the rest is solved by least squares over the rings that one
// step of four-point subdivision makes of it: the heights toward the trunk's
// mean outline, z toward each ring's greatest z at its point (with the
// outline's width fractions, drifting along the body, as a gentle second
// aim), x toward the tail's bend and the ring table's extents. The points
// that the body fixes outright are held as equality constraints.
//
// Usage: varno-fish-b-body-fit <output file> | --check <table file>
// (as every fitting tool: tools/table_command.h).

#include "meshes/fish_b/fish_b_body.h"
#include "meshes/fish_b/fish_b_body_figures.h"
#include "tools/table_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using namespace fishb;

namespace {

using std::numbers::pi;

// ---- A small dense least-squares solve with equality constraints ----

struct LeastSquares {
    int n;
    std::vector<std::vector<double>> rows, equalities;
    std::vector<double> targets, weights, equalityTargets;
    explicit LeastSquares(int unknowns) : n(unknowns) {}
    void aim(std::vector<double> row, double target, double weight)
    {
        rows.push_back(std::move(row));
        targets.push_back(target);
        weights.push_back(weight);
    }
    void hold(std::vector<double> row, double target)
    {
        equalities.push_back(std::move(row));
        equalityTargets.push_back(target);
    }
    // The KKT system [A'WA C'; C 0] by Gaussian elimination with pivoting.
    std::vector<double> solve() const
    {
        const int m = static_cast<int>(equalities.size());
        const int size = n + m;
        std::vector<std::vector<double>> a(static_cast<std::size_t>(size), std::vector<double>(static_cast<std::size_t>(size + 1), 0.0));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int i = 0; i < n; ++i) {
                const double wi = weights[r] * rows[r][static_cast<std::size_t>(i)];
                if (wi == 0)
                    continue;
                for (int j = 0; j < n; ++j)
                    a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] += wi * rows[r][static_cast<std::size_t>(j)];
                a[static_cast<std::size_t>(i)][static_cast<std::size_t>(size)] += wi * targets[r];
            }
        for (int i = 0; i < n; ++i) // a whisper of damping keeps unaimed unknowns still
            a[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] += 1e-9;
        for (int e = 0; e < m; ++e) {
            for (int j = 0; j < n; ++j) {
                a[static_cast<std::size_t>(n + e)][static_cast<std::size_t>(j)] = equalities[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)];
                a[static_cast<std::size_t>(j)][static_cast<std::size_t>(n + e)] = equalities[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)];
            }
            a[static_cast<std::size_t>(n + e)][static_cast<std::size_t>(size)] = equalityTargets[static_cast<std::size_t>(e)];
        }
        for (int c = 0; c < size; ++c) {
            int best = c;
            for (int r = c + 1; r < size; ++r)
                if (std::fabs(a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) > std::fabs(a[static_cast<std::size_t>(best)][static_cast<std::size_t>(c)]))
                    best = r;
            std::swap(a[static_cast<std::size_t>(c)], a[static_cast<std::size_t>(best)]);
            const double p = a[static_cast<std::size_t>(c)][static_cast<std::size_t>(c)];
            for (int r = 0; r < size; ++r) {
                if (r == c)
                    continue;
                const double f = a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] / p;
                if (f == 0)
                    continue;
                for (int k = c; k <= size; ++k)
                    a[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] -= f * a[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
            }
        }
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            x[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(i)][static_cast<std::size_t>(size)] / a[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)];
        return x;
    }
};

const RingFigure& figure(int r) { return ringFigures[static_cast<std::size_t>(r)]; }
Vec3 rounded(Vec3 p) { return position(storedPoint(p)); }

// ---- The head rings ----

// Lips of the mouth slit (upper U, lower L, on rings 1..4) and the mouth
// corner C, ring 4's point 11, its widest point.
constexpr Vec3 upperLip[5] = {{}, {-0.1993, -0.0083, 0.0040}, {-0.1978, -0.0090, 0.0084}, {-0.1945, -0.0115, 0.0115}, {-0.1910, -0.0150, 0.0140}};
constexpr Vec3 lowerLip[5] = {{}, {-0.1985, -0.0100, 0.00462601}, {-0.1970, -0.0106, 0.0086}, {-0.1938, -0.0129, 0.0120}, {-0.1904, -0.0168, 0.0148}};
constexpr Vec3 mouthCorner{-0.1864, -0.0200, 0.0172209};

// Inner lip of the gill slit on rings 7..14 (the first point beneath the
// slit): along the underside of the head, rising up its side toward ring 14.
constexpr Vec3 innerGillLip[8] = {
    {-0.1605, -0.0473626, 0.0045}, {-0.1570, -0.0470, 0.0078}, {-0.1515, -0.0468, 0.0112}, {-0.1458, -0.0466, 0.0146},
    {-0.1400, -0.0452, 0.0180},    {-0.1342, -0.0400, 0.0215}, {-0.1290, -0.0357, 0.0248}, {-0.1250, -0.0305396, 0.0272},
};
// The outer lip (the rim of the gill cover, the last point above the slit)
// hangs below the inner lip and stands farther out.
constexpr double outerLipDrop = 0.0018, outerLipOut = 0.0012;
constexpr double lowestOuterLip = -0.0498554; // ring 8's, the lowest of the crack

// Ring 14's rim of the gill cover (points 6..10) and its back and belly x.
// E7 stands 0.0163 from it, the free edge's farthest from the inner lip.
constexpr Vec3 ring14SlitTop{-0.126252, ring14Point6Y, 0.027765};
constexpr Vec3 ring14Rim[4] = {
    {-0.124621, -0.0079, 0.0305194}, {-0.123062, -0.0161, 0.0309884}, {-0.124312, -0.0233, 0.0307557}, {-0.1256, ring14Point10Y, 0.0290}};

// Back and belly x of the head rings; their middle points reach forward to
// the ring's least x.
constexpr double headBackX[16] = {0,         -0.179089, -0.1775,   -0.1755,   -0.1735,  -0.1705,  -0.1675,  -0.1625,
                                  -0.156892, -0.150703, -0.144203, -0.137046, -0.130512, -0.126581, -0.1240, -0.118143};

struct Anchor {
    int point;
    Vec3 at;
};

std::vector<Vec3> headRing(int r, const std::vector<Anchor>& anchors)
{
    const RingFigure& f = figure(r);
    const int n = f.points, s = f.slitAfter;
    const auto base = [s](int p) { return s >= 0 && p > s ? p - 1 : p; };
    // The cross-section's widest place: at the ring table's greatest-z point
    // next to the snout, mid-height further back (that point then keeps its
    // value as the widest, its neighbours held just below it).
    const int kStar = r <= 3 ? base(f.greatestZPoint) : 8;
    const double height = f.backY - f.bellyY;

    // Ring 0's heights without its slit, for the rings next to the snout.
    std::vector<double> snoutHeight;
    for (int p = 0; p < 18; ++p) {
        if (p == 7)
            continue;
        double y = snoutProfile[static_cast<std::size_t>(p)].y;
        if (p == 6)
            y = 0.5 * (snoutProfile[6].y + snoutProfile[7].y);
        snoutHeight.push_back((y - ringFigures[0].bellyY) / (ringFigures[0].backY - ringFigures[0].bellyY));
    }
    std::vector<double> snoutX;
    for (int p = 0; p < 18; ++p) {
        if (p == 7)
            continue;
        snoutX.push_back(p == 6 ? 0.5 * (snoutProfile[6].x + snoutProfile[7].x) : snoutProfile[static_cast<std::size_t>(p)].x);
    }
    const double snoutWeight = r < 7 ? (7.0 - r) / 6.0 * 0.8 : 0.0;

    const double xBack = headBackX[r], xBelly = f.xMax;
    const double bulge = 0.5 * (xBack + xBelly) - f.xMin;
    std::vector<Vec3> ring;
    for (int p = 0; p < n; ++p) {
        const int k = base(p);
        const double theta = k <= kStar ? 0.5 * pi * k / kStar : 0.5 * pi + 0.5 * pi * (k - kStar) / (16.0 - kStar);
        double h = 0.5 * (1 + std::cos(theta));
        h = (1 - snoutWeight) * h + snoutWeight * snoutHeight[static_cast<std::size_t>(k)];
        double w = std::sin(theta);
        if (r == 15) { // the first ring of the trunk, halfway to its outline
            h = 0.5 * h + 0.5 * trunkOutline[static_cast<std::size_t>(k)].height;
            w = 0.5 * w + 0.5 * trunkOutline[static_cast<std::size_t>(k)].width / 0.9964;
        }
        double x = xBack + (xBelly - xBack) * 0.5 * (1 - std::cos(theta)) - bulge * std::sin(theta);
        if (r <= 7) {
            // Next to the snout a ring follows the snout's profile line, set
            // back by amounts that its back, foremost and belly points fix.
            const double top = xBack - snoutX[0], front = f.xMin - snoutX[8], belly = xBelly - snoutX[16];
            const double t = k <= 8 ? k / 8.0 : (16 - k) / 8.0;
            const double smooth = t * t * (3 - 2 * t);
            x = snoutX[static_cast<std::size_t>(k)] + (k <= 8 ? top : belly) + ((front - (k <= 8 ? top : belly)) * smooth);
        }
        ring.push_back({x, f.bellyY + h * height, f.greatestZ * w});
    }
    if (r == 15) {
        const double top = ring[static_cast<std::size_t>(kStar)].z;
        for (Vec3& p : ring)
            p.z *= f.greatestZ / top;
    }
    ring.front().z = 0;
    ring.back().z = 0;

    // Bend the ring to its anchors: each run between slits is moved by the
    // anchors' offsets, interpolated along the point numbers; the back and
    // belly points and the widest point stay as they are unless anchored.
    std::vector<int> fixedAt{0, n - 1};
    std::vector<Vec3> offsets(static_cast<std::size_t>(n), Vec3{0, 0, 0});
    std::vector<bool> isAnchor(static_cast<std::size_t>(n), false);
    for (const Anchor& a : anchors) {
        const Vec3 b = ring[static_cast<std::size_t>(a.point)];
        offsets[static_cast<std::size_t>(a.point)] = {a.at.x - b.x, a.at.y - b.y, a.at.z - b.z};
        isAnchor[static_cast<std::size_t>(a.point)] = true;
    }
    isAnchor.front() = isAnchor.back() = true;
    if (f.greatestZPoint >= 0)
        isAnchor[static_cast<std::size_t>(f.greatestZPoint)] = true;
    const auto runStart = [s](int p) { return s >= 0 && p > s ? s + 1 : 0; };
    const auto runEnd = [s, n](int p) { return s >= 0 && p <= s ? s : n - 1; };
    std::vector<Vec3> bent = ring;
    for (int p = 0; p < n; ++p) {
        if (isAnchor[static_cast<std::size_t>(p)]) {
            const Vec3& o = offsets[static_cast<std::size_t>(p)];
            bent[static_cast<std::size_t>(p)] = {ring[static_cast<std::size_t>(p)].x + o.x, ring[static_cast<std::size_t>(p)].y + o.y, ring[static_cast<std::size_t>(p)].z + o.z};
            continue;
        }
        int lo = p, hi = p;
        while (lo > runStart(p) && !isAnchor[static_cast<std::size_t>(lo)])
            --lo;
        while (hi < runEnd(p) && !isAnchor[static_cast<std::size_t>(hi)])
            ++hi;
        const bool loAnchored = isAnchor[static_cast<std::size_t>(lo)], hiAnchored = isAnchor[static_cast<std::size_t>(hi)];
        const Vec3 olo = loAnchored ? offsets[static_cast<std::size_t>(lo)] : Vec3{0, 0, 0};
        const Vec3 ohi = hiAnchored ? offsets[static_cast<std::size_t>(hi)] : Vec3{0, 0, 0};
        const double t = hi == lo ? 0 : double(p - lo) / (hi - lo);
        const Vec3& b = ring[static_cast<std::size_t>(p)];
        bent[static_cast<std::size_t>(p)] = {b.x + olo.x + t * (ohi.x - olo.x), b.y + olo.y + t * (ohi.y - olo.y), b.z + olo.z + t * (ohi.z - olo.z)};
    }
    // The ring reaches forward to its least x: unless an anchor holds it, the
    // free points' lead over the ring's greatest x is stretched so that the
    // foremost of them meets it.
    {
        std::vector<bool> held(static_cast<std::size_t>(n), false);
        for (const Anchor& a : anchors)
            held[static_cast<std::size_t>(a.point)] = true;
        double least = 1, leastFree = 1;
        for (int p = 0; p < n; ++p) {
            least = std::min(least, bent[static_cast<std::size_t>(p)].x);
            if (!held[static_cast<std::size_t>(p)])
                leastFree = std::min(leastFree, bent[static_cast<std::size_t>(p)].x);
        }
        if (std::fabs(least - f.xMin) > 1e-9) {
            const double k = (f.xMax - f.xMin) / (f.xMax - leastFree);
            for (int p = 0; p < n; ++p)
                if (!held[static_cast<std::size_t>(p)])
                    bent[static_cast<std::size_t>(p)].x = f.xMax - (f.xMax - bent[static_cast<std::size_t>(p)].x) * k;
        }
    }
    if (f.greatestZPoint >= 0) {
        // The widest point stays the widest: its neighbours, lifted by the
        // anchors' offsets, are held just below it.
        bent[static_cast<std::size_t>(f.greatestZPoint)].z = f.greatestZ;
        for (int p = 0; p < n; ++p) {
            const int apart = std::abs(p - f.greatestZPoint);
            const double ceiling = f.greatestZ * (1.0 - 0.002 * apart);
            if (apart > 0 && bent[static_cast<std::size_t>(p)].z > ceiling)
                bent[static_cast<std::size_t>(p)].z = ceiling;
        }
    }
    for (Vec3& p : bent)
        p = rounded(p);
    return bent;
}

std::vector<std::vector<Vec3>> headRings()
{
    std::vector<std::vector<Vec3>> rings(16);
    for (int r = 1; r <= 15; ++r) {
        std::vector<Anchor> anchors;
        for (const FixedRingPoint& f : fixedRingPoints)
            if (f.ring == r)
                anchors.push_back({f.point, position(f.at)});
        if (r >= 1 && r <= 4) {
            const int s = figure(r).slitAfter;
            anchors.push_back({s, upperLip[r]});
            if (r < 4)
                anchors.push_back({s + 1, lowerLip[r]});
            else {
                anchors.push_back({9, lowerLip[4]});
                anchors.push_back({11, mouthCorner});
            }
        }
        if (r >= 7 && r <= 13) {
            const int s = figure(r).slitAfter;
            const Vec3 b = innerGillLip[r - 7];
            const double drop = r == 8 ? b.y - lowestOuterLip : outerLipDrop;
            anchors.push_back({s, {b.x, b.y - drop, b.z + outerLipOut}});
            anchors.push_back({s + 1, b});
        }
        if (r == 14) {
            anchors.push_back({6, ring14SlitTop});
            for (int i = 0; i < 4; ++i)
                anchors.push_back({7 + i, ring14Rim[i]});
            anchors.push_back({11, innerGillLip[7]});
        }
        rings[static_cast<std::size_t>(r)] = headRing(r, anchors);
    }
    return rings;
}

// ---- The trunk's coarse grid ----

double station(int r) { return figure(r).xMin == figure(r).xMax ? figure(r).xMin : -0.2 + 0.00541233 * r; }

// Ring 63's offsets from its station along the body, which the rings behind
// ring 56 follow, scaled to each ring's extent: the back and belly ends lean
// forward, the middle bows backward.
double tailBend(int j)
{
    const double back = -0.004145, middle = 0.002778, belly = -0.0035;
    if (j <= 9) {
        const double t = (9.0 - j) / 9.0;
        return middle - (middle - back) * t * t;
    }
    const double t = (j - 9.0) / 7.0;
    return middle - (middle - belly) * t * t;
}

struct TrunkInputs {
    Ring3 frontForm; // ring 14's front form, from the head
    Ring3 tail;
};

using Grid = std::vector<std::vector<double>>; // [coarse ring][coarse point]
double& coordinate(Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// The refined rings 16..63 for one coordinate from the coarse values of
// that coordinate (the others zero), less the part from ring 14's front form
// and the tail-end line when `withFixed` is false.
std::vector<std::vector<double>> refineCoordinate(const Grid& g, int axis, const TrunkInputs& in, bool withFixed)
{
    CoarseGrid coarse{};
    for (int c = 0; c < coarseRings; ++c)
        for (int i = 0; i < coarsePoints; ++i) {
            Vec3& p = coarse[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
            p = {0, 0, 0};
            coordinate(p, axis) = g[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
        }
    Ring3 front(17, Vec3{0, 0, 0}), tail(17, Vec3{0, 0, 0});
    if (withFixed)
        for (std::size_t j = 0; j < 17; ++j) {
            Vec3 a = in.frontForm[j], b = in.tail[j];
            coordinate(front[j], axis) = coordinate(a, axis);
            coordinate(tail[j], axis) = coordinate(b, axis);
        }
    std::vector<std::vector<double>> out;
    for (Ring3 ring : refineTrunk(coarse, front, tail)) {
        std::vector<double> row;
        for (Vec3& p : ring)
            row.push_back(coordinate(p, axis));
        out.push_back(row);
    }
    return out;
}

// A linear map from unknowns to coarse values of one coordinate, with a
// constant part: coarse = base + sum unknown_k * basis_k.
struct CoarseMap {
    Grid base;
    std::vector<Grid> basis;
};

Grid emptyGrid() { return Grid(coarseRings, std::vector<double>(coarsePoints, 0.0)); }
int coarseIndex(int ring) { return (ring - firstTrunkRing) / 2; }

// Solves one coordinate: each aim or hold names a refined point as
// (ring, point, target, weight), weight < 0 meaning hold exactly.
struct PointAim {
    int ring, point;
    double target, weight;
};

Grid solveCoordinate(const CoarseMap& map, int axis, const TrunkInputs& in, const std::vector<PointAim>& aims)
{
    const int n = static_cast<int>(map.basis.size());
    const auto constant = refineCoordinate(map.base, axis, in, true);
    std::vector<std::vector<std::vector<double>>> columns;
    for (const Grid& b : map.basis)
        columns.push_back(refineCoordinate(b, axis, in, false));
    LeastSquares ls(n);
    for (const PointAim& a : aims) {
        std::vector<double> row(static_cast<std::size_t>(n));
        const auto ri = static_cast<std::size_t>(a.ring - firstTrunkRing), pj = static_cast<std::size_t>(a.point);
        for (int k = 0; k < n; ++k)
            row[static_cast<std::size_t>(k)] = columns[static_cast<std::size_t>(k)][ri][pj];
        const double target = a.target - constant[ri][pj];
        bool moves = false;
        for (double v : row)
            moves = moves || v != 0;
        if (!moves)
            continue; // follows from the fixed values alone
        if (a.weight < 0)
            ls.hold(row, target);
        else
            ls.aim(row, target, a.weight);
    }
    const std::vector<double> u = ls.solve();
    Grid g = map.base;
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < coarseRings; ++c)
            for (int i = 0; i < coarsePoints; ++i)
                g[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] += u[static_cast<std::size_t>(k)] * map.basis[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
    return g;
}

const FixedRingPoint* fixedPoint(int ring, int point)
{
    for (const FixedRingPoint& f : fixedRingPoints)
        if (f.ring == ring && f.point == point)
            return &f;
    return nullptr;
}

Grid solveX(const TrunkInputs& in)
{
    CoarseMap map{emptyGrid(), {}};
    for (int c = 0; c < coarseRings; ++c)
        for (int i = 0; i < coarsePoints; ++i)
            map.base[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = station(firstTrunkRing + 2 * c);
    // The highest part of the back line leans ring 30's two upper coarse
    // points backward.
    map.base[static_cast<std::size_t>(coarseIndex(30))][0] = -0.0362889;
    map.base[static_cast<std::size_t>(coarseIndex(30))][1] = -0.0371116;
    // Rings 58, 60 and 62 bend with the tail.
    for (int ring : {56, 58, 60, 62})
        for (int i = 0; i < coarsePoints; ++i) {
            Grid b = emptyGrid();
            b[static_cast<std::size_t>(coarseIndex(ring))][static_cast<std::size_t>(i)] = 1;
            map.basis.push_back(b);
        }
    std::vector<PointAim> aims;
    double lo63 = 1, hi63 = -1;
    for (int j = 0; j < 17; ++j) {
        lo63 = std::min(lo63, tailBend(j));
        hi63 = std::max(hi63, tailBend(j));
    }
    for (int r = 57; r <= 62; ++r) {
        const double st = -0.2 + 0.00541233 * r;
        const double lo = figure(r).xMin - st, hi = figure(r).xMax - st;
        for (int j = 0; j < 17; ++j) {
            const double shape = (tailBend(j) - lo63) / (hi63 - lo63);
            aims.push_back({r, j, st + lo + (hi - lo) * shape, 0.01});
        }
    }
    for (int r = 53; r <= 56; ++r)
        for (int j = 0; j < 17; ++j)
            aims.push_back({r, j, figure(r).xMin, 1000});
    // Ring 63 runs ahead of the tail-end profile line by a gap that grows
    // from 0.001862 at the back to 0.002706 at mid-height and 0.002775 a
    // little below, where the line bows back furthest; the belly point makes
    // the lower flap's base 0.00425 long.
    for (int j = 2; j < 16; ++j) {
        if (j == 8 || j == 9)
            continue;
        const double gap = j < 8 ? 0.002035 + (0.002706 - 0.002035) * std::sqrt((j - 1) / 7.0)
                                 : 0.002775 - 0.000075 * std::fabs(j - 12.0) / 4.0;
        aims.push_back({63, j, tailProfile[static_cast<std::size_t>(j)].x - gap, 100});
    }
    for (int j : {0, 1})
        aims.push_back({63, j, fixedPoint(63, j)->at.x, -1});
    aims.push_back({63, 8, tailProfile[8].x - 0.002706, -1});
    aims.push_back({63, 9, figure(63).xMax, -1});
    const double flapRise = tailProfile[15].y - figure(63).bellyY;
    aims.push_back({63, 16, tailProfile[15].x - std::sqrt(0.00425 * 0.00425 - flapRise * flapRise), -1});

    // The bent rings' extremes: first the back point leading and point 9
    // trailing, then whichever points lead and trail after each solve.
    std::vector<int> leading(6, 0), trailing(6, 9);
    Grid g;
    for (int pass = 0; pass < 6; ++pass) {
        std::vector<PointAim> all = aims;
        for (int r = 57; r <= 62; ++r) {
            all.push_back({r, leading[static_cast<std::size_t>(r - 57)], figure(r).xMin, 100});
            all.push_back({r, trailing[static_cast<std::size_t>(r - 57)], figure(r).xMax, 100});
        }
        g = solveCoordinate(map, 0, in, all);
        const auto rings = refineCoordinate(g, 0, in, true);
        for (int r = 57; r <= 62; ++r) {
            const auto& x = rings[static_cast<std::size_t>(r - firstTrunkRing)];
            leading[static_cast<std::size_t>(r - 57)] = static_cast<int>(std::min_element(x.begin(), x.end()) - x.begin());
            trailing[static_cast<std::size_t>(r - 57)] = static_cast<int>(std::max_element(x.begin(), x.end()) - x.begin());
        }
    }
    return g;
}

Grid solveY(const TrunkInputs& in)
{
    CoarseMap map{emptyGrid(), {}};
    for (int c = 0; c < coarseRings; ++c) {
        const RingFigure& f = figure(firstTrunkRing + 2 * c);
        for (int i = 0; i < coarsePoints; ++i)
            map.base[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
                f.bellyY + trunkOutline[static_cast<std::size_t>(2 * i)].height * (f.backY - f.bellyY);
        for (int i = 1; i < coarsePoints - 1; ++i) {
            if (const FixedRingPoint* fixed = fixedPoint(firstTrunkRing + 2 * c, 2 * i)) {
                map.base[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = fixed->at.y;
                continue;
            }
            Grid b = emptyGrid();
            b[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = 1;
            map.basis.push_back(b);
        }
    }
    std::vector<PointAim> aims;
    for (int r = firstTrunkRing; r < tailRing; ++r) {
        const RingFigure& f = figure(r);
        for (int j = 1; j < 16; ++j)
            aims.push_back({r, j, f.bellyY + trunkOutline[static_cast<std::size_t>(j)].height * (f.backY - f.bellyY), 1});
    }
    // Held: the points fixed outright that the subdivision makes.
    for (const auto& [r, j] : {std::pair{24, 9}, std::pair{23, 1}, std::pair{23, 8}, std::pair{23, 9}, std::pair{63, 1}})
        aims.push_back({r, j, fixedPoint(r, j)->at.y, -1});
    return solveCoordinate(map, 1, in, aims);
}

// How a ring's width fractions drift from the mean outline along the body:
// fuller above and narrower below next to the head, fuller below over the
// middle of the trunk (most at point 12), narrower above toward the tail
// (most at point 4), and narrower below in the tail stock (most at point 12).
double widthDrift(int r, int j)
{
    const auto bump = [](int point, int centre) {
        const double d = std::fabs(point - centre) / 4.0;
        return d >= 1 ? 0.0 : 0.5 * (1 + std::cos(pi * d));
    };
    const auto hump = [](int ring, int from, int to) {
        if (ring < from || ring > to)
            return 0.0;
        return std::sin(pi * (ring - from + 1) / (to - from + 2));
    };
    double drift = 0;
    drift += 0.03 * hump(r, 15, 18) * (bump(j, 4) - bump(j, 12));
    drift += 0.072 * hump(r, 21, 40) * bump(j, 12);
    drift -= 0.1 * hump(r, 44, 56) * bump(j, 4);
    if (r >= 57)
        drift -= 0.19 * (r - 56) / 7.0 * bump(j, 12);
    return drift;
}

// z: the free values are points 4, 8 and 12 of rings 16, 18, 20, 24, ...,
// 60; points 2, 6, 10 and 14 follow from them along the ring, and rings 22,
// 26, ..., 62 from the rings four apart, by the same four-point rule.
Grid solveZ(const TrunkInputs& in)
{
    std::vector<int> freeRings{16, 18};
    for (int r = 20; r <= 60; r += 4)
        freeRings.push_back(r);
    const auto complete = [&freeRings](const std::vector<double>& u) {
        Grid g = emptyGrid();
        for (std::size_t k = 0; k < freeRings.size(); ++k) {
            auto& row = g[static_cast<std::size_t>(coarseIndex(freeRings[k]))];
            const double z4 = u[3 * k], z8 = u[3 * k + 1], z12 = u[3 * k + 2];
            row = {0, (10 * z4 - z8) / 16, z4, (9 * z4 + 9 * z8 - z12) / 16, z8, (-z4 + 9 * z8 + 9 * z12) / 16, z12, (-z8 + 10 * z12) / 16, 0};
        }
        const auto ringRow = [&g](int r) -> std::vector<double> {
            if (r == 64)
                return std::vector<double>(coarsePoints, 0.0);
            if (r == 68) {
                std::vector<double> m = g[static_cast<std::size_t>(coarseIndex(60))];
                for (double& v : m)
                    v = -v;
                return m;
            }
            return g[static_cast<std::size_t>(coarseIndex(r))];
        };
        for (int r = 22; r <= 62; r += 4) {
            const auto a = ringRow(r - 6), b = ringRow(r - 2), c = ringRow(r + 2), d = ringRow(r + 6);
            for (int i = 0; i < coarsePoints; ++i)
                g[static_cast<std::size_t>(coarseIndex(r))][static_cast<std::size_t>(i)] =
                    (-a[static_cast<std::size_t>(i)] + 9 * b[static_cast<std::size_t>(i)] + 9 * c[static_cast<std::size_t>(i)] - d[static_cast<std::size_t>(i)]) / 16;
        }
        return g;
    };
    const std::size_t n = 3 * freeRings.size();
    CoarseMap map{complete(std::vector<double>(n, 0.0)), {}};
    for (std::size_t k = 0; k < n; ++k) {
        std::vector<double> u(n, 0.0);
        u[k] = 1;
        map.basis.push_back(complete(u));
    }
    std::vector<PointAim> aims;
    for (int r = firstTrunkRing; r < tailRing; ++r) {
        const RingFigure& f = figure(r);
        for (int j = 1; j < 16; ++j)
            aims.push_back({r, j, f.greatestZ * (trunkOutline[static_cast<std::size_t>(j)].width / 0.9964 + widthDrift(r, j)), 1});
        aims.push_back({r, f.greatestZPoint, f.greatestZ, r == 22 ? -1.0 : 1e6});
    }
    // Held: the points fixed outright, ring 24's points 4 and 8 among the
    // free values (its points 1 and 2 then follow within the last digit).
    for (const auto& [r, j] : {std::pair{24, 4}, std::pair{24, 8}, std::pair{24, 9}, std::pair{23, 1}, std::pair{23, 8},
                               std::pair{23, 9}, std::pair{63, 1}})
        aims.push_back({r, j, fixedPoint(r, j)->at.z, -1});
    aims.push_back({63, 8, figure(63).greatestZ, -1});
    return solveCoordinate(map, 2, in, aims);
}

// ---- Output ----

std::string pointLiteral(Vec3 p) { return storedRow({p.x, p.y, p.z}); }

// The whole table, with what the fit reaches on standard error.
std::string tableText()
{
    const std::vector<std::vector<Vec3>> head = headRings();

    TrunkInputs in;
    const auto& ring14 = head[14];
    in.frontForm.assign(ring14.begin(), ring14.begin() + 7);
    for (const MeshPoint& p : ring14FrontFormPoints)
        in.frontForm.push_back(position(p));
    in.frontForm.insert(in.frontForm.end(), ring14.begin() + 11, ring14.end());
    for (const MeshPoint& p : tailProfile)
        in.tail.push_back(position(p));

    const Grid gx = solveX(in), gy = solveY(in), gz = solveZ(in);

    // What the fit reaches, for the closing note.
    for (int r = 1; r <= 15; ++r) {
        const auto& ring = head[static_cast<std::size_t>(r)];
        int widest = 0;
        for (std::size_t j = 0; j < ring.size(); ++j)
            if (ring[j].z > ring[static_cast<std::size_t>(widest)].z)
                widest = static_cast<int>(j);
        if (widest != figure(r).greatestZPoint)
            std::fprintf(stderr, "head ring %d: widest at %d, not %d\n", r, widest, figure(r).greatestZPoint);
    }
    {
        CoarseGrid coarse{};
        for (int c = 0; c < coarseRings; ++c)
            for (int i = 0; i < coarsePoints; ++i) {
                const auto ci = static_cast<std::size_t>(c), ii = static_cast<std::size_t>(i);
                coarse[ci][ii] = rounded({gx[ci][ii], gy[ci][ii], gz[ci][ii]});
            }
        const auto rings = refineTrunk(coarse, in.frontForm, in.tail);
        double worst = 0;
        for (int r = firstTrunkRing; r < tailRing; ++r) {
            const auto& ring = rings[static_cast<std::size_t>(r - firstTrunkRing)];
            int widest = 0;
            for (std::size_t j = 0; j < ring.size(); ++j)
                if (ring[j].z > ring[static_cast<std::size_t>(widest)].z)
                    widest = static_cast<int>(j);
            const double dz = ring[static_cast<std::size_t>(figure(r).greatestZPoint)].z - figure(r).greatestZ;
            worst = std::max(worst, std::fabs(dz));
            if (widest != figure(r).greatestZPoint || std::fabs(dz) > 1e-6)
                std::fprintf(stderr, "trunk ring %d: widest at %d (not %d), greatest z off by %.3g\n", r, widest, figure(r).greatestZPoint, dz);
        }
        std::fprintf(stderr, "trunk greatest z: worst %.3g\n", worst);
    }

    std::string out;
    out += "// Authored points of the species B body, written by varno-fish-b-body-fit\n";
    out += "// (tools/fish-b-body-fit): change the tool and run it again rather than edit\n";
    out += "// these values by hand.\n";
    out += "#include \"meshes/fish_b/fish_b_body_points.h\"\n\nnamespace fishb {\n\n";
    out += "// Rings 1..15, each from its back point down to its belly point.\n";
    out += "const std::array<MeshPoint, headRingPointCount> headRingPoints{{\n";
    for (int r = 1; r <= 15; ++r) {
        out += "    // ring " + std::to_string(r) + "\n";
        for (const Vec3& p : head[static_cast<std::size_t>(r)])
            out += "    " + pointLiteral(p) + ",\n";
    }
    out += "}};\n\n";
    out += "// The trunk's coarse grid: points 0, 2, ..., 16 of rings 16, 18, ..., 62.\n";
    out += "const std::array<std::array<MeshPoint, coarsePoints>, coarseRings> trunkCoarseGrid{{\n";
    for (int c = 0; c < coarseRings; ++c) {
        out += "    {{ // ring " + std::to_string(firstTrunkRing + 2 * c) + "\n";
        for (int i = 0; i < coarsePoints; ++i) {
            const auto ci = static_cast<std::size_t>(c), ii = static_cast<std::size_t>(i);
            Vec3 p{gx[ci][ii], gy[ci][ii], gz[ci][ii]};
            if (i == 0 || i == coarsePoints - 1)
                p.z = 0;
            out += "        " + pointLiteral(p) + ",\n";
        }
        out += "    }},\n";
    }
    out += "}};\n\n} // namespace fishb\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    return runTableCommand(argc, argv, "varno-fish-b-body-fit", tableText);
}
