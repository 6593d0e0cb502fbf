#include "objects/interactive/cabinet_door.h"

#include "objects/face.h"

CabinetDoor cabinetDoor1;
CabinetDoor cabinetDoor2;
CabinetDoor cabinetDoor3;
CabinetDoor cabinetDoor4;
CabinetDoor cabinetDoor5;
CabinetDoor cabinetDoor6;
CabinetDoor cabinetDoor7;
CabinetDoor cabinetDoor8;
CabinetDoor cabinetDoor9;
CabinetDoor cabinetDoor10;
CabinetDoor cabinetDoor11;
CabinetDoor cabinetDoor12;

namespace {

// The front shows its picture turned by 180 degrees against the back.
constexpr Face front = {Side::posZ, 0, 0.6f, 0, 0.85f, 0, 0, Side::negX, Side::negY};

constexpr Face edges[] = {
    {Side::negZ, 0, 0.6f, 0, 0.85f, -0.03f, -0.03f, Side::posX, Side::posY},   // back
    {Side::posY, 0, 0.6f, 0.85f, 0.85f, -0.03f, 0, Side::negZ, Side::posX},    // top
    {Side::posX, 0.6f, 0.6f, 0, 0.85f, -0.03f, 0, Side::posZ, Side::posY},      // free edge
    {Side::negX, 0, 0, 0, 0.85f, -0.03f, 0, Side::posZ, Side::posY},           // hinge edge
    {Side::negY, 0, 0.6f, 0, 0, -0.03f, 0, Side::posZ, Side::negX},           // bottom
};

} // namespace

void CabinetDoor::load()
{
    loadBitmapTextures({
        "Tekstury\\1drzwiczki.bmp",
        "Tekstury\\1drzwiczki_tyl.bmp",
        "Tekstury\\3drzwiczki.bmp",
        "Tekstury\\3drzwiczki_tyl.bmp",
    });
    textureSet = 0;
}

void CabinetDoor::draw()
{
    // The frame shows the angle the previous draw left; the swing shows from
    // the next frame on.
    glRotatef(-static_cast<float>(angle), 0, 1, 0);

    if (open == 1 && angle <= openAngle - 1)
        ++angle;
    if (open == 0 && angle > 0)
        --angle;

    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawFace(front, CornerOrder::lowestCorner);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    drawFaces(edges, CornerOrder::lowestCorner);
    glPopMatrix();
}
