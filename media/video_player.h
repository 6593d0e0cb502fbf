#pragma once

#include <GL/gl.h>

struct AviStream;

// The television's video player: the open clip, the 256 x 256 picture its
// frames are stretched into, and the clock that picks the frame. All zero in
// the zero-initialised television until a clip is opened.
struct VideoPlayer {
    AviStream* stream;        // the open clip; null when none is held
    int frameCount;           // frames 0 .. frameCount - 1 are shown; 0 without a usable clip;
                              // fewer than opened once the clip is found cut short
    int frameWidth;           // source frame size in pixels
    int frameHeight;
    int msPerFrame;           // the clip's length in ms / frameCount; 0 until a clip opens
    unsigned char* dibPixels; // 256 rows of 768 bytes, bottom row first; held while a clip is open
    GLuint videoTexture;      // the television's own, made by each load; 0 before the first
    int currentFrame;         // the frame to show
    int videoClockMs;         // the clip's play time
};
