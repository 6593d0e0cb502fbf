/*
 * Draws the fireplace in immediate-mode OpenGL from constant face tables, binding before each
 * group the bitmap texture at textureSet plus a slot offset, so switching textureSet between 0 and
 * nightTextureSet swaps every picture at once. load must run first: it loads the eighteen
 * textures, sets up the three particle fires and resets textureSet and glowFrame. Each draw call
 * then renders the body, firebox, mantel and hood, advances and renders the fires with the frame
 * time, and places ten logs by chaining translations on one pushed matrix. glowFrame is shared
 * state that drawBody steps on every call while the night set is selected.
 */
#include "effects/fireplace.h"

#include "meshes/log/log_model.h"
#include "textures/untextured_part.h"
#include "objects/face.h"

#include <GL/gl.h>

Fireplace fireplace;

namespace {

// Short names for the six sides, so each table row stays on one line.
constexpr Side px = Side::posX, nx = Side::negX, py = Side::posY, ny = Side::negY, pz = Side::posZ, nz = Side::negZ;

// Emits every face between one glBegin/glEnd pair of quads; a count of zero still issues an empty
// pair.
void drawFaces(const Face* faces, std::size_t count)
{
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < count; ++i)
        emitFace(faces[i]);
    glEnd();
}

// Takes the array by reference so N comes from the table itself: adding or removing a row needs no
// count change anywhere else.
template <std::size_t N>
void drawFaces(const Face (&faces)[N])
{
    drawFaces(faces, N);
}

// Base blocks either side of the log niche.
constexpr Face baseBlocks[] = {
    {pz, 0.0f, 0.4f, 0.0f, 0.3f, 0.0f, 0.0f, px, py},
    {nx, 0.0f, 0.0f, 0.0f, 0.3f, -0.75f, 0.0f, pz, py},
    {px, 0.4f, 0.4f, 0.0f, 0.3f, -0.75f, 0.0f, nz, py},
    {pz, 0.9f, 1.3f, 0.0f, 0.3f, 0.0f, 0.0f, px, py},
    {nx, 0.9f, 0.9f, 0.0f, 0.3f, -0.75f, 0.0f, pz, py},
    {px, 1.3f, 1.3f, 0.0f, 0.3f, -0.75f, 0.0f, nz, py},
};

constexpr Face hearthTop = {py, -0.1f, 1.4f, 0.35f, 0.35f, -0.75f, 0.1f, px, nz};

constexpr Face hearthSlab[] = {
    {ny, -0.1f, 1.4f, 0.3f, 0.3f, -0.75f, 0.1f, nx, nz, 5.0f, 5.0f},
    {pz, -0.1f, 1.4f, 0.3f, 0.35f, 0.1f, 0.1f, px, py, 3.1f, 1.0f},
    {px, 1.4f, 1.4f, 0.3f, 0.35f, -0.75f, 0.1f, nz, py, 1.5f, 1.0f},
    {nx, -0.1f, -0.1f, 0.3f, 0.35f, -0.75f, 0.1f, pz, py, 1.5f, 1.0f},
};

// The firebox in drawing order, with the texture slot offset of each face.
struct SlotFace {
    // Added to textureSet by bindSlot: offsets 0 and 2 pick slots 0 and 2 in the day set, and 8
    // and 10 in the night set.
    int offset;
    Face face;
};
constexpr SlotFace firebox[] = {
    {0, {pz, 0.2f, 0.3f, 0.35f, 0.8f, -0.25f, -0.25f, px, py, 0.17f, 1.0f}},
    {0, {nx, 0.2f, 0.2f, 0.35f, 0.8f, -0.75f, -0.25f, pz, py, 0.95f, 1.0f}},
    {2, {px, 0.3f, 0.3f, 0.35f, 0.8f, -0.75f, -0.25f, nz, py}},
    {2, {nx, 1.0f, 1.0f, 0.35f, 0.8f, -0.75f, -0.25f, pz, py}},
    {2, {pz, 0.2f, 1.1f, 0.35f, 0.8f, -0.75f, -0.75f, px, py}},
    {2, {py, 0.3f, 1.1f, 0.36f, 0.36f, -0.75f, -0.25f, px, nz}},
    {2, {ny, 0.3f, 1.1f, 0.8f, 0.8f, -0.75f, -0.25f, px, nz}},
    {0, {pz, 1.0f, 1.1f, 0.35f, 0.8f, -0.25f, -0.25f, px, py, 0.17f, 1.0f}},
    {0, {px, 1.1f, 1.1f, 0.35f, 0.8f, -0.75f, -0.25f, nz, py}},
};

// Black strips lining the firebox opening.
constexpr Face openingLining[] = {
    {pz, 0.3f, 1.0f, 0.35f, 0.37f, -0.25f, -0.25f, px, py},
    {pz, 0.98f, 1.0f, 0.35f, 0.8f, -0.25f, -0.25f, px, py},
    {pz, 0.3f, 1.0f, 0.78f, 0.8f, -0.25f, -0.25f, px, py},
    {pz, 0.3f, 0.32f, 0.35f, 0.8f, -0.25f, -0.25f, px, py},
};

constexpr Face lintelBand = {pz, 0.4f, 0.9f, 0.8f, 0.85f, -0.25f, -0.25f, px, py, 2.0f, 0.1f};

constexpr Face mantel[] = {
    {pz, 0.17f, 1.13f, 0.85f, 0.93f, -0.18f, -0.18f, px, py, 2.0f, 0.2f},
    {ny, 0.17f, 1.13f, 0.85f, 0.85f, -0.75f, -0.18f, px, pz},
    {nx, 0.17f, 0.17f, 0.85f, 0.93f, -0.75f, -0.18f, pz, py, 2.0f, 0.2f},
    {px, 1.13f, 1.13f, 0.85f, 0.93f, -0.75f, -0.18f, pz, py, 2.0f, 0.2f},
    {ny, 0.14f, 1.16f, 0.93f, 0.93f, -0.75f, -0.15f, px, pz},
    {py, 0.14f, 1.16f, 0.95f, 0.95f, -0.75f, -0.15f, px, pz},
    {pz, 0.14f, 1.16f, 0.93f, 0.95f, -0.15f, -0.15f, px, py},
    {nx, 0.14f, 0.14f, 0.93f, 0.95f, -0.75f, -0.15f, pz, py},
    {px, 1.16f, 1.16f, 0.93f, 0.95f, -0.75f, -0.15f, pz, py},
};

constexpr Face hoodTop = {py, 0.4f, 0.9f, 2.43f, 2.43f, -0.75f, -0.5f, nx, nz};

// The texture coordinate must be set before glVertex3f, which takes the current one; with the
// calls swapped, each vertex would get the previous vertex's coordinate.
void vertex(float s, float t, float x, float y, float z)
{
    glTexCoord2f(s, t);
    glVertex3f(x, y, z);
}

// A corbel: its bevel rises 45 degrees from the pillar front, facing forward
// and down, between x0 and x1.
void corbelBevel(float x0, float x1)
{
    glBegin(GL_QUADS);
    vertex(0.0f, 0.0f, x0, 0.8f, -0.25f);
    vertex(0.3f, 0.0f, x1, 0.8f, -0.25f);
    vertex(0.3f, 0.1f, x1, 0.85f, -0.2f);
    vertex(0.0f, 0.1f, x0, 0.85f, -0.2f);
    glEnd();
}

// The right-triangle end of a corbel in the plane x, seen from -x or +x.
void corbelEnd(float x, bool facingPositiveX)
{
    // The two branches list the same corners in opposite order, so the triangle's winding, and
    // with it its front side, points toward +x or toward -x.
    glBegin(GL_TRIANGLES);
    vertex(0.17f, 0.0f, x, 0.8f, -0.25f);
    if (facingPositiveX) {
        vertex(0.0f, 0.1f, x, 0.85f, -0.25f);
        vertex(0.17f, 0.1f, x, 0.85f, -0.2f);
    } else {
        vertex(0.17f, 0.1f, x, 0.85f, -0.2f);
        vertex(0.0f, 0.1f, x, 0.85f, -0.25f);
    }
    glEnd();
}

} // namespace

// Indexes bmpTextures at textureSet + offset, so the sum must stay below textureCount (18); the
// night set 8 plus offset 6 gives slot 14.
void Fireplace::bindSlot(int offset)
{
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + offset]);
}

void Fireplace::load()
{
    static const char* const names[textureCount] = {
        "Tekstury\\1cegla1.bmp",  "Tekstury\\1cegla2.bmp",  "Tekstury\\1cegla3.bmp",  "Tekstury\\1piaskowiec.bmp",
        "Tekstury\\1marmur.bmp",  "Tekstury\\1particle.bmp", "Tekstury\\3dab.bmp",     "Tekstury\\1cegla4.bmp",
        "Tekstury\\3cegla1.bmp",  "Tekstury\\3cegla2.bmp",  "Tekstury\\3cegla3.bmp",  "Tekstury\\3piaskowiec.bmp",
        "Tekstury\\3marmur.bmp",  "Tekstury\\1particle.bmp", "Tekstury\\3dab.bmp",     "Tekstury\\3cegla4a.bmp",
        "Tekstury\\3cegla4b.bmp", "Tekstury\\3cegla4c.bmp",
    };
    loadBitmapTextures(names);
    setupFire();
    glowFrame = 0;
    textureSet = 0;
}

void Fireplace::setupFire()
{
    // All three fires get identical settings; they differ only in where drawFire translates them.
    for (ParticleSystem* fire : {&fire1, &fire2, &fire3}) {
        // A pool of 100 slots; with respawn off, a particle that outlives its life frees its slot,
        // and ParticleSystem::update refills free slots at emissionRate.
        fire->init(100);
        fire->emissionRate = 300;
        fire->rateVariation = 0;
        fire->respawn = false;
        // Particles age at one tenth of the frame time, so a life of 0.02 lasts 0.2 units of frame
        // time.
        fire->lifeMin = 0.01f;
        fire->lifeMax = 0.03f;
        // Birth colour lies on the segment from (1,0,0) to (1,0.5,0), death colour on the one from
        // (1,1,1) to (1,0.5,0); each particle moves linearly between its two over its life.
        fire->setBirthColour(1, 0, 0, 1, 0.5f, 0);
        fire->setDeathColour(1, 1, 1, 1, 0.5f, 0);
        // Alpha starts at 1 and falls linearly to 0 at the end of life.
        fire->setAlpha(1, 1, 0, 0);
        // Emission centre (0,0,0.5) with up to 0.1 either way in x and z; emitAtPosition below
        // makes particles start here rather than at the origin.
        fire->setPosition(0, 0, 0.5f, 0.1f, 0, 0.1f);
        fire->setAcceleration(makeVector(0, 1, 0), 0.3f, 0.4f);
        fire->setSize(0.04f, 0.08f, 0.06f, 0.12f);
        // The minimum is set above the maximum: the speed still lies between
        // the two, 10.2 to 10.3.
        fire->speedMax = 10.2f;
        fire->speedMin = 10.3f;
        // The base direction (0,1,0) with spread (0.08,0.5,0.08) is scaled by the speed, so the
        // upward component runs from about 5.1 (0.5 × 10.2) to about 15.5 (1.5 × 10.3).
        fire->setVelocity(0, 1, 0, 0.08f, 0.5f, 0.08f);
        fire->emitAtPosition = true;
        fire->setSpin(-38.6415901f, 38.6415901f);
        fire->renderMode = ParticleSystem::billboardFromModelView;
        fire->loadTexture("particle2.tga");
    }
}

void Fireplace::draw(float frameTime)
{
    drawBody();
    drawFirebox();
    drawMantel();
    drawFire(frameTime);
    glPushMatrix();
    // Bottom row of four in the niche.
    glTranslatef(0.75f, 0.35f, -1.3f);
    drawLog();
    // Each step moves 0.1 in x: the bottom row sits at x 0.75, 0.85, 0.95 and 1.05, y 0.35.
    for (int i = 0; i < 3; ++i) {
        glTranslatef(0.1f, 0, 0);
        drawLog();
    }
    // Middle row of three.
    glTranslatef(-0.25f, 0.08f, 0);
    // Back 0.25 from 1.05 and up 0.08: the middle row lies at x 0.80, 0.90, 1.00 and y 0.43.
    drawLog();
    for (int i = 0; i < 2; ++i) {
        glTranslatef(0.1f, 0, 0);
        drawLog();
    }
    // Top row of two.
    glTranslatef(-0.15f, 0.08f, 0);
    // Back 0.15 and up 0.08: the top row lies at x 0.85 and 0.95, y 0.51.
    drawLog();
    glTranslatef(0.1f, 0, 0);
    drawLog();
    // The log lying across the firebox floor.
    glTranslatef(0, 0.2f, 0);
    // Rotating after the row translations turns this log 90 degrees about y where it stands, so
    // the translation that follows moves along the rotated axes.
    glRotatef(90, 0, 1, 0);
    glTranslatef(-0.55f, 0, -1.4f);
    drawLog();
    // Undoes every log translation, so later drawing starts again from the fireplace's own frame.
    glPopMatrix();
}

void Fireplace::drawLog()
{
    // The push and pop keep the mesh's scale and rotation from reaching the next log's
    // translation, so the row offsets in draw stay in fireplace units rather than scaled mesh
    // units.
    glPushMatrix();
    glScalef(0.02f, 0.02f, 0.02f);
    glRotatef(90, 1, 0, 0);
    bindSlot(6);
    drawLogMesh();
    glPopMatrix();
}

void Fireplace::drawBody()
{
    glPushMatrix();
    bindSlot(0);
    drawFaces(baseBlocks);
    // At night the hearth top binds slot 7 + glowFrame of the night set, that is slots 15, 16 and
    // 17 in turn, and glowFrame wraps 0, 1, 2, 0 with one step per call; the day set always uses
    // slot 7.
    if (textureSet == nightTextureSet) {
        bindSlot(glowFrame + 7);
        if (++glowFrame > 2)
            glowFrame = 0;
    } else {
        bindSlot(7);
    }
    drawFaces(&hearthTop, 1);
    bindSlot(1);
    drawFaces(hearthSlab);
    glPopMatrix();
}

void Fireplace::drawFirebox()
{
    // Rebinds before each face because the firebox table alternates between offsets 0 and 2.
    for (const SlotFace& f : firebox) {
        bindSlot(f.offset);
        drawFaces(&f.face, 1);
    }
    {
        // The braces end untextured's lifetime right after the black strips, so the corbels below
        // are drawn outside it.
        const UntexturedPart untextured;
        glColor3f(0, 0, 0);
        drawFaces(openingLining);
    }

    // Slot 0 is still bound for the corbels.
    const Face leftBandSide = {nx, 0.2f, 0.2f, 0.8f, 0.85f, -0.75f, -0.25f, pz, py, 1.0f, 0.1f};
    const Face rightBandSide = {px, 1.1f, 1.1f, 0.8f, 0.85f, -0.75f, -0.25f, pz, py, 1.0f, 0.1f};
    bindSlot(0);
    // Left corbel from x 0.2 to 0.4: its outer end at 0.2 faces -x and its inner end at 0.4 faces
    // +x; the right corbel mirrors this at 0.9 and 1.1.
    corbelBevel(0.2f, 0.4f);
    drawFaces(&leftBandSide, 1);
    corbelEnd(0.2f, false);
    corbelEnd(0.4f, true);
    bindSlot(0);
    corbelBevel(0.9f, 1.1f);
    drawFaces(&rightBandSide, 1);
    corbelEnd(1.1f, true);
    corbelEnd(0.9f, false);
    // The lintel band between the corbels uses slot 1.
    bindSlot(1);
    drawFaces(&lintelBand, 1);
}

void Fireplace::drawMantel()
{
    // Slot 3 covers the mantel shelf table; slot 4 covers the hood quads that follow.
    bindSlot(3);
    drawFaces(mantel);
    bindSlot(4);
    // One GL_QUADS batch holds the three hood sides and the top. The hood narrows from x
    // 0.25..1.05 at y 0.93 to x 0.4..0.9 at y 2.43.
    glBegin(GL_QUADS);
    // Front, tapering back as it rises.
    vertex(0, 0, 0.25f, 0.93f, -0.3f);
    vertex(1, 0, 1.05f, 0.93f, -0.3f);
    vertex(1, 1, 0.9f, 2.43f, -0.5f);
    vertex(0, 1, 0.4f, 2.43f, -0.5f);
    // Left side, s from the back edge to the front edge.
    vertex(0, 0, 0.25f, 0.93f, -0.75f);
    vertex(1, 0, 0.25f, 0.93f, -0.3f);
    vertex(1, 1, 0.4f, 2.43f, -0.5f);
    vertex(0, 1, 0.4f, 2.43f, -0.75f);
    // Right side.
    vertex(1, 0, 1.05f, 0.93f, -0.3f);
    vertex(0, 0, 1.05f, 0.93f, -0.75f);
    vertex(0, 1, 0.9f, 2.43f, -0.75f);
    vertex(1, 1, 0.9f, 2.43f, -0.5f);
    // hoodTop closes the hood at y 2.43 over x 0.4..0.9 and z -0.75..-0.5, matching the upper
    // edges of the three sides; it is emitted inside this batch, as drawFaces does for its faces.
    emitFace(hoodTop);
    glEnd();
}

void Fireplace::drawFire(float frameTime)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Forces filled polygons, so the particle quads come out solid even if line mode is set.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // All three systems advance by the same frame time before any of them is drawn.
    fire1.update(frameTime);
    fire2.update(frameTime);
    fire3.update(frameTime);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The flames modulate their soft round texture by their own colour and
    // opacity, and add up without hiding one another: under the scene's decal
    // mode and with depth writes each quad would show as a square.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDepthMask(GL_FALSE);
    glPushMatrix();
    // The fires stand 0.2 apart at y 0.33: fire3 at x 0.45, fire1 at 0.65 and fire2 at 0.85.
    glTranslatef(0.45f, 0.33f, 0);
    // Each render sits in its own push/pop, so any matrix change it makes stays local while the
    // translations between them accumulate.
    glPushMatrix();
    fire3.render();
    glPopMatrix();
    glTranslatef(0.2f, 0, 0);
    glPushMatrix();
    fire1.render();
    glPopMatrix();
    glTranslatef(0.2f, 0, 0);
    glPushMatrix();
    fire2.render();
    glPopMatrix();
    glPopMatrix();
    // Restores depth writes, decal texturing and disabled blending for the rest of the scene.
    glDepthMask(GL_TRUE);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glDisable(GL_BLEND);
}
