#pragma once

#include "media/video_player.h"
#include "textures/textured_object.h"

#include <GL/glu.h>

// The TV set that hides above an opening in the living-room ceiling. Switched
// on by the remote it comes down on its lift, with its lowering sound, and
// shows a still picture (channel 1) or a looping clip with its sound
// (channels 2 to 4); switched off it rises again. The clips are shown through
// the video texture, a texture of the television's own, which it makes and
// prepares at load and fills on every draw of a video channel.
class Television : public TexturedObject {
public:
    // Channels: off, the still picture, then one per clip up to lastChannel.
    static constexpr int offChannel = 0;
    static constexpr int stillPictureChannel = 1;
    static constexpr int firstClipChannel = 2;
    static constexpr int lastChannel = 4;
    // lift: 0 hidden above the ceiling, the set stops moving at `liftStop`
    // and the lowering ends from `liftEnd` on. An ordinary frame's last step
    // may leave it a little past liftEnd or below 0; a long frame's ends at
    // liftEnd or 0 (objects/timed_step.h).
    static constexpr double liftStop = 2.4;
    static constexpr double liftEnd = 2.5;
    // The ceiling opening shows black while lift is above this.
    static constexpr double openingShown = 0.2;
    // Lift speed per unit of frame time (two seconds): 3.2 down, 4.2 up.
    static constexpr double lowerRate = 0.32;
    static constexpr double raiseRate = 0.42;
    // The rates are tenths of the lift's travel per unit of frame time.
    static constexpr double liftRateFactor = 10;
    // The video clock runs this far ahead of real time on every draw.
    static constexpr int clockLeadMs = 15;

    VideoPlayer videoPlayer;
    float lift;
    int switchedOn;
    GLUquadric* poleQuadric;
    int channel; // 0 off, 1 still picture, 2..4 the clips 1..3
    bool channelChanged;
    int textureSet; // 0 day (slots 0..5), 6 night (slots 6..11)

    // Closes a clip still open, makes and prepares a new video texture (the
    // binding it finds stays), loads the twelve BMP textures and puts the set
    // back hidden and off. A sound that plays goes on.
    void load();
    // Advances the video clock and the lift by frameTime (units of two
    // seconds), starts a channel whose change is pending, uploads the current
    // frame into the video texture on a video channel, and draws the set.
    void draw(float frameTime);
    void drawBody();
    // Closes the open clip for the end of the program; channel and sound stay.
    // Later draws leave the closed clip alone.
    void shutdown();
    // Raises the set: closes the clip it holds, stops the sound,
    // sets channel 0 and prepares the video texture again.
    void switchOff();

    // The video player.
    bool initVideoTexture();
    // Gives the video texture, whatever is bound, its filters and the
    // picture of the clip held, or black while none is; the binding stays.
    void prepareVideoTexture();
    void openVideo(const char* fileName);
    void grabFrame(int n);
    void closeVideo();
    static void swapRedBlue(unsigned char* pixels);
};

extern Television television;
