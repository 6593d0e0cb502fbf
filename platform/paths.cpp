#include "platform/paths.h"

std::string nativePath(const char* windowsName)
{
    std::string path = windowsName ? windowsName : "";
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}
