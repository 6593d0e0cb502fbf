#pragma once

#include "navigation/vector3.h"

class ParticleSystem;

// Vector helpers of the particle code; values in, values out.
Vector3 makeVector(float x, float y, float z);
Vector3 scaleVector(Vector3 v, float s);
Vector3 addVectors(Vector3 a, Vector3 b);
Vector3 subtractVectors(Vector3 a, Vector3 b);
Vector3 divideVector(Vector3 v, float d);
Vector3 sumVectors(const Vector3& a, const Vector3& b);
Vector3& addInto(Vector3& a, const Vector3& b);
float dotVectors(Vector3 a, Vector3 b);

// Random draws on the program's generator: unit 0..1 inclusive, signed -1..1,
// and ranged over a pair of bounds in either order. The unit and signed draws
// are doubles, as a 15-bit value divided by 32767.0 is; a ranged draw is
// formed in double precision and rounded to float once.
double unitDraw();
double signedDraw();
float rangedDraw(float first, float second);

// One slot of a particle system's pool. One unit of age is ten units of the
// frame time it is updated with.
class Particle {
public:
    Vector3 position;
    Vector3 velocity;
    Vector3 acceleration;
    float angle;
    float spin;
    float spinAcceleration;
    float alpha;
    float alphaDelta;
    Vector3 colour;
    Vector3 colourDelta;
    float size;
    float sizeDelta;
    float life;
    float age;
    ParticleSystem* owner;
    bool alive;

    void emit(ParticleSystem* system);
    void update(float dt);
    void render();
};
