#include "platform/base/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/file_system_faults.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& path, const std::string& content, std::string* reason = nullptr)
{
    std::string why;
    const bool written = WriteFileReplacing(path.string(), content.data(), content.size(), why);
    if (reason)
        *reason = why;
    return written;
}

unsigned ModeOf(const fs::path& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class FileReplacementTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path file = temp.path() / "doc.mvn";
};

TEST_F(FileReplacementTest, NewFilesGetTheUsualModeAndNoTemporaryFileRemains)
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ModeOf(file), 0666u & ~unsigned(mask));
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string> { "doc.mvn" });
}

TEST_F(FileReplacementTest, AReplacedFileKeepsItsModeAndOwner)
{
    for (const unsigned mode : { 0600u, 0640u, 0755u, 0444u }) {
        SCOPED_TRACE(mode);
        temp.Write("doc.mvn", "old");
        fs::permissions(file, fs::perms(mode));
        ASSERT_TRUE(Write(file, "new"));
        EXPECT_EQ(ReadFile(file), "new");
        EXPECT_EQ(ModeOf(file), mode);
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    ASSERT_TRUE(Write(file, "newer"));
    struct stat status;
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
}

TEST_F(FileReplacementTest, ALinkIsReplacedNotWrittenThrough)
{
    const fs::path outside = temp.Write("outside/secret", "keep me");
    fs::create_symlink(outside, file);
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ReadFile(outside), "keep me");

    std::string reason;
    const fs::path copy = temp.path() / "copy";
    fs::create_symlink(outside, copy);
    ASSERT_TRUE(CopyFileReplacing(file.string(), copy.string(), reason)) << reason;
    EXPECT_EQ(ReadFile(copy), "new");
    EXPECT_EQ(ReadFile(outside), "keep me");
}

TEST_F(FileReplacementTest, AnyValidFileNameFits)
{
    // The temporary name shortens a long one within whole UTF-8 characters: here the cut falls
    // inside the euro sign.
    for (const std::string& name :
        { std::string(255, 'n'), std::string(190, 'a') + "\xE2\x82\xAC" + std::string(62, 'b'),
            std::string(".") + std::string(254, 'h') }) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        std::string reason;
        EXPECT_TRUE(Write(temp.path() / name, "content", &reason)) << reason;
        EXPECT_EQ(ReadFile(temp.path() / name), "content");
    }
    EXPECT_EQ(NamesIn(temp.path()).size(), 3u);
}

TEST_F(FileReplacementTest, LeftoversOfAnInterruptedWriteAreRecognisedAndReplaced)
{
    temp.Write("doc.mvn", "old");
    temp.Write(".doc.mvn.marvane-tmp", "half of a");
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string> { "doc.mvn" });

    // A link in the leftover's place is not followed either.
    const fs::path outside = temp.Write("outside/secret", "keep me");
    fs::create_symlink(outside, temp.path() / ".doc.mvn.marvane-tmp");
    ASSERT_TRUE(Write(file, "newer"));
    EXPECT_EQ(ReadFile(file), "newer");
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_EQ(NamesIn(temp.path()), (std::vector<std::string> { "doc.mvn", "outside" }));
}

TEST_F(FileReplacementTest, AWriteUnderWayIsNotDisturbed)
{
    temp.Write("doc.mvn", "old");
    FileReplacement first;
    ASSERT_TRUE(first.Begin(file.string()));
    ASSERT_TRUE(first.Write("first", 5));
    std::string reason;
    EXPECT_FALSE(Write(file, "second", &reason));
    EXPECT_EQ(reason, "another program is writing it");
    EXPECT_EQ(ReadFile(file), "old");
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(ReadFile(file), "first");
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string> { "doc.mvn" });
}

TEST_F(FileReplacementTest, AFailureAfterTheWriteLeavesTheOldFile)
{
    const fs::path folder = temp.path() / "documents";
    const fs::path document = temp.Write("documents/doc.mvn", "old");
    {
        FileReplacement replacement;
        ASSERT_TRUE(replacement.Begin(document.string()));
        ASSERT_TRUE(replacement.Write("new", 3));
        const ReadOnlyFolder readOnly(folder);
        if (!readOnly.WhyNot().empty())
            GTEST_SKIP() << readOnly.WhyNot();
        EXPECT_FALSE(replacement.Commit());
        EXPECT_FALSE(replacement.Reason().empty());
        EXPECT_EQ(ReadFile(document), "old");
    }
    // The temporary file could not be removed from the read-only folder; the next write does it.
    ASSERT_TRUE(Write(document, "newer"));
    EXPECT_EQ(ReadFile(document), "newer");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string> { "doc.mvn" });
}

TEST_F(FileReplacementTest, AFullDiskLeavesTheOldFileAndNoPart)
{
    const SmallFileSystem disk(64);
    if (!disk.WhyNot().empty())
        GTEST_SKIP() << disk.WhyNot();
    const fs::path document = disk.path() / "doc.mvn";
    ASSERT_TRUE(Write(document, "old"));
    std::string reason;
    EXPECT_FALSE(Write(document, std::string(200 * 1024, 'x'), &reason));
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(ReadFile(document), "old");
    EXPECT_EQ(NamesIn(disk.path()), std::vector<std::string> { "doc.mvn" });

    const fs::path big = temp.Write("big", std::string(200 * 1024, 'y'));
    EXPECT_FALSE(CopyFileReplacing(big.string(), document.string(), reason));
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(ReadFile(document), "old");
    EXPECT_EQ(NamesIn(disk.path()), std::vector<std::string> { "doc.mvn" });
}

TEST_F(FileReplacementTest, WhatCannotBeReplacedIsNamed)
{
    fs::create_directory(temp.path() / "folder");
    ASSERT_EQ(::mkfifo((temp.path() / "fifo").c_str(), 0600), 0);
    std::string reason;
    EXPECT_FALSE(Write(temp.path() / "folder", "x", &reason));
    EXPECT_EQ(reason, "it is a folder");
    EXPECT_FALSE(Write(temp.path() / "missing" / "doc.mvn", "x", &reason));
    EXPECT_EQ(reason, "No such file or directory");
    const std::string fifo = (temp.path() / "fifo").string();
    EXPECT_FALSE(CopyFileReplacing(fifo, file.string(), reason));
    EXPECT_EQ(reason, "cannot read " + fifo + ": it is a FIFO, not a regular file");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileReplacementTest, LinksAreFollowedToTheirEnd)
{
    const fs::path real = temp.Write("real/doc.mvn", "x");
    fs::create_directory(temp.path() / "links");
    fs::create_symlink("../real/doc.mvn", temp.path() / "links/relative");
    fs::create_symlink(temp.path() / "links/relative", temp.path() / "absolute");
    fs::create_symlink("missing.mvn", temp.path() / "dangling");
    fs::create_symlink("loop-b", temp.path() / "loop-a");
    fs::create_symlink("loop-a", temp.path() / "loop-b");
    std::string target, reason;
    ASSERT_TRUE(ResolveLinks((temp.path() / "absolute").string(), target, reason));
    EXPECT_TRUE(fs::equivalent(target, real));
    ASSERT_TRUE(ResolveLinks(real.string(), target, reason));
    EXPECT_EQ(target, real.string());
    ASSERT_TRUE(ResolveLinks((temp.path() / "dangling").string(), target, reason));
    EXPECT_EQ(target, (temp.path() / "missing.mvn").string());
    EXPECT_FALSE(ResolveLinks((temp.path() / "loop-a").string(), target, reason));
    EXPECT_EQ(reason, "Too many levels of symbolic links");
}

} // namespace
