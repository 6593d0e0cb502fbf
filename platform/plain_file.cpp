#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int openPlainFile(const std::string& path, std::uint64_t* size, LoadFailure* why)
{
    *size = 0;
    // O_NONBLOCK: opening a pipe for reading otherwise waits for a writer,
    // and a device may wait for its line. O_NOCTTY: a terminal by that name
    // does not become the program's.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        *why = openFailure(errno);
        return -1;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        *why = openFailure(errno);
    else if (S_ISDIR(status.st_mode))
        *why = openFailure(EISDIR);
    else if (!S_ISREG(status.st_mode))
        *why = {LoadProblem::unopenable, "not a file"};
    else {
        *size = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
        return descriptor;
    }
    close(descriptor);
    return -1;
}
