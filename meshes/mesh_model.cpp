#include "meshes/mesh_model.h"

#include <GL/gl.h>

void drawMeshTriangles(const MeshTable& table)
{
    for (const MeshTriangle& triangle : table) {
        glBegin(GL_POLYGON);
        for (const MeshCorner& c : triangle.corners) {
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
