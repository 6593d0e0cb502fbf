// The one place that tells the user which data file failed to load, and why:
// one line on standard error for every file that fails to load, whether or
// not the load also shows a message box (the boxes keep their own texts and
// number, one a failed load).
// The readers say what they found; this words it, with the few words they
// share. Nothing else is offered.
#pragma once

#include <string>

// The reader that failed, which also says what the file should have been.
enum class DataKind { bmp, jpeg, tga, wav, avi };

enum class LoadProblem {
    missing,    // no file by that name
    unopenable, // there, but it cannot be opened or read (permissions, a folder, an I/O error)
    empty,      // no bytes at all
    unusable,   // not a picture, sound or clip of its kind that the reader takes
    tooLarge,   // larger than the reader takes, or than memory holds
    cutShort,   // ends before what its header or index says it holds; what comes before it loads
    tooLong,    // longer than the reader keeps; its start loads
};

struct LoadFailure {
    LoadProblem problem = LoadProblem::unusable;
    std::string detail; // a few words on what the reader found; may be empty
};

// What an open that failed with this errno value means.
LoadFailure openFailure(int error);

// A picture's or frame's size as the details give it, "640 x 480 pixels",
// and its depth, "16 bits per pixel".
std::string pixelSizeText(long long width, long long height);
std::string bitDepthText(int bits);

// The line, without its newline, e.g.
// "varno: Tekstury/Tv/1.avi: not an AVI clip varno can read (no video stream)".
// `path` is the file as the program opened it.
std::string loadFailureLine(DataKind kind, const std::string& path, const LoadFailure& failure);

// Writes that line on standard error in one piece, from whichever thread,
// unless the very same line was written before: a file that several objects
// name, or that is loaded or played again and fails the same way, is named
// once a run.
void reportLoadFailure(DataKind kind, const std::string& path, const LoadFailure& failure);

// While a hook is set, every line goes to it instead of standard error (for
// tests and fuzzers). nullptr writes to standard error again. Either way the
// memory of lines given starts over.
using LoadFailureHook = void (*)(const char* line);
void setLoadFailureHook(LoadFailureHook hook);
