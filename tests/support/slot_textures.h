#pragma once
// Stand-in textures that tell which slot of a scene object is bound: either
// plain names (read back with GL_TEXTURE_BINDING_2D) or 1 x 1 textures of a
// colour that encodes the slot (read back from the framebuffer).

#include "textures/textured_object.h"

#include <functional>

// bmpTextures[i] = bmpName(i), jpegTextures[i] = jpegName(i). Unused names
// that glBindTexture turns into textures of their own.
constexpr GLuint bmpName(int slot) { return 1000u + static_cast<GLuint>(slot); }
constexpr GLuint jpegName(int slot) { return 2000u + static_cast<GLuint>(slot); }
void assignSlotNames(TexturedObject& object);

// Fills every slot with a new 1 x 1 texture whose colour encodes it.
void assignSlotColours(TexturedObject& object);

// The slot whose colour the pixel at (x, y) of the framebuffer shows: a BMP
// slot 0..24, a JPEG slot as 100 + slot, -1 for any other colour.
int slotAtPixel(int x, int y);

// Sets the scene's fixed state (depth test, culling, texturing in the decal
// environment), a 60-degree perspective on the 256 x 256 viewport from eye
// toward centre, clears and runs draw.
void renderFrom(const float eye[3], const float centre[3], const std::function<void()>& draw);
