#include "navigation/collision.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>

CollisionBox collisionBoxes[collisionBoxCount];

namespace {

struct BoxSpec {
    float x, y, z;              // minimum corner
    float width, height, depth; // size
};

// Boxes 0..16 in index order. The boxes reach 0.1 into the flat from the
// walls, so the eye never comes close enough to a wall to clip through it.
constexpr BoxSpec boxSpecs[] = {
    {0.0f, 0.0f, -15.9f, 7.5f, 3.5f, 3.5f},   //  0 back wall z -12.5 of the living room
    {-3.4f, 0.0f, -14.0f, 3.5f, 3.5f, 14.5f}, //  1 wall x 0
    {6.9f, 0.0f, -14.5f, 8.5f, 3.5f, 7.6f},   //  2 hall wall x 7 and the kitchen's back wall z -7
    {13.1f, 0.0f, -7.5f, 7.5f, 3.5f, 7.5f},   //  3 kitchen wall x 14 with worktop, sink, cooker, dishwasher
    {0.0f, 0.0f, -0.1f, 14.5f, 3.5f, 3.5f},   //  4 window wall z 0
    {4.0f, 0.0f, -5.1f, 2.5f, 1.0f, 2.1f},    //  5 glass table
    {0.0f, 0.0f, -7.1f, 1.6f, 1.0f, 4.2f},    //  6 sofa and floor lamp
    {0.0f, 0.0f, -1.0f, 3.0f, 1.0f, 1.2f},    //  7 computer desk
    {0.0f, 1.2f, -2.2f, 0.4f, 1.0f, 1.4f},    //  8 wall shelves
    {8.4f, 0.0f, -7.2f, 0.7f, 3.0f, 5.3f},    //  9 shelf unit; the passage z -1.9..-0.1 stays open
    {0.0f, 0.0f, -11.2f, 0.7f, 3.0f, 1.3f},   // 10 fireplace, first step along its diagonal
    {0.5f, 0.0f, -11.5f, 1.5f, 3.0f, 1.4f},   // 11 fireplace, second step
    {1.0f, 0.0f, -12.6f, 1.7f, 3.0f, 1.6f},   // 12 fireplace, third step
    {12.8f, 0.0f, -1.2f, 1.7f, 3.0f, 1.6f},   // 13 fridge
    {10.4f, 0.0f, -7.1f, 4.0f, 3.0f, 1.0f},   // 14 kitchen worktop along the back wall z -7
    {0.0f, 0.0f, -9.1f, 0.7f, 3.0f, 1.3f},    // 15 small oak cabinet with the stereo
    {6.1f, 0.0f, -10.6f, 1.0f, 3.0f, 3.4f},   // 16 oak bookcase with the aquarium
};

void boxLoop(const CollisionBox& box, float y)
{
    glBegin(GL_LINE_LOOP);
    glVertex3f(box.minimum.x, y, box.minimum.z);
    glVertex3f(box.maximum.x, y, box.minimum.z);
    glVertex3f(box.maximum.x, y, box.maximum.z);
    glVertex3f(box.minimum.x, y, box.maximum.z);
    glEnd();
}

// Narrows [enter, leave], the part of the segment start + t * delta (t in
// 0..1) that lies in low..high along one axis; false once nothing is left.
// Bounds are inclusive, as in the point test.
bool clipToSlab(double start, double delta, float low, float high, double& enter, double& leave)
{
    if (delta == 0)
        return low <= start && start <= high;
    double first = (low - start) / delta;
    double last = (high - start) / delta;
    if (first > last)
        std::swap(first, last);
    enter = std::max(enter, first);
    leave = std::min(leave, last);
    return enter <= leave;
}

bool segmentMeetsBox(const CollisionBox& box, Vector3 from, Vector3 to)
{
    double enter = 0;
    double leave = 1;
    return clipToSlab(from.x, double(to.x) - from.x, box.minimum.x, box.maximum.x, enter, leave)
        && clipToSlab(from.z, double(to.z) - from.z, box.minimum.z, box.maximum.z, enter, leave);
}

} // namespace

void setCollisionBox(int index, float x, float y, float z, float width, float height, float depth)
{
    if (index < 0 || index >= collisionBoxCount)
        return;
    CollisionBox& box = collisionBoxes[index];
    box.minimum = Vector3(x, y, z);
    box.maximum = Vector3(x + width, y + height, z + depth);
}

void initCollisionBoxes()
{
    int index = 0;
    for (const BoxSpec& spec : boxSpecs)
        setCollisionBox(index++, spec.x, spec.y, spec.z, spec.width, spec.height, spec.depth);
}

bool pointInBox(int index, Vector3 point)
{
    if (index < 0 || index >= collisionBoxCount)
        return false;
    const CollisionBox& box = collisionBoxes[index];
    return box.minimum.x <= point.x && point.x <= box.maximum.x
        && box.minimum.z <= point.z && point.z <= box.maximum.z;
}

bool collides(int n, Vector3 point)
{
    if (n > collisionBoxCount)
        n = collisionBoxCount;
    for (int i = 0; i < n; ++i) {
        if (pointInBox(i, point))
            return true;
    }
    return false;
}

bool stepCollides(int n, Vector3 from, Vector3 to)
{
    n = std::clamp(n, 0, collisionBoxCount);
    for (int i = 0; i < n; ++i) {
        if (pointInBox(i, from))
            continue;
        // The end point is tested as the point test does, so no step that
        // the point test refuses is let through by rounding in the crossing.
        if (pointInBox(i, to) || segmentMeetsBox(collisionBoxes[i], from, to))
            return true;
    }
    return false;
}

void drawCollisionBoxes()
{
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    for (const CollisionBox& box : collisionBoxes) {
        glColor3f(0, 0, 1);
        boxLoop(box, box.minimum.y);
        boxLoop(box, box.maximum.y);
        glBegin(GL_LINES);
        glVertex3f(box.minimum.x, box.minimum.y, box.minimum.z);
        glVertex3f(box.minimum.x, box.maximum.y, box.minimum.z);
        glVertex3f(box.maximum.x, box.minimum.y, box.minimum.z);
        glVertex3f(box.maximum.x, box.maximum.y, box.minimum.z);
        glVertex3f(box.maximum.x, box.minimum.y, box.maximum.z);
        glVertex3f(box.maximum.x, box.maximum.y, box.maximum.z);
        glVertex3f(box.minimum.x, box.minimum.y, box.maximum.z);
        glVertex3f(box.minimum.x, box.maximum.y, box.maximum.z);
        glEnd();
    }
    if (textured)
        glEnable(GL_TEXTURE_2D);
}
