#include "tests/support/gl_test.h"
#include "textures/textured_object.h"

namespace {

using TexturedObjectTest = GlTest;

TEST_F(TexturedObjectTest, EmptySetStillGeneratesAllNames)
{
    static TexturedObject object;
    EXPECT_TRUE(object.loadBitmapTextures(0));
    for (GLuint name : object.bmpTextures)
        EXPECT_NE(name, 0u);
}

TEST_F(TexturedObjectTest, MissingJpegIsReportedAndLoadsNothing)
{
    static TexturedObject object;
    object.jpegNames[0] = "Tekstury\\no-such-file.jpg";
    EXPECT_FALSE(object.loadJpegTextures(1));
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, "Error loading jpg file.");
    EXPECT_EQ(recordedMessages()[0].caption, "ERROR");
    EXPECT_EQ(object.jpegTextures[0], 0u);
}

} // namespace
