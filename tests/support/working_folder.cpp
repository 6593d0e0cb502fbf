/*
 * Switches the working folder for a scope and restores it on destruction, and locates the data set
 * under VARNO_DATA_DIR.
 */
#include "tests/support/working_folder.h"

InFolder::InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(folder);
}

InFolder::~InFolder()
{
    std::error_code ignored; // a destructor must not throw
    std::filesystem::current_path(previous_, ignored);
}

bool dataSetPresent()
{
    return std::filesystem::is_directory(std::filesystem::path(VARNO_DATA_DIR) / "Tekstury");
}

InDataFolder::InDataFolder() : InFolder(VARNO_DATA_DIR) {}
