/* Presses a key, stalls the program two frames later, as a stalled machine
 * would, and then looks at every frame it shows after the stall, for the
 * whole-program tests:
 *
 *   stall_watch PID LOG KEY STALL_MS COUNT REGION [TIMEOUT_SECONDS [FOLDER]]
 *
 * Presses KEY (an X key name such as space) through the XTEST device and
 * stops the program (SIGSTOP) as soon as the frame log LOG (its standard
 * error, with VARNO_FRAME_LOG set) shows the second frame after the press.
 * That frame began after the press reached the program, so the program has
 * acted on the key, and its next frame, which measures the stall, follows
 * at once. The key is let go during the stop. The program stays stopped for
 * STALL_MS milliseconds and then runs one frame at a time: it goes on
 * (SIGCONT) until the log shows a new frame, is stopped again, and the
 * picture in REGION (WxH+X+Y of the screen) is read while it stands still.
 * A frame lasts far longer than a stop takes to hold, so each frame shown
 * is looked at; one that went by all the same is counted as missed. Doing
 * all this in one process keeps the time from the press to the stall to a
 * couple of frames however loaded the machine is. Prints
 *
 *   pressed KEY after frame N
 *   stalled after frame N
 *
 * and then a line per frame looked at, COUNT of them:
 *
 *   frame N sky S grass G missed M
 *
 * S and G are the pixels of the region that show the sky and the grass.
 * Seen from inside the flat they show only through its windows; an eye high
 * above it sees little else. With FOLDER, each picture is also written there
 * as frame-N.ppm. The program runs on and the key is up when this ends,
 * whatever the outcome (after SIGTERM, SIGINT or SIGHUP the program runs
 * on). Each wait gives up after TIMEOUT_SECONDS (default 120), only to end a
 * hang.
 *
 * Exit code 0 on success, 1 on a timeout, a display error or a program that
 * ended, 2 on bad usage. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>

static pid_t program;
static volatile sig_atomic_t stopped;
static Display* display;
static KeyCode held_key;

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void pause_briefly(void)
{
    const struct timespec t = {0, 1000 * 1000};
    nanosleep(&t, NULL);
}

/* Never leaves the program stopped, also when ended by a signal. */
static void on_signal(int number)
{
    (void)number;
    if (stopped)
        kill(program, SIGCONT);
    _exit(1);
}

static void fail(const char* message)
{
    if (held_key) {
        XTestFakeKeyEvent(display, held_key, False, CurrentTime);
        XSync(display, False);
    }
    if (stopped)
        kill(program, SIGCONT);
    fprintf(stderr, "stall_watch: %s\n", message);
    exit(1);
}

/* The frame log, read as it grows: the number of the last whole frame line. */
static FILE* log_file;
static char line[256];
static size_t line_length;
static long last_frame;

static void read_log(void)
{
    int c;
    while ((c = fgetc(log_file)) != EOF) {
        if (c != '\n') {
            if (line_length < sizeof line - 1)
                line[line_length++] = (char)c;
            continue;
        }
        line[line_length] = '\0';
        line_length = 0;
        long frame, ms;
        char rest;
        if (sscanf(line, "frame %ld %ld%c", &frame, &ms, &rest) == 2)
            last_frame = frame;
    }
    clearerr(log_file);
}

/* The program's state letter from /proc: 'T' once a stop holds; 0 once it
 * has ended. */
static char program_state(void)
{
    char path[64], text[512];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)program);
    FILE* f = fopen(path, "r");
    if (!f)
        return 0;
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = '\0';
    const char* end = strrchr(text, ')');
    const char state = end && end[1] == ' ' ? end[2] : 0;
    return state == 'Z' || state == 'X' ? 0 : state;
}

static void stop_program(double deadline)
{
    kill(program, SIGSTOP);
    stopped = 1;
    for (char state; (state = program_state()) != 'T';) {
        if (state == 0)
            fail("the program ended");
        if (now() > deadline)
            fail("the program did not stop");
        pause_briefly();
    }
}

/* Waits until the log shows a frame after `after`. inotify wakes it at each
 * write; between writes it looks every 50 ms whether the program still
 * runs and whether time is up. */
static void wait_frame_after(int watch, long after, double deadline)
{
    for (;;) {
        read_log();
        if (last_frame > after)
            return;
        if (program_state() == 0)
            fail("the program ended");
        if (now() > deadline)
            fail("no new frame in the log");
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(watch, &ready);
        struct timeval t = {0, 50 * 1000};
        if (select(watch + 1, &ready, NULL, NULL, &t) > 0) {
            char events[4096];
            if (read(watch, events, sizeof events) < 0 && errno != EAGAIN)
                fail("cannot read the log's changes");
        }
    }
}

/* The sky box's blue, not its clouds: clearly more blue than red or green.
 * Or the plain grey of the cleared screen, which shows only where the view
 * leaves the sky box: an eye above its top sees that grey where the sky was. */
static int is_sky(int r, int g, int b)
{
    const int cleared = r == 128 && g == 128 && b == 128;
    return cleared || (b >= 150 && b >= r + 50 && b >= g + 20);
}

/* The grass: clearly green. */
static int is_grass(int r, int g, int b)
{
    return g >= 90 && g * 10 >= r * 14 && g * 10 >= b * 14;
}

struct Region {
    int width, height, x, y;
};

static int mask_shift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

/* The region as 8-bit RGB. The program stands still, so the picture is
 * read until two readings agree: a swap it sent just before the stop is
 * then on the screen too. */
static unsigned char* read_picture(const struct Region* r, double deadline)
{
    const size_t size = (size_t)r->width * r->height * 3;
    unsigned char* picture = malloc(size);
    unsigned char* previous = malloc(size);
    if (!picture || !previous)
        fail("out of memory");
    for (int reading = 0;; ++reading) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), r->x, r->y,
                                  (unsigned)r->width, (unsigned)r->height, AllPlanes, ZPixmap);
        if (!image)
            fail("cannot read the screen");
        const int rs = mask_shift(image->red_mask);
        const int gs = mask_shift(image->green_mask);
        const int bs = mask_shift(image->blue_mask);
        unsigned char* p = picture;
        for (int y = 0; y < r->height; ++y)
            for (int x = 0; x < r->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                *p++ = (unsigned char)((pixel & image->red_mask) >> rs);
                *p++ = (unsigned char)((pixel & image->green_mask) >> gs);
                *p++ = (unsigned char)((pixel & image->blue_mask) >> bs);
            }
        XDestroyImage(image);
        if (reading > 0 && memcmp(picture, previous, size) == 0)
            break;
        if (now() > deadline)
            fail("the picture on the screen did not settle");
        unsigned char* swap = previous;
        previous = picture;
        picture = swap;
    }
    free(previous);
    return picture;
}

static void save_picture(const char* folder, long frame, const unsigned char* picture,
                         const struct Region* r)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/frame-%ld.ppm", folder, frame);
    FILE* f = fopen(path, "wb");
    if (!f)
        fail("cannot write a picture into the folder");
    fprintf(f, "P6\n%d %d\n255\n", r->width, r->height);
    fwrite(picture, 3, (size_t)r->width * r->height, f);
    fclose(f);
}

int main(int argc, char** argv)
{
    if (argc < 7 || argc > 9) {
        fprintf(stderr, "usage: stall_watch PID LOG KEY STALL_MS COUNT WxH+X+Y "
                        "[TIMEOUT_SECONDS [FOLDER]]\n");
        return 2;
    }
    program = (pid_t)atol(argv[1]);
    const long stall_ms = atol(argv[4]);
    const int count = atoi(argv[5]);
    struct Region region;
    if (sscanf(argv[6], "%dx%d+%d+%d", &region.width, &region.height, &region.x, &region.y) != 4
        || program <= 0 || stall_ms < 0 || count < 1) {
        fprintf(stderr, "stall_watch: bad arguments\n");
        return 2;
    }
    const double timeout = argc > 7 ? atof(argv[7]) : 120.0;
    const char* folder = argc > 8 ? argv[8] : NULL;
    signal(SIGTERM, on_signal);
    signal(SIGINT, on_signal);
    signal(SIGHUP, on_signal);

    display = XOpenDisplay(NULL);
    if (!display)
        fail("cannot open the display");
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        fail("the display has no XTEST extension");
    const KeySym key = XStringToKeysym(argv[3]);
    const KeyCode code = key == NoSymbol ? 0 : XKeysymToKeycode(display, key);
    if (!code)
        fail("no such key");
    log_file = fopen(argv[2], "r");
    const int watch = inotify_init1(IN_NONBLOCK);
    if (!log_file || watch < 0 || inotify_add_watch(watch, argv[2], IN_MODIFY) < 0)
        fail("cannot follow the frame log");

    XTestFakeKeyEvent(display, code, True, CurrentTime);
    held_key = code;
    XSync(display, False);
    read_log();
    const long pressed_after = last_frame;
    wait_frame_after(watch, pressed_after + 1, now() + timeout);
    stop_program(now() + timeout);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    held_key = 0;
    read_log();
    printf("pressed %s after frame %ld\nstalled after frame %ld\n", argv[3], pressed_after,
           last_frame);
    fflush(stdout);
    const struct timespec stall = {stall_ms / 1000, (stall_ms % 1000) * 1000 * 1000};
    nanosleep(&stall, NULL);

    for (int looked = 0; looked < count; ++looked) {
        const long before = last_frame;
        const double deadline = now() + timeout;
        kill(program, SIGCONT);
        stopped = 0;
        wait_frame_after(watch, before, deadline);
        stop_program(deadline);
        read_log();
        unsigned char* picture = read_picture(&region, deadline);
        long sky = 0, grass = 0;
        const unsigned char* end = picture + (size_t)region.width * region.height * 3;
        for (const unsigned char* p = picture; p < end; p += 3) {
            sky += is_sky(p[0], p[1], p[2]);
            grass += is_grass(p[0], p[1], p[2]);
        }
        if (folder)
            save_picture(folder, last_frame, picture, &region);
        free(picture);
        printf("frame %ld sky %ld grass %ld missed %ld\n", last_frame, sky, grass,
               last_frame - before - 1);
        fflush(stdout);
    }
    kill(program, SIGCONT);
    XCloseDisplay(display);
    return 0;
}
