#include "objects/interactive/computer.h"

#include "meshes/monitor/monitor_model.h"
#include "objects/face.h"

Computer computer;

namespace {

// The system unit: an open box 0.1923 x 0.4 x 0.4 without back and bottom.
constexpr MeshCorner systemUnitFront[] = {
    {1, 0, 0.1923f, 0, 0}, {1, 1, 0.1923f, 0.4f, 0}, {0, 1, 0, 0.4f, 0}, {0, 0, 0, 0, 0},
};
constexpr MeshCorner systemUnitCase[] = {
    // right, x = 0.1923
    {1, 0, 0.1923f, 0, -0.4f}, {1, 1, 0.1923f, 0.4f, -0.4f}, {0, 1, 0.1923f, 0.4f, 0}, {0, 0, 0.1923f, 0, 0},
    // left, x = 0
    {0, 0, 0, 0, 0}, {0, 1, 0, 0.4f, 0}, {1, 1, 0, 0.4f, -0.4f}, {1, 0, 0, 0, -0.4f},
    // top, y = 0.4
    {1, 0, 0.1923f, 0.4f, 0}, {1, 1, 0.1923f, 0.4f, -0.4f}, {0, 1, 0, 0.4f, -0.4f}, {0, 0, 0, 0.4f, 0},
};

// The keyboard: a flat box 0.5696 x 0.02 x 0.18 without a bottom.
constexpr MeshCorner keyboardEdges[] = {
    // front, z = 0
    {1, 0, 0.5696f, 0, 0}, {1, 1, 0.5696f, 0.02f, 0}, {0, 1, 0, 0.02f, 0}, {0, 0, 0, 0, 0},
    // back, z = -0.18
    {0, 0, 0, 0, -0.18f}, {0, 1, 0, 0.02f, -0.18f}, {1, 1, 0.5696f, 0.02f, -0.18f}, {1, 0, 0.5696f, 0, -0.18f},
    // right, x = 0.5696
    {1, 0, 0.5696f, 0, -0.18f}, {1, 1, 0.5696f, 0.02f, -0.18f}, {0, 1, 0.5696f, 0.02f, 0}, {0, 0, 0.5696f, 0, 0},
    // left, x = 0
    {0, 0, 0, 0, 0}, {0, 1, 0, 0.02f, 0}, {1, 1, 0, 0.02f, -0.18f}, {1, 0, 0, 0, -0.18f},
};
constexpr MeshCorner keyboardTop[] = {
    {1, 0, 0.5696f, 0.02f, 0}, {1, 1, 0.5696f, 0.02f, -0.18f}, {0, 1, 0, 0.02f, -0.18f}, {0, 0, 0, 0.02f, 0},
};

// The monitor meshes are in their own model units.
constexpr float monitorScale = 0.05f;
// The picture tube sits inside the casing, its screen face behind the mouth
// of the screen recess, whose walls frame the picture.
constexpr float tubeScale = 0.9f;
constexpr float tubeRaise = 1.5f;

} // namespace

void Computer::load()
{
    loadJpegTextures({
        "Tekstury\\1komputer.jpg",
        "Tekstury\\1klawiatura.jpg",
        "Tekstury\\1komp2.jpg",
        "Tekstury\\1kremowy.jpg",
        "Tekstury\\3komputer.jpg",
        "Tekstury\\3klawiatura.jpg",
        "Tekstury\\3komp2.jpg",
        "Tekstury\\3kremowy.jpg",
    });
    loadBitmapTextures({
        "Tekstury\\1czarny.bmp",
        "Tekstury\\1komp_1.bmp",
        "Tekstury\\1komp_2.bmp",
        "Tekstury\\1komp_3.bmp",
        "Tekstury\\1komp_4.bmp",
    });
    textureSet = 0;
    screenImage = 0;
}

void Computer::draw()
{
    // Each part: translate, turn, scale, so that a corner is scaled first.
    glPushMatrix();
    glTranslatef(2.1f, 0.0f, -0.5f);
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glScalef(1.2f, 1.2f, 1.2f);
    drawSystemUnit();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(2.1f, 1.0f, -0.7f);
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glScalef(1.2f, 1.2f, 1.2f);
    drawKeyboard();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(1.0f, 0.6f, -0.6f);
    glRotatef(150.0f, 0.0f, 1.0f, 0.0f);
    drawMonitor();
    glPopMatrix();
}

void Computer::drawSystemUnit()
{
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + caseFrontSlot]);
    drawQuads(systemUnitFront);
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + caseSideSlot]);
    drawQuads(systemUnitCase);
}

void Computer::drawKeyboard()
{
    drawQuads(keyboardEdges);
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + keyboardSlot]);
    drawQuads(keyboardTop);
}

void Computer::drawMonitor()
{
    glScalef(monitorScale, monitorScale, monitorScale);
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + casingSlot]);
    drawMonitorCasingMesh();
    // The screen images have no night twins.
    glBindTexture(GL_TEXTURE_2D, bmpTextures[screenImage]);
    glScalef(tubeScale, tubeScale, tubeScale);
    glTranslatef(0.0f, tubeRaise, 0.0f);
    drawMonitorPictureTubeMesh();
}
