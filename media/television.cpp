#include "media/television.h"

#include "textures/untextured_part.h"
#include "objects/face.h"
#include "objects/timed_step.h"
#include "platform/load_failure.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/video.h"

#include <climits>
#include <vector>

Television television;

namespace {

struct Channel {
    const char* sound;
    const char* clip;
    bool stopFirst; // channel 2 asks politely; 3 and 4 end whatever plays
};

// Channels 2, 3 and 4.
const Channel videoChannels[] = {
    {"Tekstury\\Tv\\1.wav", "Tekstury\\Tv\\1.avi", false},
    {"Tekstury\\Tv\\2.wav", "Tekstury\\Tv\\2.avi", true},
    {"Tekstury\\Tv\\3.wav", "Tekstury\\Tv\\3.avi", true},
};

const char* const lowerSound = "Tekstury\\Tv\\down.wav";
const char* const raiseSound = "Tekstury\\Tv\\up.wav";

// The cabinet in the frame of drawBody: the screen, the four frame strips,
// then the sides, top, bottom and back. k is the slot (textureSet + k) each
// binds; the screen's slot is bound before the table, on channels 0 and 1 only.
struct BodyQuad {
    int k;
    TexturedQuad quad;
};

constexpr int screenK = 3;

constexpr BodyQuad body[] = {
    {screenK, {{{1, 1, 1.2f, 1.1391f, 0}, {0, 1, 0, 1.1391f, 0}, {0, 0, 0, 0.2475f, 0}, {1, 0, 1.2f, 0.2475f, 0}}}},
    {0, {{{1, 0, 0, 0, 0}, {1, 1, 0, 1.2634f, 0}, {0, 1, -0.2391f, 1.2634f, 0}, {0, 0, -0.2391f, 0, 0}}}},
    {4, {{{1, 0, 1.2f, 0, 0}, {1, 1, 1.2f, 0.2475f, 0}, {0, 1, 0, 0.2475f, 0}, {0, 0, 0, 0, 0}}}},
    {2, {{{1, 0, 1.44459f, 0, 0}, {1, 1, 1.44459f, 1.2634f, 0}, {0, 1, 1.2f, 1.2634f, 0}, {0, 0, 1.2f, 0, 0}}}},
    {1, {{{1, 0, 1.2f, 1.1391f, 0}, {1, 1, 1.2f, 1.2634f, 0}, {0, 1, 0, 1.2634f, 0}, {0, 0, 0, 1.1391f, 0}}}},
    {5, {{{1, 0, -0.2391f, 0, 0}, {1, 1, -0.2391f, 1.2634f, 0}, {0, 1, -0.2391f, 1.2634f, -0.5f}, {0, 0, -0.2391f, 0, -0.5f}}}},
    {5, {{{0, 0, 1.44459f, 0, -0.5f}, {0, 1, 1.44459f, 1.2634f, -0.5f}, {1, 1, 1.44459f, 1.2634f, 0}, {1, 0, 1.44459f, 0, 0}}}},
    {5, {{{1, 0, 1.44459f, 1.2634f, 0}, {1, 1, 1.44459f, 1.2634f, -0.5f}, {0, 1, -0.2391f, 1.2634f, -0.5f}, {0, 0, -0.2391f, 1.2634f, 0}}}},
    {5, {{{0, 0, -0.2391f, 0, 0}, {0, 1, -0.2391f, 0, -0.5f}, {1, 1, 1.44459f, 0, -0.5f}, {1, 0, 1.44459f, 0, 0}}}},
    {5, {{{1, 0, -0.2391f, 0, -0.5f}, {1, 1, -0.2391f, 1.2634f, -0.5f}, {0, 1, 1.44459f, 1.2634f, -0.5f}, {0, 0, 1.44459f, 0, -0.5f}}}},
};

constexpr int poleSlices = 20;
constexpr int poleStacks = 20;

// A frame time whose milliseconds do not fit an int is a stall of weeks; the
// clock takes it as this long, which restarts any clip.
constexpr float longestFrameMs = 1.0e9f;

void showFailure(const char* text)
{
    messageBox(text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

// What a video channel shows while no clip is held: black, a set receiving
// nothing. Given as pixels, so that neither a released clip's last frame nor
// unset texture memory can show through.
const unsigned char* noClipPicture()
{
    static const std::vector<unsigned char> black(videoPictureBytes, 0);
    return black.data();
}

} // namespace

void Television::load()
{
    // A clip still open after a window switch would otherwise be left
    // unreachable; its sound goes on.
    if (videoPlayer.stream || videoPlayer.dibPixels)
        closeVideo();
    videoPlayer.currentFrame = 0;
    // The clips go into a texture of the television's own, so that no other
    // object's picture, loaded or failed, decides what the screen can show.
    // Each load makes a new name, as the texture loaders do: after a window
    // switch the context is a new one, in which the name held before may
    // belong to nothing or to another object.
    glGenTextures(1, &videoPlayer.videoTexture);
    initVideoTexture();

    loadBitmapTextures({
        "Tekstury\\Tv\\1tv_03.bmp",
        "Tekstury\\Tv\\1tv_04.bmp",
        "Tekstury\\Tv\\1tv_05.bmp",
        "Tekstury\\Tv\\1tv_07.bmp",
        "Tekstury\\Tv\\1tv_08.bmp",
        "Tekstury\\Tv\\1tv_00.bmp",
        "Tekstury\\Tv\\3tv_03.bmp",
        "Tekstury\\Tv\\3tv_04.bmp",
        "Tekstury\\Tv\\3tv_05.bmp",
        "Tekstury\\Tv\\3tv_07.bmp",
        "Tekstury\\Tv\\3tv_08.bmp",
        "Tekstury\\Tv\\3tv_00.bmp",
    });

    channel = offChannel;
    channelChanged = false;
    switchedOn = 0;
    lift = 0;
    if (poleQuadric)
        gluDeleteQuadric(poleQuadric);
    poleQuadric = gluNewQuadric();
    textureSet = 0;
}

void Television::draw(float frameTime)
{
    VideoPlayer& player = videoPlayer;
    if (player.msPerFrame != 0)
        player.currentFrame = player.videoClockMs / player.msPerFrame;
    // A clip found cut short loops after its last frame that can be read;
    // its frames keep the time its header gives them.
    if (player.stream)
        player.frameCount = aviFrameCount(player.stream);
    if (player.currentFrame >= player.frameCount) {
        player.currentFrame = 0;
        player.videoClockMs = 0;
    }

    if (channelChanged) {
        if (channel >= firstClipChannel && channel <= lastChannel) {
            const Channel& c = videoChannels[channel - firstClipChannel];
            player.currentFrame = 0;
            player.videoClockMs = 0;
            if (c.stopFirst)
                soundChannel.stop();
            soundChannel.play(c.sound);
            openVideo(c.clip);
        }
        channelChanged = false;
    }

    if (channel >= firstClipChannel)
        grabFrame(player.currentFrame);

    if (lift > openingShown) {
        glPushMatrix();
        glTranslatef(3.38f, 0, -9);
        {
            const UntexturedPart untextured;
            glColor3f(0, 0, 0);
            glBegin(GL_QUADS);
            glVertex3f(-0.2391f, 2.99f, 0);
            glVertex3f(-0.2391f, 2.99f, -0.5f);
            glVertex3f(1.44459f, 2.99f, -0.5f);
            glVertex3f(1.44459f, 2.99f, 0);
            glEnd();
        }
        glPopMatrix();
    }

    glPushMatrix();
    glTranslatef(3, 0, -9);
    if (lift < liftStop)
        glTranslatef(0, static_cast<float>(liftStop - lift), 0);
    if (switchedOn && lift < liftEnd) {
        lift = endStepUp(static_cast<float>(lift + frameTime * lowerRate * liftRateFactor),
                         static_cast<float>(liftEnd), frameTime);
        soundChannel.play(lowerSound);
    }
    if (switchedOn == 0 && lift > 0) {
        lift = endStepDown(static_cast<float>(lift - frameTime * raiseRate * liftRateFactor), 0.0f, frameTime);
        soundChannel.play(raiseSound);
    }
    drawBody();
    glPopMatrix();

    float elapsedMs = frameTime * 1000;
    if (!(elapsedMs < longestFrameMs))
        elapsedMs = longestFrameMs;
    if (!(elapsedMs > 0))
        elapsedMs = 0;
    // The clock restarts when it passes the clip's end, but a clip may claim
    // to last longer than an int of milliseconds: the clock then stops there.
    const long long clock = static_cast<long long>(player.videoClockMs) + clockLeadMs + 2LL * static_cast<int>(elapsedMs);
    player.videoClockMs = clock > INT_MAX ? INT_MAX : static_cast<int>(clock);
}

void Television::drawBody()
{
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D,
                  channel < firstClipChannel ? bmpTextures[textureSet + screenK] : videoPlayer.videoTexture);
    glTranslatef(0.4f, 0.65f, 0);
    int boundK = screenK;
    for (const BodyQuad& q : body) {
        if (q.k != boundK) {
            glBindTexture(GL_TEXTURE_2D, bmpTextures[textureSet + q.k]);
            boundK = q.k;
        }
        glBegin(GL_QUADS);
        emitQuad(q.quad);
        glEnd();
    }
    // The pole runs from the cabinet's top up through the ceiling; it takes
    // the cabinet's texel at the last texture coordinate given.
    glPushMatrix();
    glTranslatef(0.6f, 2.75f, -0.25f);
    glRotatef(90, 1, 0, 0);
    if (poleQuadric)
        gluCylinder(poleQuadric, 0.25, 0.25, 1.5, poleSlices, poleStacks);
    glPopMatrix();
    glPopMatrix();
}

void Television::shutdown()
{
    closeVideo();
}

void Television::switchOff()
{
    switchedOn = 0;
    // A clip kept open, unshown, since a step from channel 4 to the still
    // picture is closed as well.
    if (channel >= firstClipChannel || videoPlayer.stream)
        closeVideo();
    soundChannel.stop();
    channel = offChannel;
    videoPlayer.videoClockMs = 0;
    videoPlayer.currentFrame = 0;
    initVideoTexture();
}

bool Television::initVideoTexture()
{
    glEnable(GL_TEXTURE_2D);
    prepareVideoTexture();
    return true;
}

void Television::prepareVideoTexture()
{
    // Before the first load there is no video texture and nothing is
    // prepared: texture 0 is what faces whose textures failed to load bind,
    // and it must stay without an image.
    if (videoPlayer.videoTexture == 0)
        return;
    // Only the video texture is prepared, whatever another object left bound;
    // that binding is given back afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, videoPlayer.videoTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, videoPictureSide, videoPictureSide, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 videoPlayer.dibPixels ? videoPlayer.dibPixels : noClipPicture());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

void Television::openVideo(const char* fileName)
{
    VideoPlayer& player = videoPlayer;
    closeAviStream(player.stream);
    player.stream = nullptr;
    delete[] player.dibPixels;
    player.dibPixels = nullptr;
    // Without a usable clip the clock stays at frame 0 and nothing is grabbed.
    player.frameCount = 0;
    player.msPerFrame = 0;
    player.frameWidth = 0;
    player.frameHeight = 0;
    // The old clip's last frame goes with it, so that a clip that fails to
    // open leaves its channel black instead of showing the channel before.
    prepareVideoTexture();

    AviStreamInfo info{};
    AviStream* stream = nullptr;
    const AviOpenResult result = openAviStream(fileName, &stream, &info);
    if (result == AviOpenResult::frameFailed) {
        showFailure("Failed To Open The AVI Frame");
        return;
    }
    const long long msPerFrame = result == AviOpenResult::opened ? info.lengthMs / info.frameCount : 0;
    if (result != AviOpenResult::opened || msPerFrame <= 0 || msPerFrame > INT_MAX) {
        // Shorter than a millisecond a frame cannot be timed by the clock.
        // (A clip the reader refused has had its line from the reader.)
        if (result == AviOpenResult::opened)
            reportLoadFailure(DataKind::avi, nativePath(fileName),
                              {LoadProblem::unusable, msPerFrame <= 0 ? "frames shorter than a millisecond"
                                                                      : "frames longer than the clock counts"});
        closeAviStream(stream);
        showFailure("Failed To Open The AVI Stream");
        return;
    }
    player.stream = stream;
    player.frameCount = info.frameCount;
    player.frameWidth = info.frameWidth;
    player.frameHeight = info.frameHeight;
    player.msPerFrame = static_cast<int>(msPerFrame);
    player.dibPixels = new unsigned char[videoPictureBytes]();
}

void Television::grabFrame(int n)
{
    VideoPlayer& player = videoPlayer;
    // No clip (never opened, failed, or closed by shutdown): the texture
    // keeps what it last showed. Before the first load there is no video
    // texture to show it in.
    if (!player.stream || !player.dibPixels || player.videoTexture == 0)
        return;
    if (!readAviFrame(player.stream, n, player.dibPixels))
        return;
    swapRedBlue(player.dibPixels);
    // Left bound: drawBody binds it again for the screen, and every other
    // face binds its own.
    glBindTexture(GL_TEXTURE_2D, player.videoTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, videoPictureSide, videoPictureSide, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 player.dibPixels);
}

void Television::closeVideo()
{
    closeAviStream(videoPlayer.stream);
    videoPlayer.stream = nullptr;
    delete[] videoPlayer.dibPixels;
    videoPlayer.dibPixels = nullptr;
}

void Television::swapRedBlue(unsigned char* pixels)
{
    for (int i = 0; i < videoPictureSide * videoPictureSide; ++i) {
        unsigned char* p = pixels + i * 3;
        const unsigned char blue = p[0];
        p[0] = p[2];
        p[2] = blue;
    }
}
