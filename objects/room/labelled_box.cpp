#include "objects/room/labelled_box.h"

#include "objects/room/face.h"
#include "textures/untextured_part.h"

LabelledBox labelledBox;

namespace {

// Model frame: x 0 to 0.23, y 0 to 0.04, z 0 to -0.3. No underside.
constexpr Face cover = {Side::posY, 0.0f, 0.23f, 0.04f, 0.04f, -0.3f, 0.0f, Side::posX, Side::negZ};
constexpr Face spine = {Side::negX, 0.0f, 0.0f, 0.0f, 0.04f, -0.3f, 0.0f, Side::negZ, Side::posY};

// The plain faces (the two ends and the fore-edge), counter-clockwise from
// outside. They carry no texture coordinates: texturing is off for them.
constexpr float plainFaces[3][4][3] = {
    {{0.0f, 0.0f, 0.0f}, {0.23f, 0.0f, 0.0f}, {0.23f, 0.04f, 0.0f}, {0.0f, 0.04f, 0.0f}},
    {{0.23f, 0.0f, -0.3f}, {0.0f, 0.0f, -0.3f}, {0.0f, 0.04f, -0.3f}, {0.23f, 0.04f, -0.3f}},
    {{0.23f, 0.0f, 0.0f}, {0.23f, 0.0f, -0.3f}, {0.23f, 0.04f, -0.3f}, {0.23f, 0.04f, 0.0f}},
};

} // namespace

void LabelledBox::load()
{
    jpegNames[0] = "Tekstury\\1opengl.jpg";
    jpegNames[1] = "Tekstury\\1openglO.jpg";
    jpegNames[2] = "Tekstury\\3opengl.jpg";
    jpegNames[3] = "Tekstury\\3openglO.jpg";
    loadJpegTextures(4);
    textureSet = 0;
}

void LabelledBox::draw()
{
    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet]);
    glBegin(GL_QUADS);
    emitFace(cover);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, jpegTextures[textureSet + 1]);
    glBegin(GL_QUADS);
    emitFace(spine);
    glEnd();

    // The plain faces follow the pictures shown, not the night switch: white
    // exactly while the day pictures are up.
    {
        const UntexturedPart untextured;
        if (textureSet == 0)
            glColor3f(1.0f, 1.0f, 1.0f);
        else
            glColor3f(0.0f, 0.0f, 0.0f);
        for (const auto& face : plainFaces) {
            glBegin(GL_QUADS);
            for (const auto& corner : face)
                glVertex3fv(corner);
            glEnd();
        }
    }
}
