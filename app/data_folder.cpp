/*
 * Finds the folder that holds the data set, a folder with a Tekstury subfolder. It tries the
 * working folder first, then the given folder beside the executable, which becomes the working
 * folder. On failure it names the folders searched.
 */
#include "app/data_folder.h"

#include <filesystem>
#include <system_error>

namespace {

// Every file of the data set lives under this folder.
constexpr const char* dataMarker = "Tekstury";

bool holdsData(const std::filesystem::path& folder)
{
    std::error_code error;
    // With an error code, a folder that cannot be read counts as not holding data instead of
    // throwing.
    return std::filesystem::is_directory(folder / dataMarker, error);
}

} // namespace

bool enterDataFolder(const std::string& besideExecutable, std::string* looked)
{
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (!error && holdsData(here))
        return true;
    if (!besideExecutable.empty() && holdsData(besideExecutable)) {
        std::filesystem::current_path(besideExecutable, error);
        if (!error)
            return true;
    }
    if (looked) {
        *looked = (error ? std::string("the working folder") : here.string());
        if (!besideExecutable.empty())
            *looked += " and " + besideExecutable;
    }
    return false;
}
