/* Moves the pointer to X Y (screen pixels) through the XTEST extension, as a
 * mouse would: unlike a pointer warp, the move is reported as device motion.
 * Built by the whole-program tests. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: device_move X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    XTestFakeMotionEvent(display, -1, atoi(argv[1]), atoi(argv[2]), CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
