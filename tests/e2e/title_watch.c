/* Prints every name that any top-level window of the display takes, one line
 * per change ("window-id name"), from the moment it starts until it is
 * killed: catches titles that live only for a few frames. The first line,
 * "watching", tells that it listens. A build target of the whole-program
 * tests. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

static int ignoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

static void printName(Display* display, Window window, Atom netName, Atom utf8)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success && data && count > 0) {
        printf("%lu %s\n", (unsigned long)window, (char*)data);
        fflush(stdout);
    }
    if (data)
        XFree(data);
}

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    XSetErrorHandler(ignoreErrors);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    printf("watching\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
            printName(display, event.xcreatewindow.window, netName, utf8);
        } else if (event.type == PropertyNotify && event.xproperty.atom == netName) {
            printName(display, event.xproperty.window, netName, utf8);
        }
    }
}
