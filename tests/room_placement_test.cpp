// The room objects as the scene draws them: each row of the drawing order that
// draws a room object stands at its place in the order, under the name 0, and
// puts its object where the flat needs it; and key M gives every room object
// the night value its own texture table is laid out for.

#include "app/keys.h"
#include "aquarium/aquarium.h"
#include "app/scene_table.h"
#include "objects/room/ashtray.h"
#include "objects/room/carpet.h"
#include "objects/room/cooker_hood.h"
#include "objects/room/dishwasher_body.h"
#include "objects/room/entrance_door.h"
#include "objects/room/floors_and_ceiling.h"
#include "objects/room/glass_table.h"
#include "objects/room/glazed_door.h"
#include "objects/room/grass.h"
#include "objects/room/kitchen_worktop.h"
#include "objects/room/labelled_box.h"
#include "objects/room/picture.h"
#include "objects/room/shelf_unit.h"
#include "objects/room/sky_box.h"
#include "objects/room/sofa.h"
#include "objects/room/wall_cabinet.h"
#include "objects/room/wall_clock.h"
#include "objects/room/wall_shelf.h"
#include "objects/room/wall_unit.h"
#include "objects/room/walls.h"
#include "objects/room/window_frame.h"
#include "tests/support/gl_test.h"
#include "tests/support/world_capture.h"

#include <string>

namespace {

using RoomPlacementTest = GlTest;

struct PlacedRow {
    int row; // 1-based place in the drawing order
    const char* instance;
    WorldBox extent; // where the drawn faces lie in the world
};

// World extents from the plan of the flat: the walls' outline, the openings
// that the glazing fills, the furniture against its walls.
const PlacedRow placedRows[] = {
    {1, "skyBox", {-25, 25, -25, 25, -25, 25}},
    {2, "floorsAndCeiling", {0, 14, 0, 3, -12.5f, 0}},
    {3, "walls", {0, 14, 0, 3, -12.5f, 0}},
    {4, "kitchenWorktop", {10.5f, 14, 0, 0.95f, -7, -1.1f}},
    {5, "grass", {-100, 100, -0.1f, -0.1f, -100, 100}},
    {32, "windowFrame", {3.4f, 4.6f, 0.7f, 2.27f, -12.55f, -12.3f}},   // window 4, back wall
    {33, "windowFrame", {9.4f, 10.6f, 0.7f, 2.27f, -0.2f, 0.05f}},     // window 3, kitchen
    {34, "windowFrame", {4.9f, 6.1f, 0.7f, 2.27f, -0.2f, 0.05f}},      // window 2
    {35, "windowFrame", {0.7f, 1.9f, 1.0f, 2.256f, -0.2f, 0.05f}},     // window 1, 0.8 high
    {36, "entranceDoor", {6.9f, 7, 0, 2.2f, -12, -11}},
    {37, "glazedDoor", {5.9f, 7.5f, 0, 2.27f, -0.2f, 0.05f}},
    {38, "wallCabinet", {13.2f, 14, 1.8f, 2.5f, -2.7f, -1.2f}},
    {39, "wallCabinet", {13.2f, 14, 1.8f, 2.5f, -3.5f, -2.75f}},
    {40, "carpet", {2.0f, 6.8f, 0.01f, 0.01f, -6.7f, -1.9f}},
    {41, "wallUnit", {0.56f, 2.8f, 0, 1.95f, -0.65f, -0.05f}},
    {43, "sofa", {0.05f, 1.7f, 0, 1.35f, -5.63f, -2.92f}},
    {45, "dishwasherBody", {13.2f, 14, 0, 0.88f, -2.8f, -1.9f}},
    {46, "ashtray", {4.7f, 4.9f, 0.75f, 1.0f, -4.0f, -3.82f}},
    {47, "wallCabinet", {13.2f, 14, 1.8f, 2.5f, -7, -5.5f}},
    {48, "cookerHood", {13.1f, 14, 1.8f, 3, -5.1f, -3.9f}},
    {49, "wallShelf1", {0, 0.25f, 1.85f, 2.02f, -2.2f, -1.0f}},
    {50, "wallShelf2", {0, 0.25f, 1.35f, 1.52f, -2.2f, -1.0f}},
    {51, "picture", {0.01f, 0.01f, 1.4f, 2.6f, -5.0f, -3.5f}},
    {52, "shelfUnit", {8.5f, 9, 0, 3, -7, -2}},
    {53, "wallClock", {11, 11.5f, 2, 2.5f, -7, -6.938f}},              // the second hand 0.012 in front
    {55, "aquarium", {6.25f, 6.85f, 1.03f, 2.03f, -9.55f, -7.55f}},    // the tank; its plants and fish inside
    {56, "wallShelf1", {13.6f, 14.1f, 1.25f, 1.42f, -6.2f, -5.0f}},
    {60, "labelledBox", {1.92f, 2.15f, 1.3f, 1.34f, -0.45f, -0.15f}},
    {67, "glassTable", {4.1f, 6.6f, 0, 0.75f, -5.0f, -3.1f}},
    {68, "glassPane", {8.75f, 8.75f, 0.8f, 3, -3.4f, -2.02f}},
};

// The drawing order of the whole scene, one name per row. Every object that
// the program has must draw at its row: what a draw leaves behind (bound
// texture, colour, blend function) is what the next one inherits.
const char* const drawingOrder[68] = {
    "skyBox", "floorsAndCeiling", "walls", "kitchenWorktop", "grass",
    "cabinetDoor1", "cabinetDoor2", "cabinetDoor3", "cabinetDoor4", "cabinetDoor5", "cabinetDoor6",
    "cabinetDoor7", "cabinetDoor8", "cabinetDoor9", "cabinetDoor10", "cabinetDoor11", "cabinetDoor12",
    "drawer1", "drawer2", "drawer3", "drawer4", "drawer5", "drawer6", "drawer7", "drawer8", "drawer9", "drawer10",
    "remoteControl", "ceilingFan", "dishwasherFront", "tap",
    "windowFrame", "windowFrame", "windowFrame", "windowFrame", "entranceDoor", "glazedDoor",
    "wallCabinet", "wallCabinet", "carpet", "wallUnit", "fridge", "sofa", "cooker", "dishwasherBody", "ashtray",
    "wallCabinet", "cookerHood", "wallShelf1", "wallShelf2", "picture", "shelfUnit", "wallClock",
    "oakBookcase", "aquarium", "wallShelf1", "fireplace", "oakCabinet", "computer", "labelledBox",
    "wallLamp1", "wallLamp2", "wallLamp3", "stereo", "television", "floorLamp", "glassTable", "glassPane",
};

bool inScene(const char* instance)
{
    for (int i = 0; i < sceneDrawCount; ++i)
        if (std::string(sceneDrawOrder[i].instance) == instance)
            return true;
    return false;
}

TEST_F(RoomPlacementTest, EveryRoomObjectStandsWhereTheSceneDrawsIt)
{
    // Each row of the order above to its index in the scene's table; an
    // object that the program does not have yet has no row there.
    int sceneIndex[68];
    int next = 0;
    for (int row = 0; row < 68; ++row) {
        sceneIndex[row] = -1;
        if (next < sceneDrawCount && std::string(sceneDrawOrder[next].instance) == drawingOrder[row])
            sceneIndex[row] = next++;
        else
            ASSERT_FALSE(inScene(drawingOrder[row])) << drawingOrder[row] << " drawn out of order, row " << row + 1;
    }
    EXPECT_EQ(next, sceneDrawCount) << "rows the drawing order does not have";

    ashtray.smokePhase = 0;
    // The tank alone: at the water's edge a pitched fish reaches a little
    // past the glass.
    const Aquarium swimming = aquarium;
    for (Fish& f : aquarium.fish)
        f.active = false;
    for (const PlacedRow& p : placedRows) {
        SCOPED_TRACE("row " + std::to_string(p.row) + " " + p.instance);
        ASSERT_STREQ(drawingOrder[p.row - 1], p.instance);
        ASSERT_GE(sceneIndex[p.row - 1], 0) << "not drawn";
        const SceneDraw& row = sceneDrawOrder[sceneIndex[p.row - 1]];
        EXPECT_EQ(row.pickName, 0u);
        ASSERT_NE(row.draw, nullptr);

        const WorldBox& e = p.extent;
        const float margin = 1;
        const WorldBox view{e.xmin - margin, e.xmax + margin, e.ymin - margin,
                            e.ymax + margin, e.zmin - margin, e.zmax + margin};
        const auto tris = withArea(captureWorld([&] { drawSceneRow(row); }, view));
        ASSERT_FALSE(tris.empty());
        const WorldBox box = extentOf(tris);
        const float tolerance = 2e-3f;
        EXPECT_NEAR(box.xmin, e.xmin, tolerance);
        EXPECT_NEAR(box.xmax, e.xmax, tolerance);
        EXPECT_NEAR(box.ymin, e.ymin, tolerance);
        EXPECT_NEAR(box.ymax, e.ymax, tolerance);
        EXPECT_NEAR(box.zmin, e.zmin, tolerance);
        EXPECT_NEAR(box.zmax, e.zmax, tolerance);
    }
    aquarium = swimming;
}

// Each draw binds textureSet + i: the night value that key M writes must be
// the offset of the class's own night twins.
TEST(RoomNightValues, KeyMWritesEachClassItsOwnNightSet)
{
    struct Row {
        const char* name;
        int* textureSet;
        int nightSet;
    };
    const Row rows[] = {
        {"skyBox", &skyBox.textureSet, SkyBox::nightSet},
        {"grass", &grass.textureSet, Grass::nightSet},
        {"floorsAndCeiling", &floorsAndCeiling.textureSet, FloorsAndCeiling::nightSet},
        {"walls", &walls.textureSet, Walls::nightSet},
        {"entranceDoor", &entranceDoor.textureSet, EntranceDoor::nightSet},
        {"sofa", &sofa.textureSet, Sofa::nightSet},
        {"carpet", &carpet.textureSet, Carpet::nightSet},
        {"picture", &picture.textureSet, Picture::nightSet},
        {"glassTable", &glassTable.textureSet, GlassTable::nightSet},
        {"ashtray", &ashtray.textureSet, Ashtray::nightSet},
        {"wallUnit", &wallUnit.textureSet, WallUnit::nightSet},
        {"wallShelf1", &wallShelf1.textureSet, WallShelf::nightSet},
        {"wallShelf2", &wallShelf2.textureSet, WallShelf::nightSet},
        {"labelledBox", &labelledBox.textureSet, LabelledBox::nightSet},
        {"windowFrame", &windowFrame.textureSet, WindowFrame::nightSet},
        {"glazedDoor", &glazedDoor.textureSet, GlazedDoor::nightSet},
        {"shelfUnit", &shelfUnit.textureSet, ShelfUnit::nightSet},
        {"kitchenWorktop", &kitchenWorktop.textureSet, KitchenWorktop::nightSet},
        {"dishwasherBody", &dishwasherBody.textureSet, DishwasherBody::nightSet},
        {"cookerHood", &cookerHood.textureSet, CookerHood::nightSet},
        {"wallCabinet", &wallCabinet.textureSet, WallCabinet::nightSet},
        {"wallClock", &wallClock.textureSet, WallClock::nightSet},
    };
    writeTextureSets(true);
    for (const Row& r : rows)
        EXPECT_EQ(*r.textureSet, r.nightSet) << r.name;
    writeTextureSets(false);
    for (const Row& r : rows)
        EXPECT_EQ(*r.textureSet, 0) << r.name;
}

} // namespace
