/* Reads or sets the X keyboard focus, for the whole-program tests, including
 * the two values no window has and xdotool cannot give (it takes a window):
 *
 *   input_focus get            prints PointerRoot, None or the window's id
 *                              (decimal, as xdotool prints it)
 *   input_focus pointer-root   the focus follows the pointer from now on
 *   input_focus none           no window has the focus: keys go nowhere
 *
 * Setting the focus to PointerRoot or None is what an X client may do at any
 * time, and what the server itself does when the focused window goes away.
 *
 * Exit code 0 on success, 1 on a display error, 2 on bad usage. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc != 2 || (strcmp(argv[1], "get") != 0 && strcmp(argv[1], "pointer-root") != 0 &&
                      strcmp(argv[1], "none") != 0)) {
        fprintf(stderr, "usage: input_focus get|pointer-root|none\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "input_focus: cannot open the display\n");
        return 1;
    }
    if (strcmp(argv[1], "get") == 0) {
        Window focus = None;
        int revertTo = 0;
        XGetInputFocus(display, &focus, &revertTo);
        if (focus == PointerRoot)
            printf("PointerRoot\n");
        else if (focus == None)
            printf("None\n");
        else
            printf("%lu\n", (unsigned long)focus);
    } else if (strcmp(argv[1], "pointer-root") == 0) {
        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    } else {
        XSetInputFocus(display, None, RevertToNone, CurrentTime);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
