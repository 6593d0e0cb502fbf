// The fitting tools: each writes its checked-in table byte for byte, its
// --check tells a table that differs by one byte, and every tool takes the
// one command line (tools/table_command.h), refusing anything else with its
// usage line and without writing a file.

#include "tests/support/test_names.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ToolCase {
    const char* what; // the tool, as CMake names it
    const char* table; // what it writes, below the source folder
};

const ToolCase toolCases[] = {
    {"varno-fish-a-body-fit", "meshes/fish_a/fish_a_body_vertices.inc"},
    {"varno-fish-b-body-fit", "meshes/fish_b/fish_b_body_points.cpp"},
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.what; }

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder of its own for each test, removed at the end.
class FittingTool : public ::testing::TestWithParam<ToolCase> {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "varno-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the tool with the arguments (each quoted for the shell) in the
    // folder; returns its exit status, its standard error in *errors.
    int run(const std::vector<std::string>& arguments, std::string* errors = nullptr)
    {
        std::string command = "cd '" + folder_.string() + "' && '" + VARNO_TOOL_DIR "/" + GetParam().what + "'";
        for (const std::string& a : arguments)
            command += " '" + a + "'";
        command += " 2>'" + (folder_ / ".stderr").string() + "'";
        const int status = std::system(command.c_str());
        if (errors)
            *errors = readFile(folder_ / ".stderr");
        fs::remove(folder_ / ".stderr");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path checkedIn() const { return fs::path(VARNO_SOURCE_DIR) / GetParam().table; }

    fs::path folder_;
};

TEST_P(FittingTool, WritesItsCheckedInTableByteForByte)
{
    const std::string want = readFile(checkedIn());
    ASSERT_FALSE(want.empty()) << checkedIn();
    ASSERT_EQ(run({"table"}), 0);
    EXPECT_TRUE(readFile(folder_ / "table") == want)
        << "run " << GetParam().what << " " << GetParam().table << " in the source folder";
    EXPECT_EQ(run({"--check", checkedIn().string()}), 0);
}

TEST_P(FittingTool, CheckTellsATableThatDiffersByOneByte)
{
    std::string table = readFile(checkedIn());
    // The last digit before the middle of the file: one value one unit off.
    std::size_t at = table.find_last_of("0123456789", table.size() / 2);
    ASSERT_NE(at, std::string::npos);
    table[at] = table[at] == '9' ? '8' : static_cast<char>(table[at] + 1);
    std::ofstream(folder_ / "altered", std::ios::binary) << table;
    std::string errors;
    EXPECT_EQ(run({"--check", "altered"}, &errors), 1);
    EXPECT_NE(errors.find("altered differs"), std::string::npos) << errors;
    // A table cut short and a missing one differ as well.
    std::ofstream(folder_ / "short", std::ios::binary) << readFile(checkedIn()).substr(0, table.size() - 1);
    EXPECT_EQ(run({"--check", "short"}), 1);
    EXPECT_EQ(run({"--check", "missing"}), 1);
}

TEST_P(FittingTool, RefusesOtherArgumentsWithItsUsageLineAndWritesNothing)
{
    const std::vector<std::vector<std::string>> refused = {
        {}, {"--help"}, {"-o", "table"}, {"--check"}, {"table", "more"}, {"--check", "table", "more"},
    };
    for (const auto& arguments : refused) {
        std::string joined;
        for (const std::string& a : arguments)
            joined += " " + a;
        SCOPED_TRACE("arguments:" + joined);
        std::string errors;
        EXPECT_EQ(run(arguments, &errors), 2);
        EXPECT_EQ(errors.rfind("usage: " + std::string(GetParam().what) + " <output file> | --check <table file>", 0),
                  0u)
            << errors;
        EXPECT_TRUE(fs::is_empty(folder_));
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, FittingTool, ::testing::ValuesIn(toolCases), NamedAfterWhat());

// Every tool that the build makes from a folder under tools/ has its row.
TEST(FittingTools, EveryToolBuiltHasARow)
{
    std::istringstream built(VARNO_FITTING_TOOLS);
    const std::vector<std::string> names{std::istream_iterator<std::string>(built), {}};
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_TRUE(std::any_of(std::begin(toolCases), std::end(toolCases),
                                [&](const ToolCase& c) { return name == c.what; }))
            << name << " has no row in toolCases";
}

} // namespace
