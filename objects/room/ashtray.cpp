#include "objects/room/ashtray.h"

#include "objects/face.h"

#include <cmath>

Ashtray ashtray;

namespace {

// World coordinates. The tray is 0.15 square, its floor 0.01 above the glass
// top and its walls 0.04 high, thin at the top and sloping inward by 0.02
// toward the floor.
constexpr Face trayFloor[] = {
    {Side::posY, 4.75f, 4.9f, 0.76f, 0.76f, -4.0f, -3.85f, Side::posX, Side::negZ},
    {Side::negY, 4.75f, 4.9f, 0.76f, 0.76f, -4.0f, -3.85f, Side::posX, Side::posZ},
};

constexpr Face outerWalls[4] = {
    {Side::posZ, 4.75f, 4.9f, 0.76f, 0.8f, -3.85f, -3.85f, Side::posX, Side::posY},
    {Side::negZ, 4.75f, 4.9f, 0.76f, 0.8f, -4.0f, -4.0f, Side::negX, Side::posY},
    {Side::negX, 4.75f, 4.75f, 0.76f, 0.8f, -4.0f, -3.85f, Side::posZ, Side::posY},
    {Side::posX, 4.9f, 4.9f, 0.76f, 0.8f, -4.0f, -3.85f, Side::negZ, Side::posY},
};

// The inner face of each wall, from its floor edge up to the wall's top,
// counter-clockwise seen from inside the tray; in the order of outerWalls.
constexpr float innerWalls[4][4][3] = {
    {{4.75f, 0.76f, -3.87f}, {4.75f, 0.8f, -3.85f}, {4.9f, 0.8f, -3.85f}, {4.9f, 0.76f, -3.87f}},
    {{4.9f, 0.76f, -3.98f}, {4.9f, 0.8f, -4.0f}, {4.75f, 0.8f, -4.0f}, {4.75f, 0.76f, -3.98f}},
    {{4.77f, 0.76f, -4.0f}, {4.75f, 0.8f, -4.0f}, {4.75f, 0.8f, -3.85f}, {4.77f, 0.76f, -3.85f}},
    {{4.88f, 0.76f, -3.85f}, {4.9f, 0.8f, -3.85f}, {4.9f, 0.8f, -4.0f}, {4.88f, 0.76f, -4.0f}},
};
constexpr float innerWallTexture[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

void drawTray()
{
    glBegin(GL_QUADS);
    emitFaces(trayFloor);
    for (int w = 0; w < 4; ++w) {
        emitFace(outerWalls[w]);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(innerWallTexture[i][0], innerWallTexture[i][1]);
            glVertex3f(innerWalls[w][i][0], innerWalls[w][i][1], innerWalls[w][i][2]);
        }
    }
    glEnd();
}

// Two fans share a small horizontal square carried around a circle of radius
// 0.05 in x and y: the lower one rises from the cigar's tip, the upper one
// meets at a point that swings to the opposite side. The side toward -x is
// left open.
void drawSmoke(float sx, float sy)
{
    const float h = 0.9f + sy;
    const float a[3] = {4.815f + sx, h, -3.93f};
    const float b[3] = {4.825f + sx, h, -3.93f};
    const float c[3] = {4.825f + sx, h, -3.91f};
    const float d[3] = {4.815f + sx, h, -3.91f};

    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(4.82f, 0.76f, -3.92f);
    glTexCoord2f(0.0f, 0.0f); glVertex3fv(a);
    glTexCoord2f(0.0f, 0.0f); glVertex3fv(b);
    glTexCoord2f(0.0f, 1.0f); glVertex3fv(c);
    glTexCoord2f(1.0f, 1.0f); glVertex3fv(d);
    glEnd();

    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(4.82f - sx, 1.0f, -3.92f);
    glTexCoord2f(1.0f, 1.0f); glVertex3fv(d);
    glTexCoord2f(0.0f, 1.0f); glVertex3fv(c);
    glTexCoord2f(0.0f, 0.0f); glVertex3fv(b);
    glTexCoord2f(0.0f, 0.0f); glVertex3fv(a);
    glEnd();
}

// A thin bar without end caps from beyond the tray's corner down to its
// smoking tip inside the tray.
void drawCigar()
{
    glBegin(GL_QUADS);
    // top
    glTexCoord2f(0.0f, 0.0f); glVertex3f(4.71f, 0.83f, -3.82f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(4.83f, 0.76f, -3.91f);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(4.82f, 0.76f, -3.92f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(4.7f, 0.83f, -3.83f);
    // bottom
    glTexCoord2f(0.0f, 0.0f); glVertex3f(4.71f, 0.82f, -3.82f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(4.7f, 0.82f, -3.83f);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(4.82f, 0.75f, -3.92f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(4.83f, 0.75f, -3.91f);
    // side toward +x and +z
    glTexCoord2f(1.0f, 1.0f); glVertex3f(4.83f, 0.75f, -3.91f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(4.83f, 0.76f, -3.91f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(4.71f, 0.83f, -3.82f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(4.71f, 0.82f, -3.82f);
    // side toward -x and -z
    glTexCoord2f(1.0f, 1.0f); glVertex3f(4.82f, 0.75f, -3.92f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(4.7f, 0.82f, -3.83f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(4.7f, 0.83f, -3.83f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(4.82f, 0.76f, -3.92f);
    glEnd();
}

} // namespace

bool Ashtray::load()
{
    const bool loaded = loadBitmapTextures({
        "Tekstury\\1lampa_ab.bmp",
        "Tekstury\\1dym.bmp",
        "Tekstury\\1cygar.bmp",
        "Tekstury\\3lampa_ab.bmp",
        "Tekstury\\3dym.bmp",
        "Tekstury\\3cygar.bmp",
    });
    textureSet = 0;
    return loaded;
}

void Ashtray::draw(float /*frameTime*/)
{
    const float sx = static_cast<float>(std::sin(static_cast<double>(smokePhase)) / 20);
    const float sy = static_cast<float>(std::cos(static_cast<double>(smokePhase)) / 20);
    smokePhase += smokeStep;
    if (smokePhase >= smokeRestart)
        smokePhase = 0.0f;

    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawTray();

    // The smoke blends with whatever function the draws before it left set.
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    drawSmoke(sx, sy);
    glDisable(GL_BLEND);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 2]);
    drawCigar();
    glPopMatrix();
}
