// A data file's name that stands for no plain file (a pipe, a folder, a
// device) is refused by what the name stands for, before anything opens it:
// opening a device can act by itself, as a tape rewinds or a watchdog starts
// counting. A name swapped for a pipe between that look and the open is
// still refused, by what the open found. Both readers that keep a file open
// (a clip, a track) take their files this way.

#include "platform/plain_file.h"
#include "platform/plain_file_test_hooks.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "tests/support/load_lines.h"
#include "tests/support/media_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The paths opened while an OpenWatch lives, and a name to swap for a pipe at
// the moment it is opened.
std::mutex watchLock;
std::vector<std::string> openedPaths;
std::string swapAtOpen;

void noteOpen(const char* path)
{
    const std::lock_guard hold(watchLock);
    openedPaths.emplace_back(path);
    if (path == swapAtOpen) {
        const std::string pipe = swapAtOpen + ".pipe";
        if (mkfifo(pipe.c_str(), 0600) != 0 || rename(pipe.c_str(), path) != 0)
            ADD_FAILURE() << "could not swap " << path << " for a pipe";
    }
}

class OpenWatch {
public:
    explicit OpenWatch(std::string swap = {})
    {
        const std::lock_guard hold(watchLock);
        openedPaths.clear();
        swapAtOpen = std::move(swap);
        setPlainFileOpenHook(noteOpen);
    }
    ~OpenWatch() { setPlainFileOpenHook(nullptr); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool opened(const std::string& path) const
    {
        const std::lock_guard hold(watchLock);
        return std::find(openedPaths.begin(), openedPaths.end(), path) != openedPaths.end();
    }
};

// The name as each reader takes it: the open itself, a clip, a track. Each
// gives the lines its refusal wrote.
struct Reader {
    const char* name;
    const char* extension;
    std::vector<std::string> (*take)(const std::string& path);
};

// Only ends a hang: the loader's line comes from its own thread.
constexpr auto hangLimit = std::chrono::seconds(10);

const Reader readers[] = {
    {"the open", ".dat", [](const std::string& path) {
         const RecordedLoadLines lines;
         std::uint64_t size = 0;
         LoadFailure why;
         const int descriptor = openPlainFile(path, &size, &why);
         if (descriptor >= 0) {
             close(descriptor);
             return std::vector<std::string>{};
         }
         reportLoadFailure(DataKind::wav, path, why);
         return lines.lines();
     }},
    {"a clip", ".avi", [](const std::string& path) {
         const RecordedLoadLines lines;
         AviStream* stream = nullptr;
         AviStreamInfo info{};
         EXPECT_EQ(openAviStream(path.c_str(), &stream, &info), AviOpenResult::streamFailed);
         closeAviStream(stream);
         return lines.lines();
     }},
    {"a track", ".wav", [](const std::string& path) {
         const RecordedLoadLines lines;
         soundChannel.stop();
         EXPECT_TRUE(soundChannel.play(path.c_str()));
         const auto deadline = std::chrono::steady_clock::now() + hangLimit;
         while (lines.lines().empty() && std::chrono::steady_clock::now() < deadline)
             std::this_thread::sleep_for(std::chrono::milliseconds(5));
         soundChannel.stop();
         if (lines.lines().empty())
             ADD_FAILURE() << "the loader wrote no line about " << path << " within "
                           << hangLimit.count() << " s";
         return lines.lines();
     }},
};

TEST(PlainFile, APipeAFolderOrADeviceIsRefusedWithoutBeingOpened)
{
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        const char* line;
    };
    const Case cases[] = {
        {"pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "cannot be read (not a file)"},
        {"folder", [](const std::string& path) { ASSERT_TRUE(std::filesystem::create_directory(path)); },
         "cannot be read (Is a directory)"},
        // A device by the file's name (a link to one, as a user's own
        // folder would hold it: making a device takes root).
        {"device", [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); },
         "cannot be read (not a file)"},
        {"missing", [](const std::string&) {}, "missing"},
    };
    for (const Reader& reader : readers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ", " + c.name);
            const std::string path = scratchFolder() + "/refused-" + c.name + reader.extension;
            std::filesystem::remove_all(path);
            c.make(path);
            const OpenWatch watch;
            EXPECT_EQ(reader.take(path), std::vector<std::string>{loadLine(path, c.line)});
            EXPECT_FALSE(watch.opened(path)) << path << " was opened before it was refused";
        }
    }
}

// A plain file by that name is opened; swapped for a pipe between the look
// and the open, it is refused by what the open found.
TEST(PlainFile, ANameSwappedForAPipeBeforeTheOpenIsStillRefused)
{
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        const std::string path = scratchFolder() + "/swapped" + reader.extension;
        std::filesystem::remove_all(path);
        writeRawFile(path, {'R', 'I', 'F', 'F'});
        const OpenWatch watch(path);
        EXPECT_EQ(reader.take(path), std::vector<std::string>{loadLine(path, "cannot be read (not a file)")});
        EXPECT_TRUE(watch.opened(path));
    }
}

TEST(PlainFile, APlainFileOpensWithItsSize)
{
    const std::string path = scratchFolder() + "/plain.dat";
    writeRawFile(path, {1, 2, 3, 4, 5});
    const std::string link = scratchFolder() + "/plain-link.dat";
    std::filesystem::remove_all(link);
    std::filesystem::create_symlink(path, link);
    for (const std::string& name : {path, link}) {
        SCOPED_TRACE(name);
        const OpenWatch watch;
        std::uint64_t size = 0;
        LoadFailure why;
        const int descriptor = openPlainFile(name, &size, &why);
        ASSERT_GE(descriptor, 0);
        close(descriptor);
        EXPECT_EQ(size, 5u);
        EXPECT_TRUE(watch.opened(name));
    }
}

} // namespace
