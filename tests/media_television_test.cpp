// The television: channels, lift, video clock and sounds as a scenario of
// clicks and draws; the frame each draw uploads and the texture it goes to;
// switch-off, shut-down and reload; clips that fail to open; the set's faces
// and texture slots.

#include "media/stereo.h"
#include "media/television.h"
#include "platform/gl_surface.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "tests/support/bounded_step.h"
#include "tests/support/gl_test.h"
#include "tests/support/load_lines.h"
#include "tests/support/media_files.h"
#include "tests/support/media_world.h"
#include "tests/support/quad_rows.h"
#include "tests/support/slot_textures.h"
#include "tests/support/test_names.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

namespace fs = std::filesystem;

GLuint newTexture(int side)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    std::vector<unsigned char> texels(static_cast<std::size_t>(side) * side * 3, 0x77);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, side, side, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return name;
}

int textureWidth(GLuint texture)
{
    GLint previous = 0, width = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return width;
}

GLuint boundTexture()
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return static_cast<GLuint>(bound);
}

// True when the texture is magnified and minified with GL_NEAREST, which
// reads level 0 alone (the video texture has no other).
bool nearestFiltered(GLuint texture)
{
    GLint previous = 0, mag = 0, min = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return mag == GL_NEAREST && min == GL_NEAREST;
}

// The 256 x 256 RGB image of a texture, bottom row first.
std::vector<unsigned char> textureImage(GLuint texture)
{
    std::vector<unsigned char> image(videoPictureBytes);
    const GLuint previous = boundTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    glBindTexture(GL_TEXTURE_2D, previous);
    return image;
}

const char* const worldClips[] = {"Tekstury\\Tv\\1.avi", "Tekstury\\Tv\\2.avi", "Tekstury\\Tv\\3.avi"};

class TelevisionTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        world.emplace();
        // The television reads its clips inside draws, in this process: a
        // reader that never ends on one fails the test here, named.
        for (const char* clip : worldClips)
            ASSERT_TRUE(clipReadsEnd(clip));
        soundChannel.stop();
        // As in the scene, the stereo's load has just left a texture of its
        // own bound.
        otherTexture = newTexture(4);
        tv->load();
    }
    void TearDown() override
    {
        tv->closeVideo();
        if (tv->poleQuadric)
            gluDeleteQuadric(tv->poleQuadric);
        soundChannel.stop();
        world.reset();
        GlTest::TearDown();
    }

    // As the dispatcher does for the remote.
    void leftClick()
    {
        tv->switchedOn = 1;
        tv->channel = tv->channel + 1 > 4 ? 1 : tv->channel + 1;
        tv->channelChanged = true;
    }
    // As the render does, after the stereo, which leaves a texture bound
    // that the television must neither show nor change.
    void drawAfterStereo(float frameTime)
    {
        glBindTexture(GL_TEXTURE_2D, otherTexture);
        tv->draw(frameTime);
    }

    GLuint videoTexture() const { return tv->videoPlayer.videoTexture; }

    std::optional<InMediaWorld> world;
    std::unique_ptr<Television> tv = std::make_unique<Television>();
    GLuint otherTexture = 0;
};

enum class Op { Left, Right, Draw, SoundEnds };

constexpr float any = -1000.0f;

// One step of a scenario: what happens, then what must hold after it. A
// field left out is not checked.
struct TvStep {
    Op op;
    float frameTime = 0; // of a draw
    int channel;
    float lift = any;
    int clock = -1;               // the video clock, ms
    int frame = -1;               // the clip frame the clock has reached
    const char* sound = nullptr;  // the sound accepted last
    int playing = -1;             // 1 while a sound plays, 0 in silence
    int opening = -1;             // 1 when the draw drew the ceiling opening, 0 when not
    int shown = -1;               // the clip frame in the video texture
};

void runScenario(TelevisionTest* test, Television& tv, const std::vector<TvStep>& steps,
                 const std::function<void(Op, float)>& act, GLuint videoTexture)
{
    int index = 0;
    for (const TvStep& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        glColor3f(1, 1, 1);
        act(s.op, s.frameTime);
        EXPECT_EQ(tv.channel, s.channel);
        if (s.lift != any) {
            EXPECT_NEAR(tv.lift, s.lift, 2e-5f);
        }
        if (s.clock >= 0) {
            EXPECT_EQ(tv.videoPlayer.videoClockMs, s.clock);
        }
        if (s.frame >= 0) {
            EXPECT_EQ(tv.videoPlayer.currentFrame, s.frame);
        }
        if (s.sound) {
            EXPECT_EQ(lastAcceptedSound(), s.sound);
        }
        if (s.playing >= 0) {
            EXPECT_EQ(soundChannel.playing(), s.playing == 1);
        }
        if (s.opening >= 0) {
            GLfloat colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_EQ(colour[0] == 0 && colour[1] == 0 && colour[2] == 0, s.opening == 1);
        }
        if (s.shown >= 0) {
            const auto image = textureImage(videoTexture);
            const unsigned char* coded = &image[(200 * 256 + 64) * 3];
            EXPECT_EQ(codedFrameNumber(coded[0]), s.shown);
            EXPECT_EQ(coded[0], 8 * s.shown + 4) << "red first";
            EXPECT_EQ(coded[1], 200);
            EXPECT_EQ(coded[2], 30) << "blue last";
            EXPECT_EQ(image[(10 * 256 + 10) * 3 + 2], 255) << "bottom rows first: the blue half";
        }
    }
    (void)test;
}

#define TV_SCENARIO(steps) \
    runScenario(this, *tv, steps, [&](Op op, float frameTime) { \
        switch (op) { \
        case Op::Left: leftClick(); break; \
        case Op::Right: tv->switchOff(); break; \
        case Op::Draw: drawAfterStereo(frameTime); break; \
        case Op::SoundEnds: soundChannel.stop(); break; \
        } }, videoTexture())

const char* const down = "Tekstury\\Tv\\down.wav";
const char* const up = "Tekstury\\Tv\\up.wav";

TEST_F(TelevisionTest, ChannelsLiftClockAndSoundsAtSixteenMillisecondFrames)
{
    // Clip 1 and 2 run 40 ms a frame, clip 3 100 ms. A 16 ms frame (0.008)
    // moves the clock 31 ms and the lift 0.0256 down or 0.0336 up.
    const std::vector<TvStep> steps = {
        {.op = Op::Left, .channel = 1, .lift = 0, .playing = 0},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 1, .lift = 0.0256f, .clock = 31, .frame = 0, .sound = down,
         .playing = 1, .opening = 0},
        {.op = Op::Left, .channel = 2},
        // The lowering sound plays on: channel 2's sound is refused.
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 2, .lift = 0.0512f, .clock = 31, .frame = 0, .sound = down,
         .playing = 1, .opening = 0, .shown = 0},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 2, .lift = 0.0768f, .clock = 62, .frame = 0, .sound = down,
         .playing = 1, .opening = 0, .shown = 0},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 2, .lift = 0.1024f, .clock = 93, .frame = 1, .sound = down,
         .playing = 1, .opening = 0, .shown = 1},
        // The lowering sound ended while the set still moves: it starts again.
        {.op = Op::SoundEnds, .channel = 2, .playing = 0},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 2, .lift = 0.128f, .clock = 124, .frame = 2, .sound = down,
         .playing = 1, .opening = 0, .shown = 2},
        // Channels 3 and 4 end whatever plays and start their own sound.
        {.op = Op::Left, .channel = 3},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 3, .lift = 0.1536f, .clock = 31, .frame = 0,
         .sound = "Tekstury\\Tv\\2.wav", .playing = 1, .opening = 0, .shown = 0},
        {.op = Op::Left, .channel = 4},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 4, .lift = 0.1792f, .clock = 31, .frame = 0,
         .sound = "Tekstury\\Tv\\3.wav", .playing = 1, .opening = 0, .shown = 0},
        // Channel 1: the still picture; channel 4's sound plays on.
        {.op = Op::Left, .channel = 1},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 1, .lift = 0.2048f, .clock = 62, .frame = 0,
         .sound = "Tekstury\\Tv\\3.wav", .playing = 1, .opening = 0},
        // Switched off: silence, channel 0, the clock back at 0; the set rises.
        {.op = Op::Right, .channel = 0, .lift = 0.2048f, .clock = 0, .frame = 0, .playing = 0},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 0, .lift = 0.1712f, .clock = 31, .frame = 0, .sound = up,
         .playing = 1, .opening = 1},
        {.op = Op::Draw, .frameTime = 0.008f, .channel = 0, .lift = 0.1376f, .sound = up, .playing = 1, .opening = 0},
    };
    TV_SCENARIO(steps);
}

TEST_F(TelevisionTest, AClipLoopsWhileItsSoundPlaysOnce)
{
    // 100 ms a frame, 115 ms a draw (frame time 0.05): frames 0, 1, 2, 3, 4,
    // then the clip starts over with the clock at 0.
    const std::vector<TvStep> steps = {
        {.op = Op::Left, .channel = 1},
        {.op = Op::Left, .channel = 2},
        {.op = Op::Left, .channel = 3},
        {.op = Op::Left, .channel = 4},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 4, .lift = 0.16f, .clock = 115, .frame = 0,
         .sound = "Tekstury\\Tv\\3.wav", .playing = 1, .opening = 0, .shown = 0},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 4, .clock = 230, .frame = 1, .shown = 1},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 4, .clock = 345, .frame = 2, .shown = 2},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 4, .clock = 460, .frame = 3, .shown = 3},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 4, .clock = 575, .frame = 4, .shown = 4},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 4, .clock = 115, .frame = 0, .sound = "Tekstury\\Tv\\3.wav",
         .playing = 1, .shown = 0},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 4, .clock = 230, .frame = 1, .shown = 1},
    };
    TV_SCENARIO(steps);
}

TEST_F(TelevisionTest, TheLiftGoesDownToTwoAndAHalfAndBackToZero)
{
    // One-second frames are long: the step that would pass 2.5 or 0 ends
    // there.
    const std::vector<TvStep> steps = {
        {.op = Op::Left, .channel = 1, .lift = 0},
        {.op = Op::Draw, .frameTime = 0.5f, .channel = 1, .lift = 1.6f, .sound = down, .playing = 1, .opening = 0},
        {.op = Op::Draw, .frameTime = 0.5f, .channel = 1, .lift = 2.5f, .opening = 1},
        {.op = Op::SoundEnds, .channel = 1, .lift = 2.5f, .playing = 0},
        // Down: no further motion and no sound.
        {.op = Op::Draw, .frameTime = 0.5f, .channel = 1, .lift = 2.5f, .playing = 0, .opening = 1},
        {.op = Op::Right, .channel = 0, .lift = 2.5f, .playing = 0},
        {.op = Op::Draw, .frameTime = 0.5f, .channel = 0, .lift = 0.4f, .sound = up, .playing = 1, .opening = 1},
        {.op = Op::Draw, .frameTime = 0.5f, .channel = 0, .lift = 0, .sound = up, .playing = 1, .opening = 1},
        {.op = Op::SoundEnds, .channel = 0, .lift = 0, .playing = 0},
        {.op = Op::Draw, .frameTime = 0.5f, .channel = 0, .lift = 0, .playing = 0, .opening = 0},
        // A right click while hidden moves nothing; it still stops a sound.
        {.op = Op::Right, .channel = 0, .lift = 0, .playing = 0},
        {.op = Op::Draw, .frameTime = 0.5f, .channel = 0, .lift = 0, .playing = 0, .opening = 0},
    };
    TV_SCENARIO(steps);
}

TEST_F(TelevisionTest, SwitchOffPreparesTheVideoTextureAndLeavesTheBindingAlone)
{
    leftClick();
    leftClick();
    drawAfterStereo(0.008f);
    ASSERT_NE(tv->videoPlayer.stream, nullptr);
    // A click's selection pass left another object's texture bound and the
    // user switched texturing off.
    const GLuint other = newTexture(2);
    glDisable(GL_TEXTURE_2D);
    tv->switchOff();
    EXPECT_EQ(boundTexture(), other);
    EXPECT_EQ(textureWidth(other), 2);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(tv->videoPlayer.stream, nullptr);
    EXPECT_EQ(tv->videoPlayer.dibPixels, nullptr);
    EXPECT_EQ(textureWidth(videoTexture()), 256);
    EXPECT_TRUE(nearestFiltered(videoTexture()));
}

// Channel 4 to 1 keeps the clip open, unshown; switching off closes it.
TEST_F(TelevisionTest, SwitchingOffTheStillPictureClosesAClipKeptOpen)
{
    for (int click = 0; click < 4; ++click) {
        leftClick();
        drawAfterStereo(0.008f);
    }
    leftClick();
    drawAfterStereo(0.008f);
    ASSERT_EQ(tv->channel, 1);
    EXPECT_NE(tv->videoPlayer.stream, nullptr);
    tv->switchOff();
    EXPECT_EQ(tv->videoPlayer.stream, nullptr);
    EXPECT_EQ(tv->videoPlayer.dibPixels, nullptr);
    EXPECT_EQ(textureWidth(videoTexture()), 256);
}

// A clip that claims to run longer than an int of milliseconds: the clock
// stops at the largest int instead of overflowing; a frame time below zero
// or not a number moves it by the lead alone.
TEST_F(TelevisionTest, TheClockStopsAtTheLargestIntAndNeverRunsBack)
{
    tv->videoPlayer.frameCount = INT_MAX;
    tv->videoPlayer.msPerFrame = 1000;
    tv->videoPlayer.videoClockMs = INT_MAX - 100;
    tv->draw(0.5f);
    EXPECT_EQ(tv->videoPlayer.videoClockMs, INT_MAX);
    tv->draw(0.5f);
    EXPECT_EQ(tv->videoPlayer.videoClockMs, INT_MAX);
    tv->videoPlayer.videoClockMs = 1000;
    tv->draw(-0.5f);
    EXPECT_EQ(tv->videoPlayer.videoClockMs, 1015);
    tv->draw(std::nanf(""));
    EXPECT_GE(tv->videoPlayer.videoClockMs, 1030);
    tv->videoPlayer.frameCount = 0;
    tv->videoPlayer.msPerFrame = 0;
}

// The load makes the video texture, a picture of 256 x 256 read with nearest
// filtering, and leaves the texture it found bound alone (the television's
// own pictures are not in the media world, so nothing else binds one).
TEST_F(TelevisionTest, LoadMakesAndPreparesAVideoTextureOfItsOwn)
{
    ASSERT_NE(videoTexture(), 0u);
    EXPECT_NE(videoTexture(), otherTexture);
    EXPECT_EQ(textureWidth(videoTexture()), 256);
    EXPECT_TRUE(nearestFiltered(videoTexture()));
    EXPECT_EQ(textureWidth(otherTexture), 4);
    EXPECT_EQ(boundTexture(), otherTexture);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// In the order of the scene, after the stereo's load and draw: each draw of
// a video channel puts the current frame into the video texture and into no
// other, neither the stereo's textures nor the television's own pictures.
TEST_F(TelevisionTest, EachDrawUploadsIntoTheVideoTextureOnly)
{
    Stereo realStereo{};
    assignSlotColours(realStereo);
    glBindTexture(GL_TEXTURE_2D, realStereo.jpegTextures[Stereo::innerQuadSlot]);
    tv->load();
    assignSlotColours(*tv);
    leftClick();
    leftClick();
    for (int draw = 0; draw < 4; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        realStereo.textureSet = draw % 2 == 0 ? 0 : 6;
        realStereo.draw();
        tv->draw(0.02f); // 55 ms a draw on clip 1's 40 ms frames
        const int frame = tv->videoPlayer.currentFrame;
        const auto image = textureImage(videoTexture());
        EXPECT_EQ(codedFrameNumber(image[(200 * 256 + 64) * 3]), frame);
        for (int slot = 0; slot < 25; ++slot) {
            EXPECT_EQ(textureWidth(realStereo.jpegTextures[slot]), 1) << "stereo slot " << slot;
            EXPECT_EQ(textureWidth(tv->bmpTextures[slot]), 1) << "television slot " << slot;
        }
    }
    EXPECT_EQ(tv->videoPlayer.currentFrame, 4) << "the clock at 3 x 55 ms";
}

// A window switch ends the context and loads the set again in a new one,
// whose names start over: there the number the video texture had may already
// be another object's picture (one that loads before the set, such as the
// stereo's). The load makes a texture of the new context, and the clips go
// into it, not into that picture.
TEST_F(TelevisionTest, AfterAWindowSwitchTheVideoTextureIsANewOneAndNoOtherObjectsPicture)
{
    const GLuint previous = videoTexture();
    closeGlSurface();
    ASSERT_TRUE(openGlSurface(256, 256));
    std::vector<GLuint> pictures;
    do
        pictures.push_back(newTexture(4));
    while (pictures.back() < previous && pictures.size() < 64);
    ASSERT_EQ(std::count(pictures.begin(), pictures.end(), previous), 1)
        << "the new context gave the old video texture's number " << previous << " to no picture";
    otherTexture = pictures.front();
    glBindTexture(GL_TEXTURE_2D, otherTexture);

    tv->load();
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), videoTexture()), 0)
        << "the video texture " << videoTexture() << " is another object's picture";
    EXPECT_EQ(textureWidth(videoTexture()), 256);
    EXPECT_TRUE(nearestFiltered(videoTexture()));
    leftClick();
    leftClick();
    drawAfterStereo(0.02f);
    drawAfterStereo(0.02f); // 55 ms a draw on clip 1's 40 ms frames
    ASSERT_EQ(tv->videoPlayer.currentFrame, 1);
    EXPECT_EQ(codedFrameNumber(textureImage(videoTexture())[(200 * 256 + 64) * 3]), 1);
    for (const GLuint picture : pictures)
        EXPECT_EQ(textureWidth(picture), 4) << "picture " << picture;
}

TEST_F(TelevisionTest, AfterShutdownADrawLeavesTheClosedClipAlone)
{
    leftClick();
    leftClick();
    drawAfterStereo(0.008f);
    ASSERT_NE(tv->videoPlayer.stream, nullptr);
    tv->shutdown();
    EXPECT_EQ(tv->channel, 2) << "the channel stays";
    EXPECT_TRUE(soundChannel.playing()) << "the sound is not stopped";
    // The selection pass of a click that came before the quit message.
    const GLuint other = newTexture(2);
    tv->draw(0.008f);
    tv->draw(0.008f);
    EXPECT_EQ(textureWidth(other), 2) << "nothing uploaded";
    EXPECT_EQ(tv->videoPlayer.stream, nullptr);
}

TEST_F(TelevisionTest, AReloadClosesAnOpenClipAndHidesTheSet)
{
    leftClick();
    leftClick();
    drawAfterStereo(0.5f);
    drawAfterStereo(0.5f);
    ASSERT_NE(tv->videoPlayer.stream, nullptr);
    tv->textureSet = 6;
    glBindTexture(GL_TEXTURE_2D, otherTexture);
    tv->load();
    EXPECT_EQ(tv->videoPlayer.stream, nullptr);
    EXPECT_EQ(tv->videoPlayer.dibPixels, nullptr);
    EXPECT_EQ(tv->channel, 0);
    EXPECT_FALSE(tv->channelChanged);
    EXPECT_EQ(tv->switchedOn, 0);
    EXPECT_EQ(tv->lift, 0.0f);
    EXPECT_EQ(tv->videoPlayer.currentFrame, 0);
    EXPECT_EQ(tv->textureSet, 0);
    EXPECT_TRUE(soundChannel.playing()) << "a sound that plays goes on";
    // The next left click starts again at channel 1; the set comes down
    // without a clip.
    leftClick();
    drawAfterStereo(0.008f);
    EXPECT_EQ(tv->channel, 1);
}

// Clips that cannot be used: the message, no clip held, the clock kept at 0,
// and draws of the channel that touch nothing.
struct BadClip {
    const char* name;
    void (*write)(const std::string& path);
    const char* message;
};

void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }

std::vector<std::uint8_t> goodClipBytes()
{
    const std::string path = scratchFolder() + "/good.avi";
    std::vector<ClipFrame> frames;
    for (int n = 0; n < 6; ++n)
        frames.push_back(codedFrame(n, 80, 48));
    writeAviFile(path, frames, 25, ClipCodec::Dib);
    return readWholeFile(path);
}

const BadClip badClips[] = {
    {"missing", [](const std::string&) {}, "Failed To Open The AVI Stream"},
    {"garbage", [](const std::string& p) { writeRawFile(p, std::vector<std::uint8_t>(3000, 0x5A)); },
     "Failed To Open The AVI Stream"},
    {"truncated", [](const std::string& p) {
         auto b = goodClipBytes();
         b.resize(120);
         writeRawFile(p, b);
     }, "Failed To Open The AVI Stream"},
    {"noFrames", [](const std::string& p) { writeAviFile(p, {}, 25, ClipCodec::Dib); },
     "Failed To Open The AVI Stream"},
    {"noVideo", [](const std::string& p) { writeAudioOnlyAvi(p); }, "Failed To Open The AVI Stream"},
    {"framesShorterThanAMillisecond", [](const std::string& p) {
         std::vector<ClipFrame> frames;
         for (int n = 0; n < 6; ++n)
             frames.push_back(codedFrame(n, 80, 48));
         writeAviFile(p, frames, 2000, ClipCodec::Dib);
     }, "Failed To Open The AVI Stream"},
    {"unknownCodec", [](const std::string& p) {
         auto b = goodClipBytes();
         // The codec of the stream header and of the format record.
         for (std::size_t i = 0; i + 4 <= b.size(); ++i) {
             if (std::equal(b.begin() + static_cast<long>(i), b.begin() + static_cast<long>(i) + 4, "DIB "))
                 std::copy_n("ZQXW", 4, b.begin() + static_cast<long>(i));
             if (std::equal(b.begin() + static_cast<long>(i), b.begin() + static_cast<long>(i) + 4, "strf")) {
                 std::copy_n("ZQXW", 4, b.begin() + static_cast<long>(i) + 24);
                 break;
             }
         }
         writeRawFile(p, b);
     }, "Failed To Open The AVI Frame"},
};

class TelevisionBadClipTest : public TelevisionTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(TelevisionBadClipTest, ShowsTheMessageAndKeepsNoClip)
{
    // A good clip first: the bad one replaces it.
    tv->openVideo("Tekstury\\Tv\\1.avi");
    ASSERT_NE(tv->videoPlayer.stream, nullptr);
    clearMessages();
    const std::string path = scratchFolder() + "/bad-" + GetParam().name + ".avi";
    GetParam().write(path);
    ASSERT_TRUE(clipReadsEnd(path));
    tv->openVideo(path.c_str());
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, GetParam().message);
    EXPECT_EQ(recordedMessages()[0].caption, "Error");
    EXPECT_EQ(tv->videoPlayer.stream, nullptr);
    EXPECT_EQ(tv->videoPlayer.dibPixels, nullptr);
    EXPECT_EQ(tv->videoPlayer.frameCount, 0);
    EXPECT_EQ(tv->videoPlayer.msPerFrame, 0);
    tv->channel = 2;
    const GLuint other = newTexture(2);
    for (int i = 0; i < 3; ++i)
        tv->draw(0.008f);
    EXPECT_EQ(textureWidth(other), 2);
    EXPECT_EQ(tv->videoPlayer.currentFrame, 0);
    EXPECT_EQ(tv->videoPlayer.videoClockMs, 31);
}

// Channel 3's clip in the media world replaced by a damaged one while the
// guard lives; the good clip is written back afterwards, also when an
// assertion ends the test early.
class DamagedChannel3Clip {
public:
    explicit DamagedChannel3Clip(void (*write)(const std::string& path))
        : path_(mediaWorldFolder() + "/Tekstury/Tv/2.avi"), good_(readWholeFile(path_))
    {
        std::remove(path_.c_str());
        write(path_);
    }
    ~DamagedChannel3Clip() { writeRawFile(path_, good_); }
    const std::string& path() const { return path_; }
    DamagedChannel3Clip(const DamagedChannel3Clip&) = delete;
    DamagedChannel3Clip& operator=(const DamagedChannel3Clip&) = delete;

private:
    std::string path_;
    std::vector<std::uint8_t> good_;
};

// What the screen of the set, fully down, shows after one draw, seen face
// on from 2.5 in front of it: the RGB pixels inside its edges.
std::vector<std::array<unsigned char, 3>> drawnScreen(const std::function<void()>& draw)
{
    const float eye[3] = {4.0f, 1.35f, -6.5f}, centre[3] = {4.0f, 1.35f, -9.0f};
    renderFrom(eye, centre, draw);
    const WindowPixel lowerLeft = pixelOf(3.4, 0.8975, -9.0), upperRight = pixelOf(4.6, 1.7891, -9.0);
    // Two pixels in from each edge, so that no frame strip is read.
    const int left = lowerLeft.x + 2, bottom = lowerLeft.y + 2;
    const int width = upperRight.x - 2 - left, height = upperRight.y - 2 - bottom;
    std::vector<std::array<unsigned char, 3>> pixels(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

// A pixel of a coded clip frame: its blue half, its white quarter or its
// quarter of green 200 and blue 30 (media_files.h).
bool ofACodedFrame(const std::array<unsigned char, 3>& p)
{
    return (p[0] == 0 && p[1] == 0 && p[2] == 255) || (p[0] == 255 && p[1] == 255 && p[2] == 255) ||
           (p[1] == 200 && p[2] == 30);
}

// The remote steps from channel 2, which plays clip 1, to channel 3, whose
// clip fails to open: the message once, and from then on the screen and the
// video texture hold the black of a channel with no clip, not a pixel of
// clip 1. Channel 4's good clip shows again after it.
TEST_P(TelevisionBadClipTest, TheNextChannelShowsNoFrameOfThePreviousClip)
{
    const DamagedChannel3Clip damaged(GetParam().write);
    ASSERT_TRUE(clipReadsEnd(damaged.path()));
    tv->lift = Television::liftEnd; // down, so that the screen is in view
    leftClick();
    leftClick();
    auto draw = [&] { drawAfterStereo(0.02f); };
    drawnScreen(draw);
    const auto playing = drawnScreen(draw);
    ASSERT_EQ(tv->channel, 2);
    ASSERT_GT(playing.size(), 5000u);
    const auto clipPixels = std::count_if(playing.begin(), playing.end(), ofACodedFrame);
    ASSERT_GT(clipPixels, static_cast<long>(playing.size() * 9 / 10)) << "channel 2 shows clip 1";
    ASSERT_TRUE(recordedMessages().empty());

    leftClick();
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE("draw " + std::to_string(d) + " on channel 3");
        const auto screen = drawnScreen(draw);
        EXPECT_EQ(tv->channel, 3);
        EXPECT_EQ(std::count_if(screen.begin(), screen.end(), ofACodedFrame), 0)
            << "pixels of clip 1's frame on the screen";
        EXPECT_EQ(std::count_if(screen.begin(), screen.end(),
                                [](const auto& p) { return p[0] != 0 || p[1] != 0 || p[2] != 0; }),
                  0)
            << "pixels other than black on the screen";
        const auto image = textureImage(videoTexture());
        EXPECT_EQ(std::count(image.begin(), image.end(), 0), static_cast<long>(image.size()))
            << "bytes of the video texture that are black";
    }
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, GetParam().message);
    EXPECT_EQ(recordedMessages()[0].caption, "Error");

    leftClick();
    drawAfterStereo(0.02f);
    ASSERT_EQ(tv->channel, 4);
    const auto image = textureImage(videoTexture());
    EXPECT_EQ(image[(200 * 256 + 64) * 3 + 1], 200) << "channel 4 shows clip 3";
    EXPECT_EQ(codedFrameNumber(image[(200 * 256 + 64) * 3]), 0);
}

INSTANTIATE_TEST_SUITE_P(Clips, TelevisionBadClipTest, ::testing::ValuesIn(badClips),
                         NamedAfterName());

// Channel 3's clip, 20 frames at 25 a second, cut in the middle of its ninth
// chunk as a download that stopped: no index, a header that claims all 20.
void writeClip2CutShort(const std::string& path)
{
    std::vector<ClipFrame> frames;
    for (int n = 0; n < 20; ++n)
        frames.push_back(codedFrame(n, 80, 48));
    writeAviFile(path, frames, 25, ClipCodec::Dib);
    std::vector<std::uint8_t> bytes = readWholeFile(path);
    // The frames' chunks follow the "movi" tag one after the other, each an
    // 8-byte header and 48 rows of 240 bytes.
    const std::size_t firstChunk = std::string(bytes.begin(), bytes.end()).find("movi") + 4;
    constexpr std::size_t chunk = 8 + 48 * 240;
    bytes.resize(firstChunk + 8 * chunk + chunk / 2);
    writeRawFile(path, bytes);
}

// The clock runs on as the header times the frames (40 ms); the first frame
// past the cut keeps the last one that could be read on the screen, and from
// then on the clip loops after it: frame 8 is never asked for again.
TEST_F(TelevisionTest, AClipCutShortLoopsAfterItsLastFrameThatCanBeRead)
{
    const DamagedChannel3Clip cut(writeClip2CutShort);
    ASSERT_TRUE(clipReadsEnd(cut.path()));
    const RecordedLoadLines lines;
    const std::vector<TvStep> steps = {
        {.op = Op::Left, .channel = 1},
        {.op = Op::Left, .channel = 2},
        {.op = Op::Left, .channel = 3},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 3, .clock = 115, .frame = 0, .shown = 0},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 3, .clock = 230, .frame = 2, .shown = 2},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 3, .clock = 345, .frame = 5, .shown = 5},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 3, .clock = 460, .frame = 8, .shown = 5},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 3, .clock = 115, .frame = 0, .shown = 0},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 3, .clock = 230, .frame = 2, .shown = 2},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 3, .clock = 345, .frame = 5, .shown = 5},
        {.op = Op::Draw, .frameTime = 0.05f, .channel = 3, .clock = 115, .frame = 0, .shown = 0},
    };
    TV_SCENARIO(steps);
    EXPECT_EQ(tv->videoPlayer.frameCount, 8);
    EXPECT_EQ(tv->videoPlayer.msPerFrame, 40);
    EXPECT_TRUE(recordedMessages().empty());
    EXPECT_EQ(lines.lines(), std::vector<std::string>{loadLine("Tekstury/Tv/2.avi", "cut short (8 of 20 frames)")});
}

// The stereo's pictures, written by the test, with one of them damaged or
// missing as a row says.
struct StereoPictures {
    const char* name;
    const char* file; // the one damaged, in Tekstury/Wieza; null for none
    void (*damage)(const std::string& path);
    bool load; // the stereo's pictures load
};

void PrintTo(const StereoPictures& c, std::ostream* os) { *os << c.name; }

const StereoPictures stereoPictures[] = {
    {"allGood", nullptr, nullptr, true},
    {"emptyMiddleUnitTop", "1midtop.JPG", [](const std::string& p) { writeRawFile(p, {}); }, false},
    {"middleUnitTopNotAPicture", "1midtop.JPG",
     [](const std::string& p) { writeRawFile(p, std::vector<std::uint8_t>(3000, 0x5A)); }, false},
    {"nightSpeakersMissing", "3speakers.JPG", [](const std::string& p) { std::remove(p.c_str()); }, false},
};

constexpr int stereoPictureSide = 8;

// A folder of the row's own: the stereo's pictures, and the television's
// clips and sounds of the media world through a link.
fs::path stereoWorld(const StereoPictures& row)
{
    const fs::path root = fs::path(scratchFolder()) / (std::string("stereo-") + row.name);
    const fs::path pictures = root / "Tekstury" / "Wieza";
    fs::create_directories(pictures);
    if (!fs::exists(root / "Tekstury" / "Tv"))
        fs::create_directory_symlink(fs::path(mediaWorldFolder()) / "Tekstury" / "Tv", root / "Tekstury" / "Tv");
    const char* const files[] = {"1speakerf.JPG", "1speakers.JPG", "1midback.JPG", "1midfront.JPG", "1midtop.JPG",
                                 "3speakerf.JPG", "3speakers.JPG", "3midback.JPG", "3midfront.JPG", "3midtop.JPG"};
    for (int i = 0; i < static_cast<int>(std::size(files)); ++i)
        writeJpegFile((pictures / files[i]).string(), codedFrame(i, stereoPictureSide, stereoPictureSide));
    if (row.file)
        row.damage((pictures / row.file).string());
    return root;
}

// The program's stereo, as the scene loads it just before the television; it
// is given back as it was afterwards.
class TelevisionBesideAStereoTest : public TelevisionTest, public ::testing::WithParamInterface<StereoPictures> {
protected:
    void TearDown() override
    {
        stereo = saved;
        TelevisionTest::TearDown();
    }

    const Stereo saved = stereo;
};

// Whatever became of the stereo's pictures, the television loaded and drawn
// after it, as in the scene, shows channel 2's clip frame by frame; texture
// 0, which the faces of a stereo without pictures bind, keeps no image, and
// pictures that loaded keep their own.
TEST_P(TelevisionBesideAStereoTest, Channel2ShowsItsClip)
{
    const StereoPictures& row = GetParam();
    const InFolder folder(stereoWorld(row));
    ASSERT_TRUE(clipReadsEnd(worldClips[0]));
    stereo.load();
    ASSERT_EQ(stereo.jpegTextures[Stereo::innerQuadSlot] != 0, row.load) << "the stereo's pictures as the row has them";
    tv->load();
    tv->lift = Television::liftEnd; // down, so that the screen is in view
    leftClick();
    leftClick();
    auto draw = [&] {
        glColor3f(1, 1, 1);
        stereo.draw();
        tv->draw(0.02f); // 55 ms a draw on clip 1's 40 ms frames
    };
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE("draw " + std::to_string(d));
        const auto screen = drawnScreen(draw);
        ASSERT_EQ(tv->channel, 2);
        ASSERT_GT(screen.size(), 5000u);
        const auto black = std::count(screen.begin(), screen.end(), std::array<unsigned char, 3>{0, 0, 0});
        EXPECT_GT(std::count_if(screen.begin(), screen.end(), ofACodedFrame), static_cast<long>(screen.size() * 9 / 10))
            << "pixels of clip 1 on the screen, of " << screen.size() << "; black: " << black;
        // The frame's quarter of green 200 and blue 30 tells which one shows.
        const auto coded =
            std::find_if(screen.begin(), screen.end(), [](const auto& p) { return p[1] == 200 && p[2] == 30; });
        ASSERT_TRUE(coded != screen.end()) << "no pixel of the screen tells a frame";
        EXPECT_EQ(codedFrameNumber((*coded)[0]), tv->videoPlayer.currentFrame);
        EXPECT_EQ(textureWidth(0), 0);
    }
    EXPECT_EQ(tv->videoPlayer.currentFrame, 4) << "the clock at 3 x 55 ms";
    tv->switchOff();
    EXPECT_EQ(textureWidth(0), 0) << "after switching off";
    if (row.load) {
        for (int slot = 0; slot < 12; ++slot)
            EXPECT_EQ(textureWidth(stereo.jpegTextures[slot]), stereoPictureSide) << "stereo slot " << slot;
    }
}

INSTANTIATE_TEST_SUITE_P(StereoPictures, TelevisionBesideAStereoTest, ::testing::ValuesIn(stereoPictures),
                         NamedAfterName());

// Each of those clips, refused by the reader or by the television's clock,
// writes one line naming it and what is wrong, beside its box.
TEST_F(TelevisionTest, EachBadClipNamesItselfOnce)
{
    const std::pair<const char*, const char*> lines[] = {
        {"missing", "missing"},
        {"garbage", "not an AVI clip varno can read (Invalid data found when processing input)"},
        {"truncated", "not an AVI clip varno can read (Invalid data found when processing input)"},
        {"noFrames", "not an AVI clip varno can read (no frames)"},
        {"noVideo", "not an AVI clip varno can read (no video stream)"},
        {"framesShorterThanAMillisecond", "not an AVI clip varno can read (frames shorter than a millisecond)"},
        {"unknownCodec", "not an AVI clip varno can read (no decoder for its video codec ZQXW)"},
    };
    for (const BadClip& clip : badClips) {
        SCOPED_TRACE(clip.name);
        const auto line = std::find_if(std::begin(lines), std::end(lines),
                                       [&](const auto& l) { return std::string(l.first) == clip.name; });
        ASSERT_NE(line, std::end(lines)) << "no line given for this clip";
        const std::string path = scratchFolder() + "/named-" + clip.name + ".avi";
        std::remove(path.c_str());
        clip.write(path);
        ASSERT_TRUE(clipReadsEnd(path));
        clearMessages();
        const RecordedLoadLines recorded;
        tv->openVideo(path.c_str());
        EXPECT_EQ(recordedMessages().size(), 1u);
        EXPECT_EQ(recorded.lines(), std::vector<std::string>{loadLine(path, line->second)});
    }
}

// The set's faces in world coordinates: the frame of drawBody is
// (3.4, 0.65 + the lift offset, -9).
QuadRow bodyRow(const float (&c)[4][5], float offset)
{
    QuadRow row{};
    for (int i = 0; i < 4; ++i)
        row.corners[i] = {3.4f + c[i][0], 0.65f + offset + c[i][1], -9.0f + c[i][2], c[i][3], c[i][4]};
    return row;
}

const float bodyCorners[10][4][5] = {
    {{1.2f, 1.1391f, 0, 1, 1}, {0, 1.1391f, 0, 0, 1}, {0, 0.2475f, 0, 0, 0}, {1.2f, 0.2475f, 0, 1, 0}},
    {{0, 0, 0, 1, 0}, {0, 1.2634f, 0, 1, 1}, {-0.2391f, 1.2634f, 0, 0, 1}, {-0.2391f, 0, 0, 0, 0}},
    {{1.2f, 0, 0, 1, 0}, {1.2f, 0.2475f, 0, 1, 1}, {0, 0.2475f, 0, 0, 1}, {0, 0, 0, 0, 0}},
    {{1.44459f, 0, 0, 1, 0}, {1.44459f, 1.2634f, 0, 1, 1}, {1.2f, 1.2634f, 0, 0, 1}, {1.2f, 0, 0, 0, 0}},
    {{1.2f, 1.1391f, 0, 1, 0}, {1.2f, 1.2634f, 0, 1, 1}, {0, 1.2634f, 0, 0, 1}, {0, 1.1391f, 0, 0, 0}},
    {{-0.2391f, 0, 0, 1, 0}, {-0.2391f, 1.2634f, 0, 1, 1}, {-0.2391f, 1.2634f, -0.5f, 0, 1}, {-0.2391f, 0, -0.5f, 0, 0}},
    {{1.44459f, 0, -0.5f, 0, 0}, {1.44459f, 1.2634f, -0.5f, 0, 1}, {1.44459f, 1.2634f, 0, 1, 1}, {1.44459f, 0, 0, 1, 0}},
    {{1.44459f, 1.2634f, 0, 1, 0}, {1.44459f, 1.2634f, -0.5f, 1, 1}, {-0.2391f, 1.2634f, -0.5f, 0, 1}, {-0.2391f, 1.2634f, 0, 0, 0}},
    {{-0.2391f, 0, 0, 0, 0}, {-0.2391f, 0, -0.5f, 0, 1}, {1.44459f, 0, -0.5f, 1, 1}, {1.44459f, 0, 0, 1, 0}},
    {{-0.2391f, 0, -0.5f, 1, 0}, {-0.2391f, 1.2634f, -0.5f, 1, 1}, {1.44459f, 1.2634f, -0.5f, 0, 1}, {1.44459f, 0, -0.5f, 0, 0}},
};

struct Placement {
    float lift;
    int switchedOn;
    float offset;  // the set above its lowest position
    bool opening;
};

void PrintTo(const Placement& c, std::ostream* os)
{
    *os << "lift " << c.lift << (c.switchedOn ? ", switched on" : ", switched off");
}

class TelevisionPlacementTest : public TelevisionTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(TelevisionPlacementTest, DrawsTheSetAtItsLiftWithTheOpeningAboveIt)
{
    const Placement p = GetParam();
    tv->lift = p.lift;
    tv->switchedOn = p.switchedOn;
    glTexCoord2f(0, 0);
    const auto tris = captureWorld([&] { tv->draw(0.001f); }, {2.5f, 5.5f, -0.5f, 6.5f, -10, -8});
    std::size_t first = 0;
    if (p.opening) {
        const QuadRow opening{{{3.1409f, 2.99f, -9, 0, 0}, {3.1409f, 2.99f, -9.5f, 0, 0},
                               {4.82459f, 2.99f, -9.5f, 0, 0}, {4.82459f, 2.99f, -9, 0, 0}}};
        EXPECT_TRUE(quadMatches(tris, 0, opening)) << describeTriangle(tris[0]);
        first = 2;
    }
    ASSERT_GE(tris.size(), first + 20 + 2 * 20 * 20);
    for (std::size_t q = 0; q < 10; ++q) {
        std::vector<WorldTriangle> two(tris.begin() + static_cast<long>(first + 2 * q),
                                       tris.begin() + static_cast<long>(first + 2 * q + 2));
        EXPECT_TRUE(quadMatches(two, 0, bodyRow(bodyCorners[q], p.offset))) << "face " << q + 1 << ": "
                                                                             << describeTriangle(two[0]);
    }
    // The pole: radius 0.25 around (4.0, -9.25), from the cabinet's top up
    // 1.5 through the ceiling.
    const WorldBox pole = extentOf(tris, first + 20);
    EXPECT_NEAR(pole.xmin, 3.75f, 1e-3f);
    EXPECT_NEAR(pole.xmax, 4.25f, 1e-3f);
    EXPECT_NEAR(pole.zmin, -9.5f, 1e-3f);
    EXPECT_NEAR(pole.zmax, -9.0f, 1e-3f);
    EXPECT_NEAR(pole.ymin, 1.9f + p.offset, 1e-3f);
    EXPECT_NEAR(pole.ymax, 3.4f + p.offset, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lifts, TelevisionPlacementTest,
                         ::testing::Values(Placement{.lift = 2.5f, .switchedOn = 1, .offset = 0, .opening = true},
                                           Placement{.lift = 2.4f, .switchedOn = 0, .offset = 0, .opening = true},
                                           Placement{.lift = 1.0f, .switchedOn = 0, .offset = 1.4f, .opening = true},
                                           Placement{.lift = 0.15f, .switchedOn = 1, .offset = 2.25f, .opening = false},
                                           Placement{.lift = 0, .switchedOn = 0, .offset = 2.4f, .opening = false}));

TEST_F(TelevisionTest, FacesBindTheirSlotsAndVideoChannelsShowTheVideoTexture)
{
    assignSlotColours(*tv);
    TexturedObject stereoSlots{};
    assignSlotColours(stereoSlots);
    // The video texture in a colour that no slot has.
    const unsigned char videoColour[3] = {10, 250, 10};
    std::vector<unsigned char> picture(videoPictureBytes);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = videoColour[i % 3];
    glBindTexture(GL_TEXTURE_2D, videoTexture());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 256, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    tv->lift = 2.5f;
    tv->switchedOn = 1;
    const float eye[3] = {4.0f, 1.35f, -6.5f}, centre[3] = {4.0f, 1.35f, -9.0f};
    struct Probe {
        float x, y, z;
        int k; // the slot textureSet + k; -1 for the screen
    } probes[] = {
        {4.0f, 1.35f, -9.0f, -1},    // screen
        {3.28f, 1.3f, -9.0f, 0},     // left strip
        {4.0f, 0.75f, -9.0f, 4},     // bottom strip
        {4.72f, 1.3f, -9.0f, 2},     // right strip
        {4.0f, 1.85f, -9.0f, 1},     // top strip
    };
    for (int channel : {0, 1, 2, 4})
        for (int textureSet : {0, 6}) {
            tv->channel = channel;
            tv->textureSet = textureSet;
            renderFrom(eye, centre, [&] {
                // What the stereo, drawn before, may leave bound.
                glBindTexture(GL_TEXTURE_2D, stereoSlots.jpegTextures[11]);
                tv->draw(0);
            });
            for (const Probe& probe : probes) {
                SCOPED_TRACE("channel " + std::to_string(channel) + ", set " + std::to_string(textureSet) +
                             ", probe at " + std::to_string(probe.x) + ", " + std::to_string(probe.y));
                const WindowPixel p = pixelOf(probe.x, probe.y, probe.z);
                if (probe.k < 0 && channel >= Television::firstClipChannel) {
                    unsigned char rgb[3] = {};
                    glReadPixels(p.x, p.y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
                    EXPECT_TRUE(std::equal(rgb, rgb + 3, videoColour))
                        << "the screen shows " << int(rgb[0]) << ", " << int(rgb[1]) << ", " << int(rgb[2]);
                } else {
                    // Slot 3 is the still picture, on the screen of channels 0 and 1.
                    EXPECT_EQ(slotAtPixel(p.x, p.y), textureSet + (probe.k >= 0 ? probe.k : 3));
                }
            }
        }
}

TEST(TelevisionSwap, ExchangesTheFirstAndThirdByteOfEveryPixel)
{
    std::vector<unsigned char> pixels(videoPictureBytes);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    const auto before = pixels;
    Television::swapRedBlue(pixels.data());
    for (std::size_t p = 0; p < pixels.size(); p += 3) {
        ASSERT_EQ(pixels[p], before[p + 2]);
        ASSERT_EQ(pixels[p + 1], before[p + 1]);
        ASSERT_EQ(pixels[p + 2], before[p]);
    }
}

} // namespace
