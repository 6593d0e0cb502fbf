#pragma once
// Test support: a working folder entered for a scope. The guard goes back to
// the folder it found when it ends, also when a failed assertion ends the
// test early, so that no later test starts in the wrong folder.

#include <filesystem>

class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// True when the data set has been generated (its Tekstury folder is there).
bool dataSetPresent();

// The generated data set, the program's working folder, where the objects'
// loads find their files.
class InDataFolder : public InFolder {
public:
    InDataFolder();
};
