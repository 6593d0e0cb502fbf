#include "objects/interactive/floor_lamp.h"

#include "meshes/mesh_model.h"

#include <cmath>
#include <span>

FloorLamp floorLamp;

namespace {

// Every circle is walked in single precision from 0 in steps of 0.3141 while
// below 6.282: 21 angles, the last just below 6.282, so 20 segments that close
// the circle.
constexpr float circleStep = 0.3141f;
constexpr float circleEnd = 6.282f;
constexpr int circleAngles = 21;

struct Circle {
    float angle[circleAngles];
    float sine[circleAngles];
    float cosine[circleAngles];
};

Circle walkCircle(bool backwards)
{
    Circle circle = {};
    int n = 0;
    if (backwards) {
        for (float a = circleEnd; a > 0 && n < circleAngles; a -= circleStep)
            circle.angle[n++] = a;
    } else {
        for (float a = 0; a < circleEnd && n < circleAngles; a += circleStep)
            circle.angle[n++] = a;
    }
    for (int i = 0; i < circleAngles; ++i) {
        circle.sine[i] = std::sin(circle.angle[i]);
        circle.cosine[i] = std::cos(circle.angle[i]);
    }
    return circle;
}

const Circle forward = walkCircle(false);
const Circle backward = walkCircle(true);

// A ring of 20 quads between the horizontal circle of radius r about
// (0, y0, z0) and the same circle about (0, y1, z1), with the points
// (r sin a, y, z + r cos a), wound outwards. It issues no texture coordinates.
void drawUprightRing(float r, float y0, float z0, float y1, float z1)
{
    glBegin(GL_QUADS);
    for (int i = 0; i + 1 < circleAngles; ++i) {
        glVertex3f(r * forward.sine[i], y0, z0 + r * forward.cosine[i]);
        glVertex3f(r * forward.sine[i + 1], y0, z0 + r * forward.cosine[i + 1]);
        glVertex3f(r * forward.sine[i + 1], y1, z1 + r * forward.cosine[i + 1]);
        glVertex3f(r * forward.sine[i], y1, z1 + r * forward.cosine[i]);
    }
    glEnd();
}

// The shade of an arm: the four sides of a frustum from x -0.1..0.1,
// z 0.4..0.7 at h up to x -0.01..0.01, z 0.53..0.55 at h + 0.2, each side
// drawn facing outwards and again facing inwards. A corner's y is its height
// above the arm's base height h.
constexpr MeshCorner shade[8][4] = {
    {{1, 0, 0.1f, 0, 0.7f}, {1, 1, 0.01f, 0.2f, 0.55f}, {0, 1, -0.01f, 0.2f, 0.55f}, {0, 0, -0.1f, 0, 0.7f}},
    {{1, 0, 0.1f, 0, 0.4f}, {1, 1, 0.01f, 0.2f, 0.53f}, {0, 1, 0.01f, 0.2f, 0.55f}, {0, 0, 0.1f, 0, 0.7f}},
    {{1, 0, -0.1f, 0, 0.4f}, {1, 1, -0.01f, 0.2f, 0.53f}, {0, 1, 0.01f, 0.2f, 0.53f}, {0, 0, 0.1f, 0, 0.4f}},
    {{1, 0, -0.1f, 0, 0.7f}, {1, 1, -0.01f, 0.2f, 0.55f}, {0, 1, -0.01f, 0.2f, 0.53f}, {0, 0, -0.1f, 0, 0.4f}},
    {{1, 0, 0.1f, 0, 0.7f}, {0, 0, -0.1f, 0, 0.7f}, {0, 1, -0.01f, 0.2f, 0.55f}, {1, 1, 0.01f, 0.2f, 0.55f}},
    {{1, 0, 0.1f, 0, 0.4f}, {0, 0, 0.1f, 0, 0.7f}, {0, 1, 0.01f, 0.2f, 0.55f}, {1, 1, 0.01f, 0.2f, 0.53f}},
    {{1, 0, -0.1f, 0, 0.4f}, {0, 0, 0.1f, 0, 0.4f}, {0, 1, 0.01f, 0.2f, 0.53f}, {1, 1, -0.01f, 0.2f, 0.53f}},
    {{1, 0, -0.1f, 0, 0.7f}, {0, 0, -0.1f, 0, 0.4f}, {0, 1, -0.01f, 0.2f, 0.53f}, {1, 1, -0.01f, 0.2f, 0.55f}},
};

// The glow under a shade, facing down; its last corner leaves the texture
// coordinate (1, 1) current.
constexpr MeshCorner glow[4] = {
    {1, 0, -0.1f, 0, 0.7f},
    {0, 0, -0.1f, 0, 0.4f},
    {0, 1, 0.1f, 0, 0.4f},
    {1, 1, 0.1f, 0, 0.7f},
};

constexpr float armHeights[3] = {1.8f, 1.3f, 0.8f};

// The corners raised to the arm's base height h.
void emitCornersAt(std::span<const MeshCorner> corners, float h)
{
    for (const MeshCorner& c : corners) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, h + c.y, c.z);
    }
}

void drawGlow(float h, GLuint texture)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    emitCornersAt(glow, h);
    glEnd();
    glDisable(GL_BLEND);
}

} // namespace

void FloorLamp::load()
{
    loadBitmapTextures({
        "Tekstury\\1glass.bmp",
        "Tekstury\\1lampa_ab.bmp",
        "Tekstury\\1Particle.bmp",
    });
}

void FloorLamp::draw()
{
    glPushMatrix();
    glTranslatef(0.9f, 0, -6.4f);

    // Foot, pole, tubes and cones issue no texture coordinates: they show one
    // colour of the glass texture.
    glBindTexture(GL_TEXTURE_2D, bmpTextures[0]);
    glBegin(GL_TRIANGLE_FAN); // underside, walked backwards so that it faces down
    glVertex3f(0, 0, 0);
    for (int i = 0; i < circleAngles; ++i)
        glVertex3f(0.2f * backward.sine[i], 0, 0.2f * backward.cosine[i]);
    glEnd();
    glBegin(GL_TRIANGLE_FAN); // top
    glVertex3f(0, 0.05f, 0);
    for (int i = 0; i < circleAngles; ++i)
        glVertex3f(0.2f * forward.sine[i], 0.05f, 0.2f * forward.cosine[i]);
    glEnd();
    glBegin(GL_QUADS); // rim, with the circle points (0.2 cos a, y, 0.2 sin a)
    for (int i = 0; i + 1 < circleAngles; ++i) {
        glVertex3f(0.2f * forward.cosine[i], 0, 0.2f * forward.sine[i]);
        glVertex3f(0.2f * forward.cosine[i], 0.05f, 0.2f * forward.sine[i]);
        glVertex3f(0.2f * forward.cosine[i + 1], 0.05f, 0.2f * forward.sine[i + 1]);
        glVertex3f(0.2f * forward.cosine[i + 1], 0, 0.2f * forward.sine[i + 1]);
    }
    glEnd();

    drawUprightRing(0.01f, 0, 0, 1.8f, 0); // pole

    for (int arm = 0; arm < 3; ++arm) {
        const float h = armHeights[arm];
        if (arm > 0)
            glRotatef(-120, 0, 1, 0);
        glBindTexture(GL_TEXTURE_2D, bmpTextures[0]);
        drawUprightRing(0.01f, h, 0, h + 0.2f, 0.35f); // sloping tube
        glBegin(GL_QUADS); // rod along z, its circle upright about the axis at h + 0.2
        for (int i = 0; i + 1 < circleAngles; ++i) {
            const float y0 = h + 0.2f + 0.01f * forward.cosine[i];
            const float y1 = h + 0.2f + 0.01f * forward.cosine[i + 1];
            glVertex3f(0.01f * forward.sine[i], y0, 0.34f);
            glVertex3f(0.01f * forward.sine[i], y0, 0.54f);
            glVertex3f(0.01f * forward.sine[i + 1], y1, 0.54f);
            glVertex3f(0.01f * forward.sine[i + 1], y1, 0.34f);
        }
        glEnd();
        glBindTexture(GL_TEXTURE_2D, bmpTextures[1]);
        glBegin(GL_QUADS);
        for (const auto& side : shade)
            emitCornersAt(side, h);
        glEnd();
        // The lowest glow goes with the cones and is drawn after the switch shift.
        if (arm < 2)
            drawGlow(h, bmpTextures[2]);
    }

    // Switched off, the lowest glow and the cones lie 4 units down, under the floor.
    if (switchFlag == 1)
        coneOffset = -2;
    if (switchFlag == 0)
        coneOffset = 2;
    glTranslatef(0, static_cast<float>(coneOffset), 0);
    glTranslatef(0, -2, 0);
    drawGlow(armHeights[2], bmpTextures[2]);

    glRotatef(240, 0, 1, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (int arm = 0; arm < 3; ++arm) {
        const float h = armHeights[arm];
        if (arm > 0)
            glRotatef(-120, 0, 1, 0);
        glBindTexture(GL_TEXTURE_2D, bmpTextures[0]);
        // From the top of the shade down to a circle of radius 0.3 on the floor,
        // wound outwards.
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0, h + 0.2f, 0.53f);
        for (int i = 0; i < circleAngles; ++i)
            glVertex3f(0.3f * forward.sine[i], 0, 0.53f + 0.3f * forward.cosine[i]);
        glEnd();
    }
    glDisable(GL_BLEND);

    glPopMatrix();
}
