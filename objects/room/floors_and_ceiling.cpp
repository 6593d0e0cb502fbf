#include "objects/room/floors_and_ceiling.h"

#include "objects/face.h"

FloorsAndCeiling floorsAndCeiling;

namespace {

// The parquet covers the living room and the strip beyond the hall wall that
// shows through the entrance door, with its picture once.
constexpr MeshCorner parquet[4] = {
    {1.0f, 0.0f, 8.5f, 0.0f, 0.0f},
    {1.0f, 1.0f, 8.5f, 0.0f, -12.5f},
    {0.0f, 1.0f, 0.0f, 0.0f, -12.5f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
};

constexpr MeshCorner kitchenTiles[4] = {
    {15.0f, 0.0f, 14.0f, 0.0f, 0.0f},
    {15.0f, 15.0f, 14.0f, 0.0f, -7.0f},
    {0.0f, 15.0f, 8.5f, 0.0f, -7.0f},
    {0.0f, 0.0f, 8.5f, 0.0f, 0.0f},
};

// Seen from below: it faces down.
constexpr MeshCorner ceiling[4] = {
    {12.0f, 0.0f, 14.0f, 3.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 3.0f, 0.0f},
    {0.0f, 12.0f, 0.0f, 3.0f, -12.5f},
    {12.0f, 12.0f, 14.0f, 3.0f, -12.5f},
};

} // namespace

void FloorsAndCeiling::load()
{
    // Slot 0 is read but never shown; the parquet's lit and unlit pictures
    // sit at 3 and 4 so the lamp flag can be added to the slot.
    loadBitmapTextures({
        "Tekstury\\parkiet2.bmp",
        "Tekstury\\1posadzka.bmp",
        "Tekstury\\1sufit2.bmp",
        "Tekstury\\1parkiet.bmp",
        "Tekstury\\parkiet2.bmp",
        "Tekstury\\3posadzka.bmp",
        "Tekstury\\3sufit2.bmp",
        "Tekstury\\3parkiet.bmp",
        "Tekstury\\2parkiet.bmp",
    });
    textureSet = 0;
    // floorLampFlag keeps its value, as the floor lamp keeps its switch: the
    // parquet and the lamp agree after a window re-creation.
}

void FloorsAndCeiling::draw()
{
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 3 + floorLampFlag]);
    drawQuads(parquet);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    drawQuads(kitchenTiles);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 2]);
    drawQuads(ceiling);
    glPopMatrix();
}
