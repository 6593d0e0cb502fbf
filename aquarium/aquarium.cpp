#include "aquarium/aquarium.h"
#include "aquarium/aquarium_test_hooks.h"

#include "meshes/fish_a/fish_model_a.h"
#include "meshes/fish_b/fish_model_b.h"
#include "meshes/mesh_array.h"
#include "meshes/water_plant/water_plant_model.h"
#include "objects/face.h"
#include "platform/random.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

Aquarium aquarium;

namespace {

AquariumSending sending;

// The tank frame: the aquarium's own frame is 2 long, 1 high, 0.6 deep.
constexpr float tankScale[3] = {2, 2, 1.2f};

// The plant model is some 5,600 units high: at this scale it reaches a little
// over half the tank, below the water surface.
constexpr float plantScale = 0.00005f;
constexpr float plantColour[3] = {0.5f, 1, 0.5f};

// Fish are drawn about 0.12 tank units long, a little fuller across than
// their length and height would give.
constexpr float fishScale[3] = {0.3f, 0.3f, 0.33f};
// Radians to degrees with half a turn rounded to 3.141 rather than pi: a
// steep course pitches a little past vertical (atan(1) gives 45.008 degrees).
constexpr double roundedHalfTurn = 3.141;

// The swim: a random direction each clock second at a speed that grows with
// the fish's index, and a vertical drift built up by random nudges.
constexpr double swimSpeed = 0.002;
constexpr int speedFactor[Aquarium::fishCount] = {2, 3, 4, 5, 6};
constexpr double nudge = 0.0002;
constexpr double driftLimit = 0.01;
// Velocities are per call. Below a frame time of 1 (two seconds) they are
// scaled by the frame's length in 40 ms units (50 x frame time), so that a
// fish swims the same distance per second at any frame rate: the unscaled
// step is its swim in 1/25 second.
constexpr float frameTimeLimit = 1;
constexpr double frameTimeGain = 50;

// The band the fish are steered back into, one correction step per call.
constexpr double xLow = 0.1, xHigh = 0.9;
constexpr float xStep = 0.02f;
constexpr double yLow = 0.08, yHigh = 0.4;
constexpr float yStep = 0.01f;

// The water, which no fish leaves at any frame rate: the corrections above
// never reach these at 30 frames per second and more, but a long frame (start-
// up, F1, a slow renderer) steps a fish past the band by more than one
// correction can bring back.
constexpr float waterXLow = 0.06f, waterXHigh = 0.94f;
constexpr float waterYLow = 0.03f, waterYHigh = 0.42f;

// The start placement: three tries kept, three more drawn and dropped.
struct PlacementCall {
    float lo, hi;
    int divisor, scale;
};
constexpr PlacementCall startX{0.05f, 0.95f, 100, 100};
constexpr PlacementCall startY{0.05f, 0.4f, 100, 100};
constexpr PlacementCall startZ{0.1f, 0.4f, 100, 100};
constexpr PlacementCall dropped{-0.01f, 0.01f, 10000, 1000000};

float drawPlacement(const PlacementCall& c)
{
    return Aquarium::randomInRange(c.lo, c.hi, c.divisor, c.scale);
}

// The tank's quads in the tank frame, each stretched once over its face.
// The reef and the ground have s = 0 at the right-hand side seen from the
// front.
constexpr TexturedQuad reef = {{{0, 0, 1, 0, -0.5f}, {0, 1, 1, 0.5f, -0.5f}, {1, 1, 0, 0.5f, -0.5f}, {1, 0, 0, 0, -0.5f}}};
constexpr TexturedQuad ground = {{{0, 0, 1, 0, 0}, {0, 1, 1, 0, -0.5f}, {1, 1, 0, 0, -0.5f}, {1, 0, 0, 0, 0}}};
// The water surface, out to the glass.
constexpr TexturedQuad waterSurface = {{{0, 1, 0, 0.45f, 0}, {1, 1, 0, 0.45f, -0.5f}, {1, 0, 1, 0.45f, -0.5f}, {0, 0, 1, 0.45f, 0}}};
// The water body's front, right and left, 0.01 inside the glass.
constexpr TexturedQuad waterSides[] = {
    {{{0, 1, 1, 0, -0.01f}, {1, 1, 1, 0.45f, -0.01f}, {1, 0, 0, 0.45f, -0.01f}, {0, 0, 0, 0, -0.01f}}},
    {{{0, 1, 0.99f, 0, -0.5f}, {1, 1, 0.99f, 0.45f, -0.5f}, {1, 0, 0.99f, 0.45f, -0.01f}, {0, 0, 0.99f, 0, -0.01f}}},
    {{{0, 0, 0.01f, 0, -0.01f}, {1, 0, 0.01f, 0.45f, -0.01f}, {1, 1, 0.01f, 0.45f, -0.5f}, {0, 1, 0.01f, 0, -0.5f}}},
};
// The panes, right, left and front (at z 0), up to the rim; none at the back
// or on top.
constexpr TexturedQuad panes[] = {
    {{{0, 1, 1, 0, -0.5f}, {1, 1, 1, 0.5f, -0.5f}, {1, 0, 1, 0.5f, 0}, {0, 0, 1, 0, 0}}},
    {{{0, 1, 0, 0, 0}, {1, 1, 0, 0.5f, 0}, {1, 0, 0, 0.5f, -0.5f}, {0, 0, 0, 0, -0.5f}}},
    {{{0, 1, 1, 0, 0}, {1, 1, 1, 0.5f, 0}, {1, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 0}}},
};

// The plants stand in a row 0.2 in front of the back wall: the first at 0.6,
// each next one a step further right, the second step half the first.
constexpr float plantFootZ = -0.3f;
constexpr float plantSteps[3] = {0.6f, 0.2f, 0.1f};

void drawPlant()
{
    glPushMatrix();
    glScalef(plantScale, plantScale, plantScale);
    if (sending.meshArrays)
        drawMeshArray(waterPlantMeshArray());
    else
        drawWaterPlantMeshes();
    glPopMatrix();
}

// A quad, or only the texture coordinate its last corner leaves current.
void sendQuad(const TexturedQuad& quad, bool send)
{
    if (send)
        drawQuad(quad);
    else
        glTexCoord2f(quad.corners[3].s, quad.corners[3].t);
}

// An axis-aligned box in the tank frame.
struct TankBox {
    float lo[3], hi[3];

    // The box of the ball of the radius about the point.
    static TankBox around(const float point[3], float radius)
    {
        return {{point[0] - radius, point[1] - radius, point[2] - radius},
                {point[0] + radius, point[1] + radius, point[2] + radius}};
    }

    // Widened to hold the point.
    void add(const float point[3])
    {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], point[i]);
            hi[i] = std::max(hi[i], point[i]);
        }
    }

    // Widened to hold the other box.
    void add(const TankBox& other)
    {
        add(other.lo);
        add(other.hi);
    }

    void grow(float by)
    {
        for (int i = 0; i < 3; ++i) {
            lo[i] -= by;
            hi[i] += by;
        }
    }
};

// The largest distance of a corner from the model's origin.
float meshRadius(const MeshArray& array)
{
    float largest = 0;
    for (std::size_t i = 0; i + 2 < array.positions.size(); i += 3) {
        const float* p = &array.positions[i];
        largest = std::max(largest, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    }
    return largest;
}

// The margin keeps faces that lie on a box's sides (the panes, the back
// wall, the floor) clear of rounding in the view test.
constexpr float boxMargin = 0.01f;

// Each plant's box in the tank frame, from its corners.
const std::array<TankBox, 3>& plantBoxes()
{
    static const std::array<TankBox, 3> boxes = [] {
        std::array<TankBox, 3> made{};
        const std::vector<GLfloat>& plant = waterPlantMeshArray().positions;
        float footX = 0;
        for (std::size_t n = 0; n < made.size(); ++n) {
            footX += plantSteps[n];
            const float foot[3] = {footX, 0, plantFootZ};
            TankBox box = TankBox::around(foot, 0);
            for (std::size_t i = 0; i + 2 < plant.size(); i += 3) {
                const float corner[3] = {footX + plantScale * plant[i], plantScale * plant[i + 1],
                                         plantFootZ + plantScale * plant[i + 2]};
                box.add(corner);
            }
            box.grow(boxMargin);
            made[n] = box;
        }
        return made;
    }();
    return boxes;
}

// A fish is turned about its position and scaled by at most the largest of
// its scales, so a ball of that many model radii about its position holds it.
TankBox fishBox(const Fish& f)
{
    static const float fishRadius = std::max(meshRadius(fishAMeshArray()), meshRadius(fishBMeshArray()))
        * std::max({fishScale[0], fishScale[1], fishScale[2]});
    const float centre[3] = {f.position.x, f.position.y, f.position.z};
    return TankBox::around(centre, fishRadius + boxMargin);
}

// A box that holds everything the aquarium draws in the tank frame, with the
// fish where they are now: the inside of the tank (the quads lie on its
// faces), the plants and the active fish.
TankBox contentBox(const Fish (&fish)[Aquarium::fishCount])
{
    TankBox box{{-boxMargin, -boxMargin, -0.5f - boxMargin}, {1 + boxMargin, 0.5f + boxMargin, boxMargin}};
    for (const TankBox& plant : plantBoxes())
        box.add(plant);
    for (const Fish& f : fish)
        if (f.active)
            box.add(fishBox(f));
    return box;
}

// The view volume under the model-view and projection matrices current when
// it is made (the pick matrix included in a selection pass). With skipping
// switched off (the tests' plain stream) every box may show.
class ViewVolume {
public:
    ViewVolume()
    {
        if (everything_)
            return;
        GLfloat modelView[16], projection[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        // Column-major, as OpenGL keeps them: clip = projection x modelView x p.
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += static_cast<double>(projection[k * 4 + row]) * modelView[column * 4 + k];
                m_[column * 4 + row] = sum;
            }
    }

    // False only when the whole box lies outside one of the six planes of
    // the volume: then no point of it can reach a pixel or a selection hit.
    bool mayShow(const TankBox& box) const
    {
        if (everything_)
            return true;
        int outside[6] = {};
        for (int corner = 0; corner < 8; ++corner) {
            const double p[3] = {(corner & 1) ? box.hi[0] : box.lo[0], (corner & 2) ? box.hi[1] : box.lo[1],
                                 (corner & 4) ? box.hi[2] : box.lo[2]};
            double clip[4];
            for (int row = 0; row < 4; ++row)
                clip[row] = m_[row] * p[0] + m_[4 + row] * p[1] + m_[8 + row] * p[2] + m_[12 + row];
            const double w = clip[3];
            for (int axis = 0; axis < 3; ++axis) {
                outside[2 * axis] += clip[axis] < -w;
                outside[2 * axis + 1] += clip[axis] > w;
            }
        }
        return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
    }

private:
    const bool everything_ = !sending.skipOutOfView;
    double m_[16] = {};
};

void setTexturing(GLboolean on)
{
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

} // namespace

void setAquariumSending(const AquariumSending& how)
{
    sending = how;
}

void Aquarium::load()
{
    loadBitmapTextures({
        "Tekstury\\glass20.bmp",
        "Tekstury\\particle2.bmp",
        "Tekstury\\HumpBaT.bmp",
        "Tekstury\\NeonTeT.bmp",
        "Tekstury\\woda.bmp",
        "Tekstury\\woda2.bmp",
    });
    loadJpegTextures({
        "Tekstury\\rafa.jpg",
        "Tekstury\\ziemia.jpg",
        "Tekstury\\glass10.jpg",
        "Tekstury\\fish.jpg",
    });

    for (Fish& f : fish) {
        f.active = true;
        f.position.x = drawPlacement(startX);
        f.position.y = drawPlacement(startY);
        f.position.z = -drawPlacement(startZ);
        // Kept in the sequence: they decide where the next fish starts.
        drawPlacement(dropped);
        drawPlacement(dropped);
        drawPlacement(dropped);
        f.velocity = Vector3(0, 0, 0);
    }
    seedRandomFromClock();
}

float Aquarium::randomInRange(float lo, float hi, int divisor, int scale)
{
    float sign = 1;
    if (-lo == hi && randomDraw() % 2 == 0)
        sign = -1;
    float candidate;
    do {
        const int q = randomDraw() / divisor;
        candidate = static_cast<float>(static_cast<double>(q) / (10 * scale));
        randomDraw(); // every try takes two draws; only the first decides
    } while (!(lo < candidate && candidate < hi));
    return sign * candidate;
}

int Aquarium::randomSign()
{
    return randomDraw() % 10 >= 5 ? 1 : -1;
}

void Aquarium::draw(float frameTime)
{
    // Everything shows both faces: the fish, the water and the glass are seen
    // from either side.
    glDisable(GL_CULL_FACE);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);

    glPushMatrix();
    glScalef(tankScale[0], tankScale[1], tankScale[2]);
    // Out of view every state change below is still made, so that the objects
    // after it inherit the same state, and the fish still take their step.
    // The same holds for each plant and fish outside it (most of them in the
    // narrow volume of a selection pass).
    const ViewVolume view;
    const bool send = view.mayShow(contentBox(fish));

    // The reef on the back wall, the ground on the floor.
    glBindTexture(GL_TEXTURE_2D, jpegTextures[backWallTexture]);
    sendQuad(reef, send);
    glBindTexture(GL_TEXTURE_2D, jpegTextures[floorTexture]);
    sendQuad(ground, send);

    glPushMatrix();
    glTranslatef(plantSteps[0], 0, plantFootZ);
    glDisable(GL_TEXTURE_2D);
    glColor3f(plantColour[0], plantColour[1], plantColour[2]);
    for (int plant = 0; plant < 3; ++plant) {
        if (plant > 0)
            glTranslatef(plantSteps[plant], 0, 0);
        if (send && view.mayShow(plantBoxes()[static_cast<std::size_t>(plant)]))
            drawPlant();
    }
    // As found, so that key T can show the flat untextured.
    setTexturing(texturing);
    glPopMatrix();

    moveFish(frameTime, send);
    drawWaterAndGlass(send);

    glPopMatrix();
    glEnable(GL_CULL_FACE);
}

void Aquarium::drawWaterAndGlass(bool send)
{
    // Added over the tank's contents: dark texels leave them as they are.
    // Unsorted and writing depth: what lies behind a face drawn earlier adds
    // nothing there.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[waterTopTexture]);
    sendQuad(waterSurface, send);

    glBindTexture(GL_TEXTURE_2D, bmpTextures[waterSideTexture]);
    for (const TexturedQuad& side : waterSides)
        sendQuad(side, send);

    glBindTexture(GL_TEXTURE_2D, jpegTextures[glassTexture]);
    for (const TexturedQuad& pane : panes)
        sendQuad(pane, send);

    glDisable(GL_BLEND);
}

void Aquarium::moveFish(float frameTime, bool send)
{
    // Every call within one clock second draws the same signs: each fish
    // keeps its direction for the second. The fires, drawn later, continue
    // this sequence.
    seedRandomFromClock();
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    const ViewVolume view;
    for (int i = 0; i < fishCount; ++i) {
        Fish& f = fish[i];
        if (!f.active)
            continue;
        glDisable(GL_TEXTURE_2D);
        glColor3f(0, 0, 0);
        if (send && view.mayShow(fishBox(f))) {
            drawFish(f.position, f.velocity, i);
        } else {
            bindSpecies(i);
            leaveMeshArrayState(isSpeciesA(i) ? fishAMeshArray() : fishBMeshArray());
        }
        setTexturing(texturing);
        stepFish(i, frameTime);
    }
}

void Aquarium::stepFish(int index, float frameTime)
{
    Fish& f = fish[index];
    Vector3& p = f.position;
    Vector3& v = f.velocity;

    // The velocity the previous call stored, already scaled by its frame time.
    p.x = static_cast<float>(static_cast<double>(p.x) + v.x);
    p.y = static_cast<float>(static_cast<double>(p.y) + v.y);
    p.z = static_cast<float>(static_cast<double>(p.z) + v.z);

    v.x = static_cast<float>(randomSign() * swimSpeed);
    v.x = static_cast<float>(static_cast<double>(v.x) * speedFactor[index]);

    v.y = static_cast<float>(v.y + randomSign() * nudge);
    if (v.y > driftLimit || v.y < -driftLimit)
        v.y = 0;

    // At a frame time of 1 (two seconds) or more the step stays unscaled.
    if (frameTime < frameTimeLimit) {
        const double k = frameTime * frameTimeGain;
        v.x = static_cast<float>(k * v.x);
        v.y = static_cast<float>(k * v.y);
    }

    if (p.x < xLow)
        p.x = static_cast<float>(static_cast<double>(p.x) + xStep);
    if (p.x > xHigh)
        p.x = static_cast<float>(static_cast<double>(p.x) - xStep);
    if (p.y < yLow)
        p.y = static_cast<float>(static_cast<double>(p.y) + yStep);
    if (p.y > yHigh)
        p.y = static_cast<float>(static_cast<double>(p.y) - yStep);

    if (p.x < waterXLow)
        p.x = waterXLow;
    if (p.x > waterXHigh)
        p.x = waterXHigh;
    if (p.y < waterYLow)
        p.y = waterYLow;
    if (p.y > waterYHigh)
        p.y = waterYHigh;
}

void Aquarium::drawFish(const Vector3& position, const Vector3& course, int index)
{
    const float vx = course.x, vy = course.y;
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glScalef(fishScale[0], fishScale[1], fishScale[2]);
    // The models face -x: a fish swimming toward +x is turned round, and
    // either way pitched so that its head follows the course.
    if (vx > 0)
        glRotatef(-180, 0, 1, 0);
    if (vx != 0) {
        float pitch = static_cast<float>(std::atan(static_cast<double>(vy) / vx) * 180 / roundedHalfTurn);
        if (vx > 0)
            pitch = -pitch;
        glRotatef(pitch, 0, 0, 1);
    }
    bindSpecies(index);
    if (sending.meshArrays)
        drawMeshArray(isSpeciesA(index) ? fishAMeshArray() : fishBMeshArray());
    else if (isSpeciesA(index))
        drawFishAMeshes();
    else
        drawFishBMeshes();
    glPopMatrix();
}

void Aquarium::bindSpecies(int index)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, bmpTextures[isSpeciesA(index) ? speciesATexture : speciesBTexture]);
}
