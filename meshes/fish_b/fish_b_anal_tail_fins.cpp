// The anal fin under the rear half of the belly and the forked tail fin of
// fish species B. Both are ray fins lying flat in z = 0: their column lines
// are the rays, their grid rows the ray points, every fifth free-edge point
// an outer corner. The first layer is laid out in the plane at start-up, as
// every fin is; the second is its mirror.
#include "meshes/fish_b/fish_b_fin_build.h"
#include "meshes/fish_b/fish_b_fin_figures.h"
#include "meshes/fish_b/fish_model_b.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

namespace {

using namespace fishBFins;

constexpr FinPlane midPlane{0, 0, 1, 0};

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

// Rows 1 to 3 on each column line, at fraction(r, j) of the way from the
// root to the free edge, on the straight line between them.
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

// The points `fixed` holds, in the plane, bit for bit; `keep` leaves a
// coordinate to the construction.
void holdFixed(RayFinSheet& f, std::span<const GridFixedPoint> fixed)
{
    for (const GridFixedPoint& g : fixed) {
        MeshCorner& c = gridCorner(f, g);
        if (g.x != keep)
            c.x = sixDigits(g.x);
        if (g.y != keep)
            c.y = sixDigits(g.y);
    }
}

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

// The anal fin in its plane: the root in equal parameter steps on one
// quadratic curve along the belly; the free edge round the front corner past
// the lowest point, one gentle curve at equal steps of arc length to the rear
// corner, and round that; rows 1 to 3 at fixed fractions of each column line,
// drifting a little from the first column to the last.
RayFinSheet analOutline()
{
    RayFinSheet f(analColumns + 1);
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
    holdFixed(f, analFixed);
    layRows(f, [](int r, int j) {
        constexpr double first[4] = {0, 0.26, 0.505, 0.752}, last[4] = {0, 0.26, 0.505, 0.7506};
        return first[r] + (last[r] - first[r]) * j / analColumns;
    });
    holdFixed(f, analFixed);
    return f;
}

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

// The root: the upper arm runs almost straight down and back to the rearmost
// point, the lower arm bows out along the tail end's curve down to the belly.
// The points crowd where the arms meet, 0.00098 apart, and spread toward the
// ends: 0.00432 between the first two and 0.00674 between the last two.
constexpr double tailRootNearStep = 0.00098, tailRootTopStep = 0.00432, tailRootBottomStep = 0.00674;

// Lays the 11 inner root points of one arm, which runs from the rearmost
// point (column 12) toward column `endColumn`. Step k away from the rearmost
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
    // The upper arm meets the top along the line to the root's second point,
    // G(0, 1), which tailFixed fixes.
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

// The tail fin in its plane: the root in two arms meeting at the rearmost
// point, its points crowding there; the free edge round the two lobe tips,
// the trailing edge's column ends at equal steps on two curves bowed toward
// the root that meet in the fork, straight between column ends; rows 1 to 3
// further out in the middle of the fin than at its top and bottom.
RayFinSheet tailOutline()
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
    // The fork's innermost point, M(60), is one of tailFixed's.
    FinPoint fork{};
    for (const GridFixedPoint& g : tailFixed)
        if (g.margin && g.j == 60)
            fork = {g.x, g.y};
    setPoint(marginPoint(f, 60), fork);
    trailingHalf(tailUpperTip.back(), fork, 2);
    trailingHalf(fork, tailLowerTip.front(), 12);
    for (int g = 2; g <= 21; ++g)
        straightGap(f, g);
    holdFixed(f, tailFixed);
    layRows(f, [](int r, int j) {
        const double middle = std::sin(std::numbers::pi * j / tailColumns);
        constexpr double atSides[4] = {0, 0.20, 0.47, 0.76}, inMiddle[4] = {0, 0.34, 0.60, 0.72};
        return atSides[r] + (inMiddle[r] - atSides[r]) * middle;
    });
    holdFixed(f, tailFixed);
    return f;
}

// One layer from its outline in the plane: z by the thickness law (half of
// it on the side of `sign`), the texture by the fin's projection along z, and
// the texture coordinates of `fixed` where the projection meets them only
// within its tolerance.
RayFinSheet buildLayer(RayFinSheet f, std::span<const GridFixedPoint> fixed, double thickness, double sign, double a,
                       double b, double scale)
{
    const int rays = f.rays;
    setSheetThickness(f, [thickness, rays](int r, int j) { return rayFinThickness(2 * thickness, rays, r, j) / 2; },
                      rayFinMembrane / 2, sign);
    projectTexture(f, [a, b, scale](const MeshCorner& c) { return Texel{a + scale * c.x, b + scale * c.y}; });
    for (const GridFixedPoint& g : fixed)
        setTexture(gridCorner(f, g), g.u, g.v);
    return f;
}

} // namespace

const RayFinSheet& fishBAnalFinSheet()
{
    // The first layer lies on -z.
    static const RayFinSheet sheet =
        buildLayer(analOutline(), analFixed, analThickness, -1, 0.248292, 1.364601, 3.843293);
    return sheet;
}

const RayFinSheet& fishBTailFinSheet()
{
    static const RayFinSheet sheet =
        buildLayer(tailOutline(), tailFixed, tailThickness, 1, 0.169804, 1.300191, 4.116497);
    return sheet;
}

const MeshTable& fishBAnalFinTable()
{
    static const MeshTable table = buildRayFin(fishBAnalFinSheet(), backSheet(fishBAnalFinSheet(), midPlane, 0));
    return table;
}

const MeshTable& fishBTailFinTable()
{
    static const MeshTable table = buildRayFin(fishBTailFinSheet(), backSheet(fishBTailFinSheet(), midPlane, 0));
    return table;
}

void drawFishBAnalFinMesh() { drawMeshTriangles(fishBAnalFinTable()); }
void drawFishBTailFinMesh() { drawMeshTriangles(fishBTailFinTable()); }
