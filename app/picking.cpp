#include "app/picking.h"

#include "app/pick_names.h"
#include "app/scene.h"
#include "app/scene_objects.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Room for 8 hit records of one name each (count, depth min, depth max, name).
// More records overflow it; the click then does nothing.
constexpr int selectionWords = 32;

// The name of the nearest hit record (least minimum depth; the first of
// equals), or 0 when that record is unnamed or there is none. Each record is
// its name count, two depths and the names; the name in force is the last.
unsigned nearestRecordName(const GLuint* buffer, GLint hits)
{
    int word = 0;
    bool found = false;
    GLuint nearestDepth = 0;
    unsigned nearestName = 0;
    for (GLint record = 0; record < hits; ++record) {
        if (word + 3 > selectionWords)
            return 0;
        const GLuint count = buffer[word];
        if (count > static_cast<GLuint>(selectionWords - word - 3))
            return 0;
        const GLuint depth = buffer[word + 1];
        if (!found || depth < nearestDepth) {
            found = true;
            nearestDepth = depth;
            nearestName = count == 0 ? 0 : buffer[word + 3 + count - 1];
        }
        word += 3 + static_cast<int>(count);
    }
    return nearestName;
}

// --- the dispatch of a picked name, in the order of the pick names ---

// A flag of a scene object that a click writes: an int in most objects, a
// byte in the oak furniture.
class Flag {
public:
    constexpr Flag(int& field) : word_(&field) {}
    constexpr Flag(unsigned char& field) : byte_(&field) {}

    int get() const { return word_ ? *word_ : *byte_; }
    void set(int value) const
    {
        if (word_)
            *word_ = value;
        else
            *byte_ = static_cast<unsigned char>(value);
    }

private:
    int* word_ = nullptr;
    unsigned char* byte_ = nullptr;
};

// The parts a click steps through their states: the left button the next,
// the right button off.

// The stereo's next track of four, or silence.
void nextTrackOrSilence(bool left)
{
    if (left) {
        stereo.track = stereo.track + 1 > 4 ? 1 : stereo.track + 1;
        stereo.play();
    } else {
        stereo.stop();
    }
}

// The television's next channel, or off.
void nextChannelOrOff(bool left)
{
    if (left) {
        television.switchedOn = 1;
        television.channel = television.channel + 1 > Television::lastChannel
            ? Television::stillPictureChannel
            : television.channel + 1;
        television.channelChanged = true;
    } else {
        television.switchOff();
    }
}

// The computer's next picture of four, or the black screen.
void nextPictureOrBlack(bool left)
{
    if (left)
        computer.screenImage = computer.screenImage + 1 > 4 ? 1 : computer.screenImage + 1;
    else
        computer.screenImage = 0;
}

struct StepRow {
    pick::Name name;
    void (*click)(bool left);
};

constexpr StepRow stepRows[] = {
    {pick::stereo, nextTrackOrSilence},
    {pick::remoteControl, nextChannelOrOff},
    // pick::television, the set itself, does nothing.
    {pick::computer, nextPictureOrBlack},
};

// A flag that the left button sets to onValue (opens, switches on) and the
// right button to 0. Flags are written as exactly these values, which the
// draws test for. A part that switches more than one flag has a row for each.
struct SwitchRow {
    pick::Name name;
    Flag flag;
    int onValue = 1;
};

constexpr SwitchRow switchRows[] = {
    {pick::cabinetDoor1, cabinetDoor1.open},
    {pick::cabinetDoor2, cabinetDoor2.open},
    {pick::cabinetDoor3, cabinetDoor3.open},
    {pick::cabinetDoor4, cabinetDoor4.open},
    {pick::cabinetDoor5, cabinetDoor5.open},
    {pick::cabinetDoor6, cabinetDoor6.open},
    {pick::cabinetDoor7, cabinetDoor7.open},
    {pick::cabinetDoor8, cabinetDoor8.open},
    {pick::cabinetDoor9, cabinetDoor9.open},
    {pick::cabinetDoor10, cabinetDoor10.open},
    {pick::cabinetDoor11, cabinetDoor11.open},
    {pick::cabinetDoor12, cabinetDoor12.open},
    {pick::drawer1, drawer1.open},
    {pick::drawer2, drawer2.open},
    {pick::drawer3, drawer3.open},
    {pick::drawer4, drawer4.open},
    {pick::drawer5, drawer5.open},
    {pick::drawer6, drawer6.open},
    {pick::drawer7, drawer7.open},
    {pick::drawer8, drawer8.open},
    {pick::drawer9, drawer9.open},
    {pick::drawer10, drawer10.open},
    {pick::ceilingFan, ceilingFan.spinning},
    // the lamp and the parquet under it switch together
    {pick::floorLamp, floorLamp.switchFlag},
    {pick::floorLamp, floorsAndCeiling.floorLampFlag},
    {pick::tap, tap.running},
    {pick::dishwasherFront, dishwasherFront.open},
    // each wall lamp switches its shade (slot 0 lit, 3 switched) and its own
    // wall section with it
    {pick::wallLamp1, wallLamp1.switchFlag},
    {pick::wallLamp1, wallLamp1.shadeOffset, 3},
    {pick::wallLamp1, walls.lampFlag1},
    {pick::wallLamp2, wallLamp2.switchFlag},
    {pick::wallLamp2, wallLamp2.shadeOffset, 3},
    {pick::wallLamp2, walls.lampFlag2},
    {pick::wallLamp3, wallLamp3.switchFlag},
    {pick::wallLamp3, wallLamp3.shadeOffset, 3},
    {pick::wallLamp3, walls.lampFlag3},
    {pick::fridgeLowerDoor, fridge.lowerDoorOpen},
    {pick::fridgeUpperDoor, fridge.upperDoorOpen},
    {pick::cookerKnob1, cooker.burners[0].lit},
    {pick::cookerKnob2, cooker.burners[1].lit},
    {pick::cookerKnob3, cooker.burners[2].lit},
    {pick::cookerKnob4, cooker.burners[3].lit},
    {pick::ovenDoor, cooker.ovenDoorOpen},
    {pick::bookcaseDoor1, oakBookcase.doorOpen[0]},
    {pick::bookcaseDoor2, oakBookcase.doorOpen[1]},
    {pick::bookcaseDoor3, oakBookcase.doorOpen[2]},
    {pick::bookcaseDoor4, oakBookcase.doorOpen[3]},
    {pick::bookcaseDrawer1, oakBookcase.drawerOpen[0]},
    {pick::bookcaseDrawer2, oakBookcase.drawerOpen[1]},
    {pick::bookcaseDrawer3, oakBookcase.drawerOpen[2]},
    {pick::bookcaseDrawer4, oakBookcase.drawerOpen[3]},
};

// The small oak cabinet's parts toggle on either button.
struct ToggleRow {
    pick::Name name;
    Flag flag;
};

constexpr ToggleRow toggleRows[] = {
    {pick::oakCabinetLeftDoor, oakCabinet.leftDoorOpen},
    {pick::oakCabinetRightDoor, oakCabinet.rightDoorOpen},
    {pick::oakCabinetDrawer, oakCabinet.drawerOpen},
};

} // namespace

unsigned selectName(int x, int y, const std::function<void()>& draw)
{
    GLuint buffer[selectionWords] = {};
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    glSelectBuffer(selectionWords, buffer);
    glRenderMode(GL_SELECT);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Half a pixel square around the cursor; window y runs upwards.
    gluPickMatrix(x, viewport[3] - y, 0.5, 0.5, viewport);
    // The selection pass's own projection: near the view's centre, where
    // mouse look holds the cursor, it projects like the view's.
    gluPerspective(45.0, static_cast<GLfloat>(viewport[2] - viewport[0])
                             / static_cast<GLfloat>(viewport[3] - viewport[1]),
                   0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    // Negative when the records overflowed the buffer.
    const GLint hits = glRenderMode(GL_RENDER);
    return nearestRecordName(buffer, hits);
}

void pickAt(int x, int y, int button)
{
    // What is nearest under the cursor is what the click acts on: a wall or
    // an unnamed piece of furniture in front of an object takes the click and
    // does nothing.
    const unsigned name = selectName(x, y, [] { drawScene(); });
    activateObject(name, button);
}

void activateObject(unsigned name, int button)
{
    // Only the low byte of the button counts: non-zero is the left button.
    const bool left = (button & 0xFF) != 0;
    for (const StepRow& row : stepRows)
        if (row.name == name)
            row.click(left);
    for (const SwitchRow& row : switchRows)
        if (row.name == name)
            row.flag.set(left ? row.onValue : 0);
    for (const ToggleRow& row : toggleRows)
        if (row.name == name)
            row.flag.set(row.flag.get() == 0 ? 1 : 0);
}
