#pragma once
// Test support for the GTK windows shown for real: an Xvfb server of the test
// process's own, and keys typed into a window on it through the XTEST
// extension, as a person's would arrive. Xvfb is one of the tests'
// dependencies: a test that finds no server fails rather than skips.

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// An Xvfb server for this process, which GTK opens once and keeps: DISPLAY
// names it from the moment it answers, and GTK is told to look for no
// accessibility bus. name() is empty when no server started.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& name() const { return name_; }
    // Ends the server now, for a test that must end the process at once.
    void end();

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Types keys into a window of the display, from a thread of its own while
// the window's loop runs on the test's: the window is the shown top-level
// whose text property `property` (WM_WINDOW_ROLE, _NET_WM_NAME) is `value`.
// Once it shows, it is given the keyboard focus and each key is pressed and
// let go. A window that never shows or takes the focus would leave its loop
// waiting for keys that never come: the typist then says so on stderr, ends
// the server and the process. The destructor waits for the typing to end.
class Typist {
public:
    // An X key symbol, an XK_ name of <X11/keysym.h>. (The X headers that
    // name its type also define None, which GoogleTest uses as a name.)
    using KeySym = unsigned long;

    Typist(PrivateDisplay& display, const char* property, std::string value, std::vector<KeySym> keys);
    ~Typist();
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

private:
    void type();

    PrivateDisplay& display_;
    const char* property_;
    std::string value_;
    std::vector<KeySym> keys_;
    std::thread thread_;
};

// The process's one private display, started at the first call and ended
// with the process. GTK connects to the display once and keeps that
// connection, so every suite that shows GTK windows in one process (the whole
// test binary run at once, say) uses this same server: a second server would
// find GTK still talking to the first, ended one.
PrivateDisplay& sharedPrivateDisplay();

// A suite whose tests show GTK windows on the private display: the server is
// there before the first test, and a test without it fails rather than skips.
template <typename Case>
class OnPrivateDisplay : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { sharedPrivateDisplay(); }
    void SetUp() override { ASSERT_FALSE(display().name().empty()) << "no Xvfb to show the window on"; }
    static PrivateDisplay& display() { return sharedPrivateDisplay(); }
};
