/*
 * Checks the computer furniture under a GL test context. Its draw emits the system unit, keyboard,
 * monitor casing and tube as consecutive runs of triangles, whose counts and extents are pinned
 * here. The whole draw answers to one pick name, and each draw leaves a known texture, colour and
 * matrix stack. Load resets the screen and the texture set. Every test first zeroes the object and
 * gives its texture slots recognisable names, so the bound texture name tells which slot was used.
 */
#include "objects/interactive/computer.h"
#include "tests/support/gl_test.h"
#include "tests/support/quad_feedback.h"

#include <GL/glu.h>

#include <algorithm>
#include <cstring>

namespace {

using ComputerTest = GlTest;

// Name of the 2D texture bound now; with the numbering from resetComputer it tells which slot the
// last draw bound.
GLint boundTexture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

void resetComputer(Computer& object)
{
    // The whole object is zeroed, then slots are numbered: jpeg slot i gets 300 + i and bmp slot i
    // gets 400 + i, so bmp slot 2 shows as 402.
    std::memset(static_cast<void*>(&object), 0, sizeof object);
    for (int i = 0; i < TexturedObject::slotCount; ++i) {
        object.jpegTextures[i] = 300 + static_cast<GLuint>(i);
        object.bmpTextures[i] = 400 + static_cast<GLuint>(i);
    }
}

// Triangle runs in draw order. Their sum, 8 + 10 + 324 + 1820 = 2162, is the whole capture, and
// the running sums below give the index where each part starts.
constexpr std::size_t systemUnitTriangles = 2 * 4;
constexpr std::size_t keyboardTriangles = 2 * 5;
constexpr std::size_t casingTriangles = 324;
constexpr std::size_t tubeTriangles = 1820;

TEST_F(ComputerTest, PartsStandWhereTheFlatNeedsThem)
{
    static Computer pc;
    resetComputer(pc);
    setOrthoView(0.2f, 2.4f, -0.1f, 1.7f, -1.5f, 0.3f);
    const auto polygons = capturePolygons([&] { pc.draw(); });
    ASSERT_EQ(polygons.size(), systemUnitTriangles + keyboardTriangles + casingTriangles + tubeTriangles);

    // The system unit's front, turned to face -z in the flat.
    EXPECT_TRUE(sameCycle(joinQuad(polygons, 0), {{1.86924f, 0, -0.5f, 1, 0},
                                                  {1.86924f, 0.48f, -0.5f, 1, 1},
                                                  {2.1f, 0.48f, -0.5f, 0, 1},
                                                  {2.1f, 0, -0.5f, 0, 0}},
                          1e-3f));
    struct Part {
        const char* what;
        std::size_t from, to;
        ObjectBox box;
    };
    const std::size_t keyboard = systemUnitTriangles;
    const std::size_t casing = keyboard + keyboardTriangles;
    const std::size_t tube = casing + casingTriangles;
    // Each box lists the x, y and z limits of triangles from index from up to just before index
    // to.
    const Part parts[] = {
        {"system unit", 0, keyboard, {1.86924f, 2.1f, 0, 0.48f, -0.5f, -0.02f}},
        {"keyboard", keyboard, casing, {1.41648f, 2.1f, 1, 1.024f, -0.7f, -0.484f}},
    };
    for (const Part& part : parts) {
        expectBox(objectExtent(polygons, part.from, part.to), part.box, 1e-3, part.what);
    }
    // The casing from 0.892 to 1.542 above the floor; the tube inside it.
    const ObjectBox casingBox = objectExtent(polygons, casing, tube);
    EXPECT_NEAR(casingBox.ymin, 0.892, 1e-3);
    EXPECT_NEAR(casingBox.ymax, 1.542, 1e-3);
    const ObjectBox tubeBox = objectExtent(polygons, tube, polygons.size());
    EXPECT_GT(tubeBox.ymin, casingBox.ymin);
    EXPECT_LT(tubeBox.ymax, casingBox.ymax);
    EXPECT_GT(tubeBox.xmin, casingBox.xmin);
    EXPECT_LT(tubeBox.xmax, casingBox.xmax);

    // The screen looks along (0.5, 0, -0.866): the tube's face, 0.9 x 1.70842
    // casing units ahead of the monitor's origin at (1, 0.6, -0.6), is its
    // farthest point along that direction.
    float farthest = -1e9f;
    // Projects each tube vertex, taken relative to the monitor origin, onto the viewing direction
    // and keeps the largest value; the expected value is about 0.0769.
    for (std::size_t i = tube; i < polygons.size(); ++i)
        for (const FeedbackVertex& v : polygons[i].vertices) {
            float x, y, z;
            windowToObject(v, &x, &y, &z);
            farthest = std::max(farthest, 0.5f * (x - 1.0f) - 0.8660254f * (z + 0.6f));
        }
    EXPECT_NEAR(farthest, 0.05 * 0.9 * 1.70842, 1e-3);
}

TEST_F(ComputerTest, WholeComputerIsOnePickableObject)
{
    static Computer pc;
    resetComputer(pc);
    GLuint buffer[64] = {};
    glSelectBuffer(64, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(800);
    setOrthoView(0.2f, 2.4f, -0.1f, 1.7f, -1.5f, 0.3f);
    pc.draw();
    // Leaving selection mode returns the number of hit records: one. In it, buffer[0] is its count
    // of names (1) and buffer[3] is that name, so the draw pushes no names of its own under 800.
    EXPECT_EQ(glRenderMode(GL_RENDER), 1);
    EXPECT_EQ(buffer[0], 1u);
    EXPECT_EQ(buffer[3], 800u);
}

// The screen shows its image by day and by night; the case parts take the
// texture set. What each part leaves bound is what the next one inherits.
TEST_F(ComputerTest, TexturesBoundAndStateLeft)
{
    static Computer pc;
    resetComputer(pc);
    for (int set : {0, Computer::nightSet}) {
        // The loop runs to pictureCount inclusive. In both sets the screen binds bmp slot image,
        // and the draw replaces the grey colour set just before it.
        for (int image = 0; image <= Computer::pictureCount; ++image) {
            pc.textureSet = set;
            pc.screenImage = image;
            glColor3f(0.2f, 0.2f, 0.2f);
            pc.draw();
            EXPECT_EQ(boundTexture(), 400 + image);
            GLfloat colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_FLOAT_EQ(colour[0], 1.0f);
            EXPECT_NEAR(colour[1], 0.364964f, 1e-6);
            EXPECT_NEAR(colour[2], 0.364964f, 1e-6);
        }
        // The case parts bind the jpeg slot shifted by the texture set.
        pc.drawSystemUnit();
        EXPECT_EQ(boundTexture(), 300 + set + Computer::caseSideSlot);
        pc.drawKeyboard();
        EXPECT_EQ(boundTexture(), 300 + set + Computer::keyboardSlot);
    }
    GLint depth = 0;
    // A depth of 1 after all these draws shows that every push of the modelview stack was popped.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

TEST_F(ComputerTest, LoadShowsTheBlackScreenByDay)
{
    static Computer pc;
    resetComputer(pc);
    pc.screenImage = 3;
    pc.textureSet = 4;
    // Load sets both image and texture set to 0 whatever they held, and fills the file name
    // tables.
    pc.load();
    EXPECT_EQ(pc.screenImage, 0);
    EXPECT_EQ(pc.textureSet, 0);
    EXPECT_STREQ(pc.bmpNames[4], "Tekstury\\1komp_4.bmp");
    EXPECT_STREQ(pc.jpegNames[7], "Tekstury\\3kremowy.jpg");
}

} // namespace
