#include "meshes/reference_rows.h"
#include "meshes/monitor/monitor_model.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float tubeRed = 1.0f;
constexpr float tubeGreenBlue = 0.364964f;
constexpr int ringCount = 19;
constexpr int ringSize = 48;

// Ring z and extents (x from, x to, y from, y to), back (neck) to front (face).
struct RingRow {
    double z, xFrom, xTo, yFrom, yTo, blend;
};

// blend < 0: the ring is the face outline scaled to its extents; 0: the neck
// circle; between: the circle blended toward the face outline by that weight.
constexpr std::array<RingRow, ringCount> rings = {{
    {-8.29158, -0.205348, 0.664217, 12.9475, 13.8171, 0.0},
    {-7.41565, -0.281046, 0.739914, 12.9393, 13.8254, 0.15},
    {-6.53972, -0.36806, 0.826928, 12.9176, 13.847, 0.29},
    {-5.66379, -0.467856, 0.926725, 12.8808, 13.8839, 0.41},
    {-4.78786, -0.585654, 1.04452, 12.8226, 13.9421, 0.53},
    {-3.91193, -0.73498, 1.19385, 12.727, 14.0377, 0.64},
    {-3.036, -0.984277, 1.44315, 12.5128, 14.2519, 0.74},
    {-2.68005, -1.17454, 1.63341, 12.3148, 14.4498, 0.83},
    {-2.3241, -1.48775, 1.94661, 11.9862, 14.7785, 0.92},
    {-1.96814, -1.95336, 2.41223, 11.5148, 15.2499, -1.0},
    {-1.61219, -2.53193, 2.9908, 10.9504, 15.8143, -1.0},
    {-1.25623, -3.12834, 3.58721, 10.3918, 16.3729, -1.0},
    {-0.900279, -3.68348, 4.14235, 9.90417, 16.8605, -1.0},
    {-0.465497, -4.23446, 4.69333, 9.47947, 17.2852, -1.0},
    {-0.0307143, -4.66647, 5.12534, 9.19166, 17.573, -1.0},
    {0.40407, -5.02922, 5.48809, 8.97777, 17.7869, -1.0},
    {0.838851, -5.34337, 5.80223, 8.81375, 17.9509, -1.0},
    {1.27363, -5.61904, 6.07791, 8.68844, 18.0762, -1.0},
    {1.70842, -5.85752, 6.31639, 8.59972, 18.1649, -1.0},
}};

struct Point {
    double x, y;
};

// The screen face outline, 48 corners counter-clockwise from the front,
// starting at the middle of the left side.
std::array<Point, ringSize> faceOutline()
{
    constexpr double left = -5.85752, right = 6.30249, bottom = 8.59972, top = 18.1599;
    auto sideY = [](int k) { return 9.72445 + k * 1.21846; };
    auto sideX = [](int k) { return -4.80013 + k * 1.6742; };
    std::array<Point, ringSize> p{};
    int n = 0;
    for (int k = 3; k >= 0; --k)
        p[n++] = {left, sideY(k)};
    for (Point c : {Point{-5.8531, 9.31894}, Point{-5.80141, 9.01869}, Point{-5.68636, 8.81017},
                    Point{-5.49186, 8.67986}, Point{-5.20182, 8.61422}})
        p[n++] = c;
    for (int k = 0; k <= 6; ++k)
        p[n++] = {sideX(k), bottom};
    for (Point c : {Point{5.62846, 8.61422}, Point{5.90751, 8.67986}, Point{6.09835, 8.81017},
                    Point{6.21706, 9.01869}, Point{6.27974, 9.31894}})
        p[n++] = c;
    for (int k = 0; k <= 6; ++k)
        p[n++] = {right, sideY(k)};
    for (Point c : {Point{6.31639, 17.4602}, Point{6.2757, 17.7722}, Point{6.16432, 17.9846},
                    Point{5.96615, 18.111}, Point{5.66511, 18.1649}})
        p[n++] = c;
    for (int k = 6; k >= 0; --k)
        p[n++] = {sideX(k), top};
    for (Point c : {Point{-5.20182, 18.1649}, Point{-5.49186, 18.111}, Point{-5.68636, 17.9846},
                    Point{-5.80141, 17.7722}, Point{-5.8531, 17.4602}})
        p[n++] = c;
    for (int k = 6; k >= 4; --k)
        p[n++] = {left, sideY(k)};
    return p;
}

// Maps a shape in any frame onto the ring's extents: its bounding box
// becomes exactly the ring's box, so every extent in the table is met.
std::array<Point, ringSize> fitToExtents(const std::array<Point, ringSize>& shape, const RingRow& ring)
{
    double minX = shape[0].x, maxX = minX, minY = shape[0].y, maxY = minY;
    for (const Point& p : shape) {
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y);
        maxY = std::fmax(maxY, p.y);
    }
    std::array<Point, ringSize> out{};
    for (int i = 0; i < ringSize; ++i) {
        out[i].x = ring.xFrom + (shape[i].x - minX) / (maxX - minX) * (ring.xTo - ring.xFrom);
        out[i].y = ring.yFrom + (shape[i].y - minY) / (maxY - minY) * (ring.yTo - ring.yFrom);
    }
    return out;
}

std::array<std::array<Point, ringSize>, ringCount> buildRings()
{
    const std::array<Point, ringSize> face = faceOutline();
    // Both outlines normalised to the unit box about their own centre.
    const RingRow& faceRing = rings[ringCount - 1];
    const double faceCx = (faceRing.xFrom + faceRing.xTo) / 2, faceCy = (faceRing.yFrom + faceRing.yTo) / 2;
    const double faceHw = (faceRing.xTo - faceRing.xFrom) / 2, faceHh = (faceRing.yTo - faceRing.yFrom) / 2;
    std::array<Point, ringSize> faceUnit{}, circleUnit{};
    const double pi = std::numbers::pi;
    for (int i = 0; i < ringSize; ++i) {
        faceUnit[i] = {(face[i].x - faceCx) / faceHw, (face[i].y - faceCy) / faceHh};
        const double angle = (157.5 + 7.5 * i) * pi / 180.0;
        circleUnit[i] = {std::cos(angle), std::sin(angle)};
    }
    std::array<std::array<Point, ringSize>, ringCount> out{};
    for (int r = 0; r < ringCount; ++r) {
        std::array<Point, ringSize> shape{};
        const double w = rings[r].blend < 0 ? 1.0 : rings[r].blend;
        for (int i = 0; i < ringSize; ++i)
            shape[i] = {(1 - w) * circleUnit[i].x + w * faceUnit[i].x, (1 - w) * circleUnit[i].y + w * faceUnit[i].y};
        out[r] = r == ringCount - 1 ? face : fitToExtents(shape, rings[r]);
    }
    return out;
}

MeshCorner corner(const Point& p, double z)
{
    // A parallel projection along z: the screen image's unit square covers
    // x -5.43498..5.53831 and y 9.30529..17.36432 of the face.
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    const float s = static_cast<float>((p.x + 5.43498) / 10.97329);
    const float t = static_cast<float>((p.y - 9.30529) / 8.05903);
    return {s, t, x, y, static_cast<float>(z)};
}

// The reference rows (s, t, x, y, z): the first triangle of the list, in the
// face's top-right corner, then the ends of the face's four straight sides.
constexpr MeshCorner referenceRows[] = {
    {1.0672f, 1.05061f, 6.2757f, 17.7722f, 1.70842f},
    {1.05705f, 1.07696f, 6.16432f, 17.9846f, 1.70842f},
    {1.03899f, 1.09265f, 5.96615f, 18.111f, 1.70842f},
    {-0.0385063f, 0.0520123f, -5.85752f, 9.72445f, 1.70842f},
    {0.0578542f, -0.0875493f, -4.80013f, 8.59972f, 1.70842f},
    {0.97328f, -0.0875493f, 5.2451f, 8.59972f, 1.70842f},
    {1.06964f, 0.0520123f, 6.30249f, 9.72445f, 1.70842f},
    {1.06964f, 0.959162f, 6.30249f, 17.0352f, 1.70842f},
    {0.97328f, 1.09872f, 5.2451f, 18.1599f, 1.70842f},
    {0.0578542f, 1.09872f, -4.80013f, 18.1599f, 1.70842f},
    {-0.0385063f, 0.959162f, -5.85752f, 17.0352f, 1.70842f},
};

MeshTable buildPictureTube()
{
    const auto ringPoints = buildRings();
    MeshTable table;
    table.reserve(1820);

    // A cap is its ring cut by diagonals, no corner of its own, beginning with
    // the ear at corner 30: on the face, the top-right corner's 29, 30, 31.
    const auto cutRing = [&](int ring) {
        std::vector<double> xs, ys;
        for (const Point& p : ringPoints[ring]) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        return triangulateOutline(xs, ys, 30);
    };
    const std::vector<int> faceCut = cutRing(ringCount - 1);
    const double faceZ = rings[ringCount - 1].z;
    for (std::size_t k = 0; k < faceCut.size(); k += 3) {
        const auto& ring = ringPoints[ringCount - 1];
        table.push_back({{corner(ring[faceCut[k]], faceZ), corner(ring[faceCut[k + 1]], faceZ), corner(ring[faceCut[k + 2]], faceZ)}});
    }
    for (int front = ringCount - 1; front >= 1; --front) {
        const auto& F = ringPoints[front];
        const auto& B = ringPoints[front - 1];
        const double zF = rings[front].z, zB = rings[front - 1].z;
        // Clockwise as seen from the front, from where the bottom side meets
        // the bottom-left corner.
        for (int step = 0; step < ringSize; ++step) {
            const int j = ((8 - step) % ringSize + ringSize) % ringSize;
            const int j1 = (j + 1) % ringSize;
            table.push_back({{corner(F[j1], zF), corner(F[j], zF), corner(B[j], zB)}});
            table.push_back({{corner(F[j1], zF), corner(B[j], zB), corner(B[j1], zB)}});
        }
    }
    // The back cap: the neck's circle cut by the same rule on its own corners,
    // wound the other way since it looks toward -z.
    const std::vector<int> backCut = cutRing(0);
    const double backZ = rings[0].z;
    for (std::size_t k = 0; k < backCut.size(); k += 3) {
        const auto& ring = ringPoints[0];
        table.push_back({{corner(ring[backCut[k + 2]], backZ), corner(ring[backCut[k + 1]], backZ), corner(ring[backCut[k]], backZ)}});
    }
    bindReferenceRows(table, referenceRows);
    return table;
}

} // namespace

const MeshTable& monitorPictureTubeTable()
{
    static const MeshTable table = buildPictureTube();
    return table;
}

void drawMonitorPictureTubeMesh()
{
    drawMeshTable(monitorPictureTubeTable(), tubeRed, tubeGreenBlue, tubeGreenBlue);
}
