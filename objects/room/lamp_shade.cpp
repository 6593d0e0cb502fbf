/*
 * Loads three bitmaps and draws a lamp shade offset by (0, 1, 1) from the caller's frame: a
 * bracket quad textured with slot 2, then a cone (slot 0) and a cap disc (slot 1). The GLU
 * quadrics are made when null and reused.
 */
#include "objects/room/lamp_shade.h"

void LampShade::load()
{
    loadBitmapTextures({
        "Tekstury\\sufit.bmp",
        "Tekstury\\okap.bmp",
        "Tekstury\\trawa.bmp",
    });
}

void LampShade::draw()
{
    if (!shadeQuadric)
        shadeQuadric = gluNewQuadric();
    if (!capQuadric)
        capQuadric = gluNewQuadric();

    glPushMatrix();
    glTranslatef(0, 1, 1);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[2]);
    glBegin(GL_QUADS); // the bracket, seen mainly from above
    glTexCoord2f(1, 0);
    glVertex3f(0, 0.16f, -0.05f);
    glTexCoord2f(0, 0);
    glVertex3f(0.12f, 0.2f, -0.08f);
    glTexCoord2f(0, 1);
    glVertex3f(0.08f, 0.2f, -0.12f);
    glTexCoord2f(1, 1);
    glVertex3f(0, 0.16f, -0.08f);
    glEnd();

    glPushMatrix();
    glRotatef(-90, 1, 0, 0); // the quadrics' axis points up
    glBindTexture(GL_TEXTURE_2D, bmpTextures[0]);
    // gluNewQuadric may return null; the cone or cap is then skipped.
    if (shadeQuadric)
        gluCylinder(shadeQuadric, 0.07, 0.16, 0.15, 20, 20);
    glTranslatef(0, 0, 0.14f);
    glRotatef(-180, 1, 0, 0); // turned over: the axis points down
    glBindTexture(GL_TEXTURE_2D, bmpTextures[1]);
    // Height 0 with radii 0 to 0.15 makes a flat disc at 0.14, just inside the cone's 0.16 rim.
    if (capQuadric)
        gluCylinder(capQuadric, 0, 0.15, 0, 20, 20);
    glPopMatrix();

    glPopMatrix();
}
