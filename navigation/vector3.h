#pragma once

// Three 32-bit floats. The default constructor leaves them unset, as the
// camera and the collision table rely on zero-initialised globals.
struct Vector3 {
    float x, y, z;

    Vector3() = default;
    Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    Vector3 operator-(const Vector3& other) const
    {
        return Vector3(x - other.x, y - other.y, z - other.z);
    }
};
