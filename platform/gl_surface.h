// A bare OpenGL context on a hidden window, for the tests and the benchmark:
// no message queue, no dialogs. With SDL_VIDEODRIVER=offscreen it needs no
// display (Mesa llvmpipe). Double buffered, compatibility profile, and the
// depth buffer the program's window gets on the same display.
#pragma once

// Opens the surface and makes its context current. False when no context can be had.
bool openGlSurface(int width, int height);
void swapGlSurface();
void closeGlSurface();
