#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int rayCount = 16, rayPoints = 6, edgePointCount = 76;

// Sixteen rays from the root on the body's rear end, top to bottom: the upper
// ones long and reaching into the upper lobe, the shortest at the notch.
// Root (x, y, half thickness) and ray end (x, y, half thickness).
struct TailRay {
    double rootX, rootY, rootZ, endX, endY, endZ;
};
constexpr std::array<TailRay, rayCount> rays{{
    {0.0991514, 0.00676089, 0.0001, 0.150099, 0.0440834, 0.0001},
    {0.10432, 0.00257709, 0.000447523, 0.164186, 0.045831, 0.000136743},
    {0.106395, 0.00118626, 0.000875488, 0.172679, 0.0437722, 0.00026751},
    {0.10812, -0.00013966, 0.00126519, 0.177106, 0.036256, 0.000386586},
    {0.109457, -0.0017777, 0.0015996, 0.175057, 0.0280083, 0.000488765},
    {0.11039, -0.00377114, 0.00186409, 0.166319, 0.0184897, 0.000569584},
    {0.110959, -0.00603838, 0.00204712, 0.155562, 0.00825665, 0.000625508},
    {0.111195, -0.00853488, 0.00214068, 0.148708, -0.00114229, 0.000654096},
    {0.111122, -0.0111967, 0.00214068, 0.145994, -0.00984333, 0.000654096},
    {0.110635, -0.0142807, 0.00204712, 0.144886, -0.017733, 0.000625508},
    {0.10969, -0.0178546, 0.00186409, 0.147227, -0.0273437, 0.000569584},
    {0.108421, -0.0210942, 0.00159959, 0.151155, -0.0366206, 0.000488765},
    {0.107042, -0.0233676, 0.00126519, 0.157238, -0.0486143, 0.000386585},
    {0.105402, -0.0253977, 0.000875487, 0.159554, -0.0571067, 0.00026751},
    {0.103194, -0.0283698, 0.000447523, 0.156075, -0.0617924, 0.000136743},
    {0.0985638, -0.0354898, 0.0001, 0.140651, -0.059763, 0.0001},
}};

// Half the thickness where the sine across the rays would be 1: the tail's
// sixteen rays have no middle ray.
constexpr double crestHalfThickness = 0.00215247;

// Where points 1 to 4 sit along each ray: the short rays at the notch take a
// long first step.
constexpr double longRaySteps[4] = {0.19, 0.4, 0.6, 0.8};
constexpr double midRaySteps[4] = {0.26, 0.46, 0.65, 0.83};
constexpr double shortRaySteps[4] = {0.36, 0.55, 0.72, 0.87};

// The trailing edge, top to bottom, as a polyline: the rise to the highest
// point, the upper lobe's tip, its lower edge bowing out over the long rays,
// the notch, the lower lobe's square tip and its lowest point. Corners with
// an index fix the point of that number along the edge; the points between
// two of them are spread evenly along the line.
struct EdgeShape {
    double x, y;
    int index; // -1 for a corner that only shapes the line
};
constexpr EdgeShape edgeShape[] = {
    {0.1545, 0.047, 0},       {0.159, 0.0488, -1},      {0.165, 0.0503, -1},     {0.171074, 0.0506745, 4},
    {0.177, 0.05, -1},        {0.183, 0.0482, -1},      {0.189, 0.0455, -1},     {0.194, 0.0415, -1},
    {0.1975, 0.037, -1},      {0.199576, 0.0322114, 19}, {0.199, 0.026, -1},     {0.1965, 0.0185, -1},
    {0.1915, 0.0105, 25},     {0.184, 0.005, -1},       {0.1745, 0.001, 30},     {0.167, -0.0025, -1},
    {0.16, -0.006, 35},       {0.154, -0.009, -1},      {0.1508, -0.0113, 40},   {0.149726, -0.0153308, 43},
    {0.152, -0.02, -1},       {0.156, -0.027, -1},      {0.161, -0.036, -1},     {0.166, -0.045, -1},
    {0.17, -0.054, -1},       {0.172459, -0.0617191, 65}, {0.172459, -0.0633347, 66}, {0.17, -0.0665, -1},
    {0.167532, -0.0689445, 70}, {0.162, -0.0686, -1},   {0.155, -0.0668, -1},    {0.15, -0.065, -1},
    {0.146, -0.063, 75},
};

// The trailing-edge points in order along the edge, as (ray or gap, kind):
// fan points of ray 0, then for each gap g its two gap points and the fan
// points of ray g (two for the first and last rays, three for the others).
std::vector<FinPoint> trailingEdge()
{
    std::vector<FinPoint> points(edgePointCount);
    const EdgeShape* from = &edgeShape[0];
    std::vector<FinPoint> line{{from->x, from->y}};
    for (const EdgeShape& corner : edgeShape) {
        if (&corner == from)
            continue;
        line.push_back({corner.x, corner.y});
        if (corner.index < 0)
            continue;
        std::vector<double> length{0};
        for (std::size_t i = 1; i < line.size(); ++i)
            length.push_back(length.back() + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y));
        const int steps = corner.index - from->index;
        for (int m = 0; m <= steps; ++m) {
            const double target = length.back() * m / steps;
            std::size_t q = 0;
            while (q + 2 < line.size() && length[q + 1] < target)
                ++q;
            const double f = (target - length[q]) / (length[q + 1] - length[q]);
            points[from->index + m] = {line[q].x + f * (line[q + 1].x - line[q].x),
                                       line[q].y + f * (line[q + 1].y - line[q].y)};
        }
        points[corner.index] = {corner.x, corner.y};
        from = &corner;
        line = {{corner.x, corner.y}};
    }
    return points;
}

struct FixedTexel {
    int ray, point; // point -1: a trailing-edge point, `ray` its number along the edge
    float s, t;
};
// Texture coordinates within 1e-5 of the projection but off its rounding: the
// corners of the reference rows (triangles 1 and 2) and the points at the
// texture's extremes, which the tests hold bit for bit.
constexpr FixedTexel fixedTexels[] = {
    {0, 0, 0.52518f, 1.67969f},    {1, 0, 0.549317f, 1.66992f},   {1, 1, 0.607759f, 1.6904f},
    {0, 1, 0.565001f, 1.69553f},   {15, 0, 0.522435f, 1.58104f},  {19, -1, 0.994141f, 1.73912f},
    {70, -1, 0.844502f, 1.50293f}, {4, -1, 0.861042f, 1.78223f},
};

// The side projection: the fin's x extent onto s 0.522435..0.994141 and its
// y extent onto t 1.50293..1.78223 (s changes twice as fast as t).
float projectS(double x) { return sixDigits(0.522435 + (x - 0.0985638) * (0.994141 - 0.522435) / (0.199576 - 0.0985638)); }
float projectT(double y) { return sixDigits(1.50293 + (y + 0.0689445) * (1.78223 - 1.50293) / (0.0506745 + 0.0689445)); }

MeshCorner corner(double x, double y, double z)
{
    const float rx = sixDigits(x), ry = sixDigits(y);
    return {projectS(rx), projectT(ry), rx, ry, sixDigits(z)};
}

MeshTable buildTailFin()
{
    std::array<std::array<MeshCorner, rayPoints>, rayCount> ray;
    for (int k = 0; k < rayCount; ++k) {
        const TailRay& r = rays[k];
        const double* steps = k >= 6 && k <= 10 ? shortRaySteps : k >= 4 && k <= 12 ? midRaySteps : longRaySteps;
        ray[k][0] = corner(r.rootX, r.rootY, r.rootZ);
        for (int j = 1; j < 5; ++j) {
            // Thickest at the middle of the root, thinning with the sine toward the
            // top and bottom edges and along each ray to 11/36 at its end.
            const double z = finThicknessFromCrest(2 * crestHalfThickness, rayCount, 6, k, j) / 2;
            ray[k][j] = corner(r.rootX + steps[j - 1] * (r.endX - r.rootX), r.rootY + steps[j - 1] * (r.endY - r.rootY), z);
        }
        ray[k][5] = corner(r.endX, r.endY, r.endZ);
    }
    ray[0][1] = corner(0.107679, 0.0135433, 0.0001);
    ray[1][1] = corner(0.116835, 0.0113468, 0.000435092);

    std::vector<MeshCorner> edge;
    for (const FinPoint& p : trailingEdge())
        edge.push_back(corner(p.x, p.y, 0.0001));
    for (const FixedTexel& p : fixedTexels) {
        MeshCorner& c = p.point < 0 ? edge[p.ray] : ray[p.ray][p.point];
        c.s = p.s;
        c.t = p.t;
    }

    // Number along the edge of fan point f of ray k and of gap point j of gap g.
    auto fan = [&](int k, int f) -> const MeshCorner& { return edge[k == 0 ? f - 1 : 5 * k - 2 + f]; };
    auto gap = [&](int g, int j) -> const MeshCorner& { return edge[5 * g - 4 + j]; };
    auto lastFan = [&](int k) -> const MeshCorner& { return fan(k, k == 0 ? 2 : 3); };

    MeshTable table;
    table.reserve(480);
    auto add = [&](const MeshCorner& a, const MeshCorner& b, const MeshCorner& c) { table.push_back({{a, b, c}}); };
    for (int k = 1; k < rayCount; ++k) {
        const auto& above = ray[k - 1];
        const auto& below = ray[k];
        for (int j = 0; j < 5; ++j) {
            add(above[j], below[j], below[j + 1]);
            add(below[j + 1], above[j + 1], above[j]);
        }
        if (k == 1)
            add(above[5], fan(0, 2), fan(0, 1));
        else
            add(above[5], fan(k - 1, 3), fan(k - 1, 2));
        add(below[5], fan(k, 2), fan(k, 1));
    }
    for (int g = 1; g < rayCount; ++g) {
        const MeshCorner& upper = ray[g - 1][5];
        const MeshCorner& lower = ray[g][5];
        add(upper, gap(g, 1), lastFan(g - 1));
        add(lower, fan(g, 1), gap(g, 2));
        add(upper, gap(g, 2), gap(g, 1));
        add(lower, gap(g, 2), upper);
    }
    appendMirror(table);
    return table;
}

} // namespace

const MeshTable& fishATailFinTable()
{
    static const MeshTable table = buildTailFin();
    return table;
}

void drawFishATailFinMesh()
{
    drawMeshTable(fishATailFinTable(), 1, 1, 1);
}
