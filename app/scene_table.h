// The scene's two tables, shared by the scene set-up and render, the tests and
// the benchmark: the load order of the instances and the drawing order with
// each draw's placement and pick name.
#pragma once

#include <GL/gl.h>

// One model-view operation of a placement; each multiplies the current matrix
// on the right, so the last one of a placement acts first on the object.
struct SceneTransform {
    enum Kind { end, translate, rotate, scale };
    Kind kind;
    float a, b, c, d; // translate, scale: x, y, z; rotate: degrees, then the axis
};

constexpr int maxPlacementSteps = 4;

struct SceneLoad {
    const char* instance;
    void (*load)();
};

struct SceneDraw {
    const char* instance;
    // An empty placement (first kind end) draws directly in the look-at frame,
    // without a push and pop of the model-view matrix.
    SceneTransform placement[maxPlacementSteps];
    // Loaded right before the draw and replaced by 0 right after it; 0 draws
    // under the name 0 already current.
    GLuint pickName;
    void (*draw)();
};

extern const SceneLoad sceneLoadOrder[];
extern const int sceneLoadCount;
extern const SceneDraw sceneDrawOrder[];
extern const int sceneDrawCount;

// The start of every frame of the scene: clears the buffers, sets the view
// from the camera and leaves one name, 0, on the name stack.
void beginSceneFrame();
// Multiplies the placement's operations into the current matrix, in order.
void applyPlacement(const SceneDraw& row);
// One row of the drawing order: push, placement, name, draw, name 0, pop.
void drawSceneRow(const SceneDraw& row);
