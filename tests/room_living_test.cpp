#include "objects/room/carpet.h"
#include "objects/room/picture.h"
#include "objects/room/sofa.h"
#include "tests/support/gl_test.h"
#include "tests/support/slot_textures.h"
#include "tests/support/world_capture.h"

#include <cmath>

namespace {

using RoomLivingTest = GlTest;

double area(const WorldTriangle& t)
{
    const double u[3] = {t.v[1].x - t.v[0].x, t.v[1].y - t.v[0].y, t.v[1].z - t.v[0].z};
    const double w[3] = {t.v[2].x - t.v[0].x, t.v[2].y - t.v[0].y, t.v[2].z - t.v[0].z};
    const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    return 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

// Triangle ranges of the sofa's batches, as the pipeline splits them.
struct Batch {
    const char* name;
    std::size_t first, count;
};
const Batch sofaBatches[] = {
    {"body", 0, 38},          {"arm 1 front disc", 38, 20}, {"arm 1 back disc", 58, 20},
    {"arm 1 side", 78, 42},   {"arm 2 front disc", 120, 20}, {"arm 2 back disc", 140, 20},
    {"arm 2 side", 160, 42},  {"back roll end +x", 202, 9},  {"back roll end -x", 211, 9},
    {"back roll surface", 220, 24},
};

TEST_F(RoomLivingTest, SofaFacesOutwardWhereItStands)
{
    static Sofa object;
    const auto tris = captureWorld([] { object.draw(); }, {-1, 3, -1, 2, -7, -1});
    ASSERT_EQ(tris.size(), 244u);

    // The body's 19 faces in world directions: the sofa faces world +x, its
    // model +x runs along world -z.
    const float body[19][3] = {
        {1, 0, 0},  {1, 0, 0},  {1, 0, 0},  {0, 0, -1}, {0, 0, 1}, {0, 0, -1}, {0, 0, 1},
        {0.65f, 0.25f, 0}, {-1, 0, 0}, {-0.65f, -0.25f, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {-1, 0, 0},
        {1, 0, 0},  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}, {0, 1, 0},
    };
    for (std::size_t i = 0; i < 38; ++i)
        EXPECT_TRUE(facesDirection(tris[i], body[i / 2][0], body[i / 2][1], body[i / 2][2])) << "face " << i / 2 + 1;

    // Discs: front discs toward the room, back discs toward the wall, the
    // back roll's ends outward along the sofa. Each full disc closes its
    // circle (21 rim points), each half disc its half.
    const struct {
        std::size_t batch;
        float x, y, z;
        double area;
    } discs[] = {
        {1, 1, 0, 0, 0.1236}, {2, -1, 0, 0, 0.1236}, {4, 1, 0, 0, 0.1236},
        {5, -1, 0, 0, 0.1236}, {7, 0, 0, -1, 0.0154}, {8, 0, 0, 1, 0.0154},
    };
    for (const auto& d : discs) {
        const Batch& b = sofaBatches[d.batch];
        double sum = 0;
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            EXPECT_TRUE(facesDirection(tris[i], d.x, d.y, d.z)) << b.name;
            sum += area(tris[i]);
        }
        EXPECT_NEAR(sum, d.area, 0.0005) << b.name;
    }

    // Round surfaces face away from their axis (the sliver that closes each
    // arm roll is too thin to tell).
    const struct {
        std::size_t batch;
        float axisX, axisY, axisZ; // a point on the axis; the axis runs along the zero component
        int along;                 // 0 x, 2 z
    } rolls[] = {{3, 1.55f, 0.85f, -3.12f, 0}, {6, 1.55f, 0.85f, -5.43f, 0}, {9, 1.55f - 1.4f, 1.25f, 0, 2}};
    for (const auto& r : rolls) {
        const Batch& b = sofaBatches[r.batch];
        for (std::size_t i = b.first + 2; i < b.first + b.count; ++i) {
            const WorldTriangle& t = tris[i];
            float n[3];
            triangleNormal(t, n);
            float d[3] = {(t.v[0].x + t.v[1].x + t.v[2].x) / 3 - r.axisX, (t.v[0].y + t.v[1].y + t.v[2].y) / 3 - r.axisY,
                          (t.v[0].z + t.v[1].z + t.v[2].z) / 3 - r.axisZ};
            d[r.along] = 0;
            EXPECT_GT(n[0] * d[0] + n[1] * d[1] + n[2] * d[2], 0.0f) << b.name << " " << i - b.first;
        }
    }

    // The rolls pass no texture coordinate: they keep the seat top's last (0, 0).
    for (std::size_t i = 38; i < tris.size(); ++i)
        for (const WorldVertex& v : tris[i].v) {
            EXPECT_FLOAT_EQ(v.s, 0.0f);
            EXPECT_FLOAT_EQ(v.t, 0.0f);
        }
    // The seat base repeats the upholstery twice along the sofa.
    float maxS = 0;
    for (std::size_t i = 2; i < 4; ++i)
        for (const WorldVertex& v : tris[i].v)
            maxS = std::max(maxS, v.s);
    EXPECT_FLOAT_EQ(maxS, 2.0f);

    expectBox(extentOf(tris), {0.05f, 1.7f, 0, 1.35f, -5.63f, -2.92f});
    // The back roll reaches one step past its rear edge, down to y 1.22.
    expectBox(extentOf(tris, 220, 24), {0.05f, 0.25f, 1.219f, 1.35f, -5.25f, -3.25f}, 0.002f);
}

TEST_F(RoomLivingTest, SofaArmFrontsShowTheNightUpholsteryAlways)
{
    static Sofa object;
    assignSlotColours(object);
    const float eye[3] = {4.0f, 0.85f, -3.12f};
    const float armFront[3] = {1.7f, 0.85f, -3.12f};
    const float seatEye[3] = {4.0f, 0.3f, -4.25f};
    const float seatFront[3] = {1.55f, 0.3f, -4.25f};
    for (const int set : {0, 1}) {
        object.textureSet = set;
        renderFrom(eye, armFront, [] { object.draw(); });
        EXPECT_EQ(slotAtPixel(128, 128), 1) << "set " << set;
        renderFrom(seatEye, seatFront, [] { object.draw(); });
        EXPECT_EQ(slotAtPixel(128, 128), set) << "set " << set;
    }
}

TEST_F(RoomLivingTest, CarpetAndPictureLieWhereTheRoomNeedsThem)
{
    static Carpet carpetObject;
    static Picture pictureObject;
    struct Case {
        const char* name;
        void (*draw)();
        Side facing;
        WorldBox extent;
        float x, y, z, s, t; // one corner and its texture coordinate
    };
    const Case cases[] = {
        {"carpet", [] { carpetObject.draw(); }, Side::posY, {2.0f, 6.8f, 0.01f, 0.01f, -6.7f, -1.9f}, 6.8f, 0.01f,
         -6.7f, 1, 0},
        {"picture", [] { pictureObject.draw(); }, Side::posX, {0.01f, 0.01f, 1.4f, 2.6f, -5.0f, -3.5f}, 0.01f, 1.4f,
         -5.0f, 1, 0},
    };
    for (const Case& c : cases) {
        const auto tris = captureWorld(c.draw, {-1, 8, -1, 4, -8, 1});
        ASSERT_EQ(tris.size(), 2u) << c.name;
        for (const WorldTriangle& t : tris)
            EXPECT_TRUE(facesSide(t, c.facing)) << c.name;
        expectBox(extentOf(tris), c.extent);
        SCOPED_TRACE(c.name);
        expectCornerTexture(tris, {0, 2, c.x, c.y, c.z, c.s, c.t});
    }
}

} // namespace
