#pragma once
// Test support: the lines that failed loads write (platform/load_failure.h),
// recorded while a RecordedLoadLines lives instead of going to standard
// error. One at a time; lines from any thread are kept.

#include <string>
#include <vector>

class RecordedLoadLines {
public:
    RecordedLoadLines();
    ~RecordedLoadLines();
    RecordedLoadLines(const RecordedLoadLines&) = delete;
    RecordedLoadLines& operator=(const RecordedLoadLines&) = delete;

    // Every line so far, in order.
    std::vector<std::string> lines() const;
};

// The line a failed load of `path` writes, for the part after "path: ".
std::string loadLine(const std::string& path, const std::string& what);
