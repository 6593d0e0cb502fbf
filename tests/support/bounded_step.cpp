/*
 * Runs a test step in a forked child with a deadline, and reports how it ended as failures of the
 * running test. In the child, toParent holds the pipe's write end, and each waitingFor call writes
 * one line there. The parent polls the read end until end-of-file or the deadline, kills the child
 * if it is still running, reaps it, and names the last line in any failure. Exit status 1 carries
 * failed checks. clipReadsEnd and OpenClip call waitingFor before each open and read.
 */
#include "tests/support/bounded_step.h"

#include "platform/video.h"
#include "tests/support/load_lines.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a step's child: the pipe's end to the parent; -1 elsewhere.
int toParent = -1;

// The checks of the running test that failed so far.
int failedChecks()
{
    // Null outside a running test, so there no checks are counted.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return 0;
    const testing::TestResult* result = test->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

void writeAll(int descriptor, const std::string& text)
{
    // Writes in pieces until all is out: an interrupted write is retried, and any other failure
    // gives up on the rest.
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t written = write(descriptor, text.data() + at, text.size() - at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        at += static_cast<std::size_t>(written);
    }
}

} // namespace

void waitingFor(const std::string& what)
{
    if (toParent >= 0)
        writeAll(toParent, what + "\n");
}

bool runBounded(const std::string& what, const std::function<void()>& step, std::chrono::seconds limit)
{
    int said[2];
    if (pipe(said) != 0) {
        ADD_FAILURE() << "no pipe for " << what << ": " << std::strerror(errno);
        return false;
    }
    // What the test printed so far is printed once, not again by the child.
    std::fflush(nullptr);
    // Counted before the fork, so the child exits 1 only for failures of the step, not ones the
    // test already had.
    const int failedBefore = failedChecks();
    const pid_t child = fork();
    if (child == 0) {
        close(said[0]);
        toParent = said[1];
        step();
        std::fflush(nullptr);
        // _exit skips the copied process's atexit handlers and static destructors; 1 is the one
        // status the parent reads as failed checks.
        _exit(failedChecks() > failedBefore ? 1 : 0);
    }
    // The parent's copy of the write end must close, or the read would never see end-of-file when
    // the child ends.
    close(said[1]);
    if (child < 0) {
        ADD_FAILURE() << "no child process for " << what << ": " << std::strerror(errno);
        close(said[0]);
        return false;
    }
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool ended = false;
    while (!ended) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd waiting{said[0], POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        char piece[512];
        // Poll sets revents on data, hang-up or error, and a read of 0 or less then means the
        // child's end closed. On a timeout revents stays 0, and the next deadline check breaks the
        // loop.
        const ssize_t got = waiting.revents != 0 ? read(said[0], piece, sizeof piece) : 0;
        if (got > 0)
            text.append(piece, static_cast<std::size_t>(got));
        else if (waiting.revents != 0)
            ended = true; // the child closed its end: it has ended
    }
    close(said[0]);
    if (!ended)
        kill(child, SIGKILL);
    int status = 0;
    // Reaps the child whether it ended or was killed, retrying when a signal interrupts the wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The last thing the step said it waits for.
    std::string last;
    std::istringstream lines(text);
    // For the lines "its open" and "frame 0", last is "frame 0", and a failure names "the reads of
    // the clip x, at frame 0".
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            last = line;
    const std::string waited = last.empty() ? what : what + ", at " + last;
    if (!ended) {
        ADD_FAILURE() << "still waits on " << waited << " after " << limit.count() << " s";
        return false;
    }
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << waited << " ended its process by signal " << WTERMSIG(status) << " ("
                      << strsignal(WTERMSIG(status)) << ")";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        ADD_FAILURE() << waited << " ended its process (status " << status << ")";
        return false;
    }
    // The failed checks themselves were printed by the child.
    if (WEXITSTATUS(status) == 1) {
        ADD_FAILURE() << what << ": checks failed in its process, as printed above";
        return false;
    }
    return true;
}

bool clipReadsEnd(const std::string& name)
{
    return runBounded("the reads of the clip " + name, [&] {
        const RecordedLoadLines quiet; // the lines are the test's to check, from its own reads
        waitingFor("its open");
        AviStream* stream = nullptr;
        AviStreamInfo info{};
        // An open that fails ends the step with no failure: only whether the reads end is checked.
        if (openAviStream(name.c_str(), &stream, &info) != AviOpenResult::opened)
            return;
        std::vector<unsigned char> picture(videoPictureBytes);
        // The length may shrink as the reads meet the end of a clip cut short.
        for (int n = 0; n < aviFrameCount(stream); ++n) {
            waitingFor("frame " + std::to_string(n));
            readAviFrame(stream, n, picture.data());
        }
        for (int n = aviFrameCount(stream) - 1; n >= 0; --n) {
            waitingFor("frame " + std::to_string(n) + ", read backwards");
            readAviFrame(stream, n, picture.data());
        }
        closeAviStream(stream);
    });
}

OpenClip::OpenClip(const std::string& name) : path(name)
{
    waitingFor("the open of " + name);
    result = openAviStream(name.c_str(), &stream, &info);
}

OpenClip::~OpenClip()
{
    closeAviStream(stream);
}

std::vector<unsigned char> OpenClip::frame(int n, bool* ok) const
{
    waitingFor("frame " + std::to_string(n) + " of " + path);
    std::vector<unsigned char> picture(videoPictureBytes, 0x55);
    const bool read = readAviFrame(stream, n, picture.data());
    if (ok)
        *ok = read;
    else
        EXPECT_TRUE(read) << "frame " << n;
    return picture;
}
