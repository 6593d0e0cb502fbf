// Finding the data set when the program is started outside its folder.
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds a scratch tree under a directory named after the process id. Only bin/data and here
// contain Tekstury; elsewhere has no data.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("varno-data-folder-" + std::to_string(::getpid()));
        // Clears anything left over from an earlier run that had the same process id.
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
        fs::create_directories(root_ / "bin" / "data" / "Tekstury");
        fs::create_directories(root_ / "here" / "Tekstury");
    }
    void TearDown() override
    {
        // Restores the working folder before deleting the tree, because these tests change it.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    fs::path previous_, root_;
};

TEST_F(DataFolderTest, WorkingFolderWithTheDataStays)
{
    // The working folder already holds Tekstury, so the call succeeds without changing the folder.
    fs::current_path(root_ / "here");
    std::string looked;
    EXPECT_TRUE(enterDataFolder((root_ / "bin" / "data").string(), &looked));
    EXPECT_EQ(fs::current_path(), root_ / "here");
}

TEST_F(DataFolderTest, ElsewhereTheFolderBesideTheExecutableIsEntered)
{
    fs::current_path(root_ / "elsewhere");
    std::string looked;
    EXPECT_TRUE(enterDataFolder((root_ / "bin" / "data").string(), &looked));
    EXPECT_EQ(fs::current_path(), root_ / "bin" / "data");
}

TEST_F(DataFolderTest, NoDataAnywhereSaysWhereItLooked)
{
    fs::current_path(root_ / "elsewhere");
    std::string looked;
    // Neither folder holds Tekstury, so the call fails, the working folder stays put, and looked
    // names both places searched.
    EXPECT_FALSE(enterDataFolder((root_ / "elsewhere" / "data").string(), &looked));
    EXPECT_EQ(fs::current_path(), root_ / "elsewhere");
    EXPECT_NE(looked.find((root_ / "elsewhere").string()), std::string::npos);
    EXPECT_NE(looked.find((root_ / "elsewhere" / "data").string()), std::string::npos);
    EXPECT_FALSE(enterDataFolder("", &looked));
}

} // namespace
