#include "meshes/mesh_model.h"

#include <GL/gl.h>

void drawMeshTable(const MeshTable& table, float red, float green, float blue)
{
    glColor3f(red, green, blue);
    for (const MeshTriangle& triangle : table) {
        glBegin(GL_POLYGON);
        for (const MeshCorner& c : triangle.corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    }
}
