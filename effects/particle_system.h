#pragma once

#include "effects/particle.h"
#include "textures/tga_texture.h"

#include <memory>
#include <vector>

// A general emitter: a fixed pool of particles, the ranges every new particle
// draws its start values from, and drawing as coloured points or, once it has
// a texture, as textured quads that face the viewer.
class ParticleSystem {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void setPosition(float x, float y, float z, float spreadX, float spreadY, float spreadZ);
    void setPosition(Vector3 position, Vector3 spread);
    void setVelocity(float x, float y, float z, float spreadX, float spreadY, float spreadZ);
    void setVelocity(Vector3 velocity, Vector3 spread);
    void setSpin(float first, float second);
    void setAcceleration(Vector3 direction, float first, float second);
    void setAcceleration(float x, float y, float z, float first, float second);
    void setBirthColour(float r1, float g1, float b1, float r2, float g2, float b2);
    void setBirthColour(Vector3 a, Vector3 b);
    void setDeathColour(float r1, float g1, float b1, float r2, float g2, float b2);
    void setDeathColour(Vector3 a, Vector3 b);
    void setAlpha(float birthFirst, float birthSecond, float deathFirst, float deathSecond);
    void setSize(float birthFirst, float birthSecond, float deathFirst, float deathSecond);

    bool init(int count);
    void update(float dt);
    bool loadTexture(const char* fileName);
    void render();

    Vector3 position;
    Vector3 positionSpread;
    Vector3 velocity;
    Vector3 velocitySpread;
    float speedMin, speedMax;
    float spinMin, spinMax;
    float spinAccelerationMin, spinAccelerationMax;
    Vector3 accelerationDirection;
    float accelerationMin, accelerationMax;
    float birthAlphaMin, birthAlphaMax;
    float deathAlphaMin, deathAlphaMax;
    float birthSizeMin, birthSizeMax;
    float deathSizeMin, deathSizeMax;
    Vector3 birthColourA, birthColourB;
    Vector3 deathColourA, deathColourB;
    float lifeMin, lifeMax;
    bool respawn;
    int renderMode;
    std::unique_ptr<TgaTexture> texture;
    bool textured;
    bool emitAtPosition;
    std::vector<Particle> particles; // the pool; init sizes it
    int emissionRate;
    float rateVariation;
    float pointSize;
    Vector3 billboardRight;
    Vector3 billboardUp;
    // The fraction of a particle that a frame's rate x frame time leaves over,
    // carried into the next frame so the fire burns alike at any frame rate.
    float emissionCarry;
};
