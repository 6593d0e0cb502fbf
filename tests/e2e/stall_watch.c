/* Presses a key, stalls the program two frames later, as a stalled machine
 * would, and then looks at every frame it shows after the stall, for the
 * whole-program tests:
 *
 *   stall_watch PID LOG KEY STALL_MS COUNT REGION [TIMEOUT_SECONDS [FOLDER]]
 *
 * Traces the program's main thread, the one that draws (ptrace), and holds
 * it right after it has written a frame's line to the frame log LOG (its
 * standard error, with VARNO_FRAME_LOG set): the frame is then on the
 * screen, and no other can follow until the program is let go. A stop sent
 * from outside (SIGSTOP) lands only once this process gets to run after the
 * line, and on a loaded machine the program can show several frames before
 * then; held at its own write, it shows none unseen.
 *
 * Presses KEY (an X key name such as space) through the XTEST device and
 * holds the program at the line of the second frame after the press. That
 * frame began after the press reached the program, so the program has acted
 * on the key, and its next frame, which measures the stall, follows at once.
 * The key is let go during the stall. The program stays held for STALL_MS
 * milliseconds and then runs one frame at a time: it goes on until it has
 * written its next frame line and is held again, and the picture in REGION
 * (WxH+X+Y of the screen) is read while it stands still. Doing all this in
 * one process keeps the time from the press to the stall to a couple of
 * frames however loaded the machine is. Prints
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
 * above it sees little else. M counts the frames the log shows between the
 * one looked at before and this one, which no one looked at. With FOLDER,
 * each picture is also written there as frame-N.ppm. The program runs on
 * and the key is up when this ends, whatever the outcome: the system lets a
 * traced program go when its tracer ends, also after SIGTERM, SIGINT or
 * SIGHUP. Each wait gives up after TIMEOUT_SECONDS (default 120), only to
 * end a hang.
 *
 * Exit code 0 on success, 1 on a timeout, a display or tracing error or a
 * program that ended, 2 on bad usage. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static pid_t program;
static Display* display;
static KeyCode held_key;

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Ends at once; the system then lets the traced program go. */
static void on_signal(int number)
{
    (void)number;
    _exit(1);
}

static void fail(const char* message)
{
    if (held_key) {
        XTestFakeKeyEvent(display, held_key, False, CurrentTime);
        XSync(display, False);
    }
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

/* The alarm that ends a wait for the program at its deadline. */
static void on_alarm(int number)
{
    (void)number;
}

/* The traced program's next stop. Fails once the deadline has passed or when
 * the program has ended. */
static int wait_stop(double deadline)
{
    int status = 0;
    for (;;) {
        const double left = deadline - now();
        if (left <= 0)
            fail("the program did not show its next frame in time");
        const long long us = (long long)(left * 1e6) + 1;
        const struct itimerval alarm_at = {{0, 0}, {(time_t)(us / 1000000), (suseconds_t)(us % 1000000)}};
        setitimer(ITIMER_REAL, &alarm_at, NULL);
        const pid_t waited = waitpid(program, &status, __WALL);
        const struct itimerval off = {{0, 0}, {0, 0}};
        setitimer(ITIMER_REAL, &off, NULL);
        if (waited == program)
            break;
        if (waited < 0 && errno != EINTR)
            fail("cannot wait for the traced program");
    }
    if (WIFEXITED(status) || WIFSIGNALED(status))
        fail("the program ended");
    return status;
}

/* Starts tracing the program and holds it wherever it is. */
static void trace_program(double deadline)
{
    if (ptrace(PTRACE_SEIZE, program, NULL, (void*)(long)PTRACE_O_TRACESYSGOOD) != 0) {
        fprintf(stderr, "stall_watch: ptrace: %s\n", strerror(errno));
        fail("cannot trace the program");
    }
    if (ptrace(PTRACE_INTERRUPT, program, NULL, NULL) != 0)
        fail("cannot hold the traced program");
    wait_stop(deadline);
}

/* Whether the text at `address` in the program, `length` bytes long, is a
 * frame line. */
static int is_frame_line(unsigned long long address, unsigned long long length)
{
    static const char start[] = "frame ";
    if (length < sizeof start - 1)
        return 0;
    errno = 0;
    const long word = ptrace(PTRACE_PEEKDATA, program, (void*)(unsigned long)address, NULL);
    return errno == 0 && memcmp(&word, start, sizeof start - 1) == 0;
}

/* Lets the held program run until it has written its next frame line to
 * its standard error, and holds it there. Signals sent to it meanwhile are
 * passed on as they came. */
static void run_to_frame_line(double deadline)
{
    int pass_on = 0;
    int in_frame_line = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, program, NULL, (void*)(long)pass_on) != 0)
            fail("cannot run the traced program on");
        pass_on = 0;
        const int status = wait_stop(deadline);
        const int stop = WSTOPSIG(status);
        if (stop == (SIGTRAP | 0x80)) {
            struct __ptrace_syscall_info info;
            if (ptrace(PTRACE_GET_SYSCALL_INFO, program, (void*)sizeof info, &info) <= 0)
                fail("cannot read the traced program's system call");
            if (info.op == PTRACE_SYSCALL_INFO_ENTRY)
                in_frame_line = info.entry.nr == SYS_write && info.entry.args[0] == STDERR_FILENO &&
                                is_frame_line(info.entry.args[1], info.entry.args[2]);
            else if (info.op == PTRACE_SYSCALL_INFO_EXIT && in_frame_line)
                return;
        } else if (status >> 16 == 0) {
            pass_on = stop;
        }
        /* Any other stop (the hold that began the tracing, a stop signal's)
         * goes on with no signal. */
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
    const struct sigaction alarm_action = {.sa_handler = on_alarm};
    sigaction(SIGALRM, &alarm_action, NULL);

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
    if (!log_file)
        fail("cannot read the frame log");

    trace_program(now() + timeout);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    held_key = code;
    XSync(display, False);
    read_log();
    const long pressed_after = last_frame;
    const double pressed_deadline = now() + timeout;
    while (last_frame < pressed_after + 2) {
        run_to_frame_line(pressed_deadline);
        read_log();
    }
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    held_key = 0;
    printf("pressed %s after frame %ld\nstalled after frame %ld\n", argv[3], pressed_after,
           last_frame);
    fflush(stdout);
    const struct timespec stall = {stall_ms / 1000, (stall_ms % 1000) * 1000 * 1000};
    nanosleep(&stall, NULL);

    for (int looked = 0; looked < count; ++looked) {
        const long before = last_frame;
        const double deadline = now() + timeout;
        run_to_frame_line(deadline);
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
    ptrace(PTRACE_DETACH, program, NULL, NULL);
    XCloseDisplay(display);
    return 0;
}
