// Every load of the doors, drawers, appliances and the floor lamp finds its
// files in the generated data set, without a message, and makes a texture of
// each slot.

#include "tests/support/gl_test.h"

#include "objects/interactive/cabinet_door.h"
#include "objects/interactive/cooker.h"
#include "objects/interactive/dishwasher_front.h"
#include "objects/interactive/drawer.h"
#include "objects/interactive/floor_lamp.h"
#include "objects/interactive/fridge.h"
#include "objects/interactive/tap.h"

#include <filesystem>
#include <functional>

namespace {

// Loads run in the program's working folder, the generated data set.
using KitchenLoadTest = DataFolderGlTest;

struct LoadCase {
    const char* what;
    std::function<void()> load;
    const TexturedObject* object;
    int count;
};

TEST_F(KitchenLoadTest, EveryLoadFindsItsFilesWithoutAMessage)
{
    static CabinetDoor door;
    static Drawer drawer;
    static DishwasherFront front;
    static Fridge fridge;
    static Cooker cooker;
    static Tap tap;
    static FloorLamp lamp;
    const LoadCase cases[] = {
        {"cabinet door", [] { door.load(); }, &door, 4},
        {"drawer", [] { drawer.load(); }, &drawer, 6},
        {"dishwasher front", [] { front.load(); }, &front, 4},
        {"fridge", [] { fridge.load(); }, &fridge, 10},
        {"cooker", [] { cooker.load(); }, &cooker, 24},
        {"tap", [] { tap.load(); }, &tap, 6},
        {"floor lamp", [] { lamp.load(); }, &lamp, 3},
    };
    for (const LoadCase& c : cases) {
        clearMessages();
        c.load();
        EXPECT_TRUE(recordedMessages().empty()) << c.what << ": " << recordedMessages().front().text;
        for (int i = 0; i < c.count; ++i)
            EXPECT_TRUE(glIsTexture(c.object->bmpTextures[i])) << c.what << " slot " << i;
    }
}

} // namespace
