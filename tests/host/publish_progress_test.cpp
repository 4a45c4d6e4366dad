// The progress of `marvane publish`: on a terminal, standard error says how far it came and at
// the end what it wrote and how long that took; otherwise it says nothing of it.
#include "host/publish_progress.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the host with its standard error on a pseudo-terminal; what the terminal got.
std::string RunOnTerminal(const std::vector<std::string>& args, int& status)
{
    // The child writes to `side` and this process reads from `terminal`. If no pair can be opened,
    // `status` keeps the caller's value; the -1 used below does not count as a normal exit, so
    // that test fails and shows the returned text.
    int terminal = -1, side = -1;
    if (::openpty(&terminal, &side, nullptr, nullptr, nullptr) != 0)
        return "no pseudo-terminal";
    std::vector<std::string> words = { (BuildFolder() / "marvane").string() };
    words.insert(words.end(), args.begin(), args.end());
    // Holds pointers into the strings of `words`, which must not change or go away before execv.
    // All of it is built before the fork, leaving the child only plain system calls to make.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    // In the child only standard error is put on the terminal; output and input go to /dev/null.
    // execv returns only on failure, and then 127 is the exit status.
    if (child == 0) {
        ::dup2(side, STDERR_FILENO);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDIN_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(side);
    // This process has closed its own copy of `side`, so reading ends when the child is gone; with
    // that copy open, it would wait forever. On Linux the last read then fails instead of giving
    // 0, which ends the loop as well, while an interrupted read is tried again.
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0)
            got.append(buffer, std::size_t(n));
    ::close(terminal);
    ::waitpid(child, &status, 0);
    // The child is waited for only after its output is drained, as it could otherwise block on a
    // full terminal. `status` is in the form of waitpid, to be taken apart with WIFEXITED and
    // WEXITSTATUS.
    return got;
}

class PublishProgressTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path doc = temp.path() / "player.mvn";
    std::vector<std::string> publish = { "publish", doc.string(), "--out", (temp.path() / "site").string() };

    void SetUp() override
    {
        // The count of four files expected below rests on the document holding just these three
        // tracks. Their contents are equal, 1024 bytes each, yet they count as three files.
        std::vector<std::string> set = { "set", doc.string(), "tracks=" };
        for (const char* name : { "a.mp3", "b.mp3", "c.mp3" })
            set.push_back(
                "track+=" + temp.Write(std::string("music/") + name, std::string(1024, 'x')).string() + "|T|A|");
        ASSERT_EQ(RunHost({ "new", doc.string() }, temp.path()).status, 0);
        ASSERT_EQ(RunHost(set, temp.path()).status, 0);
    }
};

TEST_F(PublishProgressTest, ATerminalIsToldHowFarItCameAndWhatItTook)
{
    int status = -1;
    const std::string said = RunOnTerminal(publish, status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    // The three tracks and the runtime script; the terminal turns each line end into CR LF.
    EXPECT_TRUE(std::regex_search(
        said, std::regex("\r\x1b\\[Kpublishing: [0-4] of 4 files, [0-9.]+ (bytes|KiB) of [0-9.]+ KiB")))
        << said;
    // The carriage return and the erase sequence clear the progress line, so the summary takes its
    // place. The $ requires it to be the last thing written; sizes and times are matched by form
    // only, as they vary.
    EXPECT_TRUE(
        std::regex_search(said, std::regex("\r\x1b\\[Kpublished 4 files, [0-9]+\\.[0-9] KiB in [0-9]+\\.[0-9] s\r\n$")))
        << said;
}

TEST_F(PublishProgressTest, AnythingElseIsToldNothingOfIt)
{
    // The same arguments as on the terminal, but here standard error is collected by RunHost.
    const HostRun run = RunHost(publish, temp.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST(BytesText, CountsAsPeopleReadThem)
{
    // The rows sit on the edges between units: 1023 is still bytes and 1024 is 1.0 KiB. TiB is the
    // largest unit, so 5 * 2^50 bytes reads as 5 * 1024 = 5120.0 TiB. The ull suffix makes the
    // shifts 64 bits wide.
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        { 0, "0 bytes" },
        { 1, "1 byte" },
        { 1023, "1023 bytes" },
        { 1024, "1.0 KiB" },
        { 1536, "1.5 KiB" },
        { 5 * 1024 * 1024, "5.0 MiB" },
        { 3ull << 30, "3.0 GiB" },
        { 5ull << 40, "5.0 TiB" },
        { 5ull << 50, "5120.0 TiB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BytesText(c.bytes), c.text) << c.bytes;
}

} // namespace
