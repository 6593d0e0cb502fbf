#include "objects/interactive/fridge.h"

#include "objects/face.h"

Fridge fridge;

namespace {

// A door slab in the door's frame: local x 0 is its outer face (world x 12.85
// when shut), x 0.1 its inner face; z from the free edge -1.1 to the hinge 0.
// Texture slots: front set + 0, inner face 3 in both sets, edges set + 3.
struct DoorSlab {
    Face front;
    Face inner;
    Face edges[3];
};

constexpr DoorSlab doorSlab(float bottom, float top)
{
    return {
        {Side::negX, 0, 0, bottom, top, -1.1f, 0, Side::posZ, Side::posY},
        {Side::posX, 0.1f, 0.1f, bottom, top, -1.1f, 0, Side::posZ, Side::posY},
        {
            {Side::posZ, 0, 0.1f, bottom, top, 0, 0, Side::posX, Side::posY},         // hinge-side edge
            {Side::negZ, 0, 0.1f, bottom, top, -1.1f, -1.1f, Side::posX, Side::posY}, // free edge
            {Side::posY, 0, 0.1f, top, top, -1.1f, 0, Side::posZ, Side::negX},       // top edge
        },
    };
}

constexpr DoorSlab lowerDoor = doorSlab(0, 1.47f);
constexpr DoorSlab upperDoor = doorSlab(1.53f, 2.2f);

// Body faces in drawing order; the slot is set + n where fixed is false.
struct BodyFace {
    Face face;
    int slot;
    bool fixed;
};

constexpr BodyFace body[] = {
    {{Side::negZ, 12.95f, 14, 0, 2.2f, -1.1f, -1.1f, Side::negX, Side::posY}, 1, false},      // outer side panel
    {{Side::negX, 12.95f, 12.95f, 0, 2.2f, -1.1f, -1.05f, Side::posZ, Side::posY}, 2, false},  // frame, free side
    {{Side::negX, 12.95f, 12.95f, 0, 2.2f, -0.05f, 0, Side::posZ, Side::posY}, 2, false},      // frame, hinge side
    {{Side::negX, 12.95f, 12.95f, 0, 0.1f, -1.05f, -0.05f, Side::posZ, Side::posY}, 2, false}, // frame, bottom
    {{Side::negX, 12.95f, 12.95f, 1.45f, 1.55f, -1.1f, 0, Side::posZ, Side::posY}, 2, false},  // frame, middle
    {{Side::negX, 12.95f, 12.95f, 2.1f, 2.2f, -1.05f, -0.05f, Side::posZ, Side::posY}, 2, false}, // frame, top
    {{Side::posY, 12.95f, 13.95f, 0.1f, 0.1f, -1.05f, -0.05f, Side::posZ, Side::posX}, 3, true},   // lower floor
    {{Side::negY, 12.95f, 13.95f, 1.45f, 1.45f, -1.05f, -0.05f, Side::posZ, Side::posX}, 3, true}, // lower ceiling
    {{Side::negZ, 12.95f, 13.95f, 0.1f, 1.45f, -0.05f, -0.05f, Side::negX, Side::posY}, 3, true}, // lower wall
    {{Side::posZ, 12.95f, 13.95f, 0.1f, 1.45f, -1.05f, -1.05f, Side::negX, Side::posY}, 3, true},  // lower wall
    {{Side::negX, 13.95f, 13.95f, 0.1f, 1.45f, -1.05f, -0.05f, Side::negY, Side::negZ}, 3, true}, // lower back
    {{Side::posY, 12.95f, 13.95f, 1.55f, 1.55f, -1.05f, -0.05f, Side::posZ, Side::posX}, 3, true},   // upper floor
    {{Side::negY, 12.95f, 13.95f, 2.1f, 2.1f, -1.05f, -0.05f, Side::posZ, Side::posX}, 3, true},    // upper ceiling
    {{Side::negZ, 12.95f, 13.95f, 1.55f, 2.1f, -0.05f, -0.05f, Side::negX, Side::posY}, 3, true},  // upper wall
    {{Side::posZ, 12.95f, 13.95f, 1.55f, 2.1f, -1.05f, -1.05f, Side::negX, Side::posY}, 3, true},   // upper wall
    {{Side::negX, 13.95f, 13.95f, 1.55f, 2.1f, -1.05f, -0.05f, Side::negY, Side::negZ}, 3, true}, // upper back
    {{Side::negX, 13.1f, 13.1f, 0.1f, 0.4f, -1.05f, -0.05f, Side::negY, Side::negZ}, 2, true},    // crisper front
};

constexpr Face shelf(float y, Side faces)
{
    return {faces, 13.1f, 13.95f, y, y, -1.05f, -0.05f, Side::negX, Side::negZ};
}

constexpr Face shelves[] = {
    shelf(0.4f, Side::posY),  // crisper lid
    shelf(0.7f, Side::posY),  // middle shelf
    shelf(1.0f, Side::negY), // top shelf, underside
    shelf(1.0f, Side::posY),  // top shelf
    shelf(0.7f, Side::negY), // middle shelf, underside
};

void drawDoor(const DoorSlab& slab, int& open, int& angle, const GLuint* textures, int textureSet)
{
    glPushMatrix();
    // The frame shows the angle from before this step.
    glRotatef(static_cast<float>(angle), 0, 1, 0);
    if (open == 1 && angle <= Fridge::openAngle - 1)
        ++angle;
    if (open == 0 && angle > 0)
        --angle;

    glBindTexture(GL_TEXTURE_2D, textures[textureSet]);
    drawFace(slab.front, CornerOrder::lowestCorner);
    glBindTexture(GL_TEXTURE_2D, textures[3]);
    drawFace(slab.inner, CornerOrder::lowestCorner);
    glBindTexture(GL_TEXTURE_2D, textures[textureSet + 3]);
    drawFaces(slab.edges, CornerOrder::lowestCorner);
    glPopMatrix();
}

} // namespace

void Fridge::load()
{
    loadBitmapTextures({
        "Tekstury\\1lodowka.bmp",
        "Tekstury\\1radio_tyl.bmp",
        "Tekstury\\1bokzlew.bmp",
        "Tekstury\\1kran.bmp",
        "Tekstury\\1bokzlew.bmp",
        "Tekstury\\3lodowka.bmp",
        "Tekstury\\3radio_tyl.bmp",
        "Tekstury\\3bokzlew.bmp",
        "Tekstury\\3kran.bmp",
        "Tekstury\\1bokzlew.bmp", // the shelves look the same by night
    });
    textureSet = 0;
}

void Fridge::drawLowerDoor()
{
    drawDoor(lowerDoor, lowerDoorOpen, lowerDoorAngle, bmpTextures, textureSet);
}

void Fridge::drawUpperDoor()
{
    drawDoor(upperDoor, upperDoorOpen, upperDoorAngle, bmpTextures, textureSet);
}

void Fridge::draw()
{
    glPushMatrix();

    glPushMatrix();
    glTranslatef(12.85f, 0, 0);
    glLoadName(lowerDoorName);
    drawLowerDoor();
    glLoadName(0);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(12.85f, 0, 0);
    glLoadName(upperDoorName);
    drawUpperDoor();
    glLoadName(0);
    glPopMatrix();

    for (const BodyFace& face : body) {
        glBindTexture(GL_TEXTURE_2D, bmpTextures[face.fixed ? face.slot : textureSet + face.slot]);
        drawFace(face.face, CornerOrder::lowestCorner);
    }

    // The shelves are see-through; the saturating blend keeps them faint.
    glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 4]);
    drawFaces(shelves, CornerOrder::lowestCorner);
    glDisable(GL_BLEND);

    glPopMatrix();
}
