#include "app/picking.h"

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
    // Left opens or switches on, right closes or switches off, except where a
    // row says otherwise. Flags are written as exactly 1 or 0, which the
    // draws test for.
    const bool left = (button & 0xFF) != 0;
    switch (name) {
    case 10: // stereo: the next of its four tracks, or silence
        if (left) {
            stereo.track = stereo.track + 1 > 4 ? 1 : stereo.track + 1;
            stereo.play();
        } else {
            stereo.stop();
        }
        break;
    case 20: // remote control: the television's next channel, or off
        if (left) {
            television.switchedOn = 1;
            television.channel = television.channel + 1 > 4 ? 1 : television.channel + 1;
            television.channelChanged = true;
        } else {
            television.switchOff();
        }
        break;
    // 30, the television itself, does nothing.
    case 40: cabinetDoor1.open = left ? 1 : 0; break;
    case 50: cabinetDoor2.open = left ? 1 : 0; break;
    case 60: cabinetDoor3.open = left ? 1 : 0; break;
    case 70: cabinetDoor4.open = left ? 1 : 0; break;
    case 80: cabinetDoor5.open = left ? 1 : 0; break;
    case 90: cabinetDoor6.open = left ? 1 : 0; break;
    case 100: cabinetDoor7.open = left ? 1 : 0; break;
    case 110: cabinetDoor8.open = left ? 1 : 0; break;
    case 120: cabinetDoor9.open = left ? 1 : 0; break;
    case 130: cabinetDoor10.open = left ? 1 : 0; break;
    case 140: cabinetDoor11.open = left ? 1 : 0; break;
    case 150: cabinetDoor12.open = left ? 1 : 0; break;
    case 160: drawer1.open = left ? 1 : 0; break;
    case 170: drawer2.open = left ? 1 : 0; break;
    case 180: drawer3.open = left ? 1 : 0; break;
    case 190: drawer4.open = left ? 1 : 0; break;
    case 200: drawer5.open = left ? 1 : 0; break;
    case 210: drawer6.open = left ? 1 : 0; break;
    case 220: drawer7.open = left ? 1 : 0; break;
    case 230: drawer8.open = left ? 1 : 0; break;
    case 240: drawer9.open = left ? 1 : 0; break;
    case 250: drawer10.open = left ? 1 : 0; break;
    case 260: ceilingFan.spinning = left ? 1 : 0; break;
    case 270: // the lamp and the parquet under it switch together
        floorLamp.switchFlag = left ? 1 : 0;
        floorsAndCeiling.floorLampFlag = left ? 1 : 0;
        break;
    case 280: tap.running = left ? 1 : 0; break;
    case 290: dishwasherFront.open = left ? 1 : 0; break;
    case 300: // each wall lamp switches its own wall section with it
        wallLamp1.switchFlag = left ? 1 : 0;
        wallLamp1.shadeOffset = left ? 3 : 0;
        walls.lampFlag1 = left ? 1 : 0;
        break;
    case 310:
        wallLamp2.switchFlag = left ? 1 : 0;
        wallLamp2.shadeOffset = left ? 3 : 0;
        walls.lampFlag2 = left ? 1 : 0;
        break;
    case 320:
        wallLamp3.switchFlag = left ? 1 : 0;
        wallLamp3.shadeOffset = left ? 3 : 0;
        walls.lampFlag3 = left ? 1 : 0;
        break;
    case 330: fridge.lowerDoorOpen = left ? 1 : 0; break;
    case 340: fridge.upperDoorOpen = left ? 1 : 0; break;
    case 350: cooker.burners[0].lit = left ? 1 : 0; break;
    case 360: cooker.burners[1].lit = left ? 1 : 0; break;
    case 370: cooker.burners[2].lit = left ? 1 : 0; break;
    case 380: cooker.burners[3].lit = left ? 1 : 0; break;
    case 390: cooker.ovenDoorOpen = left ? 1 : 0; break;
    // The small oak cabinet toggles on either button.
    case 400: oakCabinet.leftDoorOpen = oakCabinet.leftDoorOpen == 0 ? 1 : 0; break;
    case 500: oakCabinet.rightDoorOpen = oakCabinet.rightDoorOpen == 0 ? 1 : 0; break;
    case 600: oakCabinet.drawerOpen = oakCabinet.drawerOpen == 0 ? 1 : 0; break;
    case 710: oakBookcase.doorOpen[0] = left ? 1 : 0; break;
    case 720: oakBookcase.doorOpen[1] = left ? 1 : 0; break;
    case 730: oakBookcase.doorOpen[2] = left ? 1 : 0; break;
    case 740: oakBookcase.doorOpen[3] = left ? 1 : 0; break;
    case 750: oakBookcase.drawerOpen[0] = left ? 1 : 0; break;
    case 760: oakBookcase.drawerOpen[1] = left ? 1 : 0; break;
    case 770: oakBookcase.drawerOpen[2] = left ? 1 : 0; break;
    case 780: oakBookcase.drawerOpen[3] = left ? 1 : 0; break;
    case 800: // the computer: the next of its four pictures, or the black screen
        if (left)
            computer.screenImage = computer.screenImage + 1 > 4 ? 1 : computer.screenImage + 1;
        else
            computer.screenImage = 0;
        break;
    default:
        break;
    }
}
