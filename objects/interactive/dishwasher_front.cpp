/*
 * Steps the front's slide by one frame and draws it shifted along +z, using the sliding-box face
 * tables: the panel with the set's first texture, and the edges, walls, bottom and top with its
 * second.
 */
#include "objects/interactive/dishwasher_front.h"

#include "objects/interactive/sliding_box.h"

DishwasherFront dishwasherFront;

void DishwasherFront::load()
{
    loadBitmapTextures({
        "Tekstury\\1zmywarka_s.bmp",
        "Tekstury\\1bokzlew.bmp",
        "Tekstury\\3zmywarka_s.bmp",
        "Tekstury\\3bokzlew.bmp",
    });
    textureSet = 0;
}

void DishwasherFront::draw()
{
    glPushMatrix();

    // Double-precision steps stored as floats, unclamped: the same rest values
    // as a drawer (0.45999986 open, -0.0099999960 after the first closing).
    if (open == 1 && slide < openBound)
        slide = static_cast<float>(slide + slideStep);
    if (open == 0 && slide > 0)
        slide = static_cast<float>(slide - slideStep);

    glTranslatef(0, 0, slide);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet]);
    drawFaces(slidingBox::panelFaces, CornerOrder::lowestCorner);
    // Slot textureSet + 1 stays bound for both remaining tables, so they share the side texture.
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 1]);
    drawFaces(slidingBox::edgeAndWallFaces, CornerOrder::lowestCorner);
    drawFaces(slidingBox::bottomAndTopFaces, CornerOrder::lowestCorner);
    glPopMatrix();
}
