#include "platform/immediate_capture.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

template <typename Function>
Function realFunction(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "varno: the OpenGL library has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

struct ImmediateCapture {
    bool enabled = true;
    bool selecting = false; // the render mode is GL_SELECT
    bool arraysSet = false; // the client-array state for the pass is set up
    bool gathering = false; // between glBegin and glEnd while selecting
    GLenum primitive = GL_POINTS;
    std::vector<GLfloat> vertices; // x, y, z, w per corner; kept between primitives
};

ImmediateCapture capture;

void gather(GLfloat x, GLfloat y, GLfloat z)
{
    capture.vertices.insert(capture.vertices.end(), {x, y, z, 1.0f});
}

} // namespace

void setSelectionCapture(bool enabled)
{
    capture.enabled = enabled;
}

extern "C" {

GLint glRenderMode(GLenum mode)
{
    static const auto real = realFunction<GLint (*)(GLenum)>("glRenderMode");
    const GLint result = real(mode);
    GLint now = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &now);
    capture.selecting = now == GL_SELECT;
    // The vertex array that carries the gathered primitives is set up once
    // for the whole pass and the program's client-array state given back at
    // its end: setting it up for every primitive made the driver check its
    // arrays again for each of the scene's tens of thousands of triangles.
    if (capture.selecting && !capture.arraysSet) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_EDGE_FLAG_ARRAY);
        glDisableClientState(GL_INDEX_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        capture.arraysSet = true;
    } else if (!capture.selecting && capture.arraysSet) {
        glPopClientAttrib();
        capture.arraysSet = false;
    }
    return result;
}

void glBegin(GLenum mode)
{
    static const auto real = realFunction<void (*)(GLenum)>("glBegin");
    if (capture.enabled && capture.selecting) {
        capture.gathering = true;
        capture.primitive = mode;
        capture.vertices.clear();
        return;
    }
    real(mode);
}

void glEnd()
{
    static const auto real = realFunction<void (*)()>("glEnd");
    if (!capture.gathering) {
        real();
        return;
    }
    capture.gathering = false;
    if (capture.vertices.empty())
        return;
    glVertexPointer(4, GL_FLOAT, 0, capture.vertices.data());
    glDrawArrays(capture.primitive, 0, static_cast<GLsizei>(capture.vertices.size() / 4));
}

void glVertex2f(GLfloat x, GLfloat y)
{
    static const auto real = realFunction<void (*)(GLfloat, GLfloat)>("glVertex2f");
    if (capture.gathering)
        gather(x, y, 0);
    else
        real(x, y);
}

void glVertex2fv(const GLfloat* v)
{
    static const auto real = realFunction<void (*)(const GLfloat*)>("glVertex2fv");
    if (capture.gathering)
        gather(v[0], v[1], 0);
    else
        real(v);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    static const auto real = realFunction<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    if (capture.gathering)
        gather(x, y, z);
    else
        real(x, y, z);
}

void glVertex3fv(const GLfloat* v)
{
    static const auto real = realFunction<void (*)(const GLfloat*)>("glVertex3fv");
    if (capture.gathering)
        gather(v[0], v[1], v[2]);
    else
        real(v);
}

} // extern "C"
