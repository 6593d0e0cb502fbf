#include "platform/plain_file.h"
#include "platform/plain_file_test_hooks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<void (*)(const char*)> openHook{nullptr};

// What a file of this kind is refused for, or nothing (true) for a plain
// file.
bool plainFile(const struct stat& status, LoadFailure* why)
{
    if (S_ISREG(status.st_mode))
        return true;
    *why = S_ISDIR(status.st_mode) ? openFailure(EISDIR) : LoadFailure{LoadProblem::unopenable, "not a file"};
    return false;
}

} // namespace

void setPlainFileOpenHook(void (*hook)(const char* path))
{
    openHook = hook;
}

int openPlainFile(const std::string& path, std::uint64_t* size, LoadFailure* why)
{
    *size = 0;
    // Looked at before it is opened: opening a device can act by itself (a
    // tape rewinds, a watchdog starts counting, a serial line raises its
    // control lines), and opening a pipe for reading waits for a writer.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        *why = openFailure(errno);
        return -1;
    }
    if (!plainFile(status, why))
        return -1;
    if (void (*hook)(const char*) = openHook.load())
        hook(path.c_str());
    // The name may stand for something else by now, so the open still waits
    // for nothing (O_NONBLOCK), takes no terminal for the program's own
    // (O_NOCTTY), and what it opened is looked at again.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        *why = openFailure(errno);
        return -1;
    }
    if (fstat(descriptor, &status) != 0)
        *why = openFailure(errno);
    else if (plainFile(status, why)) {
        *size = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
        return descriptor;
    }
    close(descriptor);
    return -1;
}
