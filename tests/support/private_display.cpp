/*
 * Starts an Xvfb child, learns its display number through a pipe and sets DISPLAY to it. A Typist
 * then opens its own X connection from a separate thread, waits for the named window to show and
 * take the focus, and types through XTEST. The shared display is a function-local static, so the
 * server ends at a normal exit, and end() ends it before std::_Exit.
 */
#include "tests/support/private_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every wait here ends only a hang: a loaded machine takes many seconds to
// start a server or show a window.
constexpr auto hangLimit = std::chrono::seconds(120);

// The property's text, or empty when the window lacks it; the Xlib buffer is freed once copied.
std::string textProperty(Display* x, Window window, const char* property)
{
    XTextProperty text{};
    std::string value;
    if (XGetTextProperty(x, window, &text, XInternAtom(x, property, False)) && text.value) {
        value.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return value;
}

// The shown top-level window whose `property` is `value`, or None.
Window shownWindow(Display* x, const char* property, const std::string& value)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return None;
    // Only direct children of the root are looked at, and the first viewable match ends the
    // search.
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable &&
            textProperty(x, children[i], property) == value)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

PrivateDisplay::PrivateDisplay()
{
    // No accessibility bus for GTK: there is no session bus to reach.
    setenv("NO_AT_BRIDGE", "1", 1);
    // A failed pipe or fork leaves pid_ at -1 and name_ empty, the sign that no server started.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeFds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without dropping this write end, a server that dies would leave the pipe open, and the loop
    // would wait out hangLimit instead of seeing end of file.
    close(pipeFds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + hangLimit;
    pollfd readable{pipeFds[0], POLLIN, 0};
    // One byte is read per ready poll until the newline; end of file, a read error or a poll error
    // other than EINTR stops early.
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
        if (poll(&readable, 1, 100) < 0 && errno != EINTR)
            break;
        if (!(readable.revents & (POLLIN | POLLHUP)))
            continue;
        char ch = 0;
        if (read(pipeFds[0], &ch, 1) != 1 || ch == '\n')
            break;
        number += ch;
    }
    close(pipeFds[0]);
    if (!number.empty()) {
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
    }
}

PrivateDisplay::~PrivateDisplay()
{
    end();
}

PrivateDisplay& sharedPrivateDisplay()
{
    static PrivateDisplay display;
    return display;
}

void PrivateDisplay::end()
{
    // Clearing pid_ makes a second call, such as the destructor's after end(), do nothing.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

// thread_ is declared last, so it starts only after the other members are built.
Typist::Typist(PrivateDisplay& display, const char* property, std::string value, std::vector<KeySym> keys)
    : display_(display), property_(property), value_(std::move(value)), keys_(std::move(keys)),
      thread_([this] { type(); })
{
}

Typist::~Typist()
{
    thread_.join();
}

void Typist::type()
{
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "the typist cannot open the display\n");
        std::_Exit(1);
    }
    const auto deadline = std::chrono::steady_clock::now() + hangLimit;
    // Both waits share one deadline, so showing and focusing together take at most hangLimit.
    auto waitFor = [&](auto done) {
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    };
    Window window = None;
    bool focused = waitFor([&] { return (window = shownWindow(x, property_, value_)) != None; });
    if (focused) {
        // The focus request is only queued; typing waits until XGetInputFocus, a round trip to the
        // server, reports the window.
        XSetInputFocus(x, window, RevertToParent, CurrentTime);
        focused = waitFor([&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(x, &focus, &revert);
            return focus == window;
        });
    }
    if (!focused) {
        std::fprintf(stderr, "the window with %s '%s' did not show or take the focus within %lld s\n", property_,
                     value_.c_str(), static_cast<long long>(hangLimit.count()));
        XCloseDisplay(x);
        // std::_Exit runs no static destructors, so the server is ended here or it would outlive
        // the process.
        display_.end();
        std::_Exit(1);
    }
    for (KeySym key : keys_) {
        const KeyCode code = XKeysymToKeycode(x, key);
        XTestFakeKeyEvent(x, code, True, CurrentTime);
        XTestFakeKeyEvent(x, code, False, CurrentTime);
        // XSync has the server take each press and release before the next key.
        XSync(x, False);
    }
    XCloseDisplay(x);
}
