/*
 * Runs a pool-based emitter. The setters copy start-value ranges into public fields, init sizes
 * the pool, and update turns emissionRate times frame time into whole particles to emit, carrying
 * the fraction to the next frame. loadTexture switches drawing from points to textured quads. init
 * must run before update can fill anything, since an empty pool emits nothing; render draws only
 * alive slots and, in renderMode 1, first reads the camera's right and up axes from the modelview
 * matrix.
 */
#include "effects/particle_system.h"

#include <GL/gl.h>
#include <cmath>
#include <new>

// Defaults: lives of 1, death alpha 1, every other range zero, no pool, and drawing as points; a
// pointSize of 0 makes render read the GL point size once.
ParticleSystem::ParticleSystem()
    : position(0, 0, 0), positionSpread(0, 0, 0), velocity(0, 0, 0), velocitySpread(0, 0, 0), speedMin(0), speedMax(0),
      spinMin(0), spinMax(0), spinAccelerationMin(0), spinAccelerationMax(0), accelerationDirection(0, 0, 0),
      accelerationMin(0), accelerationMax(0), birthAlphaMin(0), birthAlphaMax(0), deathAlphaMin(1), deathAlphaMax(1),
      birthSizeMin(0), birthSizeMax(0), deathSizeMin(0), deathSizeMax(0), birthColourA(0, 0, 0), birthColourB(0, 0, 0),
      deathColourA(0, 0, 0), deathColourB(0, 0, 0), lifeMin(1), lifeMax(1), respawn(false), renderMode(0),
      textured(false), emitAtPosition(false), emissionRate(0),
      rateVariation(0), pointSize(0), billboardRight(0, 0, 0), billboardUp(0, 0, 0), emissionCarry(0)
{
}

void ParticleSystem::setPosition(float x, float y, float z, float spreadX, float spreadY, float spreadZ)
{
    setPosition(makeVector(x, y, z), makeVector(spreadX, spreadY, spreadZ));
}
void ParticleSystem::setPosition(Vector3 p, Vector3 spread)
{
    position = p;
    positionSpread = spread;
}
void ParticleSystem::setVelocity(float x, float y, float z, float spreadX, float spreadY, float spreadZ)
{
    setVelocity(makeVector(x, y, z), makeVector(spreadX, spreadY, spreadZ));
}
void ParticleSystem::setVelocity(Vector3 v, Vector3 spread)
{
    velocity = v;
    velocitySpread = spread;
}
void ParticleSystem::setSpin(float first, float second)
{
    spinMin = first;
    spinMax = second;
}
void ParticleSystem::setAcceleration(Vector3 direction, float first, float second)
{
    accelerationDirection = direction;
    accelerationMin = first;
    accelerationMax = second;
}
void ParticleSystem::setAcceleration(float x, float y, float z, float first, float second)
{
    setAcceleration(makeVector(x, y, z), first, second);
}
void ParticleSystem::setBirthColour(float r1, float g1, float b1, float r2, float g2, float b2)
{
    setBirthColour(makeVector(r1, g1, b1), makeVector(r2, g2, b2));
}
void ParticleSystem::setBirthColour(Vector3 a, Vector3 b)
{
    birthColourA = a;
    birthColourB = b;
}
void ParticleSystem::setDeathColour(float r1, float g1, float b1, float r2, float g2, float b2)
{
    setDeathColour(makeVector(r1, g1, b1), makeVector(r2, g2, b2));
}
void ParticleSystem::setDeathColour(Vector3 a, Vector3 b)
{
    deathColourA = a;
    deathColourB = b;
}
void ParticleSystem::setAlpha(float birthFirst, float birthSecond, float deathFirst, float deathSecond)
{
    birthAlphaMin = birthFirst;
    birthAlphaMax = birthSecond;
    deathAlphaMin = deathFirst;
    deathAlphaMax = deathSecond;
}
void ParticleSystem::setSize(float birthFirst, float birthSecond, float deathFirst, float deathSecond)
{
    birthSizeMin = birthFirst;
    birthSizeMax = birthSecond;
    deathSizeMin = deathFirst;
    deathSizeMax = deathSecond;
}

bool ParticleSystem::init(int count)
{
    std::vector<Particle>().swap(particles); // the old pool's memory goes first
    emissionCarry = 0;
    // A count of 0 leaves an empty pool and reports success; a negative count also leaves it empty
    // but reports failure.
    if (count <= 0)
        return count == 0;
    try {
        // Value-initialised: a slot that never held a particle has no owner,
        // no age and is not alive.
        particles.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        // On allocation failure the pool is emptied again and init returns false.
        std::vector<Particle>().swap(particles);
        return false;
    }
    return true;
}

void ParticleSystem::update(float dt)
{
    const float base = static_cast<float>(emissionRate) * dt;
    // factor lies within 1 ± rateVariation/2; with rateVariation 0, as the fires use, it is
    // exactly 1.
    const float factor = static_cast<float>(1.0 + (unitDraw() - 0.5) * rateVariation);
    // Example: rate 300 and dt 0.016 add 4.8, so four particles are emitted and 0.8 is carried;
    // the next such frame reaches 5.6 and emits five.
    emissionCarry += factor * base;
    int toEmit = 0;
    if (emissionCarry > 0.0f) {
        const float whole = std::floor(emissionCarry);
        emissionCarry -= whole;
        // More than the pool holds would be dropped anyway; a frame time of
        // any size stays within an int.
        const int poolSize = static_cast<int>(particles.size());
        toEmit = whole < static_cast<float>(poolSize) ? static_cast<int>(whole) : poolSize;
    } else {
        // A zero or negative total emits nothing and drops the carry.
        emissionCarry = 0.0f;
    }
    // A slot that dies during its own update is free at once and can be refilled in the same pass.
    for (Particle& slot : particles) {
        if (slot.alive)
            slot.update(dt);
        // Free slots are filled in pool order until toEmit runs out.
        if (toEmit > 0 && !slot.alive) {
            slot.emit(this);
            // headStart lies in 0..1, so each new particle is advanced by that share of this
            // frame's dt.
            const double headStart = unitDraw();
            // A zero life leaves the slot free: there is no particle to age.
            if (slot.alive)
                slot.update(static_cast<float>(headStart * dt));
            --toEmit;
        }
    }
}

bool ParticleSystem::loadTexture(const char* fileName)
{
    // The old texture is released first, so a failed load leaves none behind.
    texture.reset();
    try {
        texture = std::make_unique<TgaTexture>();
    } catch (const std::bad_alloc&) {
        // Nothing to draw with: draw points again.
        textured = false;
        return false;
    }
    if (!texture->load(fileName, nullptr, true)) {
        // A texture that failed holds nothing to draw with: draw points again.
        textured = false;
        return false;
    }
    // The filter settings apply to whichever texture is bound, hence the bind comes first.
    texture->bind();
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textured = true;
    return true;
}

void ParticleSystem::render()
{
    if (textured) {
        texture->bind();
        // These are rows of the column-major modelview matrix: m[0], m[4], m[8] give the view's
        // right axis and m[1], m[5], m[9] its up axis in model coordinates, so quads built on them
        // face the viewer when the matrix's upper 3x3 part is a pure rotation.
        if (renderMode == 1) {
            GLfloat m[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            billboardRight = makeVector(m[0], m[4], m[8]);
            billboardUp = makeVector(m[1], m[5], m[9]);
        }
    } else if (pointSize == 0.0f) {
        // The base size is read once: every point sets its own size, and
        // reading it back each frame would shrink the points frame by frame.
        glGetFloatv(GL_POINT_SIZE, &pointSize);
    }
    for (Particle& particle : particles)
        if (particle.alive)
            particle.render();
}
