#include "objects/interactive/oak_bookcase.h"

#include "objects/face.h"
#include "objects/timed_step.h"
#include "textures/untextured_part.h"
#include "objects/interactive/oak_door_leaf.h"

OakBookcase oakBookcase;

namespace {

// A drawer of the left column, 0.25 high; its bottom reaches 0.1 further back
// than its walls, and it has no back wall.
constexpr Face drawerFront = {Side::posZ, -0.7411f, -0.02f, 0.0f, 0.25f, 0.0f, 0.0f, Side::posX, Side::posY};
constexpr Face drawerRest[] = {
    {Side::posY, -0.7411f, -0.02f, 0.25f, 0.25f, -0.02f, 0.0f, Side::posX, Side::negZ},   // front panel, top edge
    {Side::negZ, -0.7411f, -0.02f, 0.0f, 0.25f, -0.02f, -0.02f, Side::posX, Side::posY},  // front panel, back face
    {Side::posY, -0.7411f, -0.02f, 0.02f, 0.02f, -0.5f, 0.0f, Side::posX, Side::negZ},    // bottom board, top
    {Side::negY, -0.7411f, -0.02f, 0.0f, 0.0f, -0.5f, 0.0f, Side::posX, Side::negZ},    // bottom board, underside
    {Side::posX, -0.02f, -0.02f, 0.0f, 0.25f, -0.4f, 0.0f, Side::negZ, Side::posY},        // right wall, outer face
    {Side::negX, -0.04f, -0.04f, 0.0f, 0.25f, -0.4f, 0.0f, Side::negZ, Side::posY},       // right wall, inner face
    {Side::posY, -0.04f, -0.02f, 0.25f, 0.25f, -0.4f, 0.0f, Side::posX, Side::negZ},      // right wall, top edge
    {Side::posX, -0.7211f, -0.7211f, 0.0f, 0.25f, -0.4f, 0.0f, Side::negZ, Side::posY},      // left wall, inner face
    {Side::negX, -0.7411f, -0.7411f, 0.0f, 0.25f, -0.4f, 0.0f, Side::negZ, Side::posY},     // left wall, outer face
    {Side::posY, -0.7411f, -0.7211f, 0.25f, 0.25f, -0.4f, 0.0f, Side::posX, Side::negZ},  // left wall, top edge
};

// The carcass as far as it shows: faces towards the front or into the
// compartments. No top board; the drawer column has no floor of its own.
constexpr Face bodyFacesBeforeBack[] = {
    {Side::posZ, 2.2556f, 2.2756f, 0.0f, 2.5f, 0.0f, 0.0f, Side::posX, Side::posY},    // right side panel, front edge
    {Side::posX, 2.2756f, 2.2756f, 0.0f, 2.5f, -0.8f, 0.0f, Side::negZ, Side::posY},      // right side panel, outer face
    {Side::negX, 2.2556f, 2.2556f, 0.0f, 2.5f, -0.8f, 0.0f, Side::negZ, Side::posY},     // right side panel, inner face
    {Side::posZ, 0.0f, 2.2556f, 0.0f, 0.02f, 0.0f, 0.0f, Side::posX, Side::posY},      // cupboard floor, front edge
    {Side::posY, 0.0f, 2.2556f, 0.02f, 0.02f, -0.8f, 0.0f, Side::posX, Side::negZ},     // cupboard floor, top
    {Side::posZ, -0.02f, 0.0f, 0.0f, 2.5f, 0.0f, 0.0f, Side::posX, Side::posY},        // partition, front edge
    {Side::posX, 0.0f, 0.0f, 0.0f, 2.5f, -0.8f, 0.0f, Side::negZ, Side::posY},         // partition, towards the cupboards
    {Side::negX, -0.02f, -0.02f, 0.0f, 2.5f, -0.8f, 0.0f, Side::negZ, Side::posY},      // partition, towards the drawers
    {Side::posZ, -0.7611f, -0.7411f, 0.0f, 2.5f, 0.0f, 0.0f, Side::posX, Side::posY},  // left side panel, front edge
    {Side::posX, -0.7411f, -0.7411f, 0.0f, 2.5f, -0.8f, 0.0f, Side::negZ, Side::posY},     // left side panel, inner face
    {Side::negX, -0.7611f, -0.7611f, 0.0f, 2.5f, -0.8f, 0.0f, Side::negZ, Side::posY},    // left side panel, outer face
};
// The back panel shows its texture 5 times across and 5 times up, relying on
// the repeat wrap mode the loader leaves set.
constexpr Face backPanel = {Side::posZ, -0.7611f, 2.2556f, 0.0f, 2.5f, -0.8f, -0.8f, Side::posX, Side::posY, 5.0f, 5.0f};
constexpr Face bodyFacesAfterBack[] = {
    {Side::posZ, -0.7611f, 2.2556f, 1.0f, 1.02f, 0.0f, 0.0f, Side::posX, Side::posY},  // middle board, front edge
    {Side::posY, -0.7611f, 2.2556f, 1.02f, 1.02f, -0.8f, 0.0f, Side::posX, Side::negZ}, // middle board, top
    {Side::posZ, -0.7411f, -0.02f, 1.5f, 1.52f, 0.0f, 0.0f, Side::posX, Side::posY},   // lower shelf, front edge
    {Side::posY, -0.7411f, -0.02f, 1.52f, 1.52f, -0.8f, 0.0f, Side::posX, Side::negZ},  // lower shelf, top
    {Side::negY, -0.7411f, -0.02f, 1.5f, 1.5f, -0.8f, 0.0f, Side::posX, Side::negZ},  // lower shelf, underside
    {Side::posZ, -0.7411f, -0.02f, 2.0f, 2.02f, 0.0f, 0.0f, Side::posX, Side::posY},   // upper shelf, front edge
    {Side::posY, -0.7411f, -0.02f, 2.02f, 2.02f, -0.8f, 0.0f, Side::posX, Side::negZ},  // upper shelf, top
    {Side::negY, -0.7411f, -0.02f, 2.0f, 2.0f, -0.8f, 0.0f, Side::posX, Side::negZ},  // upper shelf, underside
};

// A binder, modelled 0.1442 wide, 0.6714 high and 0.5 deep and drawn at 0.6
// of that size. Its spine picture is mirrored left to right.
constexpr float binderScale = 0.6f;
constexpr Face binderSpine = {Side::posZ, 0.0f, 0.1442f, 0.0f, 0.6714f, 0.0f, 0.0f, Side::negX, Side::posY};
constexpr Face binderSides[] = {
    {Side::posX, 0.1442f, 0.1442f, 0.0f, 0.6714f, -0.5f, 0.0f, Side::negZ, Side::posY},
    {Side::negX, 0.0f, 0.0f, 0.0f, 0.6714f, -0.5f, 0.0f, Side::negZ, Side::posY},
};
constexpr Face binderTop = {Side::posY, 0.0f, 0.1442f, 0.6714f, 0.6714f, -0.5f, 0.0f, Side::posX, Side::negZ};

// Three rows of six binders, on the middle board and the two shelves.
constexpr int bindersPerRow = 6;
constexpr int binderRows = 3;
constexpr int spineSlots[binderRows][bindersPerRow] = {
    {4, 5, 6, 7, 5, 4},
    {5, 7, 5, 4, 7, 5},
    {7, 6, 5, 4, 7, 4},
};
constexpr float binderPitch = 0.086532f;
constexpr float rowPitch = 0.5f;

} // namespace

void OakBookcase::load()
{
    loadJpegTextures({
        "Tekstury\\1dab_lewa.jpg",
        "Tekstury\\1dab_prawa.jpg",
        "Tekstury\\1dab_szufl.jpg",
        "Tekstury\\1dab.jpg",
        "Tekstury\\1segregator1.jpg",
        "Tekstury\\1segregator2.jpg",
        "Tekstury\\1segregator3.jpg",
        "Tekstury\\1segregator4.jpg",
        "Tekstury\\glass10.jpg",
        "Tekstury\\3dab_lewa.jpg",
        "Tekstury\\3dab_prawa.jpg",
        "Tekstury\\3dab_szufl.jpg",
        "Tekstury\\3dab.jpg",
        "Tekstury\\3segregator1.jpg",
        "Tekstury\\3segregator2.jpg",
        "Tekstury\\3segregator3.jpg",
        "Tekstury\\3segregator4.jpg",
        "Tekstury\\glass10.jpg",
    });
    for (int i = 0; i < doorCount; ++i) {
        doorAngle[i] = 0.0f;
        doorOpen[i] = 0;
    }
    for (int i = 0; i < drawerCount; ++i) {
        drawerOffset[i] = 0.0f;
        drawerOpen[i] = 0;
    }
    textureSet = 0;
}

void OakBookcase::draw(float frameTime)
{
    glPushMatrix();
    glLoadName(firstDoorName);
    drawDoor1(frameTime);
    glLoadName(firstDoorName + nameStep);
    drawDoor2(frameTime);
    glLoadName(firstDoorName + 2 * nameStep);
    drawDoor3(frameTime);
    glLoadName(firstDoorName + 3 * nameStep);
    drawDoor4(frameTime);

    glLoadName(firstDrawerName);
    drawDrawer1(frameTime);
    glTranslatef(0.0f, drawerPitch, 0.0f);
    glLoadName(firstDrawerName + nameStep);
    drawDrawer2(frameTime);
    glTranslatef(0.0f, drawerPitch, 0.0f);
    glLoadName(firstDrawerName + 2 * nameStep);
    drawDrawer3(frameTime);
    glTranslatef(0.0f, drawerPitch, 0.0f);
    glLoadName(firstDrawerName + 3 * nameStep);
    drawDrawer4(frameTime);
    glPopMatrix();

    glLoadName(0);
    drawBody();
}

void OakBookcase::stepDoor(int door, float frameTime)
{
    float& a = doorAngle[door];
    if (doorOpen[door] == 1 && a <= doorLimit)
        a = endStepUp(a + doorSpeed * frameTime, doorLimit, frameTime);
    else if (doorOpen[door] == 0 && a > 0.0f)
        a = endStepDown(a - doorSpeed * frameTime, 0.0f, frameTime);
}

void OakBookcase::drawDoorBox(int frontSlot)
{
    drawOakDoorLeaf(jpegTextures[textureSet + frontSlot], jpegTextures[textureSet + oakSlot]);
}

// Doors 1 and 3 hang on their left edges and open through a negative turn,
// doors 2 and 4 on their right edges through a positive one; all swing out
// of the front, towards +z.
void OakBookcase::drawDoor1(float frameTime)
{
    stepDoor(0, frameTime);
    glPushMatrix();
    glRotatef(-doorAngle[0], 0.0f, 1.0f, 0.0f);
    drawDoorBox(leftFrontSlot);
    glPopMatrix();
}

void OakBookcase::drawDoor2(float frameTime)
{
    stepDoor(1, frameTime);
    glPushMatrix();
    glTranslatef(1.128f, 0.0f, 0.0f);
    glRotatef(doorAngle[1], 0.0f, 1.0f, 0.0f);
    glTranslatef(-0.564f, 0.0f, 0.0f);
    drawDoorBox(rightFrontSlot);
    glPopMatrix();
}

void OakBookcase::drawDoor3(float frameTime)
{
    stepDoor(2, frameTime);
    glPushMatrix();
    glTranslatef(1.128f, 0.0f, 0.0f);
    glRotatef(-doorAngle[2], 0.0f, 1.0f, 0.0f);
    drawDoorBox(leftFrontSlot);
    glPopMatrix();
}

void OakBookcase::drawDoor4(float frameTime)
{
    stepDoor(3, frameTime);
    glPushMatrix();
    glTranslatef(2.2556f, 0.0f, 0.0f);
    glRotatef(doorAngle[3], 0.0f, 1.0f, 0.0f);
    glTranslatef(-0.564f, 0.0f, 0.0f);
    drawDoorBox(rightFrontSlot);
    glPopMatrix();
}

void OakBookcase::drawDrawer(int drawer, float frameTime)
{
    float& o = drawerOffset[drawer];
    if (drawerOpen[drawer] == 1 && o <= drawerLimit)
        o = endStepUp(o + frameTime, drawerLimit, frameTime);
    else if (drawerOpen[drawer] == 0 && o > 0.0f)
        o = endStepDown(o - frameTime, 0.0f, frameTime);

    glPushMatrix();
    glTranslatef(0.0f, 0.0f, o);
    drawFrontedBox(jpegTextures[textureSet + drawerFrontSlot], drawerFront,
                   jpegTextures[textureSet + oakSlot], drawerRest, CornerOrder::planeAxes);
    glPopMatrix();
}

void OakBookcase::drawDrawer1(float frameTime)
{
    drawDrawer(0, frameTime);
}

void OakBookcase::drawDrawer2(float frameTime)
{
    drawDrawer(1, frameTime);
}

void OakBookcase::drawDrawer3(float frameTime)
{
    drawDrawer(2, frameTime);
}

void OakBookcase::drawDrawer4(float frameTime)
{
    drawDrawer(3, frameTime);
}

void OakBookcase::drawBody()
{
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + oakSlot]);
    glBegin(GL_QUADS);
    emitFaces(bodyFacesBeforeBack, CornerOrder::planeAxes);
    emitFace(backPanel, CornerOrder::planeAxes);
    emitFaces(bodyFacesAfterBack, CornerOrder::planeAxes);
    glEnd();

    glPushMatrix();
    glTranslatef(-0.7411f, 1.02f, -0.1f);
    for (int row = 0; row < binderRows; ++row) {
        for (int j = 0; j < bindersPerRow; ++j) {
            drawBinder(spineSlots[row][j]);
            if (j < bindersPerRow - 1)
                glTranslatef(binderPitch, 0.0f, 0.0f);
            else
                glTranslatef(-0.43266f, rowPitch, 0.0f);
        }
    }
    glPopMatrix();
}

void OakBookcase::drawBinder(int spineSlot)
{
    glPushMatrix();
    glScalef(binderScale, binderScale, binderScale);

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + spineSlot]);
    drawFace(binderSpine, CornerOrder::planeAxes);

    // The sides are plain black.
    {
        const UntexturedPart untextured;
        glColor3f(0.0f, 0.0f, 0.0f);
        drawFaces(binderSides, CornerOrder::planeAxes);
    }
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + binderTopSlot]);
    drawFace(binderTop, CornerOrder::planeAxes);

    glPopMatrix();
}
