// The kitchen fittings modelled in world coordinates: worktop, dishwasher
// casing, cooker hood and the wall cabinet at its three places.

#include "objects/room/cooker_hood.h"
#include "objects/room/dishwasher_body.h"
#include "objects/room/kitchen_worktop.h"
#include "objects/room/wall_cabinet.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_rows.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using Direction = std::array<float, 3>;

constexpr Direction px{1, 0, 0}, nx{-1, 0, 0}, py{0, 1, 0}, ny{0, -1, 0}, pz{0, 0, 1}, nz{0, 0, -1};

Direction unit(float x, float y, float z)
{
    const float l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}

struct KitchenCase {
    const char* name;
    std::function<void()> draw;           // with the scene's placement
    std::vector<Direction> facings;       // one per face, in drawing order
    WorldBox extent;                      // world coordinates
    std::vector<QuadRow> rows;            // whole faces, corner by corner
};

void placed(void (*placement)(), void (*draw)())
{
    glPushMatrix();
    placement();
    draw();
    glPopMatrix();
}

const std::vector<Direction> cabinetFacings{nx, nx, nx, nx, pz, pz, nz, ny, ny, py, nx, nz};

std::vector<KitchenCase> kitchenCases()
{
    return {
        {"worktop", [] { kitchenWorktop.draw(); },
         {py, nx, py, py, py, py, py, ny, py, ny, nx, pz, nx, nx, nx, py, nz, pz, nx},
         {10.5f, 14, 0, 0.95f, -7, -1.1f},
         {
             // strip between the basin and the cooker gap: the texture twice across
             {{{13.28f, 0.95f, -3.92f, 1, 0}, {13.92f, 0.95f, -3.92f, 1, 2}, {13.92f, 0.95f, -4, 0, 2}, {13.28f, 0.95f, -4, 0, 0}}},
             // end face of the short leg, five times along
             {{{10.5f, 0.88f, -6.2f, 1, 0}, {10.5f, 0.95f, -6.2f, 0, 0}, {10.5f, 0.95f, -7, 0, 5}, {10.5f, 0.88f, -7, 1, 5}}},
             // basin bottom
             {{{13.28f, 0.75f, -2.9f, 1, 1}, {13.92f, 0.75f, -2.9f, 1, 0}, {13.92f, 0.75f, -3.92f, 0, 0}, {13.28f, 0.75f, -3.92f, 0, 1}}},
             // basin wall at the wall side, the last face
             {{{13.92f, 0.75f, -2.9f, 1, 1}, {13.92f, 0.95f, -2.9f, 0, 1}, {13.92f, 0.95f, -3.92f, 0, 0}, {13.92f, 0.75f, -3.92f, 1, 0}}},
         }},
        {"dishwasher body", [] { dishwasherBody.draw(); },
         {nx, nx, nz, pz},
         {13.2f, 14, 0, 0.88f, -2.8f, -1.9f},
         {
             {{{13.2f, 0, -1.9f, 1, 0}, {13.2f, 0.18f, -1.9f, 1, 1}, {13.2f, 0.18f, -2.8f, 0, 1}, {13.2f, 0, -2.8f, 0, 0}}},
             {{{13.2f, 0, -1.9f, 1, 0}, {14, 0, -1.9f, 0, 0}, {14, 0.88f, -1.9f, 0, 1}, {13.2f, 0.88f, -1.9f, 1, 1}}},
         }},
        {"cooker hood", [] { cookerHood.draw(); },
         {unit(-2, 1, 0), unit(0, 3, 8), unit(0, 3, -8), ny, ny},
         {13.1f, 14, 1.8f, 3, -5.1f, -3.9f},
         {
             {{{13.1f, 1.8f, -3.9f, 1, 0}, {13.7f, 3, -4.35f, 1, 1}, {13.7f, 3, -4.65f, 0, 1}, {13.1f, 1.8f, -5.1f, 0, 0}}},
             {{{13.25f, 1.8f, -3.9f, 1, 0}, {13.1f, 1.8f, -3.9f, 1, 1}, {13.1f, 1.8f, -5.1f, 0, 1}, {13.25f, 1.8f, -5.1f, 0, 0}}},
         }},
        {"wall cabinet as modelled", [] { wallCabinet.draw(); }, cabinetFacings,
         {13.2f, 14, 1.8f, 2.5f, -7, -5.5f},
         {
             {{{14, 1.82f, -5.5f, 1, 0}, {14, 1.82f, -7, 1, 1}, {13.2f, 1.82f, -7, 0, 1}, {13.2f, 1.82f, -5.5f, 0, 0}}},
             {{{13.2f, 1.82f, -6.98f, 1, 0}, {13.2f, 2.48f, -6.98f, 1, 1}, {13.2f, 2.48f, -7, 0, 1}, {13.2f, 1.82f, -7, 0, 0}}},
         }},
        {"wall cabinet moved along the wall",
         [] { placed([] { glTranslatef(0, 0, 4.3f); }, [] { wallCabinet.draw(); }); }, cabinetFacings,
         {13.2f, 14, 1.8f, 2.5f, -2.7f, -1.2f},
         {}},
        {"wall cabinet halved",
         [] { placed([] { glScalef(1, 1, 0.5f); }, [] { wallCabinet.draw(); }); }, cabinetFacings,
         {13.2f, 14, 1.8f, 2.5f, -3.5f, -2.75f},
         // the stile at the +z end: the opening of the halved copy ends at z -2.76
         {{{{13.2f, 1.82f, -2.75f, 1, 0}, {13.2f, 2.48f, -2.75f, 1, 1}, {13.2f, 2.48f, -2.76f, 0, 1}, {13.2f, 1.82f, -2.76f, 0, 0}}}}},
    };
}

class KitchenGeometryTest : public GlTest, public ::testing::WithParamInterface<int> {};

TEST_P(KitchenGeometryTest, FacesFacingsExtentsAndTextureCoordinates)
{
    const KitchenCase c = kitchenCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    const auto tris = captureWorld(c.draw, {9, 16, -1, 4, -9, 1});
    expectGeometry(tris, c.facings, c.extent, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenGeometryTest, ::testing::Range(0, 6));

} // namespace
