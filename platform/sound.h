// Stands in for the system's one asynchronous WAV playback by file name: a
// single channel that plays one sound once, refuses a new one while it is
// busy, and stops on request. Leaves out looping, sounds from memory or
// resources, and waiting for a sound to end.
#pragma once

// The channel is opened on first use, apart from any window, so a sound goes
// on while the window is destroyed and made again.
struct SoundChannel {
    // Starts the WAV file once and returns at once: the file is read and
    // converted off the calling thread, and the sound starts when that is
    // done. Refused (false) while a sound plays or is being read; the playing
    // sound goes on. A file that is missing or not a usable WAV plays the
    // channel's short default sound instead, which holds the channel like any
    // sound; no box is shown, but the loader writes one line naming the file
    // and what is wrong on standard error. So does a file that plays, but
    // not whole: one cut short of what its header claims, or one longer than
    // ten minutes, of which only the first ten minutes are read. Without a
    // usable sound device nothing is heard, and the first play says so on
    // standard error, with the reason.
    bool play(const char* fileName);
    // Ends whatever plays before it returns, also a sound still being read,
    // without waiting for the reading; nothing happens when silent.
    void stop();
    // True from an accepted play until the sound has run out or is stopped.
    bool playing() const;
};

extern SoundChannel soundChannel;

// The format every sound is converted to before it plays: 16-bit signed
// samples, interleaved left/right.
constexpr int soundRate = 44100;
constexpr int soundChannels = 2;
