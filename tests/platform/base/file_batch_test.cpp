/*
 * Runs FileBatch against real temporary folders and checks both what it reports and what is left
 * on disk. A batch is filled with AddCopy and AddBytes, carried out by Run, and then asked file by
 * file for Written and Reason. A Watcher alive during Run receives the totals and can ask for a
 * stop. Listing the output folder afterwards catches part files and temporary files that the
 * reports wouldn't mention.
 */
#include "platform/base/file_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/file_system_faults.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Every name below the folder, sorted.
std::vector<std::string> NamesBelow(const fs::path& folder)
{
    // Folders are listed as well as files, and the order of a directory walk is unspecified, so
    // the names are sorted before comparing.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Notes what a batch tells it, and stops it after `stopAfter` files.
class Watcher : public FileBatchMonitor {
public:
    // Installs itself as the current monitor and remembers the one before, which the destructor
    // puts back. A Watcher must therefore live until Run has returned, and nested ones must end in
    // reverse order. With the default limit it asks for no stop.
    explicit Watcher(std::size_t stopAfter = SIZE_MAX)
        : m_stopAfter(stopAfter)
        , m_before(SetFileBatchMonitor(this))
    {
    }
    ~Watcher() override { SetFileBatchMonitor(m_before); }

    void Planned(std::size_t files, std::uint64_t bytes) override { planned = { files, bytes }; }
    void Progress(std::size_t files, std::uint64_t bytes) override { progressed = { files, bytes }; }
    // Depends on the batch calling Progress as files are finished, since the answer comes from the
    // last count received.
    bool Stopping() override { return progressed.first >= m_stopAfter; }
    void Done(std::size_t files, std::uint64_t bytes) override { done = { files, bytes }; }

    std::pair<std::size_t, std::uint64_t> planned, progressed, done;

private:
    std::size_t m_stopAfter;
    FileBatchMonitor* m_before;
};

class FileBatchTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Built from temp, so it has to stay declared after it.
    fs::path out = temp.path() / "out";
    void SetUp() override { fs::create_directories(out); }
};

TEST_F(FileBatchTest, WritesCopiesAndBytesAndTellsItsMonitorHowFarItCame)
{
    const fs::path a = temp.Write("in/a", "alpha"), b = temp.Write("in/b", "bravo!");
    const std::string bytes = "bytes";
    temp.Write("out/old", "replaced");
    Watcher watcher;
    FileBatch batch;
    batch.AddCopy(a.string(), (out / "a").string(), 5);
    batch.AddCopy(b.string(), (out / "b").string(), 6);
    batch.AddBytes((out / "old").string(), bytes.data(), bytes.size());
    // A destination named twice is written once, as the last naming it says.
    batch.AddCopy(b.string(), (out / "a").string(), 6);
    batch.Run();
    for (std::size_t i = 0; i < batch.Size(); ++i)
        EXPECT_TRUE(batch.Written(i)) << batch.Destination(i) << ": " << batch.Reason(i);
    EXPECT_EQ(ReadFile(out / "a"), "bravo!");
    EXPECT_EQ(ReadFile(out / "b"), "bravo!");
    EXPECT_EQ(ReadFile(out / "old"), "bytes");
    EXPECT_EQ(NamesBelow(out), (std::vector<std::string> { "a", "b", "old" }));
    // Three destinations, not four namings: 6 bytes for "a" from its second naming, 6 for "b" and
    // 5 for "old" make 17. The 5 bytes of the replaced copy aren't counted.
    const std::pair<std::size_t, std::uint64_t> three = { 3, 17 };
    EXPECT_EQ(watcher.planned, three);
    EXPECT_EQ(watcher.progressed, three);
    EXPECT_EQ(watcher.done, three);
}

TEST_F(FileBatchTest, FailuresAreNamedAndTheOthersWritten)
{
    const fs::path a = temp.Write("in/a", "alpha");
    fs::create_directories(out / "folder");
    FileBatch batch;
    batch.AddCopy((temp.path() / "in/missing").string(), (out / "missing").string(), 0);
    batch.AddCopy(a.string(), (out / "folder").string(), 5);
    batch.AddCopy(a.string(), (out / "nowhere/a").string(), 5);
    batch.AddCopy(a.string(), (out / "a").string(), 5);
    batch.Run();
    // A source that can't be read is named in the reason. For trouble at the destination the
    // reason stands alone, as Destination(i) already gives the path.
    const struct {
        bool written;
        std::string reason;
    } expected[] = {
        { false, "cannot read " + (temp.path() / "in/missing").string() + ": No such file or directory" },
        { false, "it is a folder" },
        { false, "No such file or directory" },
        { true, "" },
    };
    ASSERT_EQ(batch.Size(), std::size(expected));
    for (std::size_t i = 0; i < batch.Size(); ++i) {
        EXPECT_EQ(batch.Written(i), expected[i].written) << batch.Destination(i);
        EXPECT_EQ(batch.Reason(i), expected[i].reason) << batch.Destination(i);
    }
    // The failed copies leave nothing behind, and the absent folder "nowhere" isn't created for
    // the file meant to go into it.
    EXPECT_EQ(NamesBelow(out), (std::vector<std::string> { "a", "folder" }));
}

TEST_F(FileBatchTest, StoppedItKeepsTheFilesWrittenAndWritesNoOther)
{
    const fs::path a = temp.Write("in/a", "alpha");
    Watcher watcher(3);
    FileBatch batch;
    for (int i = 0; i < 10; ++i)
        batch.AddCopy(a.string(), (out / std::to_string(i)).string(), 5);
    batch.Run();
    for (std::size_t i = 0; i < batch.Size(); ++i) {
        // The files are written in the order they were added, so the stop after three leaves
        // exactly 0, 1 and 2, and 3 * 5 = 15 bytes in Done.
        EXPECT_EQ(batch.Written(i), i < 3) << i;
        EXPECT_EQ(batch.Reason(i), i < 3 ? "" : FileBatch::kStopped) << i;
    }
    EXPECT_EQ(NamesBelow(out), (std::vector<std::string> { "0", "1", "2" }));
    EXPECT_EQ(watcher.done, (std::pair<std::size_t, std::uint64_t> { 3, 15 }));
}

TEST_F(FileBatchTest, AFullDiskLeavesNoPartAndNamesTheFile)
{
    const SmallFileSystem disk(160);
    // Where the small file system can't be set up, the test is skipped with the reason and not
    // failed.
    if (!disk.WhyNot().empty())
        GTEST_SKIP() << disk.WhyNot();
    const fs::path big = temp.Write("in/big", std::string(300 * 1024, 'b'));
    const fs::path small = temp.Write("in/small", "small");
    FileBatch batch;
    batch.AddCopy(big.string(), (disk.path() / "big").string(), 300 * 1024);
    batch.AddCopy(small.string(), (disk.path() / "small").string(), 5);
    batch.Run();
    EXPECT_FALSE(batch.Written(0));
    EXPECT_EQ(batch.Reason(0), "No space left on device");
    // Running out of space ends only the file concerned; the small one after it still has to fit,
    // and the listing shows that no piece of "big" remains.
    EXPECT_TRUE(batch.Written(1)) << batch.Reason(1);
    EXPECT_EQ(NamesBelow(disk.path()), (std::vector<std::string> { "small" }));
}

} // namespace
