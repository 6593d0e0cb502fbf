// The stereo and the remote control: their faces and texture slots by day and
// by night, the texture the stereo's hidden inner quad binds last, and the
// stereo's track cycle on the sound channel.

#include "media/remote_control.h"
#include "media/stereo.h"
#include "media/television.h"
#include "platform/sound.h"
#include "tests/support/gl_test.h"
#include "tests/support/media_world.h"
#include "tests/support/quad_rows.h"
#include "tests/support/slot_textures.h"
#include "tests/support/working_folder.h"

namespace {

// One camera view of one face: renderFrom looks from eye to centre, point is projected to find the
// face's window pixel, and k is the face's slot offset within the current texture set.
struct SlotView {
    float eye[3], centre[3];
    float point[3]; // a point on the face, in the object's frame
    int k;          // the face binds JPEG slot textureSet + k
};

// Each view is checked twice, with textureSet 0 and then with the object's nightSet, and the
// object is drawn alone each time; the pixel must read 100 + textureSet + k, so the stereo's
// middle unit top (k 4) must read 104 by day and 110 with night set 6.
template <typename Object>
void expectSlots(Object& object, const SlotView* views, std::size_t count)
{
    for (int textureSet : {0, object.nightSet}) {
        object.textureSet = textureSet;
        for (std::size_t i = 0; i < count; ++i) {
            const SlotView& v = views[i];
            renderFrom(v.eye, v.centre, [&] { object.draw(); });
            const WindowPixel p = pixelOf(v.point[0], v.point[1], v.point[2]);
            EXPECT_EQ(slotAtPixel(p.x, p.y), 100 + textureSet + v.k) << "view " << i << ", set " << textureSet;
        }
    }
}

// Gives expectSlots the night offset it reads as object.nightSet: 6 for the stereo, 3 for the
// remote.
struct StereoUnderTest : Stereo {
    static constexpr int nightSet = 6;
};
struct RemoteUnderTest : RemoteControl {
    static constexpr int nightSet = 3;
};

// The sound channel is stopped before and after each test, so no test starts or ends with a sound
// left playing by another.
class StereoTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        soundChannel.stop();
    }
    void TearDown() override
    {
        soundChannel.stop();
        GlTest::TearDown();
    }
    StereoUnderTest stereo{};
};

// The twelve quads the stereo must draw, in order, four vertices each; the positions span x 0 to
// 0.938 in three units split at 0.291 and 0.647, y 0 to 0.4 and z 0 to -0.3, and the last quad
// lies at y 0.3, inside the middle unit.
const QuadRow stereoRows[] = {
    {{{0.291f, 0, 0, 1, 0}, {0.291f, 0.4f, 0, 1, 1}, {0, 0.4f, 0, 0, 1}, {0, 0, 0, 0, 0}}},
    {{{0.938f, 0, 0, 1, 0}, {0.938f, 0.4f, 0, 1, 1}, {0.647f, 0.4f, 0, 0, 1}, {0.647f, 0, 0, 0, 0}}},
    {{{0, 0, 0, 1, 0}, {0, 0.4f, 0, 1, 1}, {0, 0.4f, -0.3f, 0, 1}, {0, 0, -0.3f, 0, 0}}},
    {{{0.938f, 0, -0.3f, 0, 0}, {0.938f, 0.4f, -0.3f, 0, 1}, {0.938f, 0.4f, 0, 1, 1}, {0.938f, 0, 0, 1, 0}}},
    {{{0, 0, -0.3f, 0, 0}, {0, 0.4f, -0.3f, 0, 1}, {0.291f, 0.4f, -0.3f, 1, 1}, {0.291f, 0, -0.3f, 1, 0}}},
    {{{0.647f, 0, -0.3f, 0, 0}, {0.647f, 0.4f, -0.3f, 0, 1}, {0.938f, 0.4f, -0.3f, 1, 1}, {0.938f, 0, -0.3f, 1, 0}}},
    {{{0.291f, 0.4f, 0, 0, 1}, {0.291f, 0.4f, -0.3f, 1, 1}, {0, 0.4f, -0.3f, 1, 0}, {0, 0.4f, 0, 0, 0}}},
    {{{0.938f, 0.4f, 0, 0, 1}, {0.938f, 0.4f, -0.3f, 1, 1}, {0.647f, 0.4f, -0.3f, 1, 0}, {0.647f, 0.4f, 0, 0, 0}}},
    {{{0.291f, 0, -0.3f, 0, 0}, {0.291f, 0.4f, -0.3f, 0, 1}, {0.647f, 0.4f, -0.3f, 1, 1}, {0.647f, 0, -0.3f, 1, 0}}},
    {{{0.647f, 0, 0, 0, 0}, {0.647f, 0.4f, 0, 0, 1}, {0.291f, 0.4f, 0, 1, 1}, {0.291f, 0, 0, 1, 0}}},
    {{{0.647f, 0.4f, 0, 1, 0}, {0.647f, 0.4f, -0.3f, 1, 1}, {0.291f, 0.4f, -0.3f, 0, 1}, {0.291f, 0.4f, 0, 0, 0}}},
    {{{0.647f, 0.3f, 0, 1, 0}, {0.647f, 0.3f, -0.3f, 1, 1}, {0.291f, 0.3f, -0.3f, 0, 1}, {0.291f, 0.3f, 0, 0, 0}}},
};

// The capture box holds only the stereo, and every quad arrives as two triangles, so 12 quads give
// 24 triangles, and quad q is checked against the pair that starts at triangle 2q.
TEST_F(StereoTest, DrawsItsTwelveQuadsInOrder)
{
    const auto tris = captureWorld([&] { stereo.draw(); }, {-0.1f, 1.0f, -0.1f, 0.5f, -0.4f, 0.1f});
    ASSERT_EQ(tris.size(), 24u);
    for (std::size_t q = 0; q < std::size(stereoRows); ++q)
        EXPECT_TRUE(quadMatches(tris, q, stereoRows[q])) << "quad " << q + 1 << ": "
                                                         << describeTriangle(tris[2 * q]);
}

// The views cover the fronts, tops, backs and sides: the middle unit uses offsets 2 to 4, while
// the loudspeakers use 0 for their fronts and 1 elsewhere.
TEST_F(StereoTest, FacesBindTheirSlotByDayAndNightAndTheInnerQuadTheVideoTexture)
{
    assignSlotColours(stereo);
    const SlotView views[] = {
        {{0.47f, 0.2f, 2}, {0.47f, 0.2f, 0}, {0.145f, 0.2f, 0}, 0},         // left loudspeaker front
        {{0.47f, 0.2f, 2}, {0.47f, 0.2f, 0}, {0.79f, 0.2f, 0}, 0},          // right loudspeaker front
        {{0.47f, 0.2f, 2}, {0.47f, 0.2f, 0}, {0.47f, 0.2f, 0}, 3},          // middle unit front
        {{0.47f, 2, 0.8f}, {0.47f, 0.4f, -0.15f}, {0.145f, 0.4f, -0.15f}, 1}, // loudspeaker top
        {{0.47f, 2, 0.8f}, {0.47f, 0.4f, -0.15f}, {0.47f, 0.4f, -0.15f}, 4},  // middle unit top
        {{0.47f, 0.2f, -2}, {0.47f, 0.2f, -0.3f}, {0.8f, 0.2f, -0.3f}, 1},    // loudspeaker back
        {{0.47f, 0.2f, -2}, {0.47f, 0.2f, -0.3f}, {0.47f, 0.2f, -0.3f}, 2},   // middle unit back
        {{-2, 0.2f, -0.15f}, {0, 0.2f, -0.15f}, {0, 0.2f, -0.15f}, 1},        // left side
        {{3, 0.2f, -0.15f}, {0.938f, 0.2f, -0.15f}, {0.938f, 0.2f, -0.15f}, 1}, // right side
    };
    expectSlots(stereo, views, std::size(views));
    // The inner quad, drawn last, binds the television's video texture, and
    // no texture for a stereo whose pictures did not load.
    const GLuint savedVideoTexture = television.videoPlayer.videoTexture;
    // A real texture name stands in for the television's video texture, and the shared value is
    // put back at the end.
    GLuint video = 0;
    glGenTextures(1, &video);
    television.videoPlayer.videoTexture = video;
    StereoUnderTest withoutPictures{};
    for (StereoUnderTest* s : {&stereo, &withoutPictures})
        for (int textureSet : {0, 6}) {
            s->textureSet = textureSet;
            // A nonzero texture is bound before each draw, so the 0 expected for the stereo
            // without pictures can only come from the draw binding 0 itself.
            glBindTexture(GL_TEXTURE_2D, stereo.jpegTextures[0]);
            s->draw();
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(static_cast<GLuint>(bound), s == &stereo ? video : 0u)
                << (s == &stereo ? "pictures loaded" : "no pictures") << ", set " << textureSet;
        }
    television.videoPlayer.videoTexture = savedVideoTexture;
}

// The track and set start at 3 and 6, so that the reset to 0 after load shows up; the data folder
// is the working directory only inside the block.
TEST_F(StereoTest, LoadLeavesSlot11BoundAndStartsTheTracksOver)
{
    stereo.track = 3;
    stereo.textureSet = 6;
    {
        InDataFolder folder;
        stereo.load();
    }
    // No message box was raised, so every file load succeeded.
    EXPECT_TRUE(recordedMessages().empty());
    EXPECT_EQ(stereo.track, 0);
    EXPECT_EQ(stereo.textureSet, 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Slot 11 must be loaded and still bound, which means it is the last texture load binds.
    EXPECT_NE(stereo.jpegTextures[11], 0u);
    EXPECT_EQ(static_cast<GLuint>(bound), stereo.jpegTextures[11]);
}

// What a click on the stereo does, as the dispatcher does it.
enum class Click { Left, Right, OtherSound, SoundEnds };

// One step of the track table: what happens, then the track, sound and playing state that must
// follow.
struct TrackStep {
    Click click;
    int track;          // afterwards
    const char* sound;  // the sound the channel holds afterwards, "" none
    bool playing;
};

// The left-click case moves the track the way the dispatcher does, and the expected sound is ""
// whenever the channel ends a step stopped.
TEST_F(StereoTest, LeftClicksCycleTheFourTracksAndRightClicksStop)
{
    InMediaWorld world;
    const TrackStep steps[] = {
        {Click::Left, 1, "Tekstury\\Wieza\\1.wav", true},
        {Click::Left, 2, "Tekstury\\Wieza\\2.wav", true}, // stops track 1 and starts 2 at once
        {Click::Left, 3, "Tekstury\\Wieza\\3.wav", true},
        {Click::Right, 3, "", false},
        {Click::Right, 3, "", false}, // nothing plays: nothing changes
        {Click::Left, 4, "Tekstury\\Wieza\\4.wav", true},
        {Click::SoundEnds, 4, "", false},
        {Click::OtherSound, 4, "Tekstury\\Tv\\up.wav", true}, // the television's lift
        {Click::Left, 1, "Tekstury\\Wieza\\1.wav", true},     // ends it and plays track 1 again
        {Click::Left, 2, "Tekstury\\Wieza\\2.wav", true},
    };
    int index = 0;
    for (const TrackStep& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        switch (s.click) {
        case Click::Left:
            // The track moves on by one and wraps past 4: from 0 or 3 the next is 1 or 4, and from
            // 4 it is 1.
            stereo.track = stereo.track + 1 > 4 ? 1 : stereo.track + 1;
            stereo.play();
            break;
        case Click::Right: stereo.stop(); break;
        case Click::OtherSound: soundChannel.play("Tekstury\\Tv\\up.wav"); break;
        case Click::SoundEnds: soundChannel.stop(); break;
        }
        EXPECT_EQ(stereo.track, s.track);
        EXPECT_EQ(lastAcceptedSound(), s.sound);
        EXPECT_EQ(soundChannel.playing(), s.playing);
    }
}

// Only tracks 1 to 4 play: for 0, 5 and -1, the lift sound started before must keep playing
// untouched.
TEST_F(StereoTest, PlayWithoutATrackDoesNothingNotEvenStop)
{
    InMediaWorld world;
    ASSERT_TRUE(soundChannel.play("Tekstury\\Tv\\down.wav"));
    for (int track : {0, 5, -1}) {
        stereo.track = track;
        stereo.play();
        EXPECT_TRUE(soundChannel.playing());
        EXPECT_EQ(lastAcceptedSound(), "Tekstury\\Tv\\down.wav");
    }
}

class RemoteTest : public GlTest {
protected:
    RemoteUnderTest remote{};
};

// The six faces of a 0.07 wide, 0.01 high, 0.2 deep box, compared within 2e-4 because the remote
// is small.
TEST_F(RemoteTest, DrawsItsSixFacesAndLeavesTheMatrix)
{
    const QuadRow rows[] = {
        {{{0.07f, 0.01f, 0, 1, 0}, {0.07f, 0.01f, -0.2f, 0, 0}, {0, 0.01f, -0.2f, 0, 1}, {0, 0.01f, 0, 1, 1}}},
        {{{0.07f, 0, 0, 0, 1}, {0.07f, 0.01f, 0, 1, 1}, {0, 0.01f, 0, 1, 0}, {0, 0, 0, 0, 0}}},
        {{{0, 0, -0.2f, 0, 0}, {0, 0.01f, -0.2f, 1, 0}, {0.07f, 0.01f, -0.2f, 1, 1}, {0.07f, 0, -0.2f, 0, 1}}},
        {{{0.07f, 0, -0.2f, 0, 1}, {0.07f, 0.01f, -0.2f, 1, 1}, {0.07f, 0.01f, 0, 1, 0}, {0.07f, 0, 0, 0, 0}}},
        {{{0, 0, 0, 0, 0}, {0, 0.01f, 0, 1, 0}, {0, 0.01f, -0.2f, 1, 1}, {0, 0, -0.2f, 0, 1}}},
        {{{0, 0, 0, 1, 1}, {0, 0, -0.2f, 0, 1}, {0.07f, 0, -0.2f, 0, 0}, {0.07f, 0, 0, 1, 0}}},
    };
    const auto tris = captureWorld([&] { remote.draw(); }, {-0.05f, 0.12f, -0.05f, 0.06f, -0.25f, 0.05f});
    ASSERT_EQ(tris.size(), 12u);
    for (std::size_t q = 0; q < std::size(rows); ++q)
        EXPECT_TRUE(quadMatches(tris, q, rows[q], 2e-4f)) << "face " << q + 1 << ": " << describeTriangle(tris[2 * q]);

    // The draw is made under a translated modelview matrix, and that matrix must come back bit for
    // bit, so the remote restores whatever transform it applies.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    remote.draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
}

// The top uses offset 0, the front and right edges 1 and the bottom 2, so with night set 3 the
// bottom must read 105.
TEST_F(RemoteTest, FacesBindTheirSlotByDayAndNight)
{
    assignSlotColours(remote);
    // Seen enlarged: the remote is small.
    const SlotView views[] = {
        {{0.035f, 0.2f, 0.1f}, {0.035f, 0.01f, -0.1f}, {0.035f, 0.01f, -0.1f}, 0},   // top
        {{0.035f, 0.005f, 0.2f}, {0.035f, 0.005f, 0}, {0.035f, 0.005f, 0}, 1},       // front edge
        {{0.3f, 0.005f, -0.1f}, {0.07f, 0.005f, -0.1f}, {0.07f, 0.005f, -0.1f}, 1},  // right edge
        {{0.035f, -0.2f, 0.1f}, {0.035f, 0, -0.1f}, {0.035f, 0, -0.1f}, 2},          // bottom
    };
    expectSlots(remote, views, std::size(views));
}

} // namespace
