// Stands in for immediate mode during the selection pass. Mesa before 23.1.2
// keeps a reference to every immediate-mode vertex buffer that is drawn from
// in selection mode and never lets it go: each click would cost half a
// megabyte or more for good. While the render mode is GL_SELECT, the
// program's glBegin/glVertex*/glEnd (GLU's included) are gathered here and
// sent as one client vertex array per primitive, which leaks nothing and
// gives the same hit records. In every other mode the calls go straight
// through. Texture coordinates, colours and normals always go straight
// through: they set current state either way.
#pragma once

// Tests compare both paths: false sends the selection pass's immediate-mode
// calls through unchanged as well. On by default.
void setSelectionCapture(bool enabled);
