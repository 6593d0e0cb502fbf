#pragma once
// Test support: a real offscreen OpenGL context, recorded message boxes and
// feedback-mode capture.

#include "tests/support/box.h"
#include "tests/support/working_folder.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
};

// Every message box shown since the last clearMessages(), answered with OK/Yes.
std::vector<RecordedMessage>& recordedMessages();
void clearMessages();

// A fixture with a current 256 x 256 OpenGL context (Mesa llvmpipe under SDL's
// offscreen driver); message boxes are recorded instead of shown.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A GlTest that runs in the generated data set, the program's working folder,
// as the objects' loads expect; skipped when the data set was not generated.
class DataFolderGlTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::optional<InDataFolder> folder_;
};

struct FeedbackVertex {
    float x, y, z;    // window coordinates
    float r, g, b, a; // colour
    float s, t, p, q; // texture coordinate
};

struct FeedbackPolygon {
    std::vector<FeedbackVertex> vertices;
};

// Runs draw in feedback mode (GL_3D_COLOR_TEXTURE) and returns the polygons
// that survived culling and clipping, in order. Lines and points are ignored.
std::vector<FeedbackPolygon> capturePolygons(const std::function<void()>& draw,
                                             int bufferFloats = 1 << 22);

struct FeedbackLine {
    FeedbackVertex from, to;
};

// Runs draw in feedback mode (GL_3D_COLOR_TEXTURE) and returns the line
// segments that survived clipping, in order (a loop or strip as its segments).
// Polygons and points are ignored.
std::vector<FeedbackLine> captureLines(const std::function<void()>& draw,
                                       int bufferFloats = 1 << 20);

// A feedback corner back in object space, through windowToObject.
struct ObjectPoint {
    float x, y, z;
};
ObjectPoint objectPoint(const FeedbackVertex& v);

// A box in object coordinates.
using ObjectBox = Box;

// The object-space box that the corners of polygons [from, to) span, read
// back through windowToObject (so under the projection of setOrthoView).
ObjectBox objectExtent(const std::vector<FeedbackPolygon>& polygons, std::size_t from, std::size_t to);

// Orthographic projection over the box [xmin,xmax] x [ymin,ymax] x [zmin,zmax]
// on the 256 x 256 viewport, model-view identity. windowToObject inverts it.
void setOrthoView(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax);
void windowToObject(const FeedbackVertex& v, float* x, float* y, float* z);

// The window pixel a point shows at under the current model-view, projection
// and viewport: its window coordinates truncated, as glReadPixels counts.
struct WindowPixel {
    int x, y;
};
WindowPixel pixelOf(double x, double y, double z);
