#pragma once
// The aquarium on the oak bookcase's lower section: a tank with a reef on its
// back wall and ground on its floor, three water plants, five fish of two
// species that wander at random, and additive water and glass over them.
//
// Everything is drawn in the tank frame, the caller's frame scaled by
// (2, 2, 1.2), whose units the fish records use: the inside of the tank is
// x 0 to 1 (left to right seen from the front), y 0 (floor) to 0.5 (rim; the
// water surface at 0.45), z -0.5 (back wall) to 0 (front pane).
// Not pickable and without a night set.

#include "navigation/vector3.h"
#include "textures/textured_object.h"

struct Fish {
    bool active;       // drawn and moved; load sets it for all five
    Vector3 position;  // tank units
    Vector3 velocity;  // added to position once per draw
};

class Aquarium : public TexturedObject {
public:
    static constexpr int fishCount = 5;
    Fish fish[fishCount];
    // Fish 1 and 3 are of species A, the others of species B.
    static constexpr bool isSpeciesA(int index) { return index == 1 || index == 3; }

    // Texture slots. BMP 0, 1 and JPEG 3 are loaded but never bound.
    static constexpr int speciesATexture = 2;   // bmp
    static constexpr int speciesBTexture = 3;   // bmp
    static constexpr int waterTopTexture = 4;   // bmp
    static constexpr int waterSideTexture = 5;  // bmp
    static constexpr int backWallTexture = 0;   // jpeg
    static constexpr int floorTexture = 1;      // jpeg
    static constexpr int glassTexture = 2;      // jpeg

    // The ten textures, every fish active at a random start with zero
    // velocity, then the shared generator seeded from the clock.
    void load();

    // Tank, plants, fish (each moved one step) and water and glass, in the
    // caller's frame. Leaves culling on, blending off with the blend function
    // (GL_SRC_ALPHA, GL_ONE), texturing as it found it, the colour black and
    // the glass texture bound; the matrix as on entry. While everything it
    // draws lies wholly outside the view volume (of the current projection,
    // the pick matrix included) it sends no geometry, but the fish take their
    // step and the state left behind is the same; so for each plant and fish
    // wholly outside it.
    void draw(float frameTime);
    // The water surface, three inner water faces and three panes, added over
    // what is drawn, in the tank frame. With `send` false every state change
    // is made and nothing is sent.
    void drawWaterAndGlass(bool send = true);
    // Reseeds the generator from the clock, then draws every active fish
    // where it is and takes its step. With `send` false, or for a fish
    // wholly outside the view volume, the fish is not sent, but leaves the
    // state its drawing would leave.
    void moveFish(float frameTime, bool send = true);
    // One fish's step, drawing its two signs from the generator as it stands:
    // the swim and nudge of moveFish for one fish, without drawing it.
    void stepFish(int index, float frameTime);
    // One fish of its index's species at the position, its head along the
    // course as seen from the front (x and y; z has no effect). Leaves the
    // matrix as it found it, texturing on and the species texture bound.
    void drawFish(const Vector3& position, const Vector3& course, int index);

    // A value strictly between lo and hi from the grid k / (10 scale),
    // k = 0 up to 32767 / divisor; a range symmetric about 0 gets a random
    // sign. Every try takes two draws; tries repeat until one lands inside.
    static float randomInRange(float lo, float hi, int divisor, int scale);
    // -1 or +1 from one draw.
    static int randomSign();

private:
    // Texturing on and the species texture bound, as a fish is drawn.
    void bindSpecies(int index);
};

extern Aquarium aquarium;
