/*
 * Holds one hidden SDL window and its OpenGL context in a single file-level GlSurface. Opening
 * first closes any earlier surface, and closing resets both handles, so swap and close do nothing
 * when no surface is open.
 */
#include "platform/gl_surface.h"

#include "platform/gl_depth.h"

#include <SDL.h>

namespace {

struct GlSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

GlSurface surface;

} // namespace

bool openGlSurface(int width, int height)
{
    closeGlSurface();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // The depth buffer the program's window gets on the same display.
    for (int depth : depthBitsToTry(24)) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        surface.window = SDL_CreateWindow("varno-gl", 0, 0, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (surface.window)
            break;
    }
    if (!surface.window)
        return false;
    surface.context = SDL_GL_CreateContext(surface.window);
    if (!surface.context) {
        // A window without a context is closed, so a failed open leaves both handles null.
        closeGlSurface();
        return false;
    }
    SDL_GL_MakeCurrent(surface.window, surface.context);
    return true;
}

void swapGlSurface()
{
    if (surface.window)
        SDL_GL_SwapWindow(surface.window);
}

void closeGlSurface()
{
    if (surface.context)
        SDL_GL_DeleteContext(surface.context);
    if (surface.window)
        SDL_DestroyWindow(surface.window);
    // Resetting lets a later open or close start from nothing.
    surface = {};
}
