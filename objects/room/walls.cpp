#include "objects/room/walls.h"

Walls walls;

namespace {

// A full-height or partial wall quad between two edges of the plan. Drawn
// first edge bottom, first edge top, second edge top, second edge bottom,
// which is counter-clockwise from inside the flat; s and t repeat the
// texture sRepeat and tRepeat times.
struct WallSection {
    float firstX, firstZ;
    float secondX, secondZ;
    float bottom, top;
    float sRepeat, tRepeat;
};

// Sections 1 to 5: the left wall, the diagonal fireplace wall and the back
// wall around window 4.
constexpr WallSection leftAndBackWalls[] = {
    {0.0f, -10.5f, 0.0f, 0.0f, 0.0f, 3.0f, 5.0f, 5.0f},
    {2.0f, -12.5f, 0.0f, -10.5f, 0.0f, 3.0f, 2.0f, 5.0f},
    {3.5f, -12.5f, 2.0f, -12.5f, 0.0f, 3.0f, 2.0f, 5.0f},
    {4.5f, -12.5f, 3.5f, -12.5f, 0.0f, 0.75f, 2.0f, 2.0f},
    {4.5f, -12.5f, 3.5f, -12.5f, 2.25f, 3.0f, 2.0f, 2.0f},
};

// The three sections lit by wall lamps 1, 3 and 2, in drawing order.
constexpr WallSection lampSection1 = {7.0f, -12.5f, 4.5f, -12.5f, 0.0f, 3.0f, 1.0f, 1.0f};
constexpr WallSection lampSection3 = {7.5f, 0.0f, 9.5f, 0.0f, 0.0f, 3.0f, 1.0f, 1.0f};
constexpr WallSection lampSection2 = {2.7f, 0.0f, 5.0f, 0.0f, 0.0f, 3.0f, 1.0f, 1.0f};

// Sections 9 to 22: the hall wall with the entrance door, the kitchen walls
// and the window wall around its openings.
constexpr WallSection otherWalls[] = {
    {7.0f, -12.0f, 7.0f, -12.5f, 0.0f, 3.0f, 2.0f, 5.0f},
    {7.0f, -11.0f, 7.0f, -12.0f, 2.2f, 3.0f, 2.0f, 2.0f},
    {7.0f, -7.01f, 7.0f, -11.0f, 0.0f, 3.0f, 5.0f, 5.0f},
    {14.0f, -7.0f, 7.01f, -7.0f, 0.0f, 3.0f, 5.0f, 5.0f},
    {14.0f, 0.0f, 14.0f, -7.0f, 0.0f, 3.0f, 5.0f, 5.0f},
    {10.5f, 0.0f, 14.0f, 0.0f, 0.0f, 3.0f, 2.0f, 5.0f},
    {9.5f, 0.0f, 10.5f, 0.0f, 0.0f, 0.75f, 2.0f, 2.0f},
    {9.5f, 0.0f, 10.5f, 0.0f, 2.25f, 3.0f, 2.0f, 2.0f},
    {5.0f, 0.0f, 7.5f, 0.0f, 2.25f, 3.0f, 2.0f, 2.0f},
    {5.0f, 0.0f, 6.5f, 0.0f, 0.0f, 0.75f, 2.0f, 2.0f},
    {1.8f, 0.0f, 2.7f, 0.0f, 0.0f, 3.0f, 1.5f, 5.0f},
    {0.8f, 0.0f, 1.8f, 0.0f, 0.0f, 1.05f, 2.0f, 2.0f},
    {0.8f, 0.0f, 1.8f, 0.0f, 2.25f, 3.0f, 2.0f, 2.0f},
    {0.0f, 0.0f, 0.8f, 0.0f, 0.0f, 3.0f, 2.0f, 5.0f},
};

// Narrow strips across the corners of the outline, hiding the seams.
constexpr WallSection cornerStrips[] = {
    {0.0f, -0.01f, 0.01f, 0.0f, 0.0f, 3.0f, 5.0f, 5.0f},
    {0.01f, -10.51f, 0.0f, -10.5f, 0.0f, 3.0f, 5.0f, 5.0f},
    {2.01f, -12.5f, 2.0f, -12.5f, 0.0f, 3.0f, 5.0f, 5.0f},
    {7.0f, -12.49f, 6.99f, -12.5f, 0.0f, 3.0f, 5.0f, 5.0f},
    {7.01f, -7.0f, 7.0f, -7.01f, 0.0f, 3.0f, 5.0f, 5.0f},
    {14.0f, -6.99f, 13.99f, -7.0f, 0.0f, 3.0f, 5.0f, 5.0f},
    {13.99f, 0.0f, 14.0f, -0.01f, 0.0f, 3.0f, 5.0f, 5.0f},
};

// A skirting board slopes from y 0.1 on the wall down to the floor 0.02 in
// front of it.
struct Skirting {
    float topFirstX, topFirstZ;
    float topSecondX, topSecondZ;
    float bottomFirstX, bottomFirstZ;
    float bottomSecondX, bottomSecondZ;
};

constexpr float skirtingHeight = 0.1f;

// The entrance door (hall wall, z -12 to -11) and the door beside window 2
// (window wall, x 6.5 to 7.5) have none.
constexpr Skirting skirtings[] = {
    {0.0f, -10.5f, 0.0f, 0.0f, 0.02f, -10.5f, 0.02f, 0.0f},
    {2.0f, -12.5f, 0.0f, -10.5f, 2.02f, -12.5f, 0.02f, -10.5f},
    {7.0f, -12.5f, 2.0f, -12.5f, 7.0f, -12.48f, 2.0f, -12.48f},
    {7.0f, -12.0f, 7.0f, -12.5f, 6.98f, -12.0f, 6.98f, -12.5f},
    {7.0f, -7.0f, 7.0f, -11.0f, 6.98f, -6.98f, 6.98f, -11.0f},
    {14.0f, -7.0f, 7.0f, -7.0f, 14.0f, -6.98f, 6.98f, -6.98f},
    {14.0f, 0.0f, 14.0f, -7.0f, 13.98f, 0.0f, 13.98f, -7.0f},
    {7.5f, 0.0f, 14.0f, 0.0f, 7.5f, -0.02f, 14.0f, -0.02f},
    {0.0f, 0.0f, 6.5f, 0.0f, 0.0f, -0.02f, 6.5f, -0.02f},
};

void emitSection(const WallSection& w)
{
    glTexCoord2f(w.sRepeat, 0.0f);
    glVertex3f(w.firstX, w.bottom, w.firstZ);
    glTexCoord2f(w.sRepeat, w.tRepeat);
    glVertex3f(w.firstX, w.top, w.firstZ);
    glTexCoord2f(0.0f, w.tRepeat);
    glVertex3f(w.secondX, w.top, w.secondZ);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(w.secondX, w.bottom, w.secondZ);
}

template <std::size_t N>
void drawSections(const WallSection (&sections)[N])
{
    glBegin(GL_QUADS);
    for (const WallSection& w : sections)
        emitSection(w);
    glEnd();
}

void drawSection(const WallSection& w)
{
    glBegin(GL_QUADS);
    emitSection(w);
    glEnd();
}

} // namespace

void Walls::load()
{
    loadBitmapTextures({
        "Tekstury\\1szara.bmp",
        "Tekstury\\1szara2.bmp",
        "Tekstury\\1drzwiczki_tyl.bmp",
        "Tekstury\\sciana_ok1.bmp",
        "Tekstury\\sciana_ok.bmp",
        "Tekstury\\3szara.bmp",
        "Tekstury\\3szara2.bmp",
        "Tekstury\\3drzwiczki_tyl.bmp",
        "Tekstury\\1szara5.bmp",
        "Tekstury\\3szara_ok.bmp",
    });
    textureSet = 0;
    // The lamp flags keep their values: after a window re-creation each wall
    // section still agrees with its lamp, which keeps its switch too.
}

void Walls::draw()
{
    // Slots textureSet + 3 and + 4 are the lamp sections' unlit and lit pictures.
    constexpr int lampSlot = 3;

    glPushMatrix();

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawSections(leftAndBackWalls);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + lampSlot + lampFlag1]);
    drawSection(lampSection1);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + lampSlot + lampFlag3]);
    drawSection(lampSection3);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + lampSlot + lampFlag2]);
    drawSection(lampSection2);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawSections(otherWalls);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    drawSections(cornerStrips);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 2]);
    glBegin(GL_QUADS);
    for (const Skirting& k : skirtings) {
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(k.bottomFirstX, 0.0f, k.bottomFirstZ);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(k.topFirstX, skirtingHeight, k.topFirstZ);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(k.topSecondX, skirtingHeight, k.topSecondZ);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(k.bottomSecondX, 0.0f, k.bottomSecondZ);
    }
    glEnd();

    glPopMatrix();
}
