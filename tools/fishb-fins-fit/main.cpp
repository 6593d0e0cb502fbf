// varno-fishb-fins-fit: authors the fin points of fish species B that no
// figure fixes, and writes them as meshes/fish_b_fins_points.cpp.
//
// Rear dorsal, pectoral and pelvic fins: the inner points of the inner rays.
// Each ray keeps, against the chord from its root to its end, the places that
// the given edge rays show, its bow fading to nothing at a middle ray; the
// pectoral and pelvic rays end a set distance short of their outer corners,
// on the line of their last segment (settled in a few rounds), in the fin's
// mid-plane moved by half the thickness law.
// Anal fin: the free edge rounds the front corner past the lowest point, runs
// one gentle curve at equal steps to the rear corner and rounds it; the rows
// sit at fixed fractions of each column line. Tail fin: the root runs in two
// arms meeting at the rearmost point, its points crowding there; the free
// edge rounds the two lobe tips, and the trailing edge's column ends lie at
// equal steps on two curves bowed toward the root that meet in the fork.
// Every given point is held as given.
//
// Usage: varno-fishb-fins-fit <output file> | --check <table file>
// (as every fitting tool: tools/table_command.h).

#include "meshes/fish_b_fin_build.h"
#include "meshes/fish_b_fins_given.h"
#include "tools/table_command.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

using namespace fishBFins;

namespace {

// The free edge: round the front corner past the lowest point, then one
// gentle curve up to the rear corner, round which the fin reaches back
// furthest. Points 0 to 5 and 80 to 85; 5 to 80 follow the curve.
constexpr auto analFrontCorner = std::to_array<FinPoint>({
    {0.0337243, -0.0913409}, {0.0355, -0.09235}, {0.0374, -0.09305},
    {0.0393759, -0.0933423}, {0.0409, -0.09315}, {0.0421, -0.09245},
});
constexpr auto analRearCorner = std::to_array<FinPoint>({
    {0.0929, -0.0323}, {0.0935, -0.0311}, {0.09385, -0.0300},
    {0.0939977, -0.0290}, {0.09396, -0.0282}, {0.0937861, -0.0274328},
});
// The curve between them bows out by this much of its chord, down and back.
constexpr double analEdgeBow = 0.045;

// The upper lobe's tip, points 0 to 10 (6 the highest point), and the lower
// lobe's, 110 to 120 (112 the rearmost, 115 the lowest); between them the
// trailing edge runs in straight stretches from column end to column end,
// its column ends on two curves that meet in the fork at point 60.
constexpr auto tailUpperTip = std::to_array<FinPoint>({
    {0.171893, 0.0475284}, {0.1765, 0.0497}, {0.1811, 0.0517}, {0.1857, 0.0535},
    {0.1902, 0.0551}, {0.1938, 0.0563}, {0.195779, 0.0568687}, {0.1973, 0.0564},
    {0.1983, 0.0548}, {0.1984, 0.0525}, {0.1978, 0.0497},
});
constexpr auto tailLowerTip = std::to_array<FinPoint>({
    {0.1991, -0.0575}, {0.2000, -0.0602}, {0.200252, -0.0632}, {0.2000, -0.0665},
    {0.1990, -0.0698}, {0.197678, -0.0715007}, {0.1943, -0.0711}, {0.1889, -0.0695},
    {0.1834, -0.0677}, {0.1777, -0.0658}, {0.17162, -0.0637799},
});
// Each half of the trailing edge bows in toward the root by this much.
constexpr double tailEdgeBow = 0.006;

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


// ---- Rear dorsal fin ----

RayFinSheet rearDorsal()
{
    RayFinSheet f(9);
    for (int r = 0; r < f.rays; ++r) {
        setPoint(f.R(r, 0), rearDorsalRays[r].base);
        setPoint(f.R(r, 3), rearDorsalRays[r].end);
    }
    for (const FinGiven& g : rearDorsalGiven)
        setPoint(corner(f, g.label), {g.x, g.y});
    // The inner rays bow away from ray 4 like the edge rays, less and less
    // toward the middle, which runs straight.
    layInnerRayPoints(
        1, 7, {1, 2}, 4, [&f](int r, int j) { return FinPoint{f.R(r, j).x, f.R(r, j).y}; },
        [&f](int r, int j, FinPoint p) { setPoint(f.R(r, j), p); });
    for (const FinGiven& g : rearDorsalGiven)
        setPoint(corner(f, g.label), {g.x, g.y});
    return f;
}

// ---- Pectoral and pelvic fins ----


// A fin's mid-plane with two axes in it: where a corner lies in the plane, and
// back from the plane to the front sheet, h/2 on the side away from n.
struct PlaneFrame {
    FinPlane plane;
    Vec3 n, e1, e2;

    PlaneFrame(FinPlane p, Vec3 inPlane) : plane(p), n{p.nx, p.ny, p.nz}
    {
        e1 = unit({inPlane.x - dot(inPlane, n) * n.x, inPlane.y - dot(inPlane, n) * n.y,
                   inPlane.z - dot(inPlane, n) * n.z});
        e2 = cross(n, e1);
    }
    FinPoint flat(const MeshCorner& c) const { return {dot(position(c), e1), dot(position(c), e2)}; }
    void place(MeshCorner& c, FinPoint p, double thickness) const
    {
        const double off = plane.c - thickness / 2;
        c.x = sixDigits(p.x * e1.x + p.y * e2.x + off * n.x);
        c.y = sixDigits(p.x * e1.y + p.y * e2.y + off * n.y);
        c.z = sixDigits(p.x * e1.z + p.y * e2.z + off * n.z);
    }
};

// The inner points of rays 1 to K - 2. Each ray's end stops `shortOfOuter(r)`
// short of its outer corner, on the line of the ray's last segment; points 1
// and 2 keep the places against the chord that the edge rays give, their bow
// fading toward `straightRay`. The end and the inner points settle together in
// a few rounds, the bow being slight.
void layInnerRays(RayFinSheet& f, const PlaneFrame& frame, double amplitude, double straightRay,
                  const std::function<double(int)>& shortOfOuter)
{
    const int last = f.rays - 2;
    std::vector<FinPoint> flat(4 * f.rays);
    for (int r = 0; r < f.rays; ++r)
        for (int j = 0; j < 4; ++j)
            flat[4 * r + j] = frame.flat(f.R(r, j));
    // First round: each end on the line from the root to the outer corner.
    for (int r = 1; r <= last; ++r)
        flat[4 * r + 2] = flat[4 * r];
    for (int round = 0; round < 4; ++round) {
        for (int r = 1; r <= last; ++r) {
            const FinPoint from = flat[4 * r + 2], outer = frame.flat(f.O(r));
            const double dx = outer.x - from.x, dy = outer.y - from.y, d = std::hypot(dx, dy);
            flat[4 * r + 3] = {outer.x - dx / d * shortOfOuter(r), outer.y - dy / d * shortOfOuter(r)};
        }
        layInnerRayPoints(
            1, last, {1, 2}, straightRay, [&flat](int r, int j) { return flat[4 * r + j]; },
            [&flat](int r, int j, FinPoint p) { flat[4 * r + j] = p; });
    }
    for (int r = 1; r <= last; ++r)
        for (int j = 1; j <= 3; ++j)
            frame.place(f.R(r, j), flat[4 * r + j], rayFinThickness(amplitude, f.rays, r, j));
}

RayFinSheet pectoral()
{
    RayFinSheet f(12);
    for (const GivenCorner& g : pectoralGiven)
        putGiven(f, g);
    const PlaneFrame frame(pectoralPlane, {0.84376, -0.27076, 0.46342});
    // Ray 1, the longest, ends 0.054467 from its root; the ends then draw in
    // toward the free edge's lower end, from 0.0171 to 0.011 short of it.
    auto shortOfOuter = [](int r) { return 0.017138 + (0.011 - 0.017138) * (r - 1) / 9.0; };
    layInnerRays(f, frame, pectoralAmplitude, 5.5, shortOfOuter);
    putGiven(f, pectoralGiven.back());
    return f;
}

RayFinSheet pelvic()
{
    RayFinSheet f(7);
    for (const GivenCorner& g : pelvicGiven)
        putGiven(f, g);
    const PlaneFrame frame(pelvicPlane, {0.980987, -0.037664, -0.190383});
    // Ray 1, the longest, ends 0.030598 from its root; the ends then stop
    // nearer and nearer their outer corners toward the upper edge, 0.0069
    // short of it on ray 5.
    auto shortOfOuter = [](int r) { return 0.011088 + (0.0069 - 0.011088) * (r - 1) / 4.0; };
    layInnerRays(f, frame, pelvicAmplitude, 3, shortOfOuter);
    putGiven(f, pelvicGiven.back());
    return f;
}

// ---- Anal and tail fins ----

// Points along a curve at equal steps of arc length, both ends included,
// measured on a fine polyline of the curve.
std::vector<FinPoint> evenlyAlong(const std::function<FinPoint(double)>& curve, int count)
{
    constexpr int fine = 4096;
    std::vector<FinPoint> polyline(fine + 1);
    std::vector<double> length(fine + 1, 0.0);
    for (int i = 0; i <= fine; ++i) {
        polyline[i] = curve(double(i) / fine);
        if (i > 0)
            length[i] = length[i - 1] + std::hypot(polyline[i].x - polyline[i - 1].x, polyline[i].y - polyline[i - 1].y);
    }
    std::vector<FinPoint> points;
    int i = 0;
    for (int k = 0; k < count; ++k) {
        const double want = length[fine] * k / (count - 1);
        while (i < fine - 1 && length[i + 1] < want)
            ++i;
        const double w = (want - length[i]) / (length[i + 1] - length[i]);
        points.push_back({polyline[i].x + w * (polyline[i + 1].x - polyline[i].x),
                          polyline[i].y + w * (polyline[i + 1].y - polyline[i].y)});
    }
    return points;
}

std::function<FinPoint(double)> quadratic(FinPoint a, FinPoint k, FinPoint b)
{
    return [a, k, b](double t) {
        const double u = 1 - t;
        return FinPoint{u * u * a.x + 2 * t * u * k.x + t * t * b.x, u * u * a.y + 2 * t * u * k.y + t * t * b.y};
    };
}

FinPoint flat(const MeshCorner& c) { return {c.x, c.y}; }

// Rows 1 to 3 on each column line, at the given fractions of the way from
// the root to the free edge, on the straight line between them.
void layRows(RayFinSheet& f, const std::function<double(int, int)>& fraction)
{
    const int columns = f.rays - 1;
    for (int j = 0; j <= columns; ++j) {
        const FinPoint root = flat(gridPoint(f, 0, j)), edge = flat(marginPoint(f, 5 * j));
        for (int r = 1; r <= 3; ++r) {
            const double w = fraction(r, j);
            setPoint(gridPoint(f, r, j), {root.x + w * (edge.x - root.x), root.y + w * (edge.y - root.y)});
        }
    }
}

void holdGiven(RayFinSheet& f, const GridGiven* given, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        MeshCorner& c = gridCorner(f, given[i]);
        if (given[i].x != keep)
            c.x = sixDigits(given[i].x);
        if (given[i].y != keep)
            c.y = sixDigits(given[i].y);
    }
}

RayFinSheet anal()
{
    RayFinSheet f(analColumns + 1);
    // The root: equal parameter steps on one quadratic curve along the belly.
    const auto root = quadratic(analRootFront, analRootControl, analRootRear);
    for (int j = 0; j <= analColumns; ++j)
        setPoint(gridPoint(f, 0, j), root(double(j) / analColumns));
    for (int k = 0; k <= 5; ++k) {
        setPoint(marginPoint(f, k), analFrontCorner[k]);
        setPoint(marginPoint(f, 80 + k), analRearCorner[k]);
    }
    const FinPoint from = analFrontCorner.back(), to = analRearCorner.front();
    const double dx = to.x - from.x, dy = to.y - from.y;
    const FinPoint control{(from.x + to.x) / 2 + analEdgeBow * dy, (from.y + to.y) / 2 - analEdgeBow * dx};
    const std::vector<FinPoint> edge = evenlyAlong(quadratic(from, control, to), 76);
    for (int k = 6; k < 80; ++k)
        setPoint(marginPoint(f, k), edge[k - 5]);
    holdGiven(f, analGiven.data(), analGiven.size());
    layRows(f, [](int r, int j) {
        constexpr double first[4] = {0, 0.26, 0.505, 0.752}, last[4] = {0, 0.26, 0.505, 0.7506};
        return first[r] + (last[r] - first[r]) * j / analColumns;
    });
    holdGiven(f, analGiven.data(), analGiven.size());
    return f;
}

// The root: the upper arm runs almost straight down and back to the rearmost
// point, the lower arm bows out along the tail end's curve down to the belly.
// The points crowd where the arms meet, 0.00098 apart, and spread toward the
// ends: 0.00432 between the first two and 0.00674 between the last two.
constexpr double tailRootNearStep = 0.00098, tailRootTopStep = 0.00432, tailRootBottomStep = 0.00674;

// Lays the 11 inner root points of one arm, which runs from the rearmost
// point (column `rear`) toward column `end`. Step k away from the rearmost
// point is near + (far - near) (k / 11)^p, p making the 12 steps fill the arm.
void layTailRootArm(RayFinSheet& f, FinPoint control, FinPoint end, int endColumn, double farStep)
{
    const std::vector<FinPoint> line = evenlyAlong(quadratic(tailRootRear, control, end), 2001);
    double total = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    auto step = [farStep](int k, double p) { return tailRootNearStep + (farStep - tailRootNearStep) * std::pow(k / 11.0, p); };
    double lo = 0.1, hi = 10;
    for (int i = 0; i < 60; ++i) {
        const double p = (lo + hi) / 2;
        double sum = 0;
        for (int k = 0; k < 12; ++k)
            sum += step(k, p);
        (sum > total ? lo : hi) = p;
    }
    const int direction = endColumn > 12 ? 1 : -1;
    double walked = 0;
    for (int k = 0; k < 11; ++k) {
        walked += step(k, lo);
        const double index = walked / total * (line.size() - 1);
        const std::size_t i = std::min<std::size_t>(line.size() - 2, std::size_t(index));
        const double w = index - i;
        setPoint(gridPoint(f, 0, 12 + direction * (k + 1)),
                 {line[i].x + w * (line[i + 1].x - line[i].x), line[i].y + w * (line[i + 1].y - line[i].y)});
    }
}

void layTailRoot(RayFinSheet& f)
{
    // The upper arm meets the top along the line to the given second point.
    const FinPoint second{0.122905, 0.00677071};
    const double sx = second.x - tailRootTop.x, sy = second.y - tailRootTop.y, sl = std::hypot(sx, sy);
    layTailRootArm(f, {tailRootTop.x + 0.0136 * sx / sl, tailRootTop.y + 0.0136 * sy / sl}, tailRootTop, 0,
                   tailRootTopStep);
    const double lx = tailRootBottom.x - tailRootRear.x, ly = tailRootBottom.y - tailRootRear.y, ll = std::hypot(lx, ly);
    layTailRootArm(f,
                   {(tailRootRear.x + tailRootBottom.x) / 2 - 0.003 * ly / ll,
                    (tailRootRear.y + tailRootBottom.y) / 2 + 0.003 * lx / ll},
                   tailRootBottom, 24, tailRootBottomStep);
    setPoint(gridPoint(f, 0, 0), tailRootTop);
    setPoint(gridPoint(f, 0, 12), tailRootRear);
    setPoint(gridPoint(f, 0, 24), tailRootBottom);
}

RayFinSheet tail()
{
    RayFinSheet f(tailColumns + 1);
    layTailRoot(f);
    for (int k = 0; k <= 10; ++k) {
        setPoint(marginPoint(f, k), tailUpperTip[k]);
        setPoint(marginPoint(f, 110 + k), tailLowerTip[k]);
    }
    auto trailingHalf = [&f](FinPoint from, FinPoint to, int firstColumn) {
        const double dx = to.x - from.x, dy = to.y - from.y, d = std::hypot(dx, dy);
        // Toward the root: the side of -x.
        const double nx = dy / d, ny = -dx / d, sign = nx < 0 ? 1 : -1;
        const FinPoint control{(from.x + to.x) / 2 + sign * tailEdgeBow * nx, (from.y + to.y) / 2 + sign * tailEdgeBow * ny};
        const std::vector<FinPoint> ends = evenlyAlong(quadratic(from, control, to), 11);
        for (int c = 1; c < 10; ++c)
            setPoint(marginPoint(f, 5 * (firstColumn + c)), ends[c]);
    };
    // The fork's innermost point is given as M(60).
    FinPoint fork{};
    for (const GridGiven& g : tailGiven)
        if (g.margin && g.j == 60)
            fork = {g.x, g.y};
    setPoint(marginPoint(f, 60), fork);
    trailingHalf(tailUpperTip.back(), fork, 2);
    trailingHalf(fork, tailLowerTip.front(), 12);
    for (int g = 2; g <= 21; ++g)
        straightGap(f, g);
    holdGiven(f, tailGiven.data(), tailGiven.size());
    layRows(f, [](int r, int j) {
        const double middle = std::sin(std::numbers::pi * j / tailColumns);
        constexpr double atSides[4] = {0, 0.20, 0.47, 0.76}, inMiddle[4] = {0, 0.34, 0.60, 0.72};
        return atSides[r] + (inMiddle[r] - atSides[r]) * middle;
    });
    holdGiven(f, tailGiven.data(), tailGiven.size());
    return f;
}

// ---- Output ----

void xy(std::string& out, const MeshCorner& c)
{
    out += "    {" + floatLiteral(c.x) + ", " + floatLiteral(c.y) + "}, ";
}

void xyz(std::string& out, const MeshCorner& c)
{
    out += "    {" + floatLiteral(c.x) + ", " + floatLiteral(c.y) + ", " + floatLiteral(c.z) + "}, ";
}

void writeInnerPoints(std::string& out, const char* name, const RayFinSheet& f, int points)
{
    const int count = (f.rays - 2) * points;
    out += "const std::array<" + std::string(points == 2 ? "FinXY" : "MeshPoint") + ", " + std::to_string(count) +
           "> " + name + "{{\n";
    for (int r = 1; r <= f.rays - 2; ++r)
        for (int j = 1; j <= points; ++j) {
            if (points == 2)
                xy(out, f.R(r, j));
            else
                xyz(out, f.R(r, j));
            out += "// R(" + std::to_string(r) + ", " + std::to_string(j) + ")\n";
        }
    out += "}};\n\n";
}

void writeLayer(std::string& out, const char* name, RayFinSheet f)
{
    const int columns = f.rays - 1;
    out += "const std::array<FinXY, " + std::to_string(9 * columns + 5) + "> " + name + "{{\n";
    for (int j = 0; j <= columns; ++j)
        for (int r = 0; r < 4; ++r) {
            xy(out, gridPoint(f, r, j));
            out += "// G(" + std::to_string(r) + ", " + std::to_string(j) + ")\n";
        }
    for (int k = 0; k <= 5 * columns; ++k) {
        xy(out, marginPoint(f, k));
        out += "// M(" + std::to_string(k) + ")\n";
    }
    out += "}};\n\n";
}

std::string tableText()
{
    std::string out = "// Authored fin points of fish species B, written by varno-fishb-fins-fit\n"
                      "// (tools/fishb-fins-fit): change the tool and run it again rather than edit\n"
                      "// these values by hand.\n"
                      "#include \"meshes/fish_b_fins_points.h\"\n\n"
                      "namespace fishBFins {\n\n";
    writeInnerPoints(out, "rearDorsalInnerPoints", rearDorsal(), 2);
    writeInnerPoints(out, "pectoralInnerPoints", pectoral(), 3);
    writeInnerPoints(out, "pelvicInnerPoints", pelvic(), 3);
    writeLayer(out, "analLayerPoints", anal());
    writeLayer(out, "tailLayerPoints", tail());
    out += "} // namespace fishBFins\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    return runTableCommand(argc, argv, "varno-fishb-fins-fit", tableText);
}
