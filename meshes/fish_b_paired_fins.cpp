// The paired fins of fish species B: the pectorals that fan out from the lower
// front flank and the small pelvics that hang from the belly. Each +z fin is
// a ray fin in its own tilted plane; each -z fin is its mirror twin.
#include "meshes/fish_b_fin_build.h"
#include "meshes/fish_model_b.h"

#include <array>
#include <cmath>

namespace {

struct Vec3 {
    double x, y, z;
};
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 scaled(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
Vec3 unit(Vec3 a) { return scaled(a, 1 / std::sqrt(dot(a, a))); }
Vec3 at(const MeshCorner& c) { return {c.x, c.y, c.z}; }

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
    FinPoint flat(const MeshCorner& c) const { return {dot(at(c), e1), dot(at(c), e2)}; }
    void place(MeshCorner& c, FinPoint p, double thickness) const
    {
        const double off = plane.c - thickness / 2;
        c.x = sixDigits(p.x * e1.x + p.y * e2.x + off * n.x);
        c.y = sixDigits(p.x * e1.y + p.y * e2.y + off * n.y);
        c.z = sixDigits(p.x * e1.z + p.y * e2.z + off * n.z);
    }
};

struct GivenCorner {
    FinLabel label;
    double x, y, z;
};

void putGiven(RayFinSheet& f, const GivenCorner& g)
{
    MeshCorner& c = corner(f, g.label);
    c.x = sixDigits(g.x);
    c.y = sixDigits(g.y);
    c.z = sixDigits(g.z);
}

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

void projectPlaneTexture(RayFinSheet& f, const double (&s)[4], const double (&t)[4])
{
    projectTexture(f, [&s, &t](const MeshCorner& c) {
        return FinTexture{s[0] * c.x + s[1] * c.y + s[2] * c.z + s[3], t[0] * c.x + t[1] * c.y + t[2] * c.z + t[3]};
    });
}

// ---- Pectoral fins ----

constexpr FinPlane pectoralPlane{0.400629, 0.892506, -0.207194, -0.0912689};
constexpr double pectoralAmplitude = 0.0007284;

// The border of the +z fin: roots, edge rays, outer corners and the curved
// ends of the free edge, and the first triangle's inner corner.
const std::array<GivenCorner, 39> pectoralGiven = {{
    {FinLabel::ray(0, 0), -0.122973, -0.0417435, 0.0233894},
    {FinLabel::ray(1, 0), -0.122069, -0.0421037, 0.0235978},
    {FinLabel::ray(2, 0), -0.121417, -0.042527, 0.0234903},
    {FinLabel::ray(3, 0), -0.120643, -0.0429732, 0.0234428},
    {FinLabel::ray(4, 0), -0.120157, -0.0433375, 0.0230829},
    {FinLabel::ray(5, 0), -0.119701, -0.0435979, 0.0229846},
    {FinLabel::ray(6, 0), -0.119217, -0.0438876, 0.022672},
    {FinLabel::ray(7, 0), -0.118656, -0.044139, 0.0225344},
    {FinLabel::ray(8, 0), -0.118414, -0.0442547, 0.0222335},
    {FinLabel::ray(9, 0), -0.117995, -0.0444015, 0.022033},
    {FinLabel::ray(10, 0), -0.117564, -0.0445863, 0.0216152},
    {FinLabel::ray(11, 0), -0.117361, -0.0448102, 0.0210296},
    {FinLabel::ray(0, 1), -0.118302, -0.0398745, 0.040472},
    {FinLabel::ray(0, 2), -0.112771, -0.0386601, 0.0563981},
    {FinLabel::ray(0, 3), -0.107244, -0.0377095, 0.0711798},
    {FinLabel::ray(11, 1), -0.105988, -0.0487167, 0.026194},
    {FinLabel::ray(11, 2), -0.0957157, -0.0522825, 0.0306956},
    {FinLabel::ray(11, 3), -0.0851087, -0.0559181, 0.0355444},
    {FinLabel::outer(0), -0.101536, -0.0371199, 0.0847558},
    {FinLabel::margin(0, 1), -0.0997458, -0.0373165, 0.0873707},
    {FinLabel::margin(0, 2), -0.09796, -0.0377767, 0.0888412},
    {FinLabel::margin(0, 3), -0.0959536, -0.0384593, 0.0897803},
    {FinLabel::margin(0, 4), -0.0946656, -0.0390076, 0.089909},
    {FinLabel::outer(1), -0.0937745, -0.039545, 0.0893168},
    {FinLabel::outer(2), -0.0897776, -0.0421072, 0.0860083},
    {FinLabel::outer(3), -0.0862395, -0.0445442, 0.0823521},
    {FinLabel::outer(4), -0.08316, -0.046856, 0.0783484},
    {FinLabel::outer(5), -0.0805393, -0.0490425, 0.0739971},
    {FinLabel::outer(6), -0.0783773, -0.0511038, 0.0692982},
    {FinLabel::outer(7), -0.0766741, -0.05304, 0.0642517},
    {FinLabel::outer(8), -0.0754295, -0.0548508, 0.0588576},
    {FinLabel::outer(9), -0.0746437, -0.0565365, 0.0531158},
    {FinLabel::outer(10), -0.0743166, -0.058097, 0.0470265},
    {FinLabel::margin(10, 1), -0.0743429, -0.058384, 0.0457391},
    {FinLabel::margin(10, 2), -0.0743692, -0.0586711, 0.0444518},
    {FinLabel::margin(10, 3), -0.0746032, -0.0589152, 0.0429475},
    {FinLabel::margin(10, 4), -0.0752778, -0.0590393, 0.0411087},
    {FinLabel::outer(11), -0.0768233, -0.058732, 0.039444},
    {FinLabel::ray(1, 1), -0.115753, -0.0408338, 0.0412675},
}};

// The box's lower corner on the 1/512 grid, its greatest s, and the first
// triangle.
const std::array<FinGivenTexture, 5> pectoralTexture = {{
    {FinLabel::outer(6), 0.612304, keep},
    {FinLabel::ray(0, 0), 0.345703, 1.32135},
    {FinLabel::ray(1, 0), 0.349855, 1.32016},
    {FinLabel::ray(1, 1), 0.40702, 1.37841},
    {FinLabel::outer(11), keep, 1.2832},
}};

RayFinSheet buildPectoralSheet()
{
    RayFinSheet f(12);
    for (const GivenCorner& g : pectoralGiven)
        putGiven(f, g);
    for (int g = 1; g <= 9; ++g)
        straightGap(f, g);
    const PlaneFrame frame(pectoralPlane, {0.84376, -0.27076, 0.46342});
    // Ray 1, the longest, ends 0.054467 from its root; the ends then draw in
    // toward the free edge's lower end, from 0.0171 to 0.011 short of it.
    auto shortOfOuter = [](int r) { return 0.017138 + (0.011 - 0.017138) * (r - 1) / 9.0; };
    layInnerRays(f, frame, pectoralAmplitude, 5.5, shortOfOuter);
    putGiven(f, pectoralGiven.back());
    projectPlaneTexture(f, {3.66141, -1.17494, 2.01094, 0.699876}, {-1.55296, 1.56069, 3.73940, 1.108065});
    for (const FinGivenTexture& g : pectoralTexture)
        setTexture(corner(f, g.label), g.s, g.t);
    return f;
}

// ---- Pelvic fins ----

constexpr FinPlane pelvicPlane{0.184674, 0.482756, 0.856062, -0.0289204};
constexpr double pelvicAmplitude = 0.0008665;

const std::array<GivenCorner, 29> pelvicGiven = {{
    {FinLabel::ray(0, 0), -0.0376141, -0.0638622, 0.0102281},
    {FinLabel::ray(1, 0), -0.036874, -0.06369, 0.00983503},
    {FinLabel::ray(2, 0), -0.0361707, -0.0635028, 0.00939252},
    {FinLabel::ray(3, 0), -0.0356239, -0.0633834, 0.00913948},
    {FinLabel::ray(4, 0), -0.0347769, -0.0631344, 0.00888414},
    {FinLabel::ray(5, 0), -0.0340062, -0.0628332, 0.00873326},
    {FinLabel::ray(6, 0), -0.0332433, -0.0625523, 0.00854647},
    {FinLabel::ray(0, 1), -0.0332181, -0.0712432, 0.0134421},
    {FinLabel::ray(0, 2), -0.0277301, -0.0782033, 0.0161832},
    {FinLabel::ray(0, 3), -0.0213455, -0.0844386, 0.0183221},
    {FinLabel::ray(6, 1), -0.0283256, -0.0639223, 0.00825817},
    {FinLabel::ray(6, 2), -0.0204653, -0.0640553, 0.00663754},
    {FinLabel::ray(6, 3), -0.0148292, -0.0648623, 0.00587678},
    {FinLabel::outer(0), -0.013248, -0.0908239, 0.0201761},
    {FinLabel::margin(0, 1), -0.0110205, -0.0915844, 0.0201244},
    {FinLabel::margin(0, 2), -0.00881608, -0.0920065, 0.0198869},
    {FinLabel::margin(0, 3), -0.00732746, -0.0916418, 0.0193601},
    {FinLabel::margin(0, 4), -0.00652003, -0.0909979, 0.0188228},
    {FinLabel::outer(1), -0.00590847, -0.090242, 0.0182646},
    {FinLabel::outer(2), -0.00558493, -0.0852064, 0.0153552},
    {FinLabel::outer(3), -0.00554941, -0.0802629, 0.0125597},
    {FinLabel::outer(4), -0.0058019, -0.0754114, 0.0098783},
    {FinLabel::outer(5), -0.0063424, -0.070652, 0.00731094},
    {FinLabel::margin(5, 1), -0.0065081, -0.0697186, 0.00682027},
    {FinLabel::margin(5, 2), -0.00672089, -0.0686327, 0.00625383},
    {FinLabel::margin(5, 3), -0.00698556, -0.0675257, 0.00568669},
    {FinLabel::margin(5, 4), -0.00790259, -0.0665625, 0.00534131},
    {FinLabel::outer(6), -0.00956681, -0.0657393, 0.0052361},
    {FinLabel::ray(1, 1), -0.0310086, -0.071131, 0.0127817},
}};

// The box's lower corner on the 1/512 grid, its upper corners, and the first
// triangle.
const std::array<FinGivenTexture, 6> pelvicTexture = {{
    {FinLabel::ray(0, 0), 0.00585938, 1.47883},
    {FinLabel::ray(1, 0), 0.010775, 1.48065},
    {FinLabel::ray(1, 1), 0.04464, 1.42944},
    {FinLabel::margin(0, 2), keep, 1.28711},
    {FinLabel::outer(4), 0.202058, keep},
    {FinLabel::ray(6, 0), keep, 1.4893},
}};

RayFinSheet buildPelvicSheet()
{
    RayFinSheet f(7);
    for (const GivenCorner& g : pelvicGiven)
        putGiven(f, g);
    for (int g = 1; g <= 4; ++g)
        straightGap(f, g);
    const PlaneFrame frame(pelvicPlane, {0.980987, -0.037664, -0.190383});
    // Ray 1, the longest, ends 0.030598 from its root; the ends then stop
    // nearer and nearer their outer corners toward the upper edge, 0.0069
    // short of it on ray 5.
    auto shortOfOuter = [](int r) { return 0.011088 + (0.0069 - 0.011088) * (r - 1) / 4.0; };
    layInnerRays(f, frame, pelvicAmplitude, 3, shortOfOuter);
    putGiven(f, pelvicGiven.back());
    projectPlaneTexture(f, {6.06986, -0.233046, -1.177995, 0.231338}, {-0.369183, 5.413716, -2.973298, 1.841082});
    for (const FinGivenTexture& g : pelvicTexture)
        setTexture(corner(f, g.label), g.s, g.t);
    return f;
}

RayFinSheet buildPectoralBackSheet();
RayFinSheet buildPelvicBackSheet();

} // namespace

const RayFinSheet& fishBPectoralFinSheet()
{
    static const RayFinSheet sheet = buildPectoralSheet();
    return sheet;
}

const RayFinSheet& fishBPelvicFinSheet()
{
    static const RayFinSheet sheet = buildPelvicSheet();
    return sheet;
}

const MeshTable& fishBPectoralFinTablePlusZ()
{
    static const MeshTable table = buildRayFin(fishBPectoralFinSheet(), buildPectoralBackSheet());
    return table;
}

const MeshTable& fishBPectoralFinTableMinusZ()
{
    static const MeshTable table = mirroredTwin(fishBPectoralFinTablePlusZ());
    return table;
}

const MeshTable& fishBPelvicFinTablePlusZ()
{
    static const MeshTable table = buildRayFin(fishBPelvicFinSheet(), buildPelvicBackSheet());
    return table;
}

const MeshTable& fishBPelvicFinTableMinusZ()
{
    static const MeshTable table = mirroredTwin(fishBPelvicFinTablePlusZ());
    return table;
}

void drawFishBPectoralFinMeshPlusZ() { drawMeshTriangles(fishBPectoralFinTablePlusZ()); }
void drawFishBPectoralFinMeshMinusZ() { drawMeshTriangles(fishBPectoralFinTableMinusZ()); }
void drawFishBPelvicFinMeshPlusZ() { drawMeshTriangles(fishBPelvicFinTablePlusZ()); }
void drawFishBPelvicFinMeshMinusZ() { drawMeshTriangles(fishBPelvicFinTableMinusZ()); }

namespace {

// The back sheet follows the thickness rule; the first back triangle's
// corners are given to six digits outright.
constexpr std::array<GivenCorner, 3> pectoralBackGiven = {{
    {FinLabel::ray(0, 0), -0.122893, -0.041565, 0.0233479},
    {FinLabel::ray(1, 1), -0.115673, -0.0406553, 0.041226},
    {FinLabel::ray(1, 0), -0.121987, -0.0419206, 0.0235553},
}};

RayFinSheet buildPectoralBackSheet()
{
    RayFinSheet back = backSheet(fishBPectoralFinSheet(), pectoralPlane, pectoralAmplitude);
    for (const GivenCorner& g : pectoralBackGiven)
        putGiven(back, g);
    return back;
}

constexpr std::array<GivenCorner, 3> pelvicBackGiven = {{
    {FinLabel::ray(0, 0), -0.0375772, -0.0637657, 0.0103993},
    {FinLabel::ray(1, 1), -0.0309336, -0.0709349, 0.0131294},
    {FinLabel::ray(1, 0), -0.036794, -0.0634808, 0.0102059},
}};

RayFinSheet buildPelvicBackSheet()
{
    RayFinSheet back = backSheet(fishBPelvicFinSheet(), pelvicPlane, pelvicAmplitude);
    for (const GivenCorner& g : pelvicBackGiven)
        putGiven(back, g);
    // The fins' rearmost point, given to six digits.
    back.O(3).x = sixDigits(-0.00551247);
    return back;
}

} // namespace
