/*
 * Each RecordedLoadLines empties one shared list and points the load-failure hook at record, which
 * appends under a mutex so any thread may write; lines() returns a copy, and the destructor
 * unhooks.
 */
#include "tests/support/load_lines.h"

#include "platform/load_failure.h"

#include <mutex>

namespace {

std::mutex recording;
std::vector<std::string> recorded;

void record(const char* line)
{
    const std::lock_guard lock(recording);
    recorded.emplace_back(line);
}

} // namespace

RecordedLoadLines::RecordedLoadLines()
{
    {
        const std::lock_guard lock(recording);
        // Cleared before the hook is set, so an earlier recorder's lines never show.
        recorded.clear();
    }
    setLoadFailureHook(record);
}

RecordedLoadLines::~RecordedLoadLines()
{
    setLoadFailureHook(nullptr);
}

std::vector<std::string> RecordedLoadLines::lines() const
{
    const std::lock_guard lock(recording);
    return recorded;
}

std::string loadLine(const std::string& path, const std::string& what)
{
    return "varno: " + path + ": " + what;
}
