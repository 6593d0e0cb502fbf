#include "objects/interactive/cabinet_door.h"

#include "objects/interactive/axis_face.h"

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
constexpr AxisFace front = {{0, 0, 0}, {0.6f, 0.85f, 0}, towardPlusZ, towardMinusX, towardMinusY};

constexpr AxisFace edges[] = {
    {{0, 0, -0.03f}, {0.6f, 0.85f, -0.03f}, towardMinusZ, towardPlusX, towardPlusY},   // back
    {{0, 0.85f, -0.03f}, {0.6f, 0.85f, 0}, towardPlusY, towardMinusZ, towardPlusX},    // top
    {{0.6f, 0, -0.03f}, {0.6f, 0.85f, 0}, towardPlusX, towardPlusZ, towardPlusY},      // free edge
    {{0, 0, -0.03f}, {0, 0.85f, 0}, towardMinusX, towardPlusZ, towardPlusY},           // hinge edge
    {{0, 0, -0.03f}, {0.6f, 0, 0}, towardMinusY, towardPlusZ, towardMinusX},           // bottom
};

} // namespace

void CabinetDoor::load()
{
    bmpNames[0] = "Tekstury\\1drzwiczki.bmp";
    bmpNames[1] = "Tekstury\\1drzwiczki_tyl.bmp";
    bmpNames[2] = "Tekstury\\3drzwiczki.bmp";
    bmpNames[3] = "Tekstury\\3drzwiczki_tyl.bmp";
    loadBitmapTextures(4);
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
    drawAxisFaces(&front, 1);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    drawAxisFaces(edges, 5);
    glPopMatrix();
}
