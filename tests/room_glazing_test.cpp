// Window frames and the glazed door: faces in their model frames, and the
// extents of every copy at its place in the flat.

#include "objects/room/glazed_door.h"
#include "objects/room/window_frame.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_rows.h"
#include "tests/support/slot_textures.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using Direction = std::array<float, 3>;

constexpr Direction px{1, 0, 0}, nx{-1, 0, 0}, py{0, 1, 0}, ny{0, -1, 0}, pz{0, 0, 1};

// Frame faces in drawing order, then the pane.
const std::vector<Direction> windowFacings{pz, py, ny, px, nx, pz, px, nx, pz, nx, px, pz, ny, pz, pz, pz};
const std::vector<Direction> doorFacings{pz, px, nx, pz, px, nx, pz, ny, pz, py, ny, nx, pz, pz, pz, py, pz};

struct GlazingCase {
    const char* name;
    std::function<void()> draw;
    const std::vector<Direction>* facings; // in the model frame
    bool turned;                           // placed with a half turn about y
    WorldBox extent;                       // where it stands
    std::vector<QuadRow> rows;             // in the frame it is drawn in
};

void drawWindowAt(float x, float y, float z, bool turned, float yScale)
{
    glPushMatrix();
    if (turned)
        glRotatef(180, 0, 1, 0);
    glTranslatef(x, y, z);
    glScalef(1, yScale, 1);
    windowFrame.draw();
    glPopMatrix();
}

std::vector<GlazingCase> glazingCases()
{
    return {
        {"window frame, model frame", [] { windowFrame.draw(); }, &windowFacings, false,
         {0, 1.2f, 0, 1.57f, -0.25f, 0},
         {
             // sill's right end: s grows downward, t toward the room
             {{{1.2f, 0, 0, 2, 2}, {1.2f, 0, -0.25f, 2, 0}, {1.2f, 0.06f, -0.25f, 0, 0}, {1.2f, 0.06f, 0, 0, 2}}},
             // top rail's front: s downward, t toward -x
             {{{0.08f, 1.54f, -0.15f, 2, 2}, {1.12f, 1.54f, -0.15f, 2, 0}, {1.12f, 1.57f, -0.15f, 0, 0}, {0.08f, 1.57f, -0.15f, 0, 2}}},
             // the pane, twice each way
             {{{0.1f, 0.05f, -0.17f, 0, 0}, {1.1f, 0.05f, -0.17f, 2, 0}, {1.1f, 1.55f, -0.17f, 2, 2}, {0.1f, 1.55f, -0.17f, 0, 2}}},
         }},
        {"window of the back wall", [] { drawWindowAt(3.4f, 0.7f, -12.3f, false, 1); }, &windowFacings, false,
         {3.4f, 4.6f, 0.7f, 2.27f, -12.55f, -12.3f}, {}},
        {"kitchen window", [] { drawWindowAt(-10.6f, 0.7f, 0.2f, true, 1); }, &windowFacings, true,
         {9.4f, 10.6f, 0.7f, 2.27f, -0.2f, 0.05f}, {}},
        {"living-room window", [] { drawWindowAt(-6.1f, 0.7f, 0.2f, true, 1); }, &windowFacings, true,
         {4.9f, 6.1f, 0.7f, 2.27f, -0.2f, 0.05f}, {}},
        // scaled to 0.8 of its height: the frame is 1.256 high, the pane 1.2
        {"window above the desk", [] { drawWindowAt(-1.9f, 1, 0.2f, true, 0.8f); }, &windowFacings, true,
         {0.7f, 1.9f, 1, 2.256f, -0.2f, 0.05f},
         {{{{1.8f, 1.04f, -0.03f, 0, 0}, {0.8f, 1.04f, -0.03f, 2, 0}, {0.8f, 2.24f, -0.03f, 2, 2}, {1.8f, 2.24f, -0.03f, 0, 2}}}}},
        {"glazed door, model frame", [] { glazedDoor.draw(); }, &doorFacings, false,
         {0, 1.6f, 0, 2.27f, -0.05f, 0.2f},
         {
             // top board's underside
             {{{0, 2.24f, -0.05f, 0, 0}, {1.48f, 2.24f, -0.05f, 2, 0}, {1.48f, 2.24f, 0.05f, 2, 2}, {0, 2.24f, 0.05f, 0, 2}}},
             // end of the side-light sill: s once downward, t twice toward -z
             {{{1.05f, 0.7f, -0.05f, 1, 2}, {1.05f, 0.7f, 0.2f, 1, 0}, {1.05f, 0.76f, 0.2f, 0, 0}, {1.05f, 0.76f, -0.05f, 0, 2}}},
             // top edge of the door panel
             {{{0.05f, 0.76f, 0.01f, 0, 2}, {0.05f, 0.76f, 0.05f, 1, 2}, {1, 0.76f, 0.05f, 1, 0}, {1, 0.76f, 0.01f, 0, 0}}},
             // the pane over the door's glass and the side light
             {{{0.05f, 0.76f, 0.01f, 0, 0}, {1.48f, 0.76f, 0.01f, 2, 0}, {1.48f, 2.24f, 0.01f, 2, 2}, {0.05f, 2.24f, 0.01f, 0, 2}}},
         }},
        {"glazed door in the front wall",
         [] {
             glPushMatrix();
             glRotatef(180, 0, 1, 0);
             glTranslatef(-7.5f, 0, 0);
             glazedDoor.draw();
             glPopMatrix();
         },
         &doorFacings, true, {5.9f, 7.5f, 0, 2.27f, -0.2f, 0.05f}, {}},
    };
}

class GlazingGeometryTest : public GlTest, public ::testing::WithParamInterface<int> {};

TEST_P(GlazingGeometryTest, FacesFacingsExtentsAndTextureCoordinates)
{
    const GlazingCase c = glazingCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    const auto tris = captureWorld(c.draw, {-1, 16, -1, 4, -14, 2});
    std::vector<Direction> facings = *c.facings;
    if (c.turned)
        for (Direction& d : facings) {
            d[0] = -d[0];
            d[2] = -d[2];
        }
    expectGeometry(tris, facings, c.extent, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Glazing, GlazingGeometryTest, ::testing::Range(0, 7));

struct GlazingItem {
    const char* name;
    void (*draw)();
    std::array<float, 2> pane, post; // a point on the pane and one on a post's front, in the model frame
    TexturedObject* object;
    int* textureSet;
    int nightSet;
};

const GlazingItem glazingItems[] = {
    {"window frame", [] { windowFrame.draw(); }, {0.3f, 0.4f}, {0.095f, 0.4f}, &windowFrame, &windowFrame.textureSet,
     WindowFrame::nightSet},
    {"glazed door", [] { glazedDoor.draw(); }, {0.3f, 1.8f}, {1.025f, 1.8f}, &glazedDoor, &glazedDoor.textureSet,
     GlazedDoor::nightSet},
};

// Clears the frame and sets the front view that frontPixel reads.
void startFrontView()
{
    setOrthoView(-0.5f, 2, -0.5f, 2.5f, -1, 1);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The pixel of model point (x, y) under startFrontView.
std::array<int, 2> frontPixel(const std::array<float, 2>& point)
{
    return {static_cast<int>((point[0] + 0.5f) / 2.5f * 256), static_cast<int>((point[1] + 0.5f) / 3.0f * 256)};
}

// The pane is the last quad, drawn after the frame: it must be the only face
// drawn with blending on. Checked by drawing the frame into a cleared buffer
// with a blend function that leaves the destination untouched.
TEST_F(GlazingGeometryTest, OnlyThePaneBlends)
{
    for (const GlazingItem& item : glazingItems) {
        SCOPED_TRACE(item.name);
        startFrontView();
        glDisable(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
        glBlendFunc(GL_ZERO, GL_ONE); // a blended face changes nothing
        item.draw();
        auto pixel = [](const std::array<float, 2>& point) {
            unsigned char rgba[4];
            const auto [column, row] = frontPixel(point);
            glReadPixels(column, row, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            return rgba[0];
        };
        EXPECT_EQ(pixel(item.pane), 0) << "the pane must blend";
        EXPECT_EQ(pixel(item.post), 255) << "the frame must be opaque";
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(src, GL_ZERO) << "the blend function is the caller's";
        EXPECT_EQ(dst, GL_ONE);
    }
}

// The frame shows slot textureSet, the pane the slot after it, by day and by
// night; with a blend function that keeps the pane's own colour.
TEST_F(GlazingGeometryTest, FrameAndPaneBindTheirOwnSlots)
{
    for (const GlazingItem& item : glazingItems) {
        assignSlotColours(*item.object);
        for (const int set : {0, item.nightSet}) {
            SCOPED_TRACE(std::string(item.name) + " set " + std::to_string(set));
            *item.textureSet = set;
            startFrontView();
            glEnable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
            glBlendFunc(GL_ONE, GL_ZERO);
            item.draw();
            const auto post = frontPixel(item.post);
            const auto pane = frontPixel(item.pane);
            EXPECT_EQ(slotAtPixel(post[0], post[1]), set);
            EXPECT_EQ(slotAtPixel(pane[0], pane[1]), set + 1);
        }
        *item.textureSet = 0;
    }
}

} // namespace
