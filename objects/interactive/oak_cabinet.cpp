#include "objects/interactive/oak_cabinet.h"

#include "objects/face.h"
#include "objects/interactive/oak_door_leaf.h"
#include "objects/timed_step.h"

#include <iterator>

OakCabinet oakCabinet;

namespace {

// The drawer: a front board, a bottom reaching 0.5 back and two side walls
// 0.4 deep; no back wall.
constexpr Face drawerFront = {Side::posZ, 0.0f, 1.128f, 1.02f, 1.22f, 0.0f, 0.0f, Side::posX, Side::posY};
constexpr Face drawerRest[] = {
    {Side::posY, 0.0f, 1.128f, 1.22f, 1.22f, -0.02f, 0.0f, Side::posX, Side::negZ},    // front, top edge
    {Side::negZ, 0.0f, 1.128f, 1.02f, 1.22f, -0.02f, -0.02f, Side::posX, Side::posY},  // front, inner face
    {Side::posY, 0.0f, 1.128f, 1.04f, 1.04f, -0.5f, 0.0f, Side::posX, Side::negZ},     // bottom, top face
    {Side::negY, 0.0f, 1.128f, 1.02f, 1.02f, -0.5f, 0.0f, Side::posX, Side::negZ},    // bottom, underside
    {Side::posX, 1.128f, 1.128f, 1.02f, 1.22f, -0.4f, 0.0f, Side::negZ, Side::posY},    // right side, outside
    {Side::negX, 1.108f, 1.108f, 1.02f, 1.22f, -0.4f, 0.0f, Side::negZ, Side::posY},   // right side, inside
    {Side::posY, 1.108f, 1.128f, 1.22f, 1.22f, -0.4f, 0.0f, Side::negX, Side::negZ},   // right side, top edge (texture mirrored)
    {Side::posX, 0.02f, 0.02f, 1.02f, 1.22f, -0.4f, 0.0f, Side::negZ, Side::posY},     // left side, inside
    {Side::negX, 0.0f, 0.0f, 1.02f, 1.22f, -0.4f, 0.0f, Side::negZ, Side::posY},     // left side, outside
    {Side::posY, 0.0f, 0.02f, 1.22f, 1.22f, -0.4f, 0.0f, Side::negX, Side::negZ},      // left side, top edge (texture mirrored)
};

// The carcass: side panels, a shelf between doors and drawer, the bottom
// board, a top board over the whole width and the back panel's inner face.
constexpr Face bodyFaces[] = {
    {Side::posZ, 1.128f, 1.148f, 0.0f, 1.22f, 0.0f, 0.0f, Side::posX, Side::posY},     // right side panel, front edge
    {Side::posX, 1.148f, 1.148f, 0.0f, 1.22f, -0.5f, 0.0f, Side::negZ, Side::posY},      // right side panel, outside
    {Side::negX, 1.128f, 1.128f, 0.0f, 1.22f, -0.5f, 0.0f, Side::negZ, Side::posY},     // right side panel, inside
    {Side::posX, 0.0f, 0.0f, 0.0f, 1.22f, -0.5f, 0.0f, Side::negZ, Side::posY},        // left side panel, inside
    {Side::negX, -0.02f, -0.02f, 0.0f, 1.22f, -0.5f, 0.0f, Side::negZ, Side::posY},     // left side panel, outside
    {Side::posZ, -0.02f, 0.0f, 0.0f, 1.22f, 0.0f, 0.0f, Side::posX, Side::posY},       // left side panel, front edge
    {Side::posZ, 0.0f, 1.128f, 1.0f, 1.02f, 0.0f, 0.0f, Side::posX, Side::posY},       // shelf, front edge
    {Side::posY, 0.0f, 1.128f, 1.02f, 1.02f, -0.5f, 0.0f, Side::posX, Side::negZ},      // shelf, top
    {Side::negY, 0.0f, 1.128f, 1.0f, 1.0f, -0.5f, 0.0f, Side::posX, Side::negZ},      // shelf, underside
    {Side::posY, 0.0f, 1.128f, 0.02f, 0.02f, -0.5f, 0.0f, Side::posX, Side::negZ},      // bottom board, top
    {Side::posZ, 0.0f, 1.128f, 0.0f, 0.02f, 0.0f, 0.0f, Side::posX, Side::posY},       // bottom board, front edge
    {Side::posZ, -0.02f, 1.148f, 1.22f, 1.24f, 0.0f, 0.0f, Side::posX, Side::posY},    // top board, front edge
    {Side::posX, 1.148f, 1.148f, 1.22f, 1.24f, -0.5f, 0.0f, Side::negZ, Side::posY},     // top board, right end
    {Side::negX, -0.02f, -0.02f, 1.22f, 1.24f, -0.5f, 0.0f, Side::negZ, Side::posY},    // top board, left end
    {Side::posY, -0.02f, 1.148f, 1.24f, 1.24f, -0.5f, 0.0f, Side::posX, Side::negZ},    // top board, top
    {Side::negY, -0.02f, 1.148f, 1.22f, 1.22f, -0.5f, 0.0f, Side::posX, Side::negZ},   // top board, underside
    {Side::posZ, 0.0f, 1.148f, 0.0f, 1.24f, -0.5f, -0.5f, Side::posX, Side::posY},      // back panel, inside
};

// A foot, 0.05 x 0.15 x 0.05, open at top and bottom.
constexpr Face footFaces[] = {
    {Side::posZ, 0.0f, 0.05f, 0.0f, 0.15f, 0.0f, 0.0f, Side::posX, Side::posY},     // front
    {Side::negZ, 0.0f, 0.05f, 0.0f, 0.15f, -0.05f, -0.05f, Side::posX, Side::posY},  // back
    {Side::negX, 0.0f, 0.0f, 0.0f, 0.15f, -0.05f, 0.0f, Side::negZ, Side::posY},   // left
    {Side::posX, 0.05f, 0.05f, 0.0f, 0.15f, -0.05f, 0.0f, Side::negZ, Side::posY},   // right
};

// One step of a door: the product and the sum in double precision, the
// result kept as a 32-bit float; this decides where the door comes to rest.
void stepDoor(float& angle, unsigned char open, float frameTime)
{
    constexpr float limit = static_cast<float>(OakCabinet::doorLimit);
    if (open != 0 && angle <= OakCabinet::doorLimit)
        angle = endStepUp(static_cast<float>(angle + frameTime * OakCabinet::doorSpeed), limit, frameTime);
    if (open == 0 && angle > 0.0)
        angle = endStepDown(static_cast<float>(angle - frameTime * OakCabinet::doorSpeed), 0.0f, frameTime);
}

} // namespace

void OakCabinet::load()
{
    loadJpegTextures({
        "Tekstury\\1dab_lewa.jpg",
        "Tekstury\\1dab_prawa.jpg",
        "Tekstury\\1dab_sz.jpg",
        "Tekstury\\1dab.jpg",
        "Tekstury\\3dab_lewa.jpg",
        "Tekstury\\3dab_prawa.jpg",
        "Tekstury\\3dab_sz.jpg",
        "Tekstury\\3dab.jpg",
    });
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
        drawerOffset = endStepUp(drawerOffset + frameTime, drawerLimit, frameTime);
    if (drawerOpen == 0 && drawerOffset > 0.0f)
        drawerOffset = endStepDown(drawerOffset - frameTime, 0.0f, frameTime);
    glTranslatef(0.0f, 0.0f, drawerOffset);

    drawFrontedBox(jpegTextures[textureSet + drawerFrontSlot], drawerFront,
                   jpegTextures[textureSet + oakSlot], drawerRest, CornerOrder::planeAxes);
    glPopMatrix();
}

void OakCabinet::drawBody()
{
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + oakSlot]);
    drawFaces(bodyFaces, CornerOrder::planeAxes);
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
    drawFaces(footFaces, CornerOrder::planeAxes);
}
