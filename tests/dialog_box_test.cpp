// The start dialog on GTK for real, on a display of the test's own (Xvfb):
// keys typed on the X server reach the dialog procedure through GTK's own
// event handling and signals, and dialogBox returns what the procedure ended
// the dialog with. Xvfb is one of the tests' dependencies: without it the
// tests fail.

#include "app/dialogs.h"
#include "platform/dialog.h"
#include "platform/input.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every wait here ends only a hang: a loaded machine takes many seconds to
// start a server or show a window.
constexpr auto hangLimit = std::chrono::seconds(120);

// An Xvfb server for this process, which GTK opens once and keeps: DISPLAY
// names it from the first test on.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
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
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "800x600x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + hangLimit;
        pollfd readable{pipeFds[0], POLLIN, 0};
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

    ~PrivateDisplay() { end(); }

    const std::string& name() const { return name_; }
    // Ends the server now, for a test that must end the process at once.
    void end()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

PrivateDisplay* display = nullptr;

std::string windowRole(Display* x, Window window)
{
    XTextProperty role{};
    const Atom roleAtom = XInternAtom(x, "WM_WINDOW_ROLE", False);
    std::string text;
    if (XGetTextProperty(x, window, &role, roleAtom) && role.value) {
        text.assign(reinterpret_cast<const char*>(role.value), role.nitems);
        XFree(role.value);
    }
    return text;
}

// The shown top-level window whose role is `role`, or None.
Window shownWindow(Display* x, const char* role)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable &&
            windowRole(x, children[i]) == role)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// Types the keys into the dialog of the role given, from a thread of its own
// while the dialog's loop runs on the test's: once the dialog shows, it gets
// the keyboard focus and the keys go to the server as a person's would.
class Typist {
public:
    Typist(const char* role, std::vector<KeySym> keys)
        : thread_([this, role, keys] { type(role, keys); })
    {
    }
    ~Typist() { thread_.join(); }

private:
    void type(const char* role, const std::vector<KeySym>& keys)
    {
        Display* x = XOpenDisplay(nullptr);
        if (!x) {
            std::fprintf(stderr, "the typist cannot open the display\n");
            std::_Exit(1);
        }
        const auto deadline = std::chrono::steady_clock::now() + hangLimit;
        auto waitFor = [&](auto done) {
            while (!done()) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return true;
        };
        Window dialog = None;
        bool focused = waitFor([&] { return (dialog = shownWindow(x, role)) != None; });
        if (focused) {
            XSetInputFocus(x, dialog, RevertToParent, CurrentTime);
            focused = waitFor([&] {
                Window focus = None;
                int revert = 0;
                XGetInputFocus(x, &focus, &revert);
                return focus == dialog;
            });
        }
        if (!focused) {
            // The dialog's loop would wait for keys that never come.
            std::fprintf(stderr, "the dialog '%s' did not show or take the focus within %lld s\n", role,
                         static_cast<long long>(hangLimit.count()));
            XCloseDisplay(x);
            display->end();
            std::_Exit(1);
        }
        for (KeySym key : keys) {
            const KeyCode code = XKeysymToKeycode(x, key);
            XTestFakeKeyEvent(x, code, True, CurrentTime);
            XTestFakeKeyEvent(x, code, False, CurrentTime);
            XSync(x, False);
        }
        XCloseDisplay(x);
    }

    std::thread thread_;
};

struct KeysCase {
    const char* what;
    std::vector<KeySym> keys;
    int result;
};

void PrintTo(const KeysCase& c, std::ostream* out)
{
    *out << c.what;
}

class DialogBoxTest : public ::testing::TestWithParam<KeysCase> {
protected:
    static void SetUpTestSuite()
    {
        // No accessibility bus: there is no session bus to reach.
        setenv("NO_AT_BRIDGE", "1", 1);
        display = new PrivateDisplay;
    }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(display->name().empty()) << "no Xvfb to show the dialog on";
        resolutionId = firstResolutionId + 2;
        displayModeId = windowModeId;
    }
    void TearDown() override
    {
        resolutionId = firstResolutionId;
        displayModeId = windowModeId;
    }
};

// The start dialog opens with its default button focused and 1024 x 768
// checked (the committed choice). Enter presses the focused Start button,
// Escape is the dialog's own cancel, and Tab moves the focus to Exit, which
// Enter then presses.
const KeysCase keysCases[] = {
    {"EnterPressesStart", {XK_Return}, 1},
    {"EscapeCancels", {XK_Escape}, 0},
    {"TabThenEnterPressesExit", {XK_Tab, XK_Return}, 0},
};

TEST_P(DialogBoxTest, KeysReachTheProcedureThroughGtk)
{
    const KeysCase& c = GetParam();
    int result = -1;
    takePointerDisplaced();
    {
        Typist typist(startDialogTemplate.name, c.keys);
        result = dialogBox(startDialogTemplate, startDialogProc, 0);
    }
    EXPECT_EQ(result, c.result);
    // The pointer may have been anywhere over the dialog: the next mouse
    // look only takes it back to the view's centre.
    EXPECT_TRUE(takePointerDisplaced());
    // Start commits the choice the dialog opened with; the others keep it.
    EXPECT_EQ(resolutionId, firstResolutionId + 2);
    EXPECT_EQ(displayModeId, windowModeId);
}

INSTANTIATE_TEST_SUITE_P(StartDialog, DialogBoxTest, ::testing::ValuesIn(keysCases),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
