/*
 * Loads five furniture objects from the data folder and checks that no message is recorded and
 * that the expected leading bmp and jpeg slots hold live GL textures. Each case pairs a load
 * lambda, which zeroes the object first, with an accessor that views the object as a
 * TexturedObject.
 */
#include "objects/interactive/ceiling_fan.h"
#include "objects/interactive/computer.h"
#include "objects/interactive/oak_bookcase.h"
#include "objects/interactive/oak_cabinet.h"
#include "objects/interactive/wall_lamp.h"
#include "tests/support/gl_test.h"


#include <cstring>
#include <filesystem>
#include <functional>

namespace {

// Loads run in the program's working folder, the generated data set.
using FurnitureLoadTest = DataFolderGlTest;

template <typename Object>
void reset(Object& object)
{
    // Every byte of the object is set to zero, so the load starts without state left by earlier
    // tests.
    std::memset(static_cast<void*>(&object), 0, sizeof object);
}

struct LoadCase {
    const char* what;
    std::function<void()> load;
    std::function<const TexturedObject&()> object;
    int bmpCount;
    int jpegCount;
};

TEST_F(FurnitureLoadTest, EveryLoadFindsItsFilesWithoutAMessage)
{
    // Static storage lets the capture-less lambdas below reach the objects.
    static WallLamp lamp;
    static CeilingFan fan;
    static OakCabinet cabinet;
    static OakBookcase bookcase;
    static Computer pc;
    const LoadCase cases[] = {
        {"wall lamp", [] { reset(lamp); lamp.load(); }, [] () -> const TexturedObject& { return lamp; }, 4, 0},
        {"ceiling fan", [] { reset(fan); fan.load(); }, [] () -> const TexturedObject& { return fan; }, 2, 0},
        {"oak cabinet", [] { reset(cabinet); cabinet.load(); }, [] () -> const TexturedObject& { return cabinet; }, 0, 8},
        {"oak bookcase", [] { reset(bookcase); bookcase.load(); }, [] () -> const TexturedObject& { return bookcase; }, 0, 18},
        {"computer", [] { reset(pc); pc.load(); }, [] () -> const TexturedObject& { return pc; }, 5, 8},
    };
    for (const LoadCase& c : cases) {
        // Cleared for each case, so a message is charged to the load that recorded it.
        clearMessages();
        c.load();
        // The streamed text is built only when the check fails, so front() is reached only when a
        // message exists.
        EXPECT_TRUE(recordedMessages().empty()) << c.what << ": " << recordedMessages().front().text;
        const TexturedObject& object = c.object();
        for (int i = 0; i < c.bmpCount; ++i)
            EXPECT_TRUE(glIsTexture(object.bmpTextures[i])) << c.what << " bmp slot " << i;
        for (int i = 0; i < c.jpegCount; ++i)
            EXPECT_TRUE(glIsTexture(object.jpegTextures[i])) << c.what << " jpeg slot " << i;
    }
}

} // namespace
