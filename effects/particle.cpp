/*
 * Holds the vector helpers, the random draws and one particle's life cycle. emit draws every start
 * value from its system's ranges and precomputes per-unit rates of change for size, alpha and
 * colour by dividing each birth-to-death difference by the life, so linear stepping reaches the
 * death values just as age reaches life. update steps a live particle by a tenth of the frame time
 * and, at the end of its life, re-emits it when its owner respawns or frees it otherwise. render
 * draws a coloured point or a textured square facing the viewer.
 */
#include "effects/particle.h"

#include "effects/particle_system.h"
#include "platform/random.h"

#include <GL/gl.h>
#include <cmath>

Vector3 makeVector(float x, float y, float z) { return Vector3(x, y, z); }
Vector3 scaleVector(Vector3 v, float s) { return Vector3(v.x * s, v.y * s, v.z * s); }
Vector3 addVectors(Vector3 a, Vector3 b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
Vector3 subtractVectors(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
Vector3 divideVector(Vector3 v, float d)
{
    // A zero divisor gives infinite components; emit returns before it would divide by a zero
    // life.
    const float reciprocal = 1.0f / d;
    return scaleVector(v, reciprocal);
}
Vector3 sumVectors(const Vector3& a, const Vector3& b) { return addVectors(a, b); }
Vector3& addInto(Vector3& a, const Vector3& b)
{
    a = addVectors(a, b);
    return a;
}
float dotVectors(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// randomDraw is divided by 32767.0, so 0 maps to 0.0 and 32767 to 1.0.
double unitDraw() { return randomDraw() / 32767.0; }
double signedDraw() { return 2.0 * unitDraw() - 1.0; }
// The bounds may come in either order and the result lies between them; rangedDraw(0.01, 0.03)
// with a unit draw of 0.5 gives 0.02.
float rangedDraw(float first, float second)
{
    // The difference is a float, taken before the draw.
    const float difference = second - first;
    return static_cast<float>(first + unitDraw() * difference);
}

void Particle::emit(ParticleSystem* system)
{
    life = rangedDraw(system->lifeMin, system->lifeMax);
    if (life == 0.0f)
        return; // nothing to divide by; a free slot stays free
    age = 0.0f;
    // Spread is a signed draw per axis: x 0 with spread 0.1 lands anywhere in -0.1..0.1.
    position = system->emitAtPosition ? system->position : makeVector(0, 0, 0);
    position.x = static_cast<float>(position.x + signedDraw() * system->positionSpread.x);
    position.y = static_cast<float>(position.y + signedDraw() * system->positionSpread.y);
    position.z = static_cast<float>(position.z + signedDraw() * system->positionSpread.z);
    velocity.x = static_cast<float>(system->velocity.x + signedDraw() * system->velocitySpread.x);
    velocity.y = static_cast<float>(system->velocity.y + signedDraw() * system->velocitySpread.y);
    velocity.z = static_cast<float>(system->velocity.z + signedDraw() * system->velocitySpread.z);
    // Speed scales the whole jittered velocity, so it scales the spread as well.
    const float speed = rangedDraw(system->speedMin, system->speedMax);
    velocity = scaleVector(velocity, speed);
    const float magnitude = rangedDraw(system->accelerationMin, system->accelerationMax);
    acceleration = scaleVector(system->accelerationDirection, magnitude);
    // One draw mixes all three channels, so the colour lies on the segment.
    const float birthMix = static_cast<float>(unitDraw());
    colour = addVectors(system->birthColourA, scaleVector(subtractVectors(system->birthColourB, system->birthColourA), birthMix));
    const float deathMix = static_cast<float>(unitDraw());
    const Vector3 deathColour =
        addVectors(system->deathColourA, scaleVector(subtractVectors(system->deathColourB, system->deathColourA), deathMix));
    // colourDelta times life equals deathColour minus colour, so the colour arrives at deathColour
    // when age reaches life.
    colourDelta = divideVector(subtractVectors(deathColour, colour), life);
    alpha = rangedDraw(system->birthAlphaMin, system->birthAlphaMax);
    const float deathAlpha = rangedDraw(system->deathAlphaMin, system->deathAlphaMax);
    // Example: alpha 1 falling to 0 over a life of 0.02 gives an alphaDelta of -50 per unit of
    // age.
    alphaDelta = (deathAlpha - alpha) / life;
    size = rangedDraw(system->birthSizeMin, system->birthSizeMax);
    const float deathSize = rangedDraw(system->deathSizeMin, system->deathSizeMax);
    sizeDelta = (deathSize - size) / life;
    angle = 0.0f;
    spin = rangedDraw(system->spinMin, system->spinMax);
    spinAcceleration = rangedDraw(system->spinAccelerationMin, system->spinAccelerationMax);
    alive = true;
    // update uses owner to re-emit, and render uses it for its drawing settings.
    owner = system;
}

void Particle::update(float dt)
{
    // Converts frame time to age units: a dt of 0.1 advances age by 0.01.
    const float t = dt / 10.0f;
    age += t;
    if (age < life) {
        size += sizeDelta * t;
        alpha += alphaDelta * t;
        colour = addVectors(colour, scaleVector(colourDelta, t));
        // Velocity is advanced before position, so the position step already uses the new
        // velocity.
        velocity = addVectors(velocity, scaleVector(acceleration, t));
        position = addVectors(position, scaleVector(velocity, t));
        spin += spinAcceleration * t;
        angle += spin * t;
        return;
    }
    if (owner && owner->respawn) {
        emit(owner);
        if (life == 0.0f) {
            // A zero life cannot be emitted again: free the slot rather than
            // re-emitting it on every update without end.
            age = 0.0f;
            alive = false;
            return;
        }
        // The reborn particle gets a random part of this step as a head start, so particles reborn
        // in the same frame do not move in lockstep.
        update(static_cast<float>(unitDraw() * t));
        return;
    }
    // Without respawn the slot is marked free; ParticleSystem::update may fill it again.
    age = 0.0f;
    alive = false;
}

void Particle::render()
{
    // ParticleSystem::render calls this only for alive slots, each of which emit has given an
    // owner.
    const ParticleSystem& system = *owner;
    if (!system.textured) {
        // The point size is this particle's size times the base size the system read from GL.
        glPointSize(size * system.pointSize);
        const GLfloat rgba[4] = {colour.x, colour.y, colour.z, alpha};
        glColor4fv(rgba);
        glBegin(GL_POINTS);
        glVertex3f(position.x, position.y, position.z);
        glEnd();
        return;
    }
    Vector3 right = system.billboardRight;
    Vector3 up = system.billboardUp;
    // Turns right and up by angle within their common plane when angle is positive.
    if (angle > 0.0f) {
        const float c = std::cos(angle), s = std::sin(angle);
        const Vector3 turnedRight = addVectors(scaleVector(right, c), scaleVector(up, s));
        const Vector3 turnedUp = subtractVectors(scaleVector(up, c), scaleVector(right, s));
        right = turnedRight;
        up = turnedUp;
    }
    const float half = size * 0.5f;
    // c0 is the corner half a size left of and below position; c1, c2 and c3 step up, right and
    // down by a full size, giving a square of side size centred on position.
    const Vector3 c0 = subtractVectors(subtractVectors(position, scaleVector(right, half)), scaleVector(up, half));
    const Vector3 c1 = addVectors(c0, scaleVector(up, size));
    const Vector3 c2 = addVectors(c1, scaleVector(right, size));
    const Vector3 c3 = subtractVectors(c2, scaleVector(up, size));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // The quad carries its particle's colour and opacity, so a flame takes its
    // birth-to-death colours and fades out instead of showing the bare texture.
    glColor4f(colour.x, colour.y, colour.z, alpha);
    glPushMatrix();
    // The half-turn about y applies only to this quad and is popped right after it.
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glBegin(GL_POLYGON);
    glTexCoord2f(0, 0);
    glVertex3f(c0.x, c0.y, c0.z);
    glTexCoord2f(0, 1);
    glVertex3f(c1.x, c1.y, c1.z);
    glTexCoord2f(1, 1);
    glVertex3f(c2.x, c2.y, c2.z);
    glTexCoord2f(1, 0);
    glVertex3f(c3.x, c3.y, c3.z);
    glEnd();
    glPopMatrix();
}
