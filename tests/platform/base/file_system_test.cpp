#include "platform/base/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// One checker across folders, as a playlist asks: each answer is the file system's own, also
// after the folder looked in last changes and back, and for a folder that is not there.
TEST(FileExistenceTest, AnswersAsTheFileSystemDoesAcrossFolders)
{
    TempFolder temp;
    temp.Write("a/one.mp3", "1");
    temp.Write("b/two.mp3", "2");
    fs::create_symlink(temp.path() / "a/one.mp3", temp.path() / "b/link.mp3");
    fs::create_symlink(temp.path() / "a/gone.mp3", temp.path() / "b/dangling.mp3");
    const struct {
        const char* relative;
        bool exists;
    } cases[] = {
        { "a/one.mp3", true },
        { "a/two.mp3", false },
        { "b/two.mp3", true },
        { "b/link.mp3", true },
        { "b/dangling.mp3", false },
        { "a/one.mp3", true },
        { "missing/one.mp3", false },
        { "missing/two.mp3", false },
        { "a/one.mp3/inside", false },
        { "a", true },
        { "a/", true },
        { "b/two.mp3", true },
    };
    CFileExistence existence;
    for (const auto& c : cases)
        EXPECT_EQ(existence.Exists(Text((temp.path() / c.relative).string())), c.exists) << c.relative;
}

} // namespace
