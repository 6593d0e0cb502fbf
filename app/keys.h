// Keyboard handling: walking, turning, rising, crouching and jumping, and the
// four keys that act once per press (fog, texturing, box view, day/night).
#pragma once

// Virtual-key codes of the movement keys; 9999 is no key and never reads down.
constexpr int keyCodeCount = 17;
extern const int keyCodes[keyCodeCount];

extern float baseStep;     // step per time unit before speedFactor
extern float speedFactor;  // 1 while Shift is down, else 3; takes effect the next frame
extern float crouchDepth;  // how far crouching lowers the eye
extern bool crouched;
extern bool showCollisionBoxes;
extern bool nightMode;

// Runs once per frame before mouse look and the scene render.
void handleKeys();

// Writes every object's textureSet: its night value when night is true, 0 for
// the day set. Also used after a window re-creation while nightMode is set.
void writeTextureSets(bool night);
