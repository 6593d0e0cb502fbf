// Stands in for the Windows file system's view of the program's file names:
// the program names its data files as "Tekstury\Tv\1.avi"; this maps such a
// name to the path under the working folder. No case folding: the data set
// is generated with the exact names.
#pragma once
#include <string>

std::string nativePath(const char* windowsName);

// The folder that holds the running program's executable; empty when it
// cannot be told.
std::string executableFolder();
