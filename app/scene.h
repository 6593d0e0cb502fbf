// The scene: OpenGL state, start pose, collision boxes and the loading of every
// object (initScene), and the render of every object at its place under its
// pick name (drawScene).
#pragma once

// Needs a current context. Always true.
bool initScene();
// Needs the model-view matrix current and a projection set. Always true.
bool drawScene();
