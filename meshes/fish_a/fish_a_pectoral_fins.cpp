#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"

#include <array>
#include <cmath>

namespace {

constexpr int rayCount = 15, stepCount = 7, tip = stepCount - 1;

// The outer face's root point and tip of each ray, upper edge (ray 0) to
// lower edge (ray 14). The root bows backward in the middle; the tips make
// the swept free edge, its outermost point at ray 3.
constexpr std::array<Vec3, rayCount> roots{{
    {-0.0996219, -0.0128327, 0.0234169},
    {-0.0970086, -0.0149085, 0.0238516},
    {-0.0947705, -0.0168417, 0.0245468},
    {-0.0928552, -0.0186147, 0.0252883},
    {-0.0912537, -0.0202257, 0.0259984},
    {-0.0899603, -0.0216743, 0.0266271},
    {-0.0889729, -0.0229581, 0.0271435},
    {-0.0882582, -0.024098, 0.0275771},
    {-0.0878791, -0.0251632, 0.0277535},
    {-0.0878443, -0.026085, 0.0276223},
    {-0.0881153, -0.0268156, 0.0273307},
    {-0.08855, -0.0273054, 0.0269055},
    {-0.0892546, -0.0276416, 0.0263729},
    {-0.0903424, -0.027888, 0.0256903},
    {-0.0918375, -0.0280356, 0.0250406},
}};
constexpr std::array<Vec3, rayCount> tips{{
    {-0.0267742, 0.0168881, 0.0496925},
    {-0.0158729, 0.0172334, 0.0528116},
    {-0.00633423, 0.0167801, 0.055452},
    {0.00127053, 0.0149566, 0.0573849},
    {-0.0102489, 0.00967631, 0.0535102},
    {-0.020013, 0.00354636, 0.0500312},
    {-0.0273193, -0.00192821, 0.0473233},
    {-0.0320886, -0.00626954, 0.0454654},
    {-0.0360404, -0.0106377, 0.0438352},
    {-0.0401284, -0.0147202, 0.0422001},
    {-0.0444889, -0.0185128, 0.0405222},
    {-0.049715, -0.0217845, 0.0386612},
    {-0.054206, -0.025178, 0.0369934},
    {-0.0611098, -0.0286785, 0.0346317},
    {-0.06925, -0.0310417, 0.0320547},
}};

// Points set outright on both faces, with the texture coordinates they carry
// (within the projection's tolerance, off its rounding): among them the
// corners of both sheets' first triangles, which the reference rows hold bit
// for bit, the free edge's highest point, and the root points that size the
// thickness (pair (7, 0)) and bend the plate into the flank.
struct Pair {
    bool edge;
    int c, k;
    Vec3 outer, inner;
    float s, t;
};
constexpr Pair fixedPairs[] = {
    {false, 0, 0, {-0.0996219, -0.0128327, 0.0234169}, {-0.0995478, -0.0127439, 0.0232537}, 0.00585957f, 1.66283f},
    {false, 1, 0, {-0.0970086, -0.0149085, 0.0238516}, {-0.0968456, -0.0147652, 0.0235071}, 0.0188019f, 1.65808f},
    {false, 0, 1, {-0.0913071, -0.00853033, 0.0297823}, {-0.0912601, -0.00847558, 0.0295958}, 0.051423f, 1.67474f},
    {false, 1, 1, {-0.0890189, -0.0108646, 0.0294219}, {-0.0889124, -0.0107442, 0.0290602}, 0.0618318f, 1.66917f},
    {false, 0, 6, {-0.0267742, 0.0168881, 0.0496925}, {-0.0267202, 0.0169106, 0.0495012}, 0.369151f, 1.7404f},
    {true, 0, 2, {-0.0230099, 0.0173268, 0.0508071}, {-0.0229559, 0.0173493, 0.0506159}, 0.387781f, 1.74175f},
    {false, 1, 6, {-0.0158729, 0.0172334, 0.0528116}, {-0.0158189, 0.017256, 0.0526204}, 0.423103f, 1.74209f},
    {false, 3, 6, {0.00127053, 0.0149566, 0.0573849}, {0.00132454, 0.0149791, 0.0571937}, 0.507948f, 1.73797f},
    {false, 7, 6, {-0.0320886, -0.00626954, 0.0454654}, {-0.0320346, -0.00624703, 0.0452741}, 0.342849f, 1.68442f},
    {false, 14, 6, {-0.06925, -0.0310417, 0.0320547}, {-0.069196, -0.0310192, 0.0318634}, 0.158932f, 1.62207f},
    {false, 14, 5, {-0.0723884, -0.0309388, 0.0311805}, {-0.0723344, -0.0309163, 0.0309893}, 0.1434f, 1.62207f},
    {false, 14, 0, {-0.0918375, -0.0280356, 0.0250406}, {-0.0917682, -0.0280997, 0.0248643}, 0.0459307f, 1.62713f},
    {false, 9, 0, {-0.0878443, -0.026085, 0.0276223}, {-0.0872545, -0.025966, 0.0260877}, 0.0675706f, 1.63249f},
    {false, 7, 0, {-0.0882582, -0.024098, 0.0275771}, {-0.0875355, -0.0240785, 0.0258965}, 0.0655341f, 1.63704f},
    {false, 7, 2, {-0.06991, -0.0175676, 0.0342003}, {-0.0694709, -0.0173845, 0.0326452}, 0.156619f, 1.65455f},
    {false, 7, 5, {-0.0405856, -0.00910489, 0.0429198}, {-0.0404347, -0.00904196, 0.0423852}, 0.301036f, 1.67701f},
};

// Where steps 1 to 5 sit along each ray. The rays leave the root bowed
// toward the upper edge and straighten out toward their tips: the bow at a
// fraction f of the way is rayBow * f * (1 - f)^2 chord lengths.
constexpr double raySteps[5] = {0.115, 0.327, 0.51, 0.68, 0.849};
// Rays 3 and 4, the longest, carry step 5 out past the next ray's tip.
constexpr double longRaySteps[5] = {0.115, 0.327, 0.51, 0.68, 0.9};
// The short lower rays take a longer first step, clear of the crowded root.
constexpr double lowerRaySteps[5] = {0.2, 0.38, 0.55, 0.71, 0.86};
constexpr double rayBow = 0.076;

// The free-edge points of each gap: how far along the chord from tip c to tip
// c + 1 and how far off it (in chord lengths, outward positive). The rays
// stand so close together toward their tips that the edge runs almost along
// them. Behind the three upper tips the edge leaves each tip nearly straight
// on, so the fans from steps 5 of rays 0 to 2 hold a few very thin triangles
// (each keeps an area); below the outermost tip the edge comes into ray 4's
// tip a little from the inside, where that tip lies nearly on ray 3.
struct EdgeStep {
    double along, out;
};
constexpr EdgeStep evenSteps[4] = {{0.2, 0}, {0.4, 0}, {0.6, 0}, {0.8, 0}};
constexpr EdgeStep behindTip0[4] = {{0.03, 0}, {0.4, 0}, {0.6, 0}, {0.8, 0}};
constexpr EdgeStep behindTip1[4] = {{0.1, 0}, {0.13, 0}, {0.16, 0}, {0.55, 0}};
constexpr EdgeStep behindTip2[4] = {{0.04, 0}, {0.4, 0}, {0.6, 0}, {0.8, 0}};
constexpr EdgeStep belowOutermost[4] = {{0.2, 0}, {0.4, -0.01}, {0.6, -0.025}, {0.8, -0.015}};
constexpr const EdgeStep* edgeSteps[rayCount - 1] = {behindTip0, behindTip1, behindTip2, belowOutermost, evenSteps,
                                                     evenSteps,  evenSteps,  evenSteps,  evenSteps,      evenSteps,
                                                     evenSteps,  evenSteps,  evenSteps,  evenSteps};


// At the root the plate bends to meet the flank: the offset between the
// faces turns away from the plate's normal there. Its direction at the root
// of rays 0, 1, 7, 9 and 14 (from the points above), in between linear. At
// ray 8 it leans back less than either neighbour, so that the inner face's
// root, like the outer face's, reaches farthest back at ray 9.
struct Bend {
    int c;
    Vec3 direction;
};
constexpr Bend rootBends[] = {
    {0, {-0.3705, -0.444, 0.816}},   {1, {-0.4003, -0.3519, 0.8461}}, {7, {-0.39502, -0.01066, 0.9186}},
    {8, {-0.325, -0.0414, 0.9448}},  {9, {-0.35782, -0.07219, 0.931}}, {14, {-0.3465, 0.3205, 0.8815}},
};
// Step 1 of the three upper rays stands out of the plate (the midpoint, in
// model units), the farthest on ray 0.
constexpr double upperLift[3] = {0.00125, 0.00046, 0.00015};

MeshTable buildPectoralFin()
{
    // The plate: its outer free edge lies in the plane of these three tips.
    Vec3 n = unit(cross(tips[14] - tips[0], tips[3] - tips[0]));
    if (n.z < 0)
        n = -1 * n;
    const double plate = dot(n, tips[0]) - 0.0001;
    const Vec3 alongS = unit(Vec3{1, 0, 0} - n.x * n);
    const Vec3 alongT = cross(n, alongS);
    auto inPlate = [&](double u, double v) { return u * alongS + v * alongT + plate * n; };

    const double greatest = std::sqrt(dot(fixedPairs[13].outer - fixedPairs[13].inner, fixedPairs[13].outer - fixedPairs[13].inner));
    auto thickness = [&](int c, int k) { return finThickness(greatest, rayCount, stepCount, c, k); };
    auto rootBend = [&](int c) {
        for (int i = 0; i + 1 < int(std::size(rootBends)); ++i)
            if (c <= rootBends[i + 1].c) {
                const double f = double(c - rootBends[i].c) / (rootBends[i + 1].c - rootBends[i].c);
                return unit((1 - f) * rootBends[i].direction + f * rootBends[i + 1].direction);
            }
        return n;
    };
    // The offset between partners: the root's bend, half of it at step 1, a
    // trace of it at step 2 of the upper rays, the plate's normal elsewhere.
    auto offset = [&](int c, int k) {
        const double bend = k == 0 ? 1 : k == 1 ? 0.5 : k == 2 && c <= 3 ? 0.1 : 0;
        return unit((1 - bend) * n + bend * rootBend(c));
    };

    FinLattice outer(rayCount, stepCount), inner(rayCount, stepCount);
    for (int c = 0; c < rayCount; ++c) {
        const double ru = dot(roots[c], alongS), rv = dot(roots[c], alongT);
        const double tu = dot(tips[c], alongS), tv = dot(tips[c], alongT);
        for (int k = 1; k < tip; ++k) {
            const double f = (c >= 10 ? lowerRaySteps : c == 3 || c == 4 ? longRaySteps : raySteps)[k - 1], bow = rayBow * f * (1 - f) * (1 - f);
            const double u = ru + f * (tu - ru) - bow * (tv - rv);
            const double v = rv + f * (tv - rv) + bow * (tu - ru);
            Vec3 middle = inPlate(u, v);
            if (k == 1 && c < 3)
                middle = middle + upperLift[c] * n;
            const double half = thickness(c, k) / 2;
            outer.ray(c, k) = storedCorner(middle + half * offset(c, k));
            inner.ray(c, k) = storedCorner(middle - half * offset(c, k));
        }
        outer.ray(c, 0) = storedCorner(roots[c]);
        inner.ray(c, 0) = storedCorner(roots[c] - thickness(c, 0) * offset(c, 0));
        outer.ray(c, tip) = storedCorner(tips[c]);
        inner.ray(c, tip) = storedCorner(tips[c] - 0.0002 * n);
    }
    for (int c = 0; c + 1 < rayCount; ++c) {
        const double au = dot(tips[c], alongS), av = dot(tips[c], alongT);
        const double bu = dot(tips[c + 1], alongS), bv = dot(tips[c + 1], alongT);
        // Outward: to the left of the way from tip c to tip c + 1 (seen from
        // outside, where the tips run clockwise), away from the root.
        const double nu = -(bv - av), nv = bu - au;
        for (int j = 1; j <= 4; ++j) {
            const double f = edgeSteps[c][j - 1].along, bulge = edgeSteps[c][j - 1].out;
            const Vec3 middle = inPlate(au + f * (bu - au) + bulge * nu, av + f * (bv - av) + bulge * nv);
            outer.edge(c, j) = storedCorner(middle + 0.0001 * n);
            inner.edge(c, j) = storedCorner(middle - 0.0001 * n);
        }
    }
    {
        // The upper edge comes into its tip level with the free edge: step 5
        // of ray 0 lies back along the line from the highest point through
        // the tip, a little below it.
        const Vec3 tipPoint = tips[0] - 0.0001 * n;
        const Pair* top = nullptr;
        for (const Pair& p : fixedPairs)
            if (p.edge && p.c == 0 && p.k == 2)
                top = &p;
        const Vec3 highest = 0.5 * (top->outer + top->inner);
        const Vec3 back = tipPoint - highest;
        const Vec3 middle = tipPoint + 3.2 * back + 0.0006 * unit(cross(n, back));
        outer.ray(0, 5) = storedCorner(middle + 0.0001 * n);
        inner.ray(0, 5) = storedCorner(middle - 0.0001 * n);
    }
    for (const Pair& p : fixedPairs) {
        outer.point(p.edge, p.c, p.k) = storedCorner(p.outer);
        inner.point(p.edge, p.c, p.k) = storedCorner(p.inner);
    }

    // Texture: both partners take their midpoint's projection along n, s
    // across the fin toward the tail and t up it at half the rate.
    auto middleOf = [&](const MeshCorner& a, const MeshCorner& b) { return 0.5 * (position(a) + position(b)); };
    const Vec3 rootMiddle = middleOf(outer.ray(0, 0), inner.ray(0, 0));
    const Vec3 outermost = middleOf(outer.ray(3, tip), inner.ray(3, tip));
    const Vec3 lowMiddle = middleOf(outer.ray(14, 5), inner.ray(14, 5));
    const double q = (0.507948 - 0.00585957) / dot(outermost - rootMiddle, alongS);
    auto texture = [&](const MeshCorner& a, const MeshCorner& b) {
        const Vec3 m = middleOf(a, b);
        return Texel{0.00585957 + q * dot(m - rootMiddle, alongS), 1.62207 + q / 2 * dot(m - lowMiddle, alongT)};
    };
    projectPartnerTexels(outer.rayPoints, inner.rayPoints, texture);
    projectPartnerTexels(outer.edgePoints, inner.edgePoints, texture);
    for (const Pair& p : fixedPairs) {
        MeshCorner& a = outer.point(p.edge, p.c, p.k);
        MeshCorner& b = inner.point(p.edge, p.c, p.k);
        a.s = b.s = p.s;
        a.t = b.t = p.t;
    }
    return finPlate(outer, inner);
}

} // namespace

const MeshTable& fishAPectoralFinPlusZTable()
{
    static const MeshTable table = buildPectoralFin();
    return table;
}

const MeshTable& fishAPectoralFinMinusZTable()
{
    static const MeshTable table = mirroredTable(fishAPectoralFinPlusZTable());
    return table;
}

void drawFishAPectoralFinMeshPlusZ()
{
    drawMeshTable(fishAPectoralFinPlusZTable(), 1, 1, 1);
}

void drawFishAPectoralFinMeshMinusZ()
{
    drawMeshTable(fishAPectoralFinMinusZTable(), 1, 1, 1);
}
