// Saving and reading documents through the host: a document keeps its identity, and files
// that are no documents are refused with a clear error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>

#include "platform/base/file_lock.h"

#include "tests/support/file_system_faults.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The tests run the host's commands on real files and judge the exit status, the text of the
// errors and what is on disk afterwards. DocumentTest makes a new player.mvn in a temporary folder
// for each test; set then changes it and show prints it back, where Contains looks for a whole
// name=value line. Where a write to an existing document has to fail, the test keeps the bytes
// from before and compares them after the command.
bool Contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

class DocumentTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Built from temp, so temp has to be declared first.
    fs::path doc = temp.path() / "player.mvn";

    HostRun Marvane(const std::vector<std::string>& args) { return RunHost(args, temp.path()); }
    void SetUp() override { ASSERT_EQ(Marvane({ "new", doc.string() }).status, 0); }
};

TEST_F(DocumentTest, SavingKeepsTheModeAndOwner)
{
    // If a save puts a new file in place of the old one, the new file starts with a mode and owner
    // of its own, and the old ones have to be carried over.
    fs::permissions(doc, fs::perms(0600));
    ASSERT_EQ(Marvane({ "set", doc.string(), "fontSize=12" }).status, 0);
    struct stat status;
    ASSERT_EQ(::stat(doc.c_str(), &status), 0);
    // st_mode also holds the type of the file; the mask leaves the permission bits with setuid,
    // setgid and sticky.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // The mode has been checked by now. Only the part about the owner needs root, so only that is
    // skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a document to another owner";
    // The two ids differ, so user and group put the wrong way round would show. Neither needs an
    // account of that number.
    ASSERT_EQ(::chown(doc.c_str(), 4321, 4322), 0);
    ASSERT_EQ(Marvane({ "set", doc.string(), "fontSize=13" }).status, 0);
    ASSERT_EQ(::stat(doc.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
    EXPECT_TRUE(Contains(Marvane({ "show", doc.string() }).out, "\nfontSize=13\n"));
}

TEST_F(DocumentTest, SavingKeepsExtendedAttributes)
{
    const std::string note = "a note of the user's";
    // The call is also the probe: where the file system refuses the attribute there is nothing to
    // keep, and the test is skipped with the reason.
    if (::setxattr(doc.c_str(), "user.marvane.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "the file system takes no extended attributes (" << std::strerror(errno) << ")";
    ASSERT_EQ(Marvane({ "set", doc.string(), "fontSize=12" }).status, 0);
    std::string kept(64, '\0');
    // getxattr returns the length, here 20 of the 64 bytes, or -1 on failure. The -1 is raised to
    // 0, so a lost attribute leaves an empty string that fails the comparison and not a huge size
    // for resize.
    kept.resize(
        std::size_t(std::max<ssize_t>(0, ::getxattr(doc.c_str(), "user.marvane.note", kept.data(), kept.size()))));
    EXPECT_EQ(kept, note);
}

// Two commands that change one document at once: the second waits for the first, so neither
// change is lost.
TEST_F(DocumentTest, ConcurrentChangesAreNotLost)
{
    constexpr int kRounds = 300;
    // Empties the playlist, so the count at the end is exactly what the writers added: 2 * 300 =
    // 600.
    ASSERT_EQ(Marvane({ "set", doc.string(), "tracks=" }).status, 0);
    // One folder for each writer, so that two hosts running at once do not share one.
    const TempFolder scratch[2];
    for (int round = 0; round < kRounds; ++round) {
        auto set = [&](int writer) {
            return RunHost({ "set", doc.string(), "track+=" + std::to_string(round) + "-" + std::to_string(writer) },
                scratch[writer].path());
        };
        // launch::async forces a thread of its own. With the default policy the second command
        // might run only at get(), after the first had ended, and the two would never meet.
        auto second = std::async(std::launch::async, set, 1);
        const HostRun first = set(0);
        const HostRun other = second.get();
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_EQ(other.status, 0) << other.err;
    }
    const std::string shown = Marvane({ "show", doc.string() }).out;
    EXPECT_TRUE(Contains(shown, "\ntracks=" + std::to_string(2 * kRounds) + "\n"));
    // Searching from the bracket to the line end pins down the whole entry: "]=1-0" with its line
    // end does not match round 11, which reads "]=11-0".
    for (int round = 0; round < kRounds; ++round)
        for (const char* writer : { "-0\n", "-1\n" })
            EXPECT_TRUE(Contains(shown, "]=" + std::to_string(round) + writer)) << round << writer;
}

TEST_F(DocumentTest, AWriterWaitsABoundedTimeForAnotherThenIsRefused)
{
    const std::string before = ReadFile(doc);
    FileLock held;
    std::string reason;
    // A wait of 0 is enough, as nobody else uses the document yet. `held` then lives to the end of
    // the test, so neither command can get the lock.
    ASSERT_EQ(held.Acquire(doc.string(), std::chrono::milliseconds(0), reason), FileLock::Outcome::Locked);
    const TempFolder scratch;
    // Both commands wait at the same time, so the test lasts about one wait of 10 seconds and not
    // two. `new` is refused like `set`, since it would replace the locked document.
    auto renew = std::async(std::launch::async, [&] { return RunHost({ "new", doc.string() }, scratch.path()); });
    const HostRun set = Marvane({ "set", doc.string(), "fontSize=12" });
    const HostRun made = renew.get();
    for (const HostRun& run : { set, made }) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
            "marvane: cannot change " + doc.string() + ": another program is changing it (waited 10 seconds)\n");
    }
    EXPECT_EQ(ReadFile(doc), before);
}

TEST_F(DocumentTest, ALinkedDocumentIsSavedIntoItsTarget)
{
    fs::create_directories(temp.path() / "links");
    const fs::path link = temp.path() / "links/player.mvn";
    // A relative target counts from the folder of the link, so this leads from links back to doc.
    fs::create_symlink("../player.mvn", link);
    ASSERT_EQ(Marvane({ "set", link.string(), "fontName=Linked" }).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(Contains(Marvane({ "show", doc.string() }).out, "\nfontName=Linked\n"));
    // Only the link is in its folder: the save left no file of its own beside it.
    EXPECT_EQ(NamesIn(temp.path() / "links"), std::vector<std::string> { "player.mvn" });
}

TEST_F(DocumentTest, TheLongestFileNamesSave)
{
    // 251 letters and the 4 of ".mvn" make 255, the longest name that common Linux file systems
    // take. A temporary name that merely added to it would be too long.
    const fs::path longest = temp.path() / (std::string(251, 'd') + ".mvn");
    ASSERT_EQ(Marvane({ "new", longest.string() }).status, 0);
    const HostRun run = Marvane({ "set", longest.string(), "fontSize=12" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(Marvane({ "show", longest.string() }).out, "\nfontSize=12\n"));
}

TEST_F(DocumentTest, LeftoversOfAnInterruptedSaveAreCleanedUpByTheNext)
{
    // Stands for a save that was cut short: a dot, the document's name and a suffix.
    temp.Write(".player.mvn.marvane-tmp", "half a document");
    ASSERT_EQ(Marvane({ "set", doc.string(), "fontSize=12" }).status, 0);
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string> { "player.mvn" });
}

TEST_F(DocumentTest, ADocumentThatCannotBeWrittenExitsOneAndStaysAsItWas)
{
    const HostRun missingFolder = Marvane({ "new", (temp.path() / "no/such/folder.mvn").string() });
    EXPECT_EQ(missingFolder.status, 1);
    EXPECT_EQ(missingFolder.err,
        "marvane: cannot write " + (temp.path() / "no/such/folder.mvn").string() + ": No such file or directory\n");

    // A copy in a folder of its own, so that the read-only state does not touch the folder the
    // host is run with.
    const fs::path folder = temp.path() / "documents";
    fs::create_directory(folder);
    const fs::path kept = folder / "player.mvn";
    fs::copy_file(doc, kept);
    const std::string before = ReadFile(kept);
    {
        const ReadOnlyFolder readOnly(folder);
        if (!readOnly.WhyNot().empty())
            GTEST_SKIP() << readOnly.WhyNot();
        const HostRun run = Marvane({ "set", kept.string(), "fontSize=12" });
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, "marvane: cannot write " + kept.string() + ": ")) << run.err;
    }
    EXPECT_EQ(ReadFile(kept), before);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string> { "player.mvn" });
}

TEST_F(DocumentTest, AFullDiskLeavesTheDocumentAsItWas)
{
    const SmallFileSystem disk(64);
    if (!disk.WhyNot().empty())
        GTEST_SKIP() << disk.WhyNot();
    const fs::path small = disk.path() / "player.mvn";
    fs::copy_file(doc, small);
    const std::string before = ReadFile(small);
    // One track of 100 * 1024 = 102400 letters makes the new document too large for the disk,
    // while the old one fits.
    const HostRun run = Marvane({ "set", small.string(), "track+=" + std::string(100 * 1024, 't') });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "marvane: cannot write " + small.string() + ": No space left on device\n");
    EXPECT_EQ(ReadFile(small), before);
    EXPECT_EQ(NamesIn(disk.path()), std::vector<std::string> { "player.mvn" });
}

TEST_F(DocumentTest, OnlyRegularFilesAreReadAsDocuments)
{
    // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero has no end, so
    // the host has to judge the kind of file before it reads.
    const fs::path fifo = temp.path() / "fifo.mvn";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", temp.path() / "zero.mvn");
    fs::create_directory(temp.path() / "folder.mvn");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        { fifo.string(), "it is a FIFO, not a regular file" },
        { "/dev/zero", "it is a device, not a regular file" },
        { (temp.path() / "zero.mvn").string(), "it is a device, not a regular file" },
        { (temp.path() / "folder.mvn").string(), "it is a folder" },
    };
    for (const auto& c : cases) {
        for (const char* command : { "show", "set" }) {
            std::vector<std::string> args = { command, c.path };
            if (std::string(command) == "set")
                args.push_back("fontSize=1");
            const HostRun run = Marvane(args);
            EXPECT_EQ(run.status, 1) << command << " " << c.path;
            EXPECT_EQ(run.err, "marvane: cannot read " + c.path + ": " + c.reason + "\n");
        }
    }
    struct stat status;
    // lstat looks at the name itself: `set` must not have put a regular file in place of the FIFO.
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

} // namespace
