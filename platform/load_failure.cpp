#include "platform/load_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace {

// The sound loader's thread reports as well as the main thread.
struct Reports {
    std::mutex lock;
    LoadFailureHook hook = nullptr;
    // Every line given so far: a file that several objects name, or that is
    // loaded again after a window switch or played again, fails the same way
    // each time and is named once.
    std::set<std::string> given;
};

// Never destroyed: the sound loader may still report while the program's
// statics are being destroyed at exit, until the channel has joined it.
Reports& reports()
{
    static Reports& instance = *new Reports;
    return instance;
}

const char* kindName(DataKind kind)
{
    switch (kind) {
    case DataKind::bmp: return "a BMP picture";
    case DataKind::jpeg: return "a JPEG picture";
    case DataKind::tga: return "a TGA picture";
    case DataKind::wav: return "a WAV sound";
    case DataKind::avi: return "an AVI clip";
    }
    return "a data file";
}

} // namespace

LoadFailure openFailure(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return {LoadProblem::missing, {}};
    return {LoadProblem::unopenable, error != 0 ? std::strerror(error) : "it cannot be opened"};
}

std::string pixelSizeText(long long width, long long height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

std::string bitDepthText(int bits)
{
    return std::to_string(bits) + " bits per pixel";
}

std::string loadFailureLine(DataKind kind, const std::string& path, const LoadFailure& failure)
{
    std::string what;
    switch (failure.problem) {
    case LoadProblem::missing: what = "missing"; break;
    case LoadProblem::unopenable: what = "cannot be read"; break;
    case LoadProblem::empty: what = "empty"; break;
    case LoadProblem::unusable: what = std::string("not ") + kindName(kind) + " varno can read"; break;
    case LoadProblem::tooLarge: what = "too large"; break;
    case LoadProblem::cutShort: what = "cut short"; break;
    case LoadProblem::tooLong: what = "too long"; break;
    }
    if (!failure.detail.empty())
        what += " (" + failure.detail + ")";
    return "varno: " + path + ": " + what;
}

void reportLoadFailure(DataKind kind, const std::string& path, const LoadFailure& failure)
{
    std::string line = loadFailureLine(kind, path, failure);
    Reports& r = reports();
    const std::lock_guard lock(r.lock);
    if (!r.given.insert(line).second)
        return;
    if (r.hook) {
        r.hook(line.c_str());
        return;
    }
    // One call, so that no other output splits the line.
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

void setLoadFailureHook(LoadFailureHook hook)
{
    Reports& r = reports();
    const std::lock_guard lock(r.lock);
    r.hook = hook;
    r.given.clear(); // a new recipient has been given nothing yet
}
