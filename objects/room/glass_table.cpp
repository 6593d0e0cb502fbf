#include "objects/room/glass_table.h"

#include <cmath>

GlassTable glassTable;

namespace {

// Model frame: the world moved by (4.1, 0, -4.7), not turned.

// Each leg is a thin upright board from a corner of the table toward its
// middle: its outline's two outer corners, then the two inner corners in the
// same order (outer a runs to inner a).
struct Leg {
    float outerA[2], outerB[2]; // (x, z)
    float innerA[2], innerB[2];
};

constexpr Leg legs[4] = {
    {{0.3f, 0.05f}, {0.35f, 0.0f}, {0.95f, 0.45f}, {1.0f, 0.4f}},
    {{0.3f, 1.25f}, {0.35f, 1.3f}, {0.95f, 0.85f}, {1.0f, 0.9f}},
    {{2.2f, 0.05f}, {2.15f, 0.0f}, {1.5f, 0.45f}, {1.45f, 0.4f}},
    {{2.2f, 1.25f}, {2.15f, 1.3f}, {1.5f, 0.85f}, {1.45f, 0.9f}},
};

constexpr float legTop = 0.74f;

// The leg's outline as a cycle, counter-clockwise seen from above.
void legOutline(const Leg& leg, float out[4][2])
{
    const float* cycle[4] = {leg.outerA, leg.outerB, leg.innerB, leg.innerA};
    // Seen from above (+y) a cycle runs counter-clockwise when the turn from
    // its first edge to its second has a positive y component.
    const float ux = cycle[1][0] - cycle[0][0];
    const float uz = cycle[1][1] - cycle[0][1];
    const float wx = cycle[2][0] - cycle[0][0];
    const float wz = cycle[2][1] - cycle[0][1];
    const bool counterClockwise = uz * wx - ux * wz > 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float* p = cycle[counterClockwise ? i : 3 - i];
        out[i][0] = p[0];
        out[i][1] = p[1];
    }
}

void emitLegTop(const Leg& leg)
{
    static constexpr float texture[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    float outline[4][2];
    legOutline(leg, outline);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(texture[i][0], texture[i][1]);
        glVertex3f(outline[i][0], legTop, outline[i][1]);
    }
}

// Each side of a counter-clockwise outline, bottom a, bottom b, top b, top a,
// faces outward. Its last corner carries (1, 0), which the glass shelf takes
// over for all of its corners.
void emitLegSides(const Leg& leg)
{
    float outline[4][2];
    legOutline(leg, outline);
    for (int i = 0; i < 4; ++i) {
        const float* a = outline[i];
        const float* b = outline[(i + 1) % 4];
        glTexCoord2f(1.0f, 1.0f); glVertex3f(a[0], 0.0f, a[1]);
        glTexCoord2f(0.0f, 1.0f); glVertex3f(b[0], 0.0f, b[1]);
        glTexCoord2f(0.0f, 0.0f); glVertex3f(b[0], legTop, b[1]);
        glTexCoord2f(1.0f, 0.0f); glVertex3f(a[0], legTop, a[1]);
    }
}

// The round shelf: radius 0.5, centred on (1.225, 0.65), y 0.3 to 0.35, 20
// segments. Angle 0 points to +z and grows toward +x; each angle is formed
// as k steps, so the circle always has its 21 rim points.
constexpr float shelfX = 1.225f;
constexpr float shelfZ = 0.65f;
constexpr float shelfRadius = 0.5f;
constexpr float shelfBottom = 0.3f;
constexpr float shelfTop = 0.35f;
constexpr float circleStep = 0.3141f;
constexpr float circleEnd = 6.282f;
constexpr int circlePoints = 21;

struct RimPoint {
    float x, z;
};

RimPoint shelfRim(float angle)
{
    return {static_cast<float>(shelfX + shelfRadius * std::sin(angle)),
            static_cast<float>(shelfZ + shelfRadius * std::cos(angle))};
}

void drawShelf()
{
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(shelfX, shelfTop, shelfZ);
    for (int k = 0; k < circlePoints; ++k) {
        const RimPoint p = shelfRim(circleStep * static_cast<float>(k));
        glVertex3f(p.x, shelfTop, p.z);
    }
    glEnd();

    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(shelfX, shelfBottom, shelfZ);
    RimPoint previous = {};
    for (int k = 0; k < circlePoints; ++k) {
        previous = shelfRim(circleEnd - circleStep * static_cast<float>(k));
        glVertex3f(previous.x, shelfBottom, previous.z);
    }
    glEnd();

    glBegin(GL_QUADS);
    for (int k = 0; k < circlePoints; ++k) {
        const RimPoint p = shelfRim(circleStep * static_cast<float>(k));
        glVertex3f(previous.x, shelfTop, previous.z);
        glVertex3f(previous.x, shelfBottom, previous.z);
        glVertex3f(p.x, shelfBottom, p.z);
        glVertex3f(p.x, shelfTop, p.z);
        previous = p;
    }
    glEnd();
}

// The glass top at y 0.75: a rectangle, a strip on either long side and four
// corner triangles, each drawn with both windings so that it shows from
// above and from below.
struct TopCorner {
    float x, z, s, t;
};

constexpr float topLevel = 0.75f;

constexpr TopCorner topQuads[3][4] = {
    {{0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 1.3f, 0.0f, 0.0f}, {2.5f, 1.3f, 0.0f, 1.0f}, {2.5f, 0.0f, 1.0f, 1.0f}},
    {{0.3f, 0.0f, 1.0f, 0.0f}, {0.3f, -0.3f, 0.0f, 0.0f}, {2.2f, -0.3f, 0.0f, 1.0f}, {2.2f, 0.0f, 1.0f, 1.0f}},
    {{0.3f, 1.3f, 1.0f, 0.0f}, {2.2f, 1.3f, 1.0f, 1.0f}, {2.2f, 1.6f, 0.0f, 1.0f}, {0.3f, 1.6f, 0.0f, 0.0f}},
};

constexpr TopCorner topTriangles[4][3] = {
    {{0.0f, 0.0f, 1.0f, 0.0f}, {0.3f, 0.0f, 0.0f, 0.0f}, {0.3f, -0.3f, 0.0f, 1.0f}},
    {{2.2f, 0.0f, 1.0f, 0.0f}, {2.5f, 0.0f, 0.0f, 0.0f}, {2.2f, -0.3f, 0.0f, 1.0f}},
    {{0.0f, 1.3f, 1.0f, 0.0f}, {0.3f, 1.3f, 0.0f, 1.0f}, {0.3f, 1.6f, 0.0f, 0.0f}},
    {{2.5f, 1.3f, 1.0f, 0.0f}, {2.2f, 1.6f, 0.0f, 0.0f}, {2.2f, 1.3f, 0.0f, 1.0f}},
};

template <std::size_t N>
void emitBothWays(const TopCorner (&corners)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        glTexCoord2f(corners[i].s, corners[i].t);
        glVertex3f(corners[i].x, topLevel, corners[i].z);
    }
    for (std::size_t i = N; i-- > 0;) {
        glTexCoord2f(corners[i].s, corners[i].t);
        glVertex3f(corners[i].x, topLevel, corners[i].z);
    }
}

void drawTop()
{
    glBegin(GL_QUADS);
    for (const auto& quad : topQuads)
        emitBothWays(quad);
    glEnd();
    glBegin(GL_TRIANGLES);
    for (const auto& triangle : topTriangles)
        emitBothWays(triangle);
    glEnd();
}

} // namespace

bool GlassTable::load()
{
    const bool loaded = loadBitmapTextures({
        "Tekstury\\1glass.bmp",
        "Tekstury\\1drzwiczki_tyl.bmp",
        "Tekstury\\3glass.bmp",
        "Tekstury\\3drzwiczki_tyl.bmp",
    });
    textureSet = 0;
    return loaded;
}

void GlassTable::draw()
{
    glPushMatrix();
    glTranslatef(4.1f, 0.0f, -4.7f);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    glBegin(GL_QUADS);
    for (const Leg& leg : legs)
        emitLegTop(leg);
    for (const Leg& leg : legs)
        emitLegSides(leg);
    glEnd();

    // The glass has no alpha of its own: under the decal environment the
    // fragment takes the current colour's alpha, so the glass adds its
    // colour onto what lies behind it. The function stays set for the draws
    // after this one.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawShelf();
    drawTop();
    glDisable(GL_BLEND);

    glPopMatrix();
}
