#include "objects/room/wall_clock.h"

#include "textures/untextured_part.h"

#include <cmath>

WallClock wallClock;

namespace {

// The clock's own rounded half turn: it places its hands with 3.141, not
// with pi. Its steps are fractions of it, and degrees() divides by it again,
// so the hour and minute hands keep to the dial's divisions (30 degrees an
// hour; 0.5 and 6 degrees a minute), while the second hand's tip, placed with
// sine and cosine, stands a little behind its exact angle.
constexpr double roundedHalfTurn = 3.141;
constexpr double hourStep = roundedHalfTurn / 6;            // rad an hour, hour hand
constexpr double hourStepPerMinute = roundedHalfTurn / 360; // rad a minute, hour hand
constexpr double minuteStep = roundedHalfTurn / 30;         // rad a minute, minute hand
static_assert(hourStep == 0.5235 && hourStepPerMinute == 0.008725 && minuteStep == 0.1047);

// The middle of the dial, where the hands turn.
constexpr float centre = 0.25f;

// A hand's reach from the centre and its height in front of the dial.
struct Hand {
    float length;
    float depth;
};

constexpr Hand secondHand{0.2f, 0.012f};
constexpr Hand hourHand{0.15f, 0.01f};
constexpr Hand minuteHand{0.2f, 0.01f};

float degrees(double radians)
{
    return static_cast<float>(radians * 180 / roundedHalfTurn);
}

// A triangle with its 0.02 wide base on the centre and its tip toward 12,
// turned clockwise by the angle.
void drawTurnedHand(const Hand& hand, double angle)
{
    glPushMatrix();
    glTranslatef(centre, centre, 0);
    glRotatef(-degrees(angle), 0, 0, 1);
    glBegin(GL_TRIANGLES);
    glVertex3f(-0.01f, 0, hand.depth);
    glVertex3f(0.01f, 0, hand.depth);
    glVertex3f(0, hand.length, hand.depth);
    glEnd();
    glPopMatrix();
}

} // namespace

void WallClock::load()
{
    loadJpegTextures({
        "Tekstury\\1clock.jpg",
        "Tekstury\\3clock.jpg",
    });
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

    const double secondAngle = time.second * roundedHalfTurn / 30;
    glBegin(GL_LINES);
    glVertex3f(centre, centre, secondHand.depth);
    glVertex3f(static_cast<float>(centre + secondHand.length * std::sin(secondAngle)),
               static_cast<float>(centre + secondHand.length * std::cos(secondAngle)), secondHand.depth);
    glEnd();

    drawTurnedHand(hourHand, time.hour * hourStep + time.minute * hourStepPerMinute);
    drawTurnedHand(minuteHand, time.minute * minuteStep);
}
