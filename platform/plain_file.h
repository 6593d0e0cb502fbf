// Opens a data file for reading without waiting, and only a plain file: a
// pipe by a data file's name would hold the reader until something wrote to
// it, and a folder or a device holds no data of ours. The readers that keep
// a file open for long (a sound, a clip) read through the one descriptor, so
// that a name replaced after this check cannot hand them anything else.
#pragma once

#include "platform/load_failure.h"

#include <cstdint>
#include <string>

// A descriptor of the plain file at `path`, open for reading (never
// blocking, closed on exec), with *size set to its length; the caller closes
// it. -1 when there is none, with *why saying what was found, in the words
// of the load failure lines: "missing", "cannot be read (Is a directory)",
// "cannot be read (not a file)" for a pipe, a socket or a device, or the
// system's reason.
int openPlainFile(const std::string& path, std::uint64_t* size, LoadFailure* why);
