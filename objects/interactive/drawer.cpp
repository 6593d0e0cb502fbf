#include "objects/interactive/drawer.h"

#include "objects/interactive/sliding_box.h"

Drawer drawer1;
Drawer drawer2;
Drawer drawer3;
Drawer drawer4;
Drawer drawer5;
Drawer drawer6;
Drawer drawer7;
Drawer drawer8;
Drawer drawer9;
Drawer drawer10;

void Drawer::load()
{
    loadBitmapTextures({
        "Tekstury\\11.bmp",
        "Tekstury\\1drzewo2.bmp",
        "Tekstury\\13.bmp",
        "Tekstury\\31.bmp",
        "Tekstury\\3drzewo2.bmp",
        "Tekstury\\33.bmp",
    });
    textureSet = 0;
}

void Drawer::draw()
{
    glPushMatrix();
    glTranslatef(slide, 0, 0);

    // Each step is made in double precision and stored as a float, and nothing
    // clamps it: a full opening rests at 0.45999986, and after the first
    // closing the drawer rests one step below 0 (-0.0099999960).
    if (open == 1 && slide <= openBound)
        slide = static_cast<float>(slide + slideStep);
    if (open == 0 && slide > 0)
        slide = static_cast<float>(slide - slideStep);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    glRotatef(90, 0, 1, 0);
    drawFaces(slidingBox::panelFaces, CornerOrder::lowestCorner);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    drawFaces(slidingBox::edgeAndWallFaces, CornerOrder::lowestCorner);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 2]);
    drawFaces(slidingBox::bottomAndTopFaces, CornerOrder::lowestCorner);
    glPopMatrix();
}
