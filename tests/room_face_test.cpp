/*
 * Checks emitFace, which sends the four corners of one textured quad, in two ways. First the
 * corners are captured as world triangles: both triangles must face the face's side, and two
 * chosen world corners must carry texture (0, 0) and (sRepeat, tRepeat). Then the corners are read
 * back as a line strip: each CornerOrder must start at its own texture corner and run through the
 * same cycle of corners as textureOrigin. Both tests walk the same faceCases table, so a new row
 * is checked both ways.
 */
#include "objects/face.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"
#include "tests/support/world_capture.h"

#include <cmath>
#include <vector>

namespace {

using RoomFaceTest = GlTest;

// Pairs a face with the two world corners expected to carry the texture ends; the quad's other two
// corners are not checked.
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
        // The -4..4 box on each axis holds every corner in the table, whose coordinates run from
        // -3 to 2; sentCorners sets the same box as its ortho view.
        const auto tris = captureWorld(
            [&] {
                glBegin(GL_QUADS);
                emitFace(c.face);
                glEnd();
            },
            {-4, 4, -4, 4, -4, 4});
        // One quad comes back as two triangles, so any other count stops this case before the loop
        // reads the triangles.
        ASSERT_EQ(tris.size(), 2u);
        bool sawOrigin = false;
        bool sawFar = false;
        for (const WorldTriangle& tri : tris) {
            // Each triangle is checked against the face's facing, so a quad wound the wrong way
            // fails here even if its texture corners are right.
            EXPECT_TRUE(facesSide(tri, c.face.facing)) << static_cast<int>(c.face.facing);
            for (const WorldVertex& v : tri.v) {
                // Corners match per axis within 1e-4, so a corner is found only where the table
                // places it exactly.
                const bool atOrigin = std::fabs(v.x - c.originX) < 1e-4f && std::fabs(v.y - c.originY) < 1e-4f
                    && std::fabs(v.z - c.originZ) < 1e-4f;
                const bool atFar = std::fabs(v.x - c.farX) < 1e-4f && std::fabs(v.y - c.farY) < 1e-4f
                    && std::fabs(v.z - c.farZ) < 1e-4f;
                // A corner shared by both triangles is checked once for each triangle it appears
                // in.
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
        // Both corners must turn up at least once, so a face drawn somewhere else fails here even
        // though no texture check ran.
        EXPECT_TRUE(sawOrigin);
        EXPECT_TRUE(sawFar);
    }
}

// The four corners as emitFace sends them, read back as a line strip: the
// first segment starts at the first corner.
std::vector<FeedbackVertex> sentCorners(const Face& face, CornerOrder order)
{
    // captureLines takes no view box, unlike captureWorld, so the view is set first.
    setOrthoView(-4, 4, -4, 4, -4, 4);
    const auto segments = captureLines([&] {
        glBegin(GL_LINE_STRIP);
        emitFace(face, order);
        glEnd();
    });
    std::vector<FeedbackVertex> corners;
    // A strip of four corners gives three segments; any other count returns an empty list, which
    // the caller's size check of 4 reports.
    if (segments.size() != 3)
        return corners;
    // The first segment's start plus the end of each of the three segments gives the four corners
    // in the order they were sent.
    corners.push_back(segments[0].from);
    for (const FeedbackLine& segment : segments)
        corners.push_back(segment.to);
    return corners;
}

TEST_F(RoomFaceTest, TextureCornerOrdersStartAtTheirCornerAndKeepTheCycle)
{
    struct OrderCase {
        CornerOrder order;
        // These are multiplied by the face's repeats at the checks below; textureSEnd on a face
        // with sRepeat 3 expects s 3 and t 0.
        float s, t; // the first corner's texture coordinate, in repeats
    };
    const OrderCase orders[] = {
        {CornerOrder::textureOrigin, 0, 0},
        {CornerOrder::textureSEnd, 1, 0},
        {CornerOrder::textureFarEnd, 1, 1},
        {CornerOrder::textureTEnd, 0, 1},
    };
    for (const FaceCase& c : faceCases) {
        // The textureOrigin order is the reference cycle that every other order is compared
        // against.
        const std::vector<FeedbackVertex> fromOrigin = sentCorners(c.face, CornerOrder::textureOrigin);
        ASSERT_EQ(fromOrigin.size(), 4u);
        for (const OrderCase& o : orders) {
            SCOPED_TRACE(static_cast<int>(o.order));
            const std::vector<FeedbackVertex> sent = sentCorners(c.face, o.order);
            ASSERT_EQ(sent.size(), 4u);
            EXPECT_FLOAT_EQ(sent[0].s, o.s * c.face.sRepeat);
            EXPECT_FLOAT_EQ(sent[0].t, o.t * c.face.tRepeat);
            // The same cycle, entered at another corner.
            std::size_t start = 0;
            // Finds where the first corner sent sits in the reference cycle. If it matches no
            // reference corner, the ASSERT_LT below stops the case.
            while (start < 4 && !sameFeedbackCorner(fromOrigin[start], sent[0]))
                ++start;
            ASSERT_LT(start, 4u);
            // From start 2, sent[1] is compared with fromOrigin[3] and sent[2] with fromOrigin[0].
            // An order that reversed the winding, or skipped a corner, would fail here.
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_TRUE(sameFeedbackCorner(sent[k], fromOrigin[(start + k) % 4])) << "corner " << k;
        }
    }
}

} // namespace
