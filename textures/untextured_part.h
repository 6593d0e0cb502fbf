#pragma once
// Switches 2D texturing off for a part drawn in plain colour and, when the
// part is done, back to what it was: texturing switched off for the whole
// view (key T) stays off through every draw.

#include <GL/gl.h>

class UntexturedPart {
public:
    UntexturedPart() : wasEnabled_(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE) { glDisable(GL_TEXTURE_2D); }
    ~UntexturedPart()
    {
        if (wasEnabled_)
            glEnable(GL_TEXTURE_2D);
    }
    UntexturedPart(const UntexturedPart&) = delete;
    UntexturedPart& operator=(const UntexturedPart&) = delete;

private:
    bool wasEnabled_;
};
