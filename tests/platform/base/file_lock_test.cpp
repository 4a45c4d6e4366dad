/*
 * Here FileLock is taken on real files, by two locks at once where waiting matters, and its
 * outcome, reason and readable content are checked. The fixture supplies one document and a
 * Replace helper that swaps the file by FileReplacement and then moves the lock to the new file.
 * The main rule under test is that a lock belongs to the path's current file, so a replacement
 * neither lets a second lock in nor leaves a waiter holding the old file.
 */
#include "platform/base/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include "platform/base/file_replacement.h"
#include "platform/base/regular_file.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Outcome = FileLock::Outcome;
using std::chrono::milliseconds;

class FileLockTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path file = temp.Write("doc.mvn", "old");
    std::string reason;

    // What the lock's descriptor reads.
    static std::string Content(const FileLock& lock)
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(ReadOpenFile(lock.Descriptor(), 1024, bytes));
        return std::string(bytes.begin(), bytes.end());
    }

    // Replaces the file as saving does, the lock going on on the new file.
    void Replace(FileLock& lock, const std::string& content)
    {
        // Commit hands out a descriptor of the new file through kept, and MoveTo takes the lock
        // over to it. If a step fails, the assertion returns from this helper before MoveTo could
        // be given -1.
        FileReplacement replacement;
        int kept = -1;
        ASSERT_TRUE(replacement.Begin(file.string()) && replacement.Write(content.data(), content.size())
            && replacement.Commit(&kept))
            << replacement.Reason();
        lock.MoveTo(kept);
    }
};

TEST_F(FileLockTest, ASecondLockWaitsForTheFirstThenIsRefused)
{
    {
        // The inner block ends the first lock's life; that release is what lets the lock after it
        // succeed with no waiting time.
        FileLock first;
        ASSERT_EQ(first.Acquire(file.string(), milliseconds(0), reason), Outcome::Locked);
        EXPECT_EQ(Content(first), "old");
        FileLock second;
        EXPECT_EQ(second.Acquire(file.string(), milliseconds(50), reason), Outcome::Busy);
        EXPECT_EQ(reason, "another program is changing it");
        EXPECT_FALSE(second.Held());
    }
    FileLock after;
    EXPECT_EQ(after.Acquire(file.string(), milliseconds(0), reason), Outcome::Locked);
}

TEST_F(FileLockTest, TheLockGoesOnAcrossAReplacement)
{
    FileLock first;
    ASSERT_EQ(first.Acquire(file.string(), milliseconds(0), reason), Outcome::Locked);
    Replace(first, "new");
    EXPECT_EQ(Content(first), "new");
    FileLock second;
    EXPECT_EQ(second.Acquire(file.string(), milliseconds(0), reason), Outcome::Busy);
    // A second replacement shows that the lock moved by the first one can be moved again.
    Replace(first, "newer");
    EXPECT_EQ(second.Acquire(file.string(), milliseconds(0), reason), Outcome::Busy);
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string> { "doc.mvn" });
}

TEST_F(FileLockTest, AWaiterLocksTheFileThatReplacedTheOneItWaitedFor)
{
    auto first = std::make_unique<FileLock>();
    ASSERT_EQ(first->Acquire(file.string(), milliseconds(0), reason), Outcome::Locked);
    // The waiter runs on its own thread and uses its own string, since the fixture's reason
    // belongs to the main thread. It returns the lock by pointer so that the lock outlives the
    // thread and its content can be read afterwards.
    auto waiting = std::async(std::launch::async, [this] {
        auto second = std::make_unique<FileLock>();
        std::string why;
        EXPECT_EQ(second->Acquire(file.string(), milliseconds(10000), why), Outcome::Locked) << why;
        return second;
    });
    // The waiter has opened the file it waits for by now, or opens the new one.
    std::this_thread::sleep_for(milliseconds(50));
    // The file is replaced while the first lock is still held, and only then released. A waiter
    // that had opened the old file must therefore notice that the path now leads elsewhere, or it
    // would read "old".
    Replace(*first, "new");
    first.reset();
    const std::unique_ptr<FileLock> second = waiting.get();
    EXPECT_EQ(Content(*second), "new");
}

TEST_F(FileLockTest, WhatCannotBeLockedIsTold)
{
    FileLock lock;
    EXPECT_EQ(lock.Acquire((temp.path() / "missing.mvn").string(), milliseconds(0), reason), Outcome::Missing);
    const fs::path fifo = temp.path() / "fifo.mvn";
    // A plain blocking open of a FIFO for reading waits for a writer, so the refusal also shows
    // that Acquire does not hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(lock.Acquire(fifo.string(), milliseconds(0), reason), Outcome::Refused);
    EXPECT_EQ(reason, "it is a FIFO, not a regular file");
    EXPECT_EQ(lock.Acquire(temp.path().string(), milliseconds(0), reason), Outcome::Refused);
    EXPECT_EQ(reason, "it is a folder");
    EXPECT_FALSE(lock.Held());
}

} // namespace
