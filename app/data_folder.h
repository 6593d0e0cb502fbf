#pragma once
// The program reads its pictures, sounds and clips relative to its working
// folder. Started elsewhere (from a file manager, another shell folder), it
// looks for the data folder beside its executable instead of failing on every
// file one message box at a time.

#include <string>

// True when the working folder holds the data set, or when `besideExecutable`
// (a folder, e.g. "<executable's folder>/data") does and has become the working
// folder. Otherwise false, with `looked` naming the folders searched.
bool enterDataFolder(const std::string& besideExecutable, std::string* looked);
