/* Starts the program as its own child and, when asked, presses a key,
 * stalls the program two frames later, as a stalled machine would, and then
 * looks at every frame it shows after the stall, for the whole-program tests:
 *
 *   stall_watch PID_FILE REPORT LOG KEY STALL_MS COUNT REGION TIMEOUT FOLDER
 *               -- PROGRAM [ARGUMENT...]
 *
 * Starts PROGRAM with its arguments, working folder, environment and
 * standard streams, writes its process id to PID_FILE, and stands for it:
 * ends when the program ends, with its exit code, or by the signal that
 * ended it. Being the program's parent is what lets it trace the program
 * where a process may trace only its own descendants (Yama's ptrace_scope 1,
 * the default of several distributions), without privileges: a watcher
 * started beside the program is refused.
 *
 * On SIGUSR1 (once) it traces the program's main thread, the one that draws
 * (ptrace), and holds it right after it has written a frame's line to the
 * frame log LOG (its standard error, with VARNO_FRAME_LOG set): the frame is
 * then on the screen, and no other can follow until the program is let go.
 * A stop sent from outside (SIGSTOP) lands only once the sender gets to run
 * after the line, and on a loaded machine the program can show several
 * frames before then; held at its own write, it shows none unseen.
 *
 * It presses KEY (an X key name such as space) through the XTEST device and
 * holds the program at the line of the second frame after the press. That
 * frame began after the press reached the program, so the program has acted
 * on the key, and its next frame, which measures the stall, follows at once.
 * The key is let go during the stall. The program stays held for STALL_MS
 * milliseconds and then runs one frame at a time: it goes on until it has
 * written its next frame line and is held again, and the picture in REGION
 * (WxH+X+Y of the screen) is read while it stands still. Doing all this in
 * one process keeps the time from the press to the stall to a couple of
 * frames however loaded the machine is. Writes to REPORT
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
 * one looked at before and this one, which no one looked at. A non-empty
 * FOLDER gets each picture too, as frame-N.ppm. The last line is "done", or
 * "stall_watch: WHY" and then "failed". Either way the program is let go
 * and runs on, and the key is up. Each wait gives up after TIMEOUT seconds,
 * only to end a hang.
 *
 * Exit code: the program's, 127 when it cannot be run, 1 when no process
 * can be made for it, 2 on bad usage. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static pid_t program;
static FILE* report;
static Display* display;
static KeyCode held_key;
/* Whether the program is traced by this process, and whether it has ended
 * (its status then in program_status: it has been waited for). */
static int traced;
static int program_ended;
static int program_status;

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Ends as the program ended: its exit code, or the signal that ended it
 * (with no core file of this process). */
_Noreturn static void end_as(int status)
{
    if (report)
        fclose(report);
    if (WIFSIGNALED(status)) {
        const int number = WTERMSIG(status);
        const struct rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        signal(number, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, number);
        sigprocmask(SIG_UNBLOCK, &only, NULL);
        raise(number);
        _exit(128 + number);
    }
    exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

/* Waits for the program to end and ends as it did. */
_Noreturn static void stand_for_program(void)
{
    int status = program_status;
    while (!program_ended) {
        if (waitpid(program, &status, 0) == program)
            program_ended = 1;
        else if (errno != EINTR)
            end_as(1 << 8);
    }
    end_as(status);
}

/* Lets the traced program go: from a stop it is held in, or, when it runs,
 * from the stop a hold brings. A signal that stopped it is passed on. */
static void release_program(void)
{
    if (!traced || program_ended)
        return;
    traced = 0;
    if (ptrace(PTRACE_DETACH, program, NULL, NULL) == 0)
        return;
    if (ptrace(PTRACE_INTERRUPT, program, NULL, NULL) != 0)
        return;
    int status;
    pid_t waited;
    while ((waited = waitpid(program, &status, __WALL)) < 0 && errno == EINTR)
        ;
    if (waited != program)
        return;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
        program_ended = 1;
        program_status = status;
        return;
    }
    const int stop = WSTOPSIG(status);
    const int pass_on = status >> 16 == 0 && stop != (SIGTRAP | 0x80) ? stop : 0;
    ptrace(PTRACE_DETACH, program, NULL, (void*)(long)pass_on);
}

/* Ends the watch: the key up, the program let go and the reason in the
 * report; then stands for the program until it ends. */
_Noreturn static void fail(const char* message)
{
    if (held_key) {
        XTestFakeKeyEvent(display, held_key, False, CurrentTime);
        XSync(display, False);
    }
    release_program();
    fprintf(report, "stall_watch: %s\nfailed\n", message);
    fflush(report);
    stand_for_program();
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

/* The alarm that ends a wait for the program at its deadline, and the
 * signals that ask for the watch and tell of the program's end. */
static void on_alarm(int number)
{
    (void)number;
}

static volatile sig_atomic_t watch_asked;

static void on_watch(int number)
{
    (void)number;
    watch_asked = 1;
}

static void on_child(int number)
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
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
        program_ended = 1;
        program_status = status;
        fail("the program ended");
    }
    return status;
}

/* Starts tracing the program and holds it wherever it is. */
static void trace_program(double deadline)
{
    if (ptrace(PTRACE_SEIZE, program, NULL, (void*)(long)PTRACE_O_TRACESYSGOOD) != 0) {
        char message[256];
        snprintf(message, sizeof message, "ptrace: %s", strerror(errno));
        fail(message);
    }
    traced = 1;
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

/* Presses the key, stalls the program and looks at the frames after the
 * stall, as the head of this file says. */
static void watch(const char* log_path, const char* key_name, long stall_ms, int count,
                  const struct Region* region, double timeout, const char* folder)
{
    display = XOpenDisplay(NULL);
    if (!display)
        fail("cannot open the display");
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        fail("the display has no XTEST extension");
    const KeySym key = XStringToKeysym(key_name);
    const KeyCode code = key == NoSymbol ? 0 : XKeysymToKeycode(display, key);
    if (!code)
        fail("no such key");
    log_file = fopen(log_path, "re");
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
    fprintf(report, "pressed %s after frame %ld\nstalled after frame %ld\n", key_name, pressed_after,
            last_frame);
    fflush(report);
    const struct timespec stall = {stall_ms / 1000, (stall_ms % 1000) * 1000 * 1000};
    nanosleep(&stall, NULL);

    for (int looked = 0; looked < count; ++looked) {
        const long before = last_frame;
        const double deadline = now() + timeout;
        run_to_frame_line(deadline);
        read_log();
        unsigned char* picture = read_picture(region, deadline);
        long sky = 0, grass = 0;
        const unsigned char* end = picture + (size_t)region->width * region->height * 3;
        for (const unsigned char* p = picture; p < end; p += 3) {
            sky += is_sky(p[0], p[1], p[2]);
            grass += is_grass(p[0], p[1], p[2]);
        }
        if (folder)
            save_picture(folder, last_frame, picture, region);
        free(picture);
        fprintf(report, "frame %ld sky %ld grass %ld missed %ld\n", last_frame, sky, grass,
                last_frame - before - 1);
        fflush(report);
    }
    release_program();
    XCloseDisplay(display);
    display = NULL;
    fclose(log_file);
    fprintf(report, "done\n");
    fflush(report);
}

/* Writes the program's process id to the file, whole or not at all: a
 * reader that sees the file sees the number. */
static int write_pid_file(const char* path)
{
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.new", path);
    FILE* f = fopen(temporary, "we");
    if (!f)
        return 0;
    const int written = fprintf(f, "%ld\n", (long)program) > 0;
    return fclose(f) == 0 && written && rename(temporary, path) == 0;
}

int main(int argc, char** argv)
{
    if (argc < 12 || strcmp(argv[10], "--") != 0) {
        fprintf(stderr, "usage: stall_watch PID_FILE REPORT LOG KEY STALL_MS COUNT WxH+X+Y "
                        "TIMEOUT_SECONDS FOLDER -- PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const long stall_ms = atol(argv[5]);
    const int count = atoi(argv[6]);
    struct Region region;
    const double timeout = atof(argv[8]);
    if (sscanf(argv[7], "%dx%d+%d+%d", &region.width, &region.height, &region.x, &region.y) != 4
        || stall_ms < 0 || count < 1 || !(timeout > 0)) {
        fprintf(stderr, "stall_watch: bad arguments\n");
        return 2;
    }
    const char* folder = argv[9][0] ? argv[9] : NULL;
    report = fopen(argv[2], "we");
    if (!report) {
        fprintf(stderr, "stall_watch: cannot write %s\n", argv[2]);
        return 2;
    }

    /* The request and the program's end are taken only in the wait for
     * them below, so neither can come between a look and that wait. */
    sigset_t asked, before;
    sigemptyset(&asked);
    sigaddset(&asked, SIGUSR1);
    sigaddset(&asked, SIGCHLD);
    sigprocmask(SIG_BLOCK, &asked, &before);
    const struct sigaction watch_action = {.sa_handler = on_watch};
    sigaction(SIGUSR1, &watch_action, NULL);
    const struct sigaction child_action = {.sa_handler = on_child, .sa_flags = SA_NOCLDSTOP};
    sigaction(SIGCHLD, &child_action, NULL);
    const struct sigaction alarm_action = {.sa_handler = on_alarm};
    sigaction(SIGALRM, &alarm_action, NULL);

    program = fork();
    if (program < 0) {
        fprintf(stderr, "stall_watch: cannot start %s: %s\n", argv[11], strerror(errno));
        return 1;
    }
    if (program == 0) {
        /* The program starts with the signal handling this process was
         * given: exec resets the handlers, and the mask is put back here. */
        sigprocmask(SIG_SETMASK, &before, NULL);
        execvp(argv[11], argv + 11);
        fprintf(stderr, "stall_watch: cannot start %s: %s\n", argv[11], strerror(errno));
        _exit(127);
    }
    if (!write_pid_file(argv[1])) {
        kill(program, SIGKILL);
        fprintf(stderr, "stall_watch: cannot write %s\n", argv[1]);
        stand_for_program();
    }

    sigset_t waiting = before;
    sigdelset(&waiting, SIGUSR1);
    sigdelset(&waiting, SIGCHLD);
    for (;;) {
        int status;
        if (waitpid(program, &status, WNOHANG) == program) {
            program_ended = 1;
            program_status = status;
            stand_for_program();
        }
        if (watch_asked)
            break;
        sigsuspend(&waiting);
    }
    watch(argv[3], argv[4], stall_ms, count, &region, timeout, folder);
    stand_for_program();
}
