// Every room object's load: names its files, makes its textures from the
// generated data set without a message, and starts over by day while the
// lamp pictures keep following their lamps.

#include "objects/room/ashtray.h"
#include "objects/room/carpet.h"
#include "objects/room/cooker_hood.h"
#include "objects/room/dishwasher_body.h"
#include "objects/room/entrance_door.h"
#include "objects/room/floors_and_ceiling.h"
#include "objects/room/glass_pane.h"
#include "objects/room/glass_table.h"
#include "objects/room/glazed_door.h"
#include "objects/room/grass.h"
#include "objects/room/kitchen_worktop.h"
#include "objects/room/labelled_box.h"
#include "objects/room/lamp_shade.h"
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
#include "tests/support/working_folder.h"

#include <functional>

namespace {

using RoomLoadTest = GlTest;

// The scene has no lamp shade; the class still loads its files.
LampShade lampShade;

// One row per room object for both tests: the object seen as a TexturedObject so its slot arrays
// can be read, where its day/night selector lives, the value that selects night, a callable that
// runs its load, and how many bmp and jpeg slots that load must fill.
struct LoadRow {
    const char* name;
    TexturedObject* object;
    int* textureSet; // null: the class has no night set
    // Written into *textureSet before the load so the first test can see the load put it back to
    // 0; unused when textureSet is null.
    int nightSet;
    // Wraps each object's own load call, so objects of different classes fit in one table.
    std::function<void()> load;
    // Only slots 0 to bmpCount-1 of bmpTextures are checked, and likewise for jpegCount; for
    // example, walls fill 10 bmp slots and skyBox fills 13 jpeg slots and no bmp slots.
    int bmpCount;
    int jpegCount;
};

// glassPane and lampShade have a null textureSet and a nightSet of 0, so the day/night test skips
// them while the file test still loads them; wallShelf1 and wallShelf2 share WallShelf::nightSet.
const LoadRow loadRows[] = {
    {"walls", &walls, &walls.textureSet, Walls::nightSet, [] { walls.load(); }, 10, 0},
    {"entranceDoor", &entranceDoor, &entranceDoor.textureSet, EntranceDoor::nightSet, [] { entranceDoor.load(); }, 4, 0},
    {"floorsAndCeiling", &floorsAndCeiling, &floorsAndCeiling.textureSet, FloorsAndCeiling::nightSet,
     [] { floorsAndCeiling.load(); }, 9, 0},
    {"skyBox", &skyBox, &skyBox.textureSet, SkyBox::nightSet, [] { skyBox.load(); }, 0, 13},
    {"grass", &grass, &grass.textureSet, Grass::nightSet, [] { grass.load(); }, 2, 0},
    {"sofa", &sofa, &sofa.textureSet, Sofa::nightSet, [] { sofa.load(); }, 2, 0},
    {"carpet", &carpet, &carpet.textureSet, Carpet::nightSet, [] { carpet.load(); }, 2, 0},
    {"picture", &picture, &picture.textureSet, Picture::nightSet, [] { picture.load(); }, 2, 0},
    {"glassTable", &glassTable, &glassTable.textureSet, GlassTable::nightSet, [] { glassTable.load(); }, 4, 0},
    {"ashtray", &ashtray, &ashtray.textureSet, Ashtray::nightSet, [] { ashtray.load(); }, 6, 0},
    {"wallUnit", &wallUnit, &wallUnit.textureSet, WallUnit::nightSet, [] { wallUnit.load(); }, 4, 0},
    {"wallShelf1", &wallShelf1, &wallShelf1.textureSet, WallShelf::nightSet, [] { wallShelf1.load(); }, 2, 0},
    {"wallShelf2", &wallShelf2, &wallShelf2.textureSet, WallShelf::nightSet, [] { wallShelf2.load(); }, 2, 0},
    {"labelledBox", &labelledBox, &labelledBox.textureSet, LabelledBox::nightSet, [] { labelledBox.load(); }, 0, 4},
    {"windowFrame", &windowFrame, &windowFrame.textureSet, WindowFrame::nightSet, [] { windowFrame.load(); }, 4, 0},
    {"glazedDoor", &glazedDoor, &glazedDoor.textureSet, GlazedDoor::nightSet, [] { glazedDoor.load(); }, 4, 0},
    {"shelfUnit", &shelfUnit, &shelfUnit.textureSet, ShelfUnit::nightSet, [] { shelfUnit.load(); }, 2, 0},
    {"glassPane", &glassPane, nullptr, 0, [] { glassPane.load(); }, 2, 0},
    {"kitchenWorktop", &kitchenWorktop, &kitchenWorktop.textureSet, KitchenWorktop::nightSet,
     [] { kitchenWorktop.load(); }, 6, 0},
    {"dishwasherBody", &dishwasherBody, &dishwasherBody.textureSet, DishwasherBody::nightSet,
     [] { dishwasherBody.load(); }, 6, 0},
    {"cookerHood", &cookerHood, &cookerHood.textureSet, CookerHood::nightSet, [] { cookerHood.load(); }, 6, 0},
    {"wallCabinet", &wallCabinet, &wallCabinet.textureSet, WallCabinet::nightSet, [] { wallCabinet.load(); }, 2, 0},
    {"wallClock", &wallClock, &wallClock.textureSet, WallClock::nightSet, [] { wallClock.load(); }, 0, 2},
    {"lampShade", &lampShade, nullptr, 0, [] { lampShade.load(); }, 3, 0},
};

TEST_F(RoomLoadTest, LoadStartsOverByDayAndKeepsTheLampPictures)
{
    for (const LoadRow& row : loadRows) {
        // Rows without a night set have nothing to reset, so the load is not run for them here.
        if (!row.textureSet)
            continue;
        *row.textureSet = row.nightSet;
        row.load();
        // For example, walls start at Walls::nightSet and must read 0 once walls.load() returns.
        EXPECT_EQ(*row.textureSet, 0) << row.name;
    }
    // These flags are set only after the loop, so the loads above cannot have cleared them; the
    // second pair of loads below is the one under test.
    walls.lampFlag1 = walls.lampFlag2 = walls.lampFlag3 = 1;
    floorsAndCeiling.floorLampFlag = 1;
    walls.load();
    floorsAndCeiling.load();
    // The lamps keep their switches across a load, so their pictures do too.
    EXPECT_EQ(walls.lampFlag1, 1);
    EXPECT_EQ(walls.lampFlag2, 1);
    EXPECT_EQ(walls.lampFlag3, 1);
    EXPECT_EQ(floorsAndCeiling.floorLampFlag, 1);
    // walls and floorsAndCeiling are globals shared with the other tests in the process, so the
    // flags go back to 0 rather than carrying 1 into them.
    walls.lampFlag1 = walls.lampFlag2 = walls.lampFlag3 = 0;
    floorsAndCeiling.floorLampFlag = 0;
}

TEST_F(RoomLoadTest, EveryObjectFindsItsGeneratedFiles)
{
    // Without the data set there are no files to find, so the test is skipped, not failed; the
    // message names the folder it looked in.
    if (!dataSetPresent())
        GTEST_SKIP() << "no generated data set in " << VARNO_DATA_DIR;
    // Held for the whole loop, so every row's load runs while it exists.
    InDataFolder folder;
    for (const LoadRow& row : loadRows) {
        // Cleared before each load, so the messages listed under a row's name come only from that
        // row's load.
        clearMessages();
        row.load();
        // Any recorded message counts as a failure, whatever its caption.
        for (const RecordedMessage& m : recordedMessages())
            ADD_FAILURE() << row.name << ": " << m.caption << ": " << m.text;
        for (int i = 0; i < row.bmpCount; ++i) {
            // A texture name of 0 means the load made no texture object for this slot.
            EXPECT_NE(row.object->bmpTextures[i], 0u) << row.name << " bmp slot " << i;
            GLint width = 0;
            glBindTexture(GL_TEXTURE_2D, row.object->bmpTextures[i]);
            // Level 0 of a texture that exists but was never given an image reports width 0, so a
            // positive width proves that the file's image was uploaded.
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            EXPECT_GT(width, 0) << row.name << " bmp slot " << i << " has no image";
        }
        // Same two checks for the jpeg slots.
        for (int i = 0; i < row.jpegCount; ++i) {
            EXPECT_NE(row.object->jpegTextures[i], 0u) << row.name << " jpeg slot " << i;
            GLint width = 0;
            glBindTexture(GL_TEXTURE_2D, row.object->jpegTextures[i]);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            EXPECT_GT(width, 0) << row.name << " jpeg slot " << i << " has no image";
        }
    }
}

} // namespace
