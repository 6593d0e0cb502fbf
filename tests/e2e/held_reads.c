/* Loaded into the program (LD_PRELOAD) by a test that wants to know when a
 * file is being read and to decide when each read may go on. Every fread of
 * a file named in $VARNO_E2E_HELD_FILES (absolute paths without links,
 * separated by ':') writes one line to the program's standard error,
 *     held read PATH OFFSET
 * and then waits for one byte on the pipe named $VARNO_E2E_HELD_GATE before
 * it reads: the test lets one read go for each byte it writes. Once the
 * pipe has no writer left, no read is held any more. The line goes out in
 * one write to the same file as the program's own lines, so a line the
 * program writes after it (a frame shown, say) was written while the read was
 * held, however the machine schedules either. fread is what the sound loader
 * reads its tracks with; glibc's own reads inside fread do not go through
 * this, which is why fread itself is wrapped. A build target of the
 * whole-program tests. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef size_t (*FreadFunction)(void*, size_t, size_t, FILE*);

static pthread_mutex_t gateLock = PTHREAD_MUTEX_INITIALIZER;
static int gate = -1;
static int gateEnded = 0;

/* Whether the stream reads one of the files named, by the path the kernel
 * has for its descriptor; the path into `path`. */
static int heldFile(FILE* stream, const char* names, char* path, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(stream));
    const ssize_t length = readlink(link, path, size - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    for (const char* name = names; *name;) {
        const char* end = strchr(name, ':');
        const size_t nameLength = end ? (size_t)(end - name) : strlen(name);
        if (nameLength == (size_t)length && strncmp(name, path, nameLength) == 0)
            return 1;
        if (!end)
            break;
        name = end + 1;
    }
    return 0;
}

/* Waits for the test's byte; returns at once once the test has closed the
 * gate (or it cannot be opened: nothing is held then, and the test, which
 * waits for its reads, says so). */
static void waitAtGate(const char* gatePath)
{
    pthread_mutex_lock(&gateLock);
    if (gate < 0 && !gateEnded) {
        gate = open(gatePath, O_RDONLY | O_CLOEXEC);
        if (gate < 0)
            gateEnded = 1;
    }
    while (!gateEnded) {
        char byte;
        const ssize_t got = read(gate, &byte, 1);
        if (got == 1)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        gateEnded = 1;
    }
    pthread_mutex_unlock(&gateLock);
}

size_t fread(void* to, size_t size, size_t count, FILE* stream)
{
    static FreadFunction realFread;
    if (!realFread)
        realFread = (FreadFunction)dlsym(RTLD_NEXT, "fread");
    const char* names = getenv("VARNO_E2E_HELD_FILES");
    const char* gatePath = getenv("VARNO_E2E_HELD_GATE");
    char path[4096];
    if (names && gatePath && heldFile(stream, names, path, sizeof path)) {
        char line[4200];
        const int length = snprintf(line, sizeof line, "held read %s %lld\n", path, (long long)ftello(stream));
        if (length > 0 && (size_t)length < sizeof line) {
            const int saved = errno;
            ssize_t written = write(STDERR_FILENO, line, (size_t)length);
            (void)written;
            errno = saved;
        }
        waitAtGate(gatePath);
    }
    return realFread(to, size, count, stream);
}
