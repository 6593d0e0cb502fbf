#include "meshes/log/log_model.h"

#include <array>

namespace {

constexpr int outlineCount = 18;
constexpr int ringCount = 6;
constexpr float axisX = -12.8405f;
constexpr float axisZ = 14.1233f;

// The log's section: a regular 18-gon about the axis with nine points pulled
// in or out, so the bark looks uneven. The same at every ring.
constexpr std::array<std::array<float, 2>, outlineCount> outline = {{
    {-10.5802f, 14.1233f}, {-10.7357f, 13.2417f}, {-10.8660f, 12.4665f}, {-11.5517f, 11.8910f}, {-12.3929f, 11.5849f},
    {-13.2881f, 11.5849f}, {-13.0634f, 11.8910f}, {-13.7492f, 12.4665f}, {-14.1968f, 13.2417f}, {-15.4182f, 14.1233f},
    {-15.2627f, 15.0049f}, {-14.8151f, 15.7802f}, {-13.3084f, 16.3556f}, {-12.4671f, 16.6618f}, {-11.5719f, 16.6618f},
    {-10.7307f, 16.3556f}, {-10.8660f, 15.7802f}, {-10.4184f, 15.0049f},
}};

constexpr std::array<float, ringCount> ringY = {44.9397f, 49.4906f, 54.0414f, 58.5923f, 63.1431f, 67.6940f};

// s wraps once around the log with its seam at point 4: the point carries
// 35/36 towards point 3 and -1/36 towards point 5.
float sOf(int k, bool towardsNext)
{
    const int index = k % outlineCount;
    if (index == 4)
        return towardsNext ? -1.0f / 36.0f : 35.0f / 36.0f;
    const int steps = (index - 4 + outlineCount) % outlineCount; // 1..17 after the seam
    return static_cast<float>(2 * steps - 1) / 36.0f;
}

MeshCorner at(int k, int ring, bool towardsNext)
{
    const auto& p = outline[static_cast<std::size_t>(k % outlineCount)];
    return {sOf(k, towardsNext), static_cast<float>(ring) / 5.0f, p[0], ringY[static_cast<std::size_t>(ring)], p[1]};
}

MeshTable buildLog()
{
    MeshTable table;
    table.reserve(216);
    const MeshCorner bottomCentre{0.5f, 0.0f, axisX, ringY[0], axisZ};
    const MeshCorner topCentre{0.5f, 1.0f, axisX, ringY[ringCount - 1], axisZ};
    // In each triangle point k is joined to point k + 1: k looks towards its
    // next neighbour and k + 1 back towards its previous one.
    for (int k = 0; k < outlineCount; ++k)
        table.push_back({{bottomCentre, at(k + 1, 0, false), at(k, 0, true)}});
    for (int j = 0; j < ringCount - 1; ++j)
        for (int k = 0; k < outlineCount; ++k) {
            table.push_back({{at(k, j, true), at(k + 1, j + 1, false), at(k, j + 1, true)}});
            table.push_back({{at(k, j, true), at(k + 1, j, false), at(k + 1, j + 1, false)}});
        }
    for (int k = 0; k < outlineCount; ++k)
        table.push_back({{topCentre, at(k, ringCount - 1, true), at(k + 1, ringCount - 1, false)}});
    return table;
}

} // namespace

const MeshTable& logMeshTable()
{
    static const MeshTable table = buildLog();
    return table;
}

void drawLogMesh()
{
    drawMeshTable(logMeshTable(), 1.0f, 1.0f, 1.0f);
}
