#pragma once
// The command line every fitting tool takes, and the one way they write a
// stored value into a table. A tool writes its table into the file named, or, with
// --check, compares a file with what it would write:
//
//   varno-<tool> <output file>          write the table
//   varno-<tool> --check <table file>   exit 1 unless the file holds exactly that
//
// Anything else (no argument, an option the tool does not know, a third
// argument) is refused with the usage line on standard error and exit status
// 2, before the table is built: a mistyped option never becomes a file name.

#include "meshes/mesh_model.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

// A value as the tables store it (sixDigits: the float nearest its six-digit
// decimal, zero as +0) written as C++ text, always a float literal ("2.0f",
// "0.0f", "1e-05f"). Read back, the text is that float bit for bit. Written
// as printf's %.6g writes in the "C" locale, with a decimal point whatever the
// locale the tool runs under.
inline std::string storedLiteral(double value)
{
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(sixDigits(value)), std::chars_format::general, 6);
    std::string s(text, written.ptr);
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s + "f";
}

// Stored values as one braced row: "{a, b, c}".
inline std::string storedRow(std::initializer_list<double> values)
{
    std::string row = "{";
    for (const double v : values)
        row += (row.size() > 1 ? ", " : "") + storedLiteral(v);
    return row + "}";
}

// Runs the tool's command line over `table`, which builds the whole text of
// the table. `extraUsage` names the tool's own further options, if any, for
// the usage line. Returns the process's exit status.
inline int runTableCommand(int argc, char** argv, const char* tool, const std::function<std::string()>& table,
                           const char* extraUsage = "")
{
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    const bool write = argc == 2 && argv[1][0] != '-';
    if (!check && !write) {
        std::fprintf(stderr, "usage: %s <output file> | --check <table file>%s\n", tool, extraUsage);
        return 2;
    }
    const char* path = argv[argc - 1];
    const std::string text = table();
    if (check) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream have;
        have << in.rdbuf();
        if (!in || have.str() != text) {
            std::fprintf(stderr, "%s differs from what %s writes\n", path, tool);
            return 1;
        }
        return 0;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, path);
        return 1;
    }
    return 0;
}
