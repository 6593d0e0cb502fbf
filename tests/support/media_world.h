#pragma once
// Test support: a working folder with the sounds and clips the stereo and the
// television name ("Tekstury\Tv\1.wav" and so on), written by the tests so
// that each sound can be told by its length and each clip by its frames.

#include "tests/support/working_folder.h"

#include <string>

// Tv/1.avi: 10 frames at 25 fps; Tv/2.avi: 20 frames at 25 fps; Tv/3.avi:
// 5 frames at 10 fps; 80 x 48 coded frames (media_files.h).
std::string mediaWorldFolder();

// The name of the sound the channel holds, the one it accepted last until a
// stop, as the program names it ("Tekstury\Tv\down.wav"), "default" for the
// default sound, "" for none.
std::string lastAcceptedSound();

// Makes the folder the working folder while it lives.
class InMediaWorld : public InFolder {
public:
    InMediaWorld();
};
