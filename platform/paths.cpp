/*
 * Maps backslashed data names to slash paths and finds the executable's folder through /proc.
 */
#include "platform/paths.h"

#include <filesystem>
#include <system_error>

std::string nativePath(const char* windowsName)
{
    // A null name gives an empty path; only separators change.
    std::string path = windowsName ? windowsName : "";
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::string executableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}
