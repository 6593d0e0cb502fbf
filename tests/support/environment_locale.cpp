// The tests run under the locale their environment names, as the program
// does: GTK takes it (setlocale(LC_ALL, "")) when the start dialog opens.
// Taken here before the first test, so that what a test meets does not hang
// on whether a dialog test ran before it in the same process. Messages alone
// stay in "C": the tests read the program's lines in English, with the
// system's error texts (strerror) in them, which a Polish locale translates,
// and rightly so.
//
// VARNO_TEST_DECIMAL_POINT, where set, is the decimal point that locale must
// write. The run under a decimal-comma locale sets it (CMakeLists.txt): a
// locale the system cannot load leaves the "C" locale in force, and that run
// would then pass without having tried the comma.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "unset";
}

class EnvironmentLocale : public ::testing::Environment {
public:
    void SetUp() override
    {
        const bool taken = std::setlocale(LC_ALL, "") != nullptr;
        std::setlocale(LC_MESSAGES, "C");
        const char* wanted = std::getenv("VARNO_TEST_DECIMAL_POINT");
        if (!wanted)
            return;
        ASSERT_STREQ(std::localeconv()->decimal_point, wanted)
            << "the locale LC_ALL " << environmentValue("LC_ALL") << " (LOCPATH " << environmentValue("LOCPATH")
            << ") is not in force" << (taken ? "" : ": the system cannot load it");
    }
};

[[maybe_unused]] const ::testing::Environment* const environmentLocale =
    ::testing::AddGlobalTestEnvironment(new EnvironmentLocale);

} // namespace
