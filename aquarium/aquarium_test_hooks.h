// Test hook of aquarium/aquarium.h: how the aquarium sends its triangles, so
// that its pictures, hit records and state can be compared with the plain
// stream's.
#pragma once

// The program keeps both on. Off, they give the plain stream: every mesh
// triangle a polygon of its own in immediate mode, and the whole aquarium sent
// whether it can be seen or not.
struct AquariumSending {
    bool skipOutOfView = true; // nothing sent while wholly outside the view volume
    bool meshArrays = true;    // the fish and plant meshes as client vertex arrays
};
void setAquariumSending(const AquariumSending& sending);
