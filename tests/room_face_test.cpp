#include "objects/face.h"
#include "tests/support/gl_test.h"
#include "tests/support/world_capture.h"

#include <cmath>

namespace {

using RoomFaceTest = GlTest;

struct FaceCase {
    Face face;
    float originX, originY, originZ; // the corner that carries texture (0, 0)
    float farX, farY, farZ;          // the corner that carries (S, T)
};

// One face per side, with every texture orientation sign and both axis orders.
const FaceCase faceCases[] = {
    {{Side::posX, 1, 1, 0, 2, -3, 0, Side::negZ, Side::posY}, 1, 0, 0, 1, 2, -3},
    {{Side::negX, 1, 1, 0, 2, -3, 0, Side::negZ, Side::posY}, 1, 0, 0, 1, 2, -3},
    {{Side::posX, 1, 1, 0, 2, -3, 0, Side::posY, Side::posZ, 2, 5}, 1, 0, -3, 1, 2, 0},
    {{Side::posY, 0, 2, 1, 1, -3, 0, Side::negZ, Side::negX}, 2, 1, 0, 0, 1, -3},
    {{Side::negY, 0, 2, 1, 1, -3, 0, Side::posX, Side::negZ, 3, 1}, 0, 1, 0, 2, 1, -3},
    {{Side::posZ, 0, 2, 0, 1, -1, -1, Side::negX, Side::posY}, 2, 0, -1, 0, 1, -1},
    {{Side::negZ, 0, 2, 0, 1, -1, -1, Side::posX, Side::negY}, 0, 1, -1, 2, 0, -1},
};

TEST_F(RoomFaceTest, CornersRunCounterClockwiseFromTheFacingAndCarryTheTexture)
{
    for (const FaceCase& c : faceCases) {
        const auto tris = captureWorld(
            [&] {
                glBegin(GL_QUADS);
                emitFace(c.face);
                glEnd();
            },
            {-4, 4, -4, 4, -4, 4});
        ASSERT_EQ(tris.size(), 2u);
        bool sawOrigin = false;
        bool sawFar = false;
        for (const WorldTriangle& tri : tris) {
            EXPECT_TRUE(facesSide(tri, c.face.facing)) << static_cast<int>(c.face.facing);
            for (const WorldVertex& v : tri.v) {
                const bool atOrigin = std::fabs(v.x - c.originX) < 1e-4f && std::fabs(v.y - c.originY) < 1e-4f
                    && std::fabs(v.z - c.originZ) < 1e-4f;
                const bool atFar = std::fabs(v.x - c.farX) < 1e-4f && std::fabs(v.y - c.farY) < 1e-4f
                    && std::fabs(v.z - c.farZ) < 1e-4f;
                if (atOrigin) {
                    sawOrigin = true;
                    EXPECT_FLOAT_EQ(v.s, 0.0f);
                    EXPECT_FLOAT_EQ(v.t, 0.0f);
                }
                if (atFar) {
                    sawFar = true;
                    EXPECT_FLOAT_EQ(v.s, c.face.sRepeat);
                    EXPECT_FLOAT_EQ(v.t, c.face.tRepeat);
                }
            }
        }
        EXPECT_TRUE(sawOrigin);
        EXPECT_TRUE(sawFar);
    }
}

} // namespace
