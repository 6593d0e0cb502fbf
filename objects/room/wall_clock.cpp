#include "objects/room/wall_clock.h"

#include "textures/untextured_part.h"

#include <cmath>

WallClock wallClock;

namespace {

// The clock works with 3.141 for pi throughout, and with its rounded
// fractions: 0.5235 rad an hour, 0.008725 rad a minute for the hour hand,
// 0.1047 rad a minute for the minute hand.
constexpr double pi = 3.141;
constexpr double hourStep = 0.5235;
constexpr double hourStepPerMinute = 0.008725;
constexpr double minuteStep = 0.1047;

constexpr float centre = 0.25f;
constexpr float secondHandLength = 0.2f;
constexpr float secondHandDepth = 0.012f;
constexpr float handDepth = 0.01f;
constexpr float hourHandLength = 0.15f;
constexpr float minuteHandLength = 0.2f;

float degrees(double radians)
{
    return static_cast<float>(radians * 180 / pi);
}

// A triangle with its 0.02 wide base on the centre and its tip toward 12.
void handTriangle(float length)
{
    glBegin(GL_TRIANGLES);
    glVertex3f(-0.01f, 0, handDepth);
    glVertex3f(0.01f, 0, handDepth);
    glVertex3f(0, length, handDepth);
    glEnd();
}

} // namespace

void WallClock::load()
{
    jpegNames[0] = "Tekstury\\1clock.jpg";
    jpegNames[1] = "Tekstury\\3clock.jpg";
    loadJpegTextures(2);
    textureSet = 0;
}

void WallClock::draw()
{
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + 0]);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 0);
    glVertex2f(0.5f, 0);
    glTexCoord2f(1, 1);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 1);
    glVertex2f(0, 0.5f);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glEnd();

    // The case: four black sides, no back.
    {
        const UntexturedPart untextured;
        glColor3f(0, 0, 0);
        glBegin(GL_QUADS); // left, facing -x
        glVertex3f(0, 0, 0);
        glVertex3f(0, 0.5f, 0);
        glVertex3f(0, 0.5f, -0.05f);
        glVertex3f(0, 0, -0.05f);
        glEnd();
        glBegin(GL_QUADS); // right, facing +x
        glVertex3f(0.5f, 0, -0.05f);
        glVertex3f(0.5f, 0.5f, -0.05f);
        glVertex3f(0.5f, 0.5f, 0);
        glVertex3f(0.5f, 0, 0);
        glEnd();
        glBegin(GL_QUADS); // top, facing +y
        glVertex3f(0.5f, 0.5f, 0);
        glVertex3f(0.5f, 0.5f, -0.05f);
        glVertex3f(0, 0.5f, -0.05f);
        glVertex3f(0, 0.5f, 0);
        glEnd();
        glBegin(GL_QUADS); // bottom, facing -y
        glVertex3f(0, 0, 0);
        glVertex3f(0, 0, -0.05f);
        glVertex3f(0.5f, 0, -0.05f);
        glVertex3f(0.5f, 0, 0);
        glEnd();
    }

    systemTime = localTimeOfDay();
    drawHands(systemTime);
}

// Angles run clockwise from 12 as seen from the front; the hands are turned
// by minus the angle about +z. No reduction of the hour is needed: the turn
// is periodic. Milliseconds are not read, so the second hand jumps once a
// second and the minute hand once a minute.
void WallClock::drawHands(TimeOfDay time)
{
    const UntexturedPart untextured;
    glColor3f(0, 0, 0);

    const double secondAngle = time.second * pi / 30;
    glBegin(GL_LINES);
    glVertex3f(centre, centre, secondHandDepth);
    glVertex3f(static_cast<float>(centre + secondHandLength * std::sin(secondAngle)),
               static_cast<float>(centre + secondHandLength * std::cos(secondAngle)), secondHandDepth);
    glEnd();

    const double hourAngle = time.hour * hourStep + time.minute * hourStepPerMinute;
    glPushMatrix();
    glTranslatef(centre, centre, 0);
    glRotatef(-degrees(hourAngle), 0, 0, 1);
    handTriangle(hourHandLength);
    glPopMatrix();

    const double minuteAngle = time.minute * minuteStep;
    glPushMatrix();
    glTranslatef(centre, centre, 0);
    glRotatef(-degrees(minuteAngle), 0, 0, 1);
    handTriangle(minuteHandLength);
    glPopMatrix();
}
