/* Moves the pointer as a mouse does, through the XTEST device, for the
 * whole-program tests: unlike a pointer warp, such a move is reported as
 * device motion, which is what the program's mouse look follows.
 *
 *   device_move turn AX AY DX DY [TIMEOUT_SECONDS]
 *
 * Turns the view by exactly DX, DY pixels of mouse look. The program reads
 * the pointer once a frame and, when it is off the anchor AX, AY (the view's
 * centre on the screen), turns by the offset and warps the pointer back. A
 * move that landed between that read and that warp would be lost, so each
 * piece of motion is sent only while the pointer rests on the anchor (then no
 * warp is pending), under a server grab that also reads where the piece really
 * landed: pointer acceleration or the screen's edge may shorten or lengthen a
 * move, and what is left is sent in the next piece. Returns once the program
 * has taken the pointer back after the last piece.
 *
 *   device_move wait AX AY [TIMEOUT_SECONDS]
 *
 * Only waits until the pointer rests on the anchor.
 *
 *   device_move press X Y BUTTON
 *
 * Moves the pointer to the screen point X, Y and presses BUTTON there, with
 * no other client served in between (under a server grab): a hand that
 * reached a point and pressed before the program could look at the pointer,
 * as it may even while mouse look holds the pointer at the anchor. The button
 * stays down (xdotool mouseup lets it go).
 *
 *   device_move by DX DY
 *
 * One piece of relative device motion, as a hand makes it; prints how far
 * the pointer went ("DX DY"), read before any other client is served:
 * pointer acceleration or the screen's edge may make that another distance,
 * and a program that warps the pointer afterwards does not change it.
 *
 * Exit code 0 on success, 1 on a timeout or display error, 2 on bad usage. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void pause_briefly(void)
{
    const struct timespec t = {0, 2 * 1000 * 1000};
    nanosleep(&t, NULL);
}

static void pointer(Display* display, int* x, int* y)
{
    Window root, child;
    int wx, wy;
    unsigned int mask;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, x, y, &wx, &wy, &mask);
}

/* Waits until the pointer stands on the anchor; 0 on success. */
static int wait_anchor(Display* display, int ax, int ay, double deadline)
{
    for (;;) {
        int x, y;
        pointer(display, &x, &y);
        if (x == ax && y == ay)
            return 0;
        if (now() > deadline) {
            fprintf(stderr, "device_move: the pointer stayed at %d, %d, not at the anchor %d, %d\n", x,
                    y, ax, ay);
            return 1;
        }
        pause_briefly();
    }
}

/* The largest piece from the anchor that stays on the screen (0 .. size-1). */
static int clamp_piece(int wanted, int anchor, int size)
{
    if (wanted > size - 1 - anchor)
        return size - 1 - anchor;
    if (wanted < -anchor)
        return -anchor;
    return wanted;
}

static int turn(Display* display, int ax, int ay, int dx, int dy, double deadline)
{
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    if (ax < 0 || ay < 0 || ax >= width || ay >= height) {
        fprintf(stderr, "device_move: the anchor %d, %d is off the %d x %d screen\n", ax, ay, width,
                height);
        return 2;
    }
    while (dx != 0 || dy != 0) {
        if (wait_anchor(display, ax, ay, deadline))
            return 1;
        const int px = clamp_piece(dx, ax, width);
        const int py = clamp_piece(dy, ay, height);
        int x, y;
        XGrabServer(display);
        pointer(display, &x, &y);
        if (x == ax && y == ay) {
            XTestFakeRelativeMotionEvent(display, px, py, CurrentTime);
            pointer(display, &x, &y);
        }
        XUngrabServer(display);
        XSync(display, False);
        /* Whatever moved the pointer while the grab held it is the piece. */
        dx -= x - ax;
        dy -= y - ay;
        if ((dx != 0 || dy != 0) && now() > deadline) {
            fprintf(stderr, "device_move: %d, %d of the turn left when time ran out\n", dx, dy);
            return 1;
        }
    }
    return wait_anchor(display, ax, ay, deadline);
}

static int press(Display* display, int x, int y, int button)
{
    XGrabServer(display);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, (unsigned)button, True, CurrentTime);
    int at_x, at_y;
    pointer(display, &at_x, &at_y);
    XUngrabServer(display);
    XSync(display, False);
    if (at_x != x || at_y != y) {
        fprintf(stderr, "device_move: the pointer went to %d, %d, not to %d, %d\n", at_x, at_y, x, y);
        return 1;
    }
    return 0;
}

static int move_by(Display* display, int dx, int dy)
{
    int x0, y0, x1, y1;
    XGrabServer(display);
    pointer(display, &x0, &y0);
    XTestFakeRelativeMotionEvent(display, dx, dy, CurrentTime);
    pointer(display, &x1, &y1);
    XUngrabServer(display);
    XSync(display, False);
    printf("%d %d\n", x1 - x0, y1 - y0);
    return 0;
}

static void usage(void)
{
    fprintf(stderr, "usage: device_move turn AX AY DX DY [TIMEOUT_SECONDS]\n"
                    "       device_move wait AX AY [TIMEOUT_SECONDS]\n"
                    "       device_move press X Y BUTTON\n"
                    "       device_move by DX DY\n");
}

int main(int argc, char** argv)
{
    const int isTurn = argc >= 6 && argc <= 7 && strcmp(argv[1], "turn") == 0;
    const int isWait = argc >= 4 && argc <= 5 && strcmp(argv[1], "wait") == 0;
    const int isPress = argc == 5 && strcmp(argv[1], "press") == 0;
    const int isBy = argc == 4 && strcmp(argv[1], "by") == 0;
    if (!isTurn && !isWait && !isPress && !isBy) {
        usage();
        return 2;
    }
    const int timeoutArg = isTurn ? 6 : isWait ? 4 : argc;
    const double timeout = argc > timeoutArg ? atof(argv[timeoutArg]) : 30.0;
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "device_move: cannot open the display\n");
        return 1;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        fprintf(stderr, "device_move: the display has no XTEST extension\n");
        XCloseDisplay(display);
        return 1;
    }
    const int ax = atoi(argv[2]);
    const int ay = atoi(argv[3]);
    const double deadline = now() + timeout;
    const int status = isBy     ? move_by(display, ax, ay)
                       : isPress ? press(display, ax, ay, atoi(argv[4]))
                       : isTurn ? turn(display, ax, ay, atoi(argv[4]), atoi(argv[5]), deadline)
                                : wait_anchor(display, ax, ay, deadline);
    XCloseDisplay(display);
    return status;
}
