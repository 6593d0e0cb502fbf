#include "objects/room/sofa.h"

#include "objects/face.h"

#include <cmath>

Sofa sofa;

namespace {

// Model frame: x along the sofa from the outer face of one arm (0) to the
// other (2.5), y up, z from the front (0; the cushion juts out to 0.15) to
// the back (-1.5).

// The axis-aligned faces of the body, in drawing order around the slanted
// backrest faces (8, 10, 11, 12) and the seat top (19), which are drawn by
// hand. Faces 2 and 9 repeat the upholstery twice along the sofa.
constexpr Face frontAndSides[] = {
    {Side::posZ, 0.0f, 0.25f, 0.0f, 0.8f, 0.0f, 0.0f, Side::posX, Side::posY},                // 1 arm front
    {Side::posZ, 0.25f, 2.25f, 0.0f, 0.45f, 0.0f, 0.0f, Side::posX, Side::posY, 2.0f},        // 2 seat base
    {Side::posZ, 2.25f, 2.5f, 0.0f, 0.8f, 0.0f, 0.0f, Side::posX, Side::posY},                // 3 arm front
    {Side::posX, 2.5f, 2.5f, 0.0f, 0.8f, -1.4f, 0.0f, Side::negZ, Side::posY},                // 4 arm outer
    {Side::negX, 2.25f, 2.25f, 0.0f, 0.8f, -1.4f, 0.0f, Side::posZ, Side::posY},              // 5 arm inner
    {Side::posX, 0.25f, 0.25f, 0.0f, 0.8f, -1.4f, 0.0f, Side::negZ, Side::posY},              // 6 arm inner
    {Side::negX, 0.0f, 0.0f, 0.0f, 0.8f, -1.4f, 0.0f, Side::posZ, Side::posY},                // 7 arm outer
};

constexpr Face rearPanel = {Side::negZ, 0.25f, 2.25f, 0.0f, 0.8f, -1.25f, -1.25f, Side::negX, Side::posY, 2.0f};

constexpr Face backsAndCushion[] = {
    {Side::negZ, 2.25f, 2.5f, 0.0f, 0.8f, -1.4f, -1.4f, Side::negX, Side::posY},              // 13 arm back
    {Side::negZ, 0.0f, 0.25f, 0.0f, 0.8f, -1.4f, -1.4f, Side::negX, Side::posY},              // 14 arm back
    {Side::posZ, 0.25f, 2.25f, 0.45f, 0.6f, 0.15f, 0.15f, Side::posX, Side::posY},            // 15 cushion front
    {Side::negY, 0.25f, 2.25f, 0.45f, 0.45f, 0.0f, 0.15f, Side::posX, Side::negZ},            // 16 under the jut
    {Side::negX, 0.25f, 0.25f, 0.45f, 0.6f, 0.0f, 0.15f, Side::posZ, Side::posY},             // 17 cushion end
    {Side::posX, 2.25f, 2.25f, 0.45f, 0.6f, 0.0f, 0.15f, Side::negZ, Side::posY},             // 18 cushion end
};

// The outline of the backrest's ends in (y, z), counter-clockwise seen from
// +x: bottom rear, top rear, top front, bottom front.
constexpr float backrestEnd[4][2] = {{0.6f, -1.25f}, {1.25f, -1.5f}, {1.25f, -1.3f}, {0.6f, -1.05f}};
constexpr float backrestEndTexture[4][2] = {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};

void drawBody()
{
    glBegin(GL_QUADS);
    emitFaces(frontAndSides);

    // 8: backrest front, sloping back as it rises; faces forward and up.
    glTexCoord2f(0.0f, 0.0f); glVertex3f(0.25f, 0.6f, -1.05f);
    glTexCoord2f(2.0f, 0.0f); glVertex3f(2.25f, 0.6f, -1.05f);
    glTexCoord2f(2.0f, 1.0f); glVertex3f(2.25f, 1.25f, -1.3f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(0.25f, 1.25f, -1.3f);

    emitFace(rearPanel); // 9

    // 10: backrest rear; faces backward and down.
    glTexCoord2f(0.0f, 0.0f); glVertex3f(2.25f, 0.6f, -1.25f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(0.25f, 0.6f, -1.25f);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(0.25f, 1.25f, -1.5f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(2.25f, 1.25f, -1.5f);

    // 11 and 12: the backrest's ends, +x at x 2.25 and -x at x 0.25.
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(backrestEndTexture[i][0], backrestEndTexture[i][1]);
        glVertex3f(2.25f, backrestEnd[i][0], backrestEnd[i][1]);
    }
    for (int i = 3; i >= 0; --i) {
        glTexCoord2f(backrestEndTexture[i][0], backrestEndTexture[i][1]);
        glVertex3f(0.25f, backrestEnd[i][0], backrestEnd[i][1]);
    }

    emitFaces(backsAndCushion);

    // 19: seat top. Its last corner leaves texture coordinate (0, 0) current:
    // the rolls pass none of their own and show that corner's colour.
    glTexCoord2f(0.0f, 1.0f); glVertex3f(0.25f, 0.6f, 0.15f);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(2.25f, 0.6f, 0.15f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(2.25f, 0.6f, -1.15f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(0.25f, 0.6f, -1.15f);
    glEnd();
}

// Arm rolls: cylinders of radius 0.2 along z from -1.4 to 0.15 with their axis
// at y 0.85. Angle 0 is the top of the roll, growing toward +x. A full circle
// takes 21 rim points, each angle formed as k steps so none is gained or lost
// to rounding.
constexpr float armRollRadius = 0.2f;
constexpr float armRollHeight = 0.85f;
constexpr float armRollFront = 0.15f;
constexpr float armRollBack = -1.4f;
constexpr float circleStep = 0.3141f;
constexpr float circleEnd = 6.282f;
constexpr int circlePoints = 21;

struct Point2 {
    float a, b;
};

Point2 armRim(float centreX, float angle)
{
    return {static_cast<float>(centreX + armRollRadius * std::sin(angle)),
            static_cast<float>(armRollHeight + armRollRadius * std::cos(angle))};
}

void drawArmDiscs(float centreX, GLuint frontTexture, GLuint backTexture)
{
    glBindTexture(GL_TEXTURE_2D, frontTexture);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(centreX, armRollHeight, armRollFront);
    for (int k = 0; k < circlePoints; ++k) {
        const Point2 p = armRim(centreX, circleEnd - circleStep * static_cast<float>(k));
        glVertex3f(p.a, p.b, armRollFront);
    }
    glEnd();

    glBindTexture(GL_TEXTURE_2D, backTexture);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(centreX, armRollHeight, armRollBack);
    for (int k = 0; k < circlePoints; ++k) {
        const Point2 p = armRim(centreX, circleStep * static_cast<float>(k));
        glVertex3f(p.a, p.b, armRollBack);
    }
    glEnd();
}

// The side starts from the back disc's last rim point, so its first quad is a
// sliver between angle 6.282 and 0.
void drawArmSide(float centreX)
{
    Point2 previous = armRim(centreX, circleStep * static_cast<float>(circlePoints - 1));
    glBegin(GL_QUADS);
    for (int k = 0; k < circlePoints; ++k) {
        const Point2 p = armRim(centreX, circleStep * static_cast<float>(k));
        glVertex3f(previous.a, previous.b, armRollBack);
        glVertex3f(previous.a, previous.b, armRollFront);
        glVertex3f(p.a, p.b, armRollFront);
        glVertex3f(p.a, p.b, armRollBack);
        previous = p;
    }
    glEnd();
}

// Back roll: half a cylinder of radius 0.1 along the backrest's top edge, x
// 0.25 to 2.25, axis at (y, z) = (1.25, -1.4). Angle 0 is the front edge, pi/2
// the top, pi the rear edge.
constexpr float backRollRadius = 0.1f;
constexpr float backRollY = 1.25f;
constexpr float backRollZ = -1.4f;
constexpr float backRollLeft = 0.25f;
constexpr float backRollRight = 2.25f;
constexpr float halfStep = 0.349f;
constexpr float halfEnd = 3.141f;
constexpr int halfPoints = 10;
// One step past the rear edge: the surface closes under the roll and
// overlaps it by a step at the back.
constexpr int surfaceQuads = 12;

Point2 backRim(float angle)
{
    return {static_cast<float>(backRollY + backRollRadius * std::sin(angle)),
            static_cast<float>(backRollZ + backRollRadius * std::cos(angle))};
}

void drawBackRoll()
{
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(backRollRight, backRollY, backRollZ);
    for (int k = 0; k < halfPoints; ++k) {
        const Point2 p = backRim(halfEnd - halfStep * static_cast<float>(k));
        glVertex3f(backRollRight, p.a, p.b);
    }
    glEnd();

    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(backRollLeft, backRollY, backRollZ);
    Point2 previous = {};
    for (int k = 0; k < halfPoints; ++k) {
        previous = backRim(halfStep * static_cast<float>(k));
        glVertex3f(backRollLeft, previous.a, previous.b);
    }
    glEnd();

    glBegin(GL_QUADS);
    for (int k = 0; k < surfaceQuads; ++k) {
        const Point2 p = backRim(circleStep * static_cast<float>(k));
        glVertex3f(backRollLeft, previous.a, previous.b);
        glVertex3f(backRollRight, previous.a, previous.b);
        glVertex3f(backRollRight, p.a, p.b);
        glVertex3f(backRollLeft, p.a, p.b);
        previous = p;
    }
    glEnd();
}

} // namespace

bool Sofa::load()
{
    const bool loaded = loadBitmapTextures({
        "Tekstury\\1dora.bmp",
        "Tekstury\\3dora.bmp",
    });
    textureSet = 0;
    return loaded;
}

void Sofa::draw()
{
    constexpr float leftArmAxis = 0.12f;
    constexpr float rightArmAxis = 2.43f;
    // The arm rolls' front discs always show the darker night upholstery,
    // by day as well: slot 1 itself, not textureSet + 0.
    const GLuint frontDisc = bmpTextures[1];
    const GLuint upholstery = bmpTextures[textureSet];

    glPushMatrix();
    glTranslatef(1.55f, 0.0f, -3.0f);
    glBindTexture(GL_TEXTURE_2D, upholstery);
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);

    drawBody();

    drawArmDiscs(leftArmAxis, frontDisc, upholstery);
    glBindTexture(GL_TEXTURE_2D, upholstery);
    drawArmSide(leftArmAxis);
    drawArmDiscs(rightArmAxis, frontDisc, upholstery);
    drawArmSide(rightArmAxis);

    glBindTexture(GL_TEXTURE_2D, upholstery);
    drawBackRoll();

    glPopMatrix();
}
