// The anal fin under the rear half of the belly and the forked tail fin of
// fish species B. Both are ray fins lying flat in z = 0: their column lines
// are the rays, their grid rows the ray points, every fifth free-edge point
// an outer corner. The first layer is built here; the second is its mirror.
#include "meshes/fish_b_fin_build.h"
#include "meshes/fish_b_fins_given.h"
#include "meshes/fish_b_fins_points.h"
#include "meshes/fish_model_b.h"

#include <array>

namespace {

using namespace fishBFins;

constexpr FinPlane midPlane{0, 0, 1, 0};

// One layer from its authored points: z by the thickness law (half of it on
// the side of `sign`), the texture by the fin's projection along z, and the
// given texture coordinates where the projection meets them only within its
// tolerance.
template <std::size_t N, std::size_t G>
RayFinSheet buildLayer(const std::array<FinXY, N>& points, const std::array<GridGiven, G>& given, double thickness,
                       double sign, double a, double b, double scale)
{
    const int columns = (static_cast<int>(N) - 5) / 9;
    RayFinSheet f(columns + 1);
    std::size_t next = 0;
    for (int j = 0; j <= columns; ++j)
        for (int r = 0; r < 4; ++r, ++next)
            gridPoint(f, r, j).x = points[next].x, gridPoint(f, r, j).y = points[next].y;
    for (int k = 0; k <= 5 * columns; ++k, ++next)
        marginPoint(f, k).x = points[next].x, marginPoint(f, k).y = points[next].y;
    const int rays = f.rays;
    setSheetThickness(f, [thickness, rays](int r, int j) { return rayFinThickness(2 * thickness, rays, r, j) / 2; },
                      rayFinMembrane / 2, sign);
    projectTexture(f, [a, b, scale](const MeshCorner& c) { return Texel{a + scale * c.x, b + scale * c.y}; });
    for (const GridGiven& g : given)
        setTexture(gridCorner(f, g), g.u, g.v);
    return f;
}

} // namespace

const RayFinSheet& fishBAnalFinSheet()
{
    // The first layer lies on -z.
    static const RayFinSheet sheet =
        buildLayer(analLayerPoints, analGiven, analThickness, -1, 0.248292, 1.364601, 3.843293);
    return sheet;
}

const RayFinSheet& fishBTailFinSheet()
{
    static const RayFinSheet sheet =
        buildLayer(tailLayerPoints, tailGiven, tailThickness, 1, 0.169804, 1.300191, 4.116497);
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
