#include "objects/interactive/oak_bookcase.h"

#include "objects/interactive/box_faces.h"
#include "textures/untextured_part.h"
#include "objects/interactive/oak_door_leaf.h"

OakBookcase oakBookcase;

namespace {

// A drawer of the left column, 0.25 high; its bottom reaches 0.1 further back
// than its walls, and it has no back wall.
constexpr BoxFace drawerFront = {Facing::PlusZ, 0.0f, -0.7411f, -0.02f, 0.0f, 0.25f};
constexpr BoxFace drawerRest[] = {
    {Facing::PlusY, 0.25f, -0.7411f, -0.02f, -0.02f, 0.0f},   // front panel, top edge
    {Facing::MinusZ, -0.02f, -0.7411f, -0.02f, 0.0f, 0.25f},  // front panel, back face
    {Facing::PlusY, 0.02f, -0.7411f, -0.02f, -0.5f, 0.0f},    // bottom board, top
    {Facing::MinusY, 0.0f, -0.7411f, -0.02f, -0.5f, 0.0f},    // bottom board, underside
    {Facing::PlusX, -0.02f, 0.0f, 0.25f, -0.4f, 0.0f},        // right wall, outer face
    {Facing::MinusX, -0.04f, 0.0f, 0.25f, -0.4f, 0.0f},       // right wall, inner face
    {Facing::PlusY, 0.25f, -0.04f, -0.02f, -0.4f, 0.0f},      // right wall, top edge
    {Facing::PlusX, -0.7211f, 0.0f, 0.25f, -0.4f, 0.0f},      // left wall, inner face
    {Facing::MinusX, -0.7411f, 0.0f, 0.25f, -0.4f, 0.0f},     // left wall, outer face
    {Facing::PlusY, 0.25f, -0.7411f, -0.7211f, -0.4f, 0.0f},  // left wall, top edge
};

// The carcass as far as it shows: faces towards the front or into the
// compartments. No top board; the drawer column has no floor of its own.
constexpr BoxFace bodyFacesBeforeBack[] = {
    {Facing::PlusZ, 0.0f, 2.2556f, 2.2756f, 0.0f, 2.5f},    // right side panel, front edge
    {Facing::PlusX, 2.2756f, 0.0f, 2.5f, -0.8f, 0.0f},      // right side panel, outer face
    {Facing::MinusX, 2.2556f, 0.0f, 2.5f, -0.8f, 0.0f},     // right side panel, inner face
    {Facing::PlusZ, 0.0f, 0.0f, 2.2556f, 0.0f, 0.02f},      // cupboard floor, front edge
    {Facing::PlusY, 0.02f, 0.0f, 2.2556f, -0.8f, 0.0f},     // cupboard floor, top
    {Facing::PlusZ, 0.0f, -0.02f, 0.0f, 0.0f, 2.5f},        // partition, front edge
    {Facing::PlusX, 0.0f, 0.0f, 2.5f, -0.8f, 0.0f},         // partition, towards the cupboards
    {Facing::MinusX, -0.02f, 0.0f, 2.5f, -0.8f, 0.0f},      // partition, towards the drawers
    {Facing::PlusZ, 0.0f, -0.7611f, -0.7411f, 0.0f, 2.5f},  // left side panel, front edge
    {Facing::PlusX, -0.7411f, 0.0f, 2.5f, -0.8f, 0.0f},     // left side panel, inner face
    {Facing::MinusX, -0.7611f, 0.0f, 2.5f, -0.8f, 0.0f},    // left side panel, outer face
};
// The back panel shows its texture 5 times across and 5 times up, relying on
// the repeat wrap mode the loader leaves set.
constexpr BoxFace backPanel = {Facing::PlusZ, -0.8f, -0.7611f, 2.2556f, 0.0f, 2.5f};
constexpr BoxFace bodyFacesAfterBack[] = {
    {Facing::PlusZ, 0.0f, -0.7611f, 2.2556f, 1.0f, 1.02f},  // middle board, front edge
    {Facing::PlusY, 1.02f, -0.7611f, 2.2556f, -0.8f, 0.0f}, // middle board, top
    {Facing::PlusZ, 0.0f, -0.7411f, -0.02f, 1.5f, 1.52f},   // lower shelf, front edge
    {Facing::PlusY, 1.52f, -0.7411f, -0.02f, -0.8f, 0.0f},  // lower shelf, top
    {Facing::MinusY, 1.5f, -0.7411f, -0.02f, -0.8f, 0.0f},  // lower shelf, underside
    {Facing::PlusZ, 0.0f, -0.7411f, -0.02f, 2.0f, 2.02f},   // upper shelf, front edge
    {Facing::PlusY, 2.02f, -0.7411f, -0.02f, -0.8f, 0.0f},  // upper shelf, top
    {Facing::MinusY, 2.0f, -0.7411f, -0.02f, -0.8f, 0.0f},  // upper shelf, underside
};

// A binder, modelled 0.1442 wide, 0.6714 high and 0.5 deep and drawn at 0.6
// of that size. Its spine picture is mirrored left to right.
constexpr float binderScale = 0.6f;
constexpr BoxFace binderSpine = {Facing::PlusZ, 0.0f, 0.0f, 0.1442f, 0.0f, 0.6714f};
constexpr BoxFace binderSides[] = {
    {Facing::PlusX, 0.1442f, 0.0f, 0.6714f, -0.5f, 0.0f},
    {Facing::MinusX, 0.0f, 0.0f, 0.6714f, -0.5f, 0.0f},
};
constexpr BoxFace binderTop = {Facing::PlusY, 0.6714f, 0.0f, 0.1442f, -0.5f, 0.0f};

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
    jpegNames[0] = "Tekstury\\1dab_lewa.jpg";
    jpegNames[1] = "Tekstury\\1dab_prawa.jpg";
    jpegNames[2] = "Tekstury\\1dab_szufl.jpg";
    jpegNames[3] = "Tekstury\\1dab.jpg";
    jpegNames[4] = "Tekstury\\1segregator1.jpg";
    jpegNames[5] = "Tekstury\\1segregator2.jpg";
    jpegNames[6] = "Tekstury\\1segregator3.jpg";
    jpegNames[7] = "Tekstury\\1segregator4.jpg";
    jpegNames[8] = "Tekstury\\glass10.jpg";
    jpegNames[9] = "Tekstury\\3dab_lewa.jpg";
    jpegNames[10] = "Tekstury\\3dab_prawa.jpg";
    jpegNames[11] = "Tekstury\\3dab_szufl.jpg";
    jpegNames[12] = "Tekstury\\3dab.jpg";
    jpegNames[13] = "Tekstury\\3segregator1.jpg";
    jpegNames[14] = "Tekstury\\3segregator2.jpg";
    jpegNames[15] = "Tekstury\\3segregator3.jpg";
    jpegNames[16] = "Tekstury\\3segregator4.jpg";
    jpegNames[17] = "Tekstury\\glass10.jpg";
    loadJpegTextures(18);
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
        a = a + doorSpeed * frameTime;
    else if (doorOpen[door] == 0 && a > 0.0f)
        a = a - doorSpeed * frameTime;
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
        o = o + frameTime;
    else if (drawerOpen[drawer] == 0 && o > 0.0f)
        o = o - frameTime;

    glPushMatrix();
    glTranslatef(0.0f, 0.0f, o);
    drawFrontedBox(jpegTextures[textureSet + drawerFrontSlot], drawerFront,
                   jpegTextures[textureSet + oakSlot], drawerRest);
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
    for (const BoxFace& face : bodyFacesBeforeBack)
        emitBoxFace(face);
    FaceTexture fiveByFive;
    fiveByFive.sRepeat = 5.0f;
    fiveByFive.tRepeat = 5.0f;
    emitBoxFace(backPanel, fiveByFive);
    for (const BoxFace& face : bodyFacesAfterBack)
        emitBoxFace(face);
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
    FaceTexture mirrored;
    mirrored.mirrorS = true;
    glBegin(GL_QUADS);
    emitBoxFace(binderSpine, mirrored);
    glEnd();

    // The sides are plain black.
    {
        const UntexturedPart untextured;
        glColor3f(0.0f, 0.0f, 0.0f);
        drawBoxFaces(binderSides);
    }
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + binderTopSlot]);
    glBegin(GL_QUADS);
    emitBoxFace(binderTop);
    glEnd();

    glPopMatrix();
}
