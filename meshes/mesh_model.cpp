/*
 * Turns values into the floats the fixed meshes store, through a decimal round trip that ignores
 * the locale, and replays triangle tables in OpenGL immediate mode, textured or position-only.
 */
#include "meshes/mesh_model.h"

#include <GL/gl.h>

#include <charconv>
#include <cmath>

float floatOfDigits(double value, int digits)
{
    // to_chars with a precision writes what printf's %.*g writes in the "C"
    // locale; from_chars reads as strtof does there, rounding to nearest.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    float read = 0;
    // If parsing fails, read keeps its 0.
    std::from_chars(text, written.ptr, read);
    return read;
}

float sixDigits(double value)
{
    if (std::fabs(value) < 1e-9)
        return 0.0f;
    const float stored = floatOfDigits(value, 6);
    // -0.0f compares equal to 0.0f, so a rounded negative zero leaves as +0.
    return stored == 0.0f ? 0.0f : stored;
}

void drawMeshTriangles(const MeshTable& table)
{
    for (const MeshTriangle& triangle : table) {
        glBegin(GL_POLYGON);
        for (const MeshCorner& c : triangle.corners) {
            // glVertex3f takes the current texture coordinate, so it must be set first.
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    }
}

void drawMeshTable(const MeshTable& table, float red, float green, float blue)
{
    glColor3f(red, green, blue);
    drawMeshTriangles(table);
}

void drawPlainMeshTable(const PlainMeshTable& table)
{
    for (const PlainTriangle& triangle : table) {
        glBegin(GL_POLYGON);
        for (const MeshPoint& p : triangle.corners)
            glVertex3f(p.x, p.y, p.z);
        glEnd();
    }
}
