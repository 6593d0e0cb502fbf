// The pictures of the flat's rooms and fittings, each painted at the size
// asked for. Materials alone (a plain wood, a plaster) are in materials.h; the
// table that names which file gets which picture is in textures.cpp.
#pragma once

#include "tools/datagen/image.h"

#include <cstdint>

namespace datagen {

// The shell (pictures_shell.cpp): the entrance door, the wall behind a wall
// lamp and the living-room floor, lamp-lit or not, by day or night.
Image entranceDoor(int w, int h);
Image wallLamp(int w, int h, bool lit, bool isNight);
Image parquet(int w, int h, std::uint32_t seed, bool lampLit, bool isNight);

// The living room (pictures_living.cpp): furnishings, lamps, the clock,
// books and binders, the fireplace.
Image carpet(int w, int h);
Image painting(int w, int h);
Image stainedGlass(int w, int h);
Image glow(int w, int h, Rgb centre, float sharpness);
Image smoke(int w, int h);
Image cigar(int w, int h);
Image amber(int w, int h, bool lit);
Image clockFace(int w, int h);
Image binderSpine(int w, int h, Rgb colour, int number);
Image bookCover(int w, int h);
Image bookSpine(int w, int h);
// glowFrame -1 is the cold hearth by day, 0 to 2 the frames of its glow at
// night.
Image hearth(int w, int h, int glowFrame);

// The living room's electronics (pictures_media.cpp): the computer, the
// remote control, the stereo and the television.
Image screen(int w, int h, int variant);
Image keyboard(int w, int h);
Image systemUnit(int w, int h);
Image remoteTop(int w, int h);
Image speakerFront(int w, int h);
Image stereoFront(int w, int h);
Image stereoBack(int w, int h);
Image stereoTop(int w, int h);
Image tvScreenStill(int w, int h);
// One of the four strips around the screen, by the last digit of its file
// stem: '3', '4', '5' or '8'.
Image tvFrameStrip(char which, int w, int h);

// The kitchen (pictures_kitchen.cpp): appliances and fittings.
Image flame(int w, int h, Rgb inner, Rgb outer);
Image hob(int w, int h, bool isNight);
Image knobTop(int w, int h);
Image ovenDoor(int w, int h);
Image controlStrip(int w, int h, Rgb base, int knobs, bool display);
Image steelStrip(int w, int h, std::uint32_t seed);
Image dishwasherTop(int w, int h);
Image plinth(int w, int h);
Image dishwasherFront(int w, int h);
Image fridgeDoor(int w, int h);
Image cookerHoodPanel(int w, int h);
Image sinkBottom(int w, int h);
Image worktop(int w, int h);

} // namespace datagen
