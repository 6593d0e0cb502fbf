#pragma once
// Test support: a step of a test run in a child process of its own and
// waited for no longer than a bound, so that a step that never ends (a clip
// reader that never meets the end of its file, an open that waits on a pipe)
// fails the running test, naming what it waited for, and never holds the
// whole test binary.

#include "platform/video.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The bound of a step: it only ends a hang. A step is the opens and reads of
// a few small clips, done in well under a second; this leaves room for a
// machine loaded many times over.
constexpr std::chrono::seconds stepLimit{60};

// Runs `step` in a child process and waits for it at most `limit`. The
// step's checks (EXPECT_*, ASSERT_*) fail the running test as in the test's
// own process: the child prints each as it fails, and its exit status says
// that one did. The running test also fails, with a line naming `what` and
// the last thing the step said it waits for (waitingFor), when the step does
// not end within the limit (the child is then killed) or its process ends
// otherwise than by returning (a crash). Nothing the step changes in memory
// reaches the caller. True when the step returned with no check failed.
bool runBounded(const std::string& what, const std::function<void()>& step,
                std::chrono::seconds limit = stepLimit);

// Said by a step: what it waits for next ("frame 30 of x.avi"), named by the
// line of a step that does not end. Nothing outside a step run by runBounded.
void waitingFor(const std::string& what);

// Opens the clip by the program's name for it and reads each of its frames,
// in order and then backwards, as a player may, in a step of its own. A test
// that hands a clip to a player that cannot run in a child process (the
// television, which draws with GL in the test's own context) calls this
// first, so that a reader that never ends fails the test here, naming the
// clip and the frame, instead of holding the test binary inside the player.
// True when the step ended; what the reader gives is not checked.
bool clipReadsEnd(const std::string& name);

// A clip opened for a test, which says what it waits for (waitingFor) as it
// opens and reads, for a step run by runBounded: a reader that never meets
// the end of its file would hold the whole test binary. Closed with it.
struct OpenClip {
    std::string path;
    AviStream* stream = nullptr;
    AviStreamInfo info{};
    AviOpenResult result;
    explicit OpenClip(const std::string& name);
    ~OpenClip();
    OpenClip(const OpenClip&) = delete;
    OpenClip& operator=(const OpenClip&) = delete;
    // Frame n, in a picture filled with 0x55 before the read. Where ok is
    // nullptr, a refused frame fails the running test; else *ok says.
    std::vector<unsigned char> frame(int n, bool* ok = nullptr) const;
};
