#include "objects/interactive/fridge.h"

#include "objects/interactive/axis_face.h"

Fridge fridge;

namespace {

// A door slab in the door's frame: local x 0 is its outer face (world x 12.85
// when shut), x 0.1 its inner face; z from the free edge -1.1 to the hinge 0.
// Texture slots: front set + 0, inner face 3 in both sets, edges set + 3.
struct DoorSlab {
    AxisFace front;
    AxisFace inner;
    AxisFace edges[3];
};

constexpr DoorSlab doorSlab(float bottom, float top)
{
    return {
        {{0, bottom, -1.1f}, {0, top, 0}, towardMinusX, towardPlusZ, towardPlusY},
        {{0.1f, bottom, -1.1f}, {0.1f, top, 0}, towardPlusX, towardPlusZ, towardPlusY},
        {
            {{0, bottom, 0}, {0.1f, top, 0}, towardPlusZ, towardPlusX, towardPlusY},         // hinge-side edge
            {{0, bottom, -1.1f}, {0.1f, top, -1.1f}, towardMinusZ, towardPlusX, towardPlusY}, // free edge
            {{0, top, -1.1f}, {0.1f, top, 0}, towardPlusY, towardPlusZ, towardMinusX},       // top edge
        },
    };
}

constexpr DoorSlab lowerDoor = doorSlab(0, 1.47f);
constexpr DoorSlab upperDoor = doorSlab(1.53f, 2.2f);

// Body faces in drawing order; the slot is set + n where fixed is false.
struct BodyFace {
    AxisFace face;
    int slot;
    bool fixed;
};

constexpr BodyFace body[] = {
    {{{12.95f, 0, -1.1f}, {14, 2.2f, -1.1f}, towardMinusZ, towardMinusX, towardPlusY}, 1, false},      // outer side panel
    {{{12.95f, 0, -1.1f}, {12.95f, 2.2f, -1.05f}, towardMinusX, towardPlusZ, towardPlusY}, 2, false},  // frame, free side
    {{{12.95f, 0, -0.05f}, {12.95f, 2.2f, 0}, towardMinusX, towardPlusZ, towardPlusY}, 2, false},      // frame, hinge side
    {{{12.95f, 0, -1.05f}, {12.95f, 0.1f, -0.05f}, towardMinusX, towardPlusZ, towardPlusY}, 2, false}, // frame, bottom
    {{{12.95f, 1.45f, -1.1f}, {12.95f, 1.55f, 0}, towardMinusX, towardPlusZ, towardPlusY}, 2, false},  // frame, middle
    {{{12.95f, 2.1f, -1.05f}, {12.95f, 2.2f, -0.05f}, towardMinusX, towardPlusZ, towardPlusY}, 2, false}, // frame, top
    {{{12.95f, 0.1f, -1.05f}, {13.95f, 0.1f, -0.05f}, towardPlusY, towardPlusZ, towardPlusX}, 3, true},   // lower floor
    {{{12.95f, 1.45f, -1.05f}, {13.95f, 1.45f, -0.05f}, towardMinusY, towardPlusZ, towardPlusX}, 3, true}, // lower ceiling
    {{{12.95f, 0.1f, -0.05f}, {13.95f, 1.45f, -0.05f}, towardMinusZ, towardMinusX, towardPlusY}, 3, true}, // lower wall
    {{{12.95f, 0.1f, -1.05f}, {13.95f, 1.45f, -1.05f}, towardPlusZ, towardMinusX, towardPlusY}, 3, true},  // lower wall
    {{{13.95f, 0.1f, -1.05f}, {13.95f, 1.45f, -0.05f}, towardMinusX, towardMinusY, towardMinusZ}, 3, true}, // lower back
    {{{12.95f, 1.55f, -1.05f}, {13.95f, 1.55f, -0.05f}, towardPlusY, towardPlusZ, towardPlusX}, 3, true},   // upper floor
    {{{12.95f, 2.1f, -1.05f}, {13.95f, 2.1f, -0.05f}, towardMinusY, towardPlusZ, towardPlusX}, 3, true},    // upper ceiling
    {{{12.95f, 1.55f, -0.05f}, {13.95f, 2.1f, -0.05f}, towardMinusZ, towardMinusX, towardPlusY}, 3, true},  // upper wall
    {{{12.95f, 1.55f, -1.05f}, {13.95f, 2.1f, -1.05f}, towardPlusZ, towardMinusX, towardPlusY}, 3, true},   // upper wall
    {{{13.95f, 1.55f, -1.05f}, {13.95f, 2.1f, -0.05f}, towardMinusX, towardMinusY, towardMinusZ}, 3, true}, // upper back
    {{{13.1f, 0.1f, -1.05f}, {13.1f, 0.4f, -0.05f}, towardMinusX, towardMinusY, towardMinusZ}, 2, true},    // crisper front
};

constexpr AxisFace shelf(float y, AxisDirection faces)
{
    return {{13.1f, y, -1.05f}, {13.95f, y, -0.05f}, faces, towardMinusX, towardMinusZ};
}

constexpr AxisFace shelves[] = {
    shelf(0.4f, towardPlusY),  // crisper lid
    shelf(0.7f, towardPlusY),  // middle shelf
    shelf(1.0f, towardMinusY), // top shelf, underside
    shelf(1.0f, towardPlusY),  // top shelf
    shelf(0.7f, towardMinusY), // middle shelf, underside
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
    drawAxisFaces(&slab.front, 1);
    glBindTexture(GL_TEXTURE_2D, textures[3]);
    drawAxisFaces(&slab.inner, 1);
    glBindTexture(GL_TEXTURE_2D, textures[textureSet + 3]);
    drawAxisFaces(slab.edges, 3);
    glPopMatrix();
}

} // namespace

void Fridge::load()
{
    bmpNames[0] = "Tekstury\\1lodowka.bmp";
    bmpNames[1] = "Tekstury\\1radio_tyl.bmp";
    bmpNames[2] = "Tekstury\\1bokzlew.bmp";
    bmpNames[3] = "Tekstury\\1kran.bmp";
    bmpNames[4] = "Tekstury\\1bokzlew.bmp";
    bmpNames[5] = "Tekstury\\3lodowka.bmp";
    bmpNames[6] = "Tekstury\\3radio_tyl.bmp";
    bmpNames[7] = "Tekstury\\3bokzlew.bmp";
    bmpNames[8] = "Tekstury\\3kran.bmp";
    bmpNames[9] = "Tekstury\\1bokzlew.bmp"; // the shelves look the same by night
    loadBitmapTextures(10);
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
        drawAxisFaces(&face.face, 1);
    }

    // The shelves are see-through; the saturating blend keeps them faint.
    glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + 4]);
    drawAxisFaces(shelves, 5);
    glDisable(GL_BLEND);

    glPopMatrix();
}
