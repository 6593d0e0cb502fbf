#include "meshes/reference_rows.h"
#include "meshes/monitor/monitor_model.h"
#include "meshes/monitor/monitor_projection.h"

#include <array>
#include <functional>
#include <numbers>

namespace {

// Housing: 14 wide, 11 high, flat bottom at y 7.83918, top at 18.8392.
constexpr double housingLeft = -6.94448;
constexpr double housingRight = 7.05552;
constexpr double housingBottom = 7.83918;
constexpr double housingTop = 18.8392;
// The front face bows forward from its side edges to the centre line.
constexpr double faceSideZ = 2.28946;
constexpr double faceCentreZ = 2.54118;
// The recess: a rectangular hole at z 0.791183 whose walls open 10 degrees
// outward toward the face.
constexpr double holeZ = 0.791183;
constexpr double holeLeft = -5.09182;
constexpr double holeRight = 5.20287;
constexpr double holeBottom = 9.56684;
constexpr double holeTop = 17.1115;
constexpr double mouthLeft = -5.37379;
constexpr double mouthRight = 5.48484;
constexpr double mouthCornerZ = 2.3903;
// The back of the housing: an arc from z -1.20882 at the side walls to
// -4.20882 on the centre line; the rear body's back panel is the same arc 9.5
// further back.
constexpr double backSideZ = -1.20882;
constexpr double backCentreZ = -4.20882;
constexpr double rearPanelShift = 9.5;
// The rear body that houses the picture tube.
constexpr double rearLeft = -5.19448;
constexpr double rearRight = 5.30552;
constexpr double rearTop = 17.8392;
// The ball swivel below the bottom.
constexpr double ballCentreY = 9.83918;
constexpr double ballRadius = 4.0;

constexpr std::array<double, 13> stripEdges = {-6.94448, -6.61338, -5.28108, -3.94778, -2.6138, -1.27928, 0.0555234,
                                               1.39032,  2.72482,  4.05882,  5.39211,  6.72443, 7.05552};
constexpr std::array<double, 11> backBreaks = {-6.94448, -5.77787, -4.45858, -3.02117, -1.50318, 0.0555234,
                                               1.61422,  3.13222,  4.56962,  5.88892,  7.05552};

const double slope = std::tan(10.0 * std::numbers::pi / 180.0);

// Signed distance from the centre line in half-widths of the housing: exactly
// -1 and 1 at the side walls (which lie 0.0000034 off a mirror image of each
// other about the centre line), so the curves meet the walls without a crack.
double acrossHousing(double x)
{
    return (2 * x - housingLeft - housingRight) / (housingRight - housingLeft);
}

// The front face is twelve flat strips whose edges lie on a bow that falls
// from the centre line as |dx|^p. The recess mouth's corners must lie on the
// flat strips that hold them (so every strip stays planar); p is the exponent
// that puts the right corner at mouthCornerZ, found by bisection (near 2, a
// slightly flattened parabola).
double bowEdgeZ(double x, double power)
{
    return faceCentreZ - (faceCentreZ - faceSideZ) * std::pow(std::fabs(acrossHousing(x)), power);
}

double stripZ(double x, double power)
{
    for (std::size_t i = 0; i + 1 < stripEdges.size(); ++i) {
        const double x0 = stripEdges[i], x1 = stripEdges[i + 1];
        if (x >= x0 - 1e-9 && x <= x1 + 1e-9) {
            const double z0 = bowEdgeZ(x0, power), z1 = bowEdgeZ(x1, power);
            return z0 + (x - x0) / (x1 - x0) * (z1 - z0);
        }
    }
    return faceSideZ;
}

double bowPower()
{
    // The strip's z at the corner grows with the exponent.
    double low = 1.0, high = 4.0;
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2;
        (stripZ(mouthRight, middle) < mouthCornerZ ? low : high) = middle;
    }
    return (low + high) / 2;
}

double faceZ(double x)
{
    static const double power = bowPower();
    return stripZ(x, power);
}

// The back arc: a circle through the two side points and the centre point.
double backZ(double x)
{
    const double half = (housingRight - housingLeft) / 2;
    const double sag = backSideZ - backCentreZ;
    const double radius = (half * half + sag * sag) / (2 * sag);
    const double dx = acrossHousing(x) * half;
    return backCentreZ + radius - std::sqrt(radius * radius - dx * dx);
}

// z of the back curve between two break points: the facets are flat.
double backFacetZ(double x)
{
    for (std::size_t i = 0; i + 1 < backBreaks.size(); ++i) {
        if (x >= backBreaks[i] - 1e-9 && x <= backBreaks[i + 1] + 1e-9) {
            const double f = (x - backBreaks[i]) / (backBreaks[i + 1] - backBreaks[i]);
            return backZ(backBreaks[i]) + f * (backZ(backBreaks[i + 1]) - backZ(backBreaks[i]));
        }
    }
    return backSideZ;
}

double mouthBottomY(double x) { return holeBottom - slope * (faceZ(x) - holeZ); }
double mouthTopY(double x) { return holeTop + slope * (faceZ(x) - holeZ); }

// Cuts a flat polygon, its corners in order (any winding, projected to two of
// the three axes), and appends its triangles facing `wanted`.
void addPolygon(MeshTable& table, const std::vector<Vec3>& corners, int axisA, int axisB, Vec3 wanted, int start = 0)
{
    auto coordinate = [](const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
    std::vector<double> a, b;
    for (const Vec3& p : corners) {
        a.push_back(coordinate(p, axisA));
        b.push_back(coordinate(p, axisB));
    }
    double area = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t j = (i + 1) % a.size();
        area += a[i] * b[j] - a[j] * b[i];
    }
    std::vector<int> order(corners.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(area > 0 ? i : order.size() - 1 - i);
    std::vector<double> ca, cb;
    for (int i : order) {
        ca.push_back(a[static_cast<std::size_t>(i)]);
        cb.push_back(b[static_cast<std::size_t>(i)]);
    }
    const std::vector<int> cut = triangulateOutline(ca, cb, start);
    for (std::size_t k = 0; k + 2 < cut.size(); k += 3)
        addFacing(table, corners[static_cast<std::size_t>(order[static_cast<std::size_t>(cut[k])])],
                  corners[static_cast<std::size_t>(order[static_cast<std::size_t>(cut[k + 1])])],
                  corners[static_cast<std::size_t>(order[static_cast<std::size_t>(cut[k + 2])])], wanted);
}

void addQuad(MeshTable& table, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 wanted)
{
    addFacing(table, a, b, c, wanted);
    addFacing(table, a, c, d, wanted);
}

// A band between a straight edge (corners left and right) and a curved chain
// of points running from right to left: the right corner fans over the right
// half of the chain, the left corner over the left half, and one triangle
// joins them in the middle. Unlike a cut by ears this leaves no sliver along
// the nearly straight chain. chain.size() triangles.
void addBand(MeshTable& table, Vec3 left, Vec3 right, const std::vector<Vec3>& chain, Vec3 wanted)
{
    const std::size_t middle = chain.size() / 2;
    for (std::size_t k = 0; k < middle; ++k)
        addFacing(table, right, chain[k], chain[k + 1], wanted);
    addFacing(table, right, chain[middle], left, wanted);
    for (std::size_t k = middle; k + 1 < chain.size(); ++k)
        addFacing(table, left, chain[k], chain[k + 1], wanted);
}

std::vector<double> mouthEdgeXs()
{
    std::vector<double> xs = {mouthRight};
    for (int i = static_cast<int>(stripEdges.size()) - 1; i >= 0; --i)
        if (stripEdges[static_cast<std::size_t>(i)] > mouthLeft && stripEdges[static_cast<std::size_t>(i)] < mouthRight)
            xs.push_back(stripEdges[static_cast<std::size_t>(i)]);
    xs.push_back(mouthLeft);
    return xs; // right to left
}

void screenRecess(MeshTable& table)
{
    const Vec3 in{-1, 0, 0};
    // Right wall: first the hole's lower corner, the mouth's lower corner and
    // the hole's upper corner.
    const double zr = faceZ(mouthRight);
    table.push_back({{monitorShellCorner(holeRight, holeBottom, holeZ), monitorShellCorner(mouthRight, mouthBottomY(mouthRight), zr),
                      monitorShellCorner(holeRight, holeTop, holeZ)}});
    addFacing(table, {holeRight, holeTop, holeZ}, {mouthRight, mouthBottomY(mouthRight), zr}, {mouthRight, mouthTopY(mouthRight), zr}, in);
    const std::vector<double> xs = mouthEdgeXs();
    std::vector<Vec3> top;
    for (double x : xs)
        top.push_back({x, mouthTopY(x), faceZ(x)});
    addBand(table, {holeLeft, holeTop, holeZ}, {holeRight, holeTop, holeZ}, top, {0, -1, 0.2});
    const double zl = faceZ(mouthLeft);
    addQuad(table, {holeLeft, holeBottom, holeZ}, {holeLeft, holeTop, holeZ}, {mouthLeft, mouthTopY(mouthLeft), zl},
            {mouthLeft, mouthBottomY(mouthLeft), zl}, {1, 0, 0});
    std::vector<Vec3> bottom;
    for (double x : xs)
        bottom.push_back({x, mouthBottomY(x), faceZ(x)});
    addBand(table, {holeLeft, holeBottom, holeZ}, {holeRight, holeBottom, holeZ}, bottom, {0, 1, 0.2});
}

void rimAheadOfHole(MeshTable& table)
{
    const double zSide = faceZ(housingRight);
    addQuad(table, {housingRight, housingBottom, holeZ}, {housingRight, housingTop, holeZ}, {housingRight, housingTop, zSide},
            {housingRight, housingBottom, zSide}, {1, 0, 0});
    for (double y : {housingTop, housingBottom}) {
        std::vector<Vec3> front;
        for (int i = static_cast<int>(stripEdges.size()) - 1; i >= 0; --i)
            front.push_back({stripEdges[static_cast<std::size_t>(i)], y, faceZ(stripEdges[static_cast<std::size_t>(i)])});
        addBand(table, {housingLeft, y, holeZ}, {housingRight, y, holeZ}, front, {0, y == housingTop ? 1.0 : -1.0, 0});
        if (y == housingTop) {
            const double zl = faceZ(housingLeft);
            addQuad(table, {housingLeft, housingBottom, holeZ}, {housingLeft, housingTop, holeZ}, {housingLeft, housingTop, zl},
                    {housingLeft, housingBottom, zl}, {-1, 0, 0});
        }
    }
}

void frontFace(MeshTable& table)
{
    const Vec3 out{0, 0, 1};
    for (std::size_t i = 0; i + 1 < stripEdges.size(); ++i) {
        const double x0 = stripEdges[i], x1 = stripEdges[i + 1];
        const double z0 = faceZ(x0), z1 = faceZ(x1);
        if (x1 <= mouthLeft || x0 >= mouthRight) {
            addQuad(table, {x0, housingBottom, z0}, {x1, housingBottom, z1}, {x1, housingTop, z1}, {x0, housingTop, z0}, out);
        } else if (x0 >= mouthLeft && x1 <= mouthRight) {
            addQuad(table, {x0, housingBottom, z0}, {x1, housingBottom, z1}, {x1, mouthBottomY(x1), z1}, {x0, mouthBottomY(x0), z0}, out);
            addQuad(table, {x0, mouthTopY(x0), z0}, {x1, mouthTopY(x1), z1}, {x1, housingTop, z1}, {x0, housingTop, z0}, out);
        } else {
            // The strip that holds a side of the mouth keeps a notch.
            const bool leftSide = x0 < mouthLeft;
            const double xm = leftSide ? mouthLeft : mouthRight;
            const double xin = leftSide ? x1 : x0, xout = leftSide ? x0 : x1;
            const double zm = faceZ(xm), zin = faceZ(xin), zout = faceZ(xout);
            std::vector<Vec3> notch = {{xout, housingBottom, zout}, {xin, housingBottom, zin}, {xin, mouthBottomY(xin), zin},
                                         {xm, mouthBottomY(xm), zm},   {xm, mouthTopY(xm), zm},    {xin, mouthTopY(xin), zin},
                                         {xin, housingTop, zin},       {xout, housingTop, zout}};
            addPolygon(table, notch, 0, 1, out);
        }
    }
}

void housingBack(MeshTable& table)
{
    for (std::size_t i = 0; i + 1 < backBreaks.size(); ++i) {
        const double x0 = backBreaks[i], x1 = backBreaks[i + 1];
        const double z0 = backZ(x0), z1 = backZ(x1);
        // Outward normal of the facet in the xz plane.
        const Vec3 out{-(z1 - z0), 0, x1 - x0};
        const Vec3 wanted{out.x, 0, -std::fabs(out.z)};
        if (x1 <= rearLeft || x0 >= rearRight) {
            addQuad(table, {x0, housingBottom, z0}, {x1, housingBottom, z1}, {x1, housingTop, z1}, {x0, housingTop, z0}, wanted);
        } else if (x0 >= rearLeft && x1 <= rearRight) {
            addQuad(table, {x0, rearTop, z0}, {x1, rearTop, z1}, {x1, housingTop, z1}, {x0, housingTop, z0}, wanted);
        } else {
            const double xw = x0 < rearLeft ? rearLeft : rearRight;
            const double zw = backFacetZ(xw);
            std::vector<Vec3> corners;
            if (x0 < rearLeft)
                corners = {{x0, housingBottom, z0}, {xw, housingBottom, zw}, {xw, rearTop, zw}, {x1, rearTop, z1},
                           {x1, housingTop, z1}, {x0, housingTop, z0}};
            else
                corners = {{x0, rearTop, z0}, {xw, rearTop, zw}, {xw, housingBottom, zw}, {x1, housingBottom, z1},
                           {x1, housingTop, z1}, {x0, housingTop, z0}};
            addPolygon(table, corners, 0, 1, wanted);
        }
    }
}

Vec3 ballRingPoint(int ring, int k)
{
    // Rings at 15, 30, 45 and 60 degrees from the lowest point; corner k turns
    // from -z toward -x in steps of 22.5 degrees.
    const double pi = std::numbers::pi;
    const double polar = ring * 15.0 * pi / 180.0;
    const double around = k * 22.5 * pi / 180.0;
    const double r = ballRadius * std::sin(polar);
    return {monitorAxisX - r * std::sin(around), ballCentreY - ballRadius * std::cos(polar), monitorAxisZ - r * std::cos(around)};
}

void ballSwivel(MeshTable& table)
{
    const Vec3 lowest{monitorAxisX, ballCentreY - ballRadius, monitorAxisZ};
    auto outward = [](const Vec3& p) { return Vec3{p.x - monitorAxisX, p.y - ballCentreY, p.z - monitorAxisZ}; };
    for (int k = 0; k < 16; ++k)
        addFacing(table, ballRingPoint(1, k), lowest, ballRingPoint(1, k + 1), {0, -1, 0});
    for (int ring = 4; ring >= 2; --ring)
        for (int k = 0; k < 16; ++k) {
            const Vec3 a0 = ballRingPoint(ring, k), a1 = ballRingPoint(ring, k + 1);
            const Vec3 b0 = ballRingPoint(ring - 1, k), b1 = ballRingPoint(ring - 1, k + 1);
            addFacing(table, a0, b0, a1, outward(a0));
            addFacing(table, a1, b0, b1, outward(a1));
        }
}

std::vector<Vec3> rearPanelCurve(double y)
{
    std::vector<Vec3> points = {{rearLeft, y, backFacetZ(rearLeft) - rearPanelShift}};
    for (double x : backBreaks)
        if (x > rearLeft && x < rearRight)
            points.push_back({x, y, backZ(x) - rearPanelShift});
    points.push_back({rearRight, y, backFacetZ(rearRight) - rearPanelShift});
    return points; // left to right
}

void rearBackPanel(MeshTable& table)
{
    const std::vector<Vec3> lower = rearPanelCurve(housingBottom), upper = rearPanelCurve(rearTop);
    for (std::size_t i = 0; i + 1 < lower.size(); ++i) {
        const Vec3 out{-(lower[i + 1].z - lower[i].z), 0, -std::fabs(lower[i + 1].x - lower[i].x)};
        addQuad(table, lower[i], lower[i + 1], upper[i + 1], upper[i], out);
    }
}

void housingBehindHole(MeshTable& table)
{
    addQuad(table, {housingRight, housingBottom, backSideZ}, {housingRight, housingTop, backSideZ}, {housingRight, housingTop, holeZ},
            {housingRight, housingBottom, holeZ}, {1, 0, 0});
    std::vector<Vec3> back;
    for (auto x = backBreaks.rbegin(); x != backBreaks.rend(); ++x)
        back.push_back({*x, housingTop, backZ(*x)});
    addBand(table, {housingLeft, housingTop, holeZ}, {housingRight, housingTop, holeZ}, back, {0, 1, 0});
    addQuad(table, {housingLeft, housingBottom, backSideZ}, {housingLeft, housingTop, backSideZ}, {housingLeft, housingTop, holeZ},
            {housingLeft, housingBottom, holeZ}, {-1, 0, 0});
}

std::vector<Vec3> housingBackInsideRear(double y)
{
    std::vector<Vec3> points = {{rearLeft, y, backFacetZ(rearLeft)}};
    for (double x : backBreaks)
        if (x > rearLeft && x < rearRight)
            points.push_back({x, y, backZ(x)});
    points.push_back({rearRight, y, backFacetZ(rearRight)});
    return points;
}

void rearBody(MeshTable& table)
{
    // Each wall takes its z from its own facet, so that it meets the housing's
    // back and the back panel in their very corners.
    const double leftZ = backFacetZ(rearLeft), rightZ = backFacetZ(rearRight);
    addQuad(table, {rearLeft, housingBottom, leftZ}, {rearLeft, rearTop, leftZ}, {rearLeft, rearTop, leftZ - rearPanelShift},
            {rearLeft, housingBottom, leftZ - rearPanelShift}, {-1, 0, 0});
    // The top: the housing's back curve and the same curve moved back, joined
    // facet by facet.
    const std::vector<Vec3> front = housingBackInsideRear(rearTop), back = rearPanelCurve(rearTop);
    for (std::size_t i = 0; i + 1 < front.size(); ++i)
        addQuad(table, front[i], front[i + 1], back[i + 1], back[i], {0, 1, 0});
    addQuad(table, {rearRight, housingBottom, rightZ}, {rearRight, rearTop, rightZ}, {rearRight, rearTop, rightZ - rearPanelShift},
            {rearRight, housingBottom, rightZ - rearPanelShift}, {1, 0, 0});
}

void bottom(MeshTable& table)
{
    const double y = housingBottom;
    std::vector<Vec3> outline = {{housingRight, y, holeZ}, {housingLeft, y, holeZ}, {housingLeft, y, backSideZ}};
    for (double x : backBreaks)
        if (x > housingLeft && x < rearLeft)
            outline.push_back({x, y, backZ(x)});
    outline.push_back({rearLeft, y, backFacetZ(rearLeft)});
    for (const Vec3& p : rearPanelCurve(y))
        outline.push_back(p);
    outline.push_back({rearRight, y, backFacetZ(rearRight)});
    for (double x : backBreaks)
        if (x > rearRight && x < housingRight)
            outline.push_back({x, y, backZ(x)});
    outline.push_back({housingRight, y, backSideZ});
    // The opening over the ball: its top ring, joined to the outline by a
    // bridge from the outline's front-left corner.
    std::vector<Vec3> hole;
    for (int k = 0; k < 16; ++k) {
        Vec3 p = ballRingPoint(4, k);
        p.y = y;
        hole.push_back(p);
    }
    // Bridge from outline corner 1 (front left) to the hole's corner nearest it.
    std::size_t nearest = 0;
    double best = 1e9;
    for (std::size_t k = 0; k < hole.size(); ++k) {
        const double d = std::hypot(hole[k].x - housingLeft, hole[k].z - holeZ);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    // The outline runs clockwise in (x, z) seen from below... the hole must run
    // the other way round from the outline in the bridged polygon.
    auto signedArea = [](const std::vector<Vec3>& ps) {
        double a = 0;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const std::size_t j = (i + 1) % ps.size();
            a += ps[i].x * ps[j].z - ps[j].x * ps[i].z;
        }
        return a;
    };
    if ((signedArea(outline) > 0) == (signedArea(hole) > 0))
        std::reverse(hole.begin(), hole.end()), nearest = hole.size() - 1 - nearest;
    std::vector<Vec3> bridged(outline.begin(), outline.begin() + 2);
    for (std::size_t k = 0; k <= hole.size(); ++k)
        bridged.push_back(hole[(nearest + k) % hole.size()]);
    bridged.push_back(outline[1]);
    bridged.insert(bridged.end(), outline.begin() + 2, outline.end());
    addPolygon(table, bridged, 0, 2, {0, -1, 0});
}

// The reference rows (s, t, x, y, z): triangle 1, the first of the right
// recess wall, and triangle 129, the ball's first fan triangle. The
// ball's first ring lies 0.00002 outside the one built here.
constexpr MeshCorner referenceRows[] = {
    {3.34091f, 2.10454f, 5.20287f, 9.56684f, 0.791183f},    {2.64513f, 1.29457f, 5.48484f, 9.28487f, 2.3903f},
    {3.34091f, 6.96964f, 5.20287f, 17.1115f, 0.791183f},    {3.32313f, 3.26539f, 0.0555234f, 5.97548f, -4.74412f},
    {2.76649f, 2.82782f, 0.0555234f, 5.83918f, -3.70882f},  {3.05032f, 3.36247f, -0.340669f, 5.97548f, -4.66531f},
};

MeshTable buildCasing()
{
    MeshTable table;
    table.reserve(324);
    screenRecess(table);
    rimAheadOfHole(table);
    frontFace(table);
    housingBack(table);
    ballSwivel(table);
    rearBackPanel(table);
    housingBehindHole(table);
    rearBody(table);
    bottom(table);
    bindReferenceRows(table, referenceRows);
    return table;
}

} // namespace

const MeshTable& monitorCasingTable()
{
    static const MeshTable table = buildCasing();
    return table;
}

void drawMonitorCasingMesh()
{
    drawMeshTable(monitorCasingTable(), 1.0f, 0.364964f, 0.364964f);
}
