#include "objects/interactive/oak_cabinet.h"

#include "objects/interactive/box_faces.h"
#include "objects/interactive/oak_door_leaf.h"

#include <iterator>

OakCabinet oakCabinet;

namespace {

// The drawer: a front board, a bottom reaching 0.5 back and two side walls
// 0.4 deep; no back wall.
constexpr BoxFace drawerFront = {Facing::PlusZ, 0.0f, 0.0f, 1.128f, 1.02f, 1.22f};
constexpr BoxFace drawerRest[] = {
    {Facing::PlusY, 1.22f, 0.0f, 1.128f, -0.02f, 0.0f},    // front, top edge
    {Facing::MinusZ, -0.02f, 0.0f, 1.128f, 1.02f, 1.22f},  // front, inner face
    {Facing::PlusY, 1.04f, 0.0f, 1.128f, -0.5f, 0.0f},     // bottom, top face
    {Facing::MinusY, 1.02f, 0.0f, 1.128f, -0.5f, 0.0f},    // bottom, underside
    {Facing::PlusX, 1.128f, 1.02f, 1.22f, -0.4f, 0.0f},    // right side, outside
    {Facing::MinusX, 1.108f, 1.02f, 1.22f, -0.4f, 0.0f},   // right side, inside
    {Facing::PlusY, 1.22f, 1.108f, 1.128f, -0.4f, 0.0f},   // right side, top edge
    {Facing::PlusX, 0.02f, 1.02f, 1.22f, -0.4f, 0.0f},     // left side, inside
    {Facing::MinusX, 0.0f, 1.02f, 1.22f, -0.4f, 0.0f},     // left side, outside
    {Facing::PlusY, 1.22f, 0.0f, 0.02f, -0.4f, 0.0f},      // left side, top edge
};
// The side walls' top edges show their texture the other way round.
constexpr bool drawerRestMirrored[] = {false, false, false, false, false, false, true, false, false, true};

// The carcass: side panels, a shelf between doors and drawer, the bottom
// board, a top board over the whole width and the back panel's inner face.
constexpr BoxFace bodyFaces[] = {
    {Facing::PlusZ, 0.0f, 1.128f, 1.148f, 0.0f, 1.22f},     // right side panel, front edge
    {Facing::PlusX, 1.148f, 0.0f, 1.22f, -0.5f, 0.0f},      // right side panel, outside
    {Facing::MinusX, 1.128f, 0.0f, 1.22f, -0.5f, 0.0f},     // right side panel, inside
    {Facing::PlusX, 0.0f, 0.0f, 1.22f, -0.5f, 0.0f},        // left side panel, inside
    {Facing::MinusX, -0.02f, 0.0f, 1.22f, -0.5f, 0.0f},     // left side panel, outside
    {Facing::PlusZ, 0.0f, -0.02f, 0.0f, 0.0f, 1.22f},       // left side panel, front edge
    {Facing::PlusZ, 0.0f, 0.0f, 1.128f, 1.0f, 1.02f},       // shelf, front edge
    {Facing::PlusY, 1.02f, 0.0f, 1.128f, -0.5f, 0.0f},      // shelf, top
    {Facing::MinusY, 1.0f, 0.0f, 1.128f, -0.5f, 0.0f},      // shelf, underside
    {Facing::PlusY, 0.02f, 0.0f, 1.128f, -0.5f, 0.0f},      // bottom board, top
    {Facing::PlusZ, 0.0f, 0.0f, 1.128f, 0.0f, 0.02f},       // bottom board, front edge
    {Facing::PlusZ, 0.0f, -0.02f, 1.148f, 1.22f, 1.24f},    // top board, front edge
    {Facing::PlusX, 1.148f, 1.22f, 1.24f, -0.5f, 0.0f},     // top board, right end
    {Facing::MinusX, -0.02f, 1.22f, 1.24f, -0.5f, 0.0f},    // top board, left end
    {Facing::PlusY, 1.24f, -0.02f, 1.148f, -0.5f, 0.0f},    // top board, top
    {Facing::MinusY, 1.22f, -0.02f, 1.148f, -0.5f, 0.0f},   // top board, underside
    {Facing::PlusZ, -0.5f, 0.0f, 1.148f, 0.0f, 1.24f},      // back panel, inside
};

// A foot, 0.05 x 0.15 x 0.05, open at top and bottom.
constexpr BoxFace footFaces[] = {
    {Facing::PlusZ, 0.0f, 0.0f, 0.05f, 0.0f, 0.15f},     // front
    {Facing::MinusZ, -0.05f, 0.0f, 0.05f, 0.0f, 0.15f},  // back
    {Facing::MinusX, 0.0f, 0.0f, 0.15f, -0.05f, 0.0f},   // left
    {Facing::PlusX, 0.05f, 0.0f, 0.15f, -0.05f, 0.0f},   // right
};

// One step of a door: the product and the sum in double precision, the
// result kept as a 32-bit float; this decides where the door comes to rest.
void stepDoor(float& angle, unsigned char open, float frameTime)
{
    if (open != 0 && angle <= OakCabinet::doorLimit)
        angle = static_cast<float>(angle + frameTime * OakCabinet::doorSpeed);
    if (open == 0 && angle > 0.0)
        angle = static_cast<float>(angle - frameTime * OakCabinet::doorSpeed);
}

} // namespace

void OakCabinet::load()
{
    jpegNames[0] = "Tekstury\\1dab_lewa.jpg";
    jpegNames[1] = "Tekstury\\1dab_prawa.jpg";
    jpegNames[2] = "Tekstury\\1dab_sz.jpg";
    jpegNames[3] = "Tekstury\\1dab.jpg";
    jpegNames[4] = "Tekstury\\3dab_lewa.jpg";
    jpegNames[5] = "Tekstury\\3dab_prawa.jpg";
    jpegNames[6] = "Tekstury\\3dab_sz.jpg";
    jpegNames[7] = "Tekstury\\3dab.jpg";
    loadJpegTextures(8);
    leftDoorOpen = 0;
    rightDoorOpen = 0;
    drawerOpen = 0;
    leftDoorAngle = 0.0f;
    rightDoorAngle = 0.0f;
    drawerOffset = 0.0f;
    textureSet = 0;
}

void OakCabinet::draw(float frameTime)
{
    glPushMatrix();
    glTranslatef(0.0f, 0.15f, 0.0f); // on its feet
    glLoadName(leftDoorName);
    drawLeftDoor(frameTime);
    glLoadName(rightDoorName);
    drawRightDoor(frameTime);
    glLoadName(drawerName);
    drawDrawer(frameTime);
    glLoadName(0);
    drawBody();
    drawFeet();
    glPopMatrix();
}

void OakCabinet::drawDoorLeaf(int frontSlot)
{
    drawOakDoorLeaf(jpegTextures[textureSet + frontSlot], jpegTextures[textureSet + oakSlot]);
}

void OakCabinet::drawLeftDoor(float frameTime)
{
    glPushMatrix();
    stepDoor(leftDoorAngle, leftDoorOpen, frameTime);
    glRotatef(-leftDoorAngle, 0.0f, 1.0f, 0.0f);
    drawDoorLeaf(leftFrontSlot);
    glPopMatrix();
}

void OakCabinet::drawRightDoor(float frameTime)
{
    glPushMatrix();
    stepDoor(rightDoorAngle, rightDoorOpen, frameTime);
    glTranslatef(1.128f, 0.0f, 0.0f);
    glRotatef(rightDoorAngle, 0.0f, 1.0f, 0.0f);
    glTranslatef(-0.564f, 0.0f, 0.0f);
    drawDoorLeaf(rightFrontSlot);
    glPopMatrix();
}

void OakCabinet::drawDrawer(float frameTime)
{
    glPushMatrix();
    if (drawerOpen != 0 && drawerOffset <= drawerLimit)
        drawerOffset = drawerOffset + frameTime;
    if (drawerOpen == 0 && drawerOffset > 0.0f)
        drawerOffset = drawerOffset - frameTime;
    glTranslatef(0.0f, 0.0f, drawerOffset);

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + drawerFrontSlot]);
    glBegin(GL_QUADS);
    emitBoxFace(drawerFront);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + oakSlot]);
    glBegin(GL_QUADS);
    for (int i = 0; i < static_cast<int>(std::size(drawerRest)); ++i) {
        FaceTexture texture;
        texture.mirrorS = drawerRestMirrored[i];
        emitBoxFace(drawerRest[i], texture);
    }
    glEnd();
    glPopMatrix();
}

void OakCabinet::drawBody()
{
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + oakSlot]);
    drawBoxFaces(bodyFaces);
}

void OakCabinet::drawFeet()
{
    glPushMatrix();
    glTranslatef(0.1f, -0.15f, -0.1f);
    drawFoot();
    glTranslatef(0.0f, 0.0f, -0.3f);
    drawFoot();
    glTranslatef(0.928f, 0.0f, 0.0f);
    drawFoot();
    glTranslatef(0.0f, 0.0f, 0.3f);
    drawFoot();
    glPopMatrix();
}

void OakCabinet::drawFoot()
{
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + oakSlot]);
    drawBoxFaces(footFaces);
}
