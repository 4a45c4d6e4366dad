/*
 * These tests replace files through FileReplacement and its one-call forms, then look at the
 * content, metadata and folder listing left behind. New content goes to a temporary file beside
 * the destination and takes the destination's name on Commit, so until then readers see the old
 * file. The tests check what is carried over to the new file, that a failed step leaves the old
 * one whole, and that no temporary name stays behind. Links and special files as destinations,
 * copying, folder creation and link resolution are covered as well. Cases that need special rights
 * or file system support are skipped where these are lacking.
 */
#include "platform/base/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <iostream>

#include "tests/support/file_system_faults.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The reason, when asked for, is overwritten on success as well as on failure.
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
    // lstat looks at the path itself, so a link gives its own mode and not its target's. The mask
    // keeps the set-user-ID, set-group-ID and sticky bits besides the nine permission bits; a path
    // that cannot be examined gives 0.
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

using ExtendedAttribute = std::pair<std::string, std::string>;

// The extended attributes of the file, in the order the file system lists them.
std::vector<ExtendedAttribute> ExtendedAttributes(const fs::path& path)
{
    std::vector<ExtendedAttribute> attributes;
    std::string names(4096, '\0');
    // listxattr returns -1 on failure, which the max turns into an empty list; converted directly
    // to an unsigned size it would be huge.
    names.resize(std::size_t(std::max<ssize_t>(0, ::listxattr(path.c_str(), names.data(), names.size()))));
    // The names lie one after another, each ended by a zero byte. For "user.a\0user.b\0" the loop
    // visits 0 and 7 and stops at 14, the size. It relies on that last zero: without it, find
    // would return npos and adding 1 would start again at 0.
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(4096, '\0');
        // A value that cannot be read, or is longer than the buffer, is listed as empty, so its
        // name still shows up in a comparison.
        value.resize(
            std::size_t(std::max<ssize_t>(0, ::getxattr(path.c_str(), name.c_str(), value.data(), value.size()))));
        attributes.emplace_back(name, value);
    }
    return attributes;
}

// An access control list as the file system stores it: the mode's entries, and one more user
// with `permissions` (the mode's group bits then are the list's mask).
std::string AccessList(unsigned mode, unsigned user, unsigned permissions)
{
    enum : std::uint16_t { kUserObject = 1, kUser = 2, kGroupObject = 4, kMask = 0x10, kOther = 0x20 };
    std::string list;
    // Writes the lowest byte first, whatever the machine's own order: add(0x20, 2) appends 0x20
    // and then 0.
    auto add = [&list](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            list += char((value >> (8 * i)) & 0xFF);
    };
    add(2, 4); // the format's version
    // The entries stand in ascending tag order, as the kernel expects, and those that name no
    // particular user carry the id ~0u. With mode 0640 and permissions 6 they hold 6, 6, 4, 4 and
    // 0, and the list takes 4 + 5 * 8 = 44 bytes. The mask of 4 then limits the named user to
    // reading.
    const struct {
        std::uint16_t tag;
        unsigned permissions;
        std::uint32_t id;
    } entries[] = { { kUserObject, (mode >> 6) & 7, ~0u }, { kUser, permissions, user },
        { kGroupObject, (mode >> 3) & 7, ~0u }, { kMask, (mode >> 3) & 7, ~0u }, { kOther, mode & 7, ~0u } };
    for (const auto& entry : entries) {
        add(entry.tag, 2);
        add(entry.permissions, 2);
        add(entry.id, 4);
    }
    return list;
}

// The document is only named here, not created; a test that needs old content writes it first.
class FileReplacementTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path file = temp.path() / "doc.mvn";
    std::string reason;
};

TEST_F(FileReplacementTest, NewFilesGetTheUsualModeAndNoTemporaryFileRemains)
{
    // The process's mask can only be read by setting another, so the second call puts the old one
    // back. With a mask of 022 the new file is expected to have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ModeOf(file), 0666u & ~unsigned(mask));
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string> { "doc.mvn" });
}

TEST_F(FileReplacementTest, AReplacedFileKeepsItsModeAndOwner)
{
    // 0444 denies writing even to the owner. Replacing still works because it needs write
    // permission on the folder, not on the old file.
    for (const unsigned mode : { 0600u, 0640u, 0755u, 0444u }) {
        SCOPED_TRACE(mode);
        temp.Write("doc.mvn", "old");
        fs::permissions(file, fs::perms(mode));
        ASSERT_TRUE(Write(file, "new"));
        EXPECT_EQ(ReadFile(file), "new");
        EXPECT_EQ(ModeOf(file), mode);
    }
    // The mode checks above have already run for every user; only the change of owner needs root.
    // There the new file would belong to root unless the old owner and group were put on it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    ASSERT_TRUE(Write(file, "newer"));
    struct stat status;
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
}

TEST_F(FileReplacementTest, AReplacedFileKeepsItsExtendedAttributesAndAccessLists)
{
    temp.Write("doc.mvn", "old");
    // The mode is set before the list and agrees with it: with an access list present, the group
    // bits show the mask, here 4, so the mode should read 0640 both before and after.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::vector<ExtendedAttribute> attributes
        = { { "user.marvane.note", "kept" }, { "system.posix_acl_access", AccessList(0640, 4321, 6) } };
    for (const auto& [name, value] : attributes)
        if (::setxattr(file.c_str(), name.c_str(), value.data(), value.size(), 0) != 0)
            GTEST_SKIP() << "the file system takes no " << name << " (" << std::strerror(errno) << ")";
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    // Comparing whole lists also catches an attribute that was added along the way, not just one
    // that was lost.
    EXPECT_EQ(ExtendedAttributes(file), attributes);
    EXPECT_EQ(ModeOf(file), 0640u);
}

// The exception to the copying of attributes: a capability gives rights to a program's code, so
// carrying it over would give them to whatever content is written next.
TEST_F(FileReplacementTest, AProgramsCapabilitiesAreNotHandedToNewContent)
{
    temp.Write("doc.mvn", "old");
    // Version 2 of the format: the permitted and inheritable sets, of 64 bits each; here the raw
    // network access alone.
    const std::string capabilities = { 0, 0, 0, 2, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    if (::setxattr(file.c_str(), "security.capability", capabilities.data(), capabilities.size(), 0) != 0)
        GTEST_SKIP() << "cannot give a file capabilities here (" << std::strerror(errno) << ")";
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(ExtendedAttributes(file), std::vector<ExtendedAttribute> {});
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
    // The source is a regular file by now, since the write above replaced the link. The copy has
    // to treat a link at its destination the same way as a write does.
    ASSERT_TRUE(CopyFileReplacing(file.string(), copy.string(), reason)) << reason;
    EXPECT_EQ(ReadFile(copy), "new");
    EXPECT_EQ(ReadFile(outside), "keep me");
}

// Each name is exactly 255 bytes long, for instance 190 + 3 + 62, which is the usual limit for one
// component. A temporary name that merely added a prefix and suffix to it could not be created.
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
    // Three names for three files: no shortened temporary name was left over.
    EXPECT_EQ(NamesIn(temp.path()).size(), 3u);
}

TEST_F(FileReplacementTest, LeftoversOfAnInterruptedWriteAreRecognisedAndReplaced)
{
    temp.Write("doc.mvn", "old");
    // No writer is holding this file, so it counts as a leftover and is taken over. A temporary
    // file still in use makes the write fail instead, as AWriteUnderWayIsNotDisturbed shows.
    temp.Write(".doc.mvn.marvane-tmp", "half of a");
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string> { "doc.mvn" });

    // A link in the leftover's place is not followed either.
    const fs::path outside = temp.Write("outside/secret", "keep me");
    // Opening this name without care for links would overwrite the file outside.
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
    // The first replacement stays open across the second write, which is refused at once instead
    // of sharing or removing the temporary file. The old content remains visible until Commit.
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
        // The folder becomes read-only only after Begin and Write, because the temporary file must
        // already exist for the failure to fall on Commit.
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
    // The small disk has room for "old" but not for 200 KiB, so the failure comes while the
    // temporary file is filled. That part must be removed again, or it would go on taking up the
    // full disk.
    EXPECT_FALSE(Write(document, std::string(200 * 1024, 'x'), &reason));
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(ReadFile(document), "old");
    EXPECT_EQ(NamesIn(disk.path()), std::vector<std::string> { "doc.mvn" });

    // The source lies on the ordinary temporary folder, so reading it succeeds and only the
    // destination can run out of space.
    const fs::path big = temp.Write("big", std::string(200 * 1024, 'y'));
    EXPECT_FALSE(CopyFileReplacing(big.string(), document.string(), reason));
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(ReadFile(document), "old");
    EXPECT_EQ(NamesIn(disk.path()), std::vector<std::string> { "doc.mvn" });
}

TEST_F(FileReplacementTest, OnlyNothingOrARegularFileIsReplaced)
{
    const fs::path source = temp.Write("source", "new");
    for (const NotRegularFile& kind : kNotRegularFiles) {
        SCOPED_TRACE(kind.Name());
        const fs::path at = temp.path() / "destination";
        const std::string made = kind.MakeAt(at);
        // A kind that cannot be made here is reported and passed over; GTEST_SKIP would return
        // from the test and leave the remaining kinds unchecked.
        if (!made.empty()) {
            std::cout << "[   SKIP   ] " << made << "\n";
            continue;
        }
        std::string reason;
        EXPECT_FALSE(Write(at, "x", &reason));
        EXPECT_EQ(reason, kind.reason);
        EXPECT_FALSE(CopyFileReplacing(source.string(), at.string(), reason));
        EXPECT_EQ(reason, kind.reason);
        EXPECT_TRUE(kind.IsAt(at));
        // The source and the destination make two names; a kind behind a link adds its ".target"
        // as a third.
        EXPECT_EQ(NamesIn(temp.path()).size(), kind.behindLink ? 3u : 2u); // no temporary file remains
        // Both names are cleared so that the next kind finds only the source in the folder.
        fs::remove_all(at.string() + ".target");
        fs::remove_all(at);
    }
}

TEST_F(FileReplacementTest, WhatCannotBeReadOrWrittenIsNamed)
{
    EXPECT_FALSE(Write(temp.path() / "missing" / "doc.mvn", "x", &reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(Write(temp.path(), "x", &reason));
    EXPECT_EQ(reason, "it is a folder");
    ASSERT_EQ(::mkfifo((temp.path() / "fifo").c_str(), 0600), 0);
    const std::string fifo = (temp.path() / "fifo").string();
    EXPECT_FALSE(CopyFileReplacing(fifo, file.string(), reason));
    // A failure on the reading side is prefixed with the source's path, while one at the
    // destination is given bare, so the two can be told apart. The destination has not been
    // created by then.
    EXPECT_EQ(reason, "cannot read " + fifo + ": it is a FIFO, not a regular file");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileReplacementTest, FoldersAreMadeWithEveryFolderAboveThem)
{
    // The trailing slash must not count as one more, empty folder name.
    ASSERT_TRUE(CreateFolders((temp.path() / "a/b/c/").string(), reason)) << reason;
    EXPECT_TRUE(fs::is_directory(temp.path() / "a/b/c"));
    EXPECT_TRUE(CreateFolders((temp.path() / "a/b").string(), reason)) << "an existing folder";
    temp.Write("a/file", "x");
    EXPECT_FALSE(CreateFolders((temp.path() / "a/file/d").string(), reason));
    EXPECT_EQ(reason, "Not a directory");
    // Something already exists at this path, but as a file it does not satisfy a request for a
    // folder, unlike a/b above.
    EXPECT_FALSE(CreateFolders((temp.path() / "a/file").string(), reason));
    EXPECT_EQ(reason, "Not a directory");
}

TEST_F(FileReplacementTest, LinksAreFollowedToTheirEnd)
{
    const fs::path real = temp.Write("real/doc.mvn", "x");
    fs::create_directory(temp.path() / "links");
    // A relative link is resolved against the folder the link is in, so this one leads from links/
    // up to real/. The chain tested below is absolute, links/relative, real/doc.mvn.
    fs::create_symlink("../real/doc.mvn", temp.path() / "links/relative");
    fs::create_symlink(temp.path() / "links/relative", temp.path() / "absolute");
    fs::create_symlink("missing.mvn", temp.path() / "dangling");
    fs::create_symlink("loop-b", temp.path() / "loop-a");
    fs::create_symlink("loop-a", temp.path() / "loop-b");
    std::string target, reason;
    ASSERT_TRUE(ResolveLinks((temp.path() / "absolute").string(), target, reason));
    // The files are compared, not the texts, because a resolved path may still contain parts such
    // as "links/../real".
    EXPECT_TRUE(fs::equivalent(target, real));
    ASSERT_TRUE(ResolveLinks(real.string(), target, reason));
    EXPECT_EQ(target, real.string());
    // A link to nothing still resolves: the result is the path where the file would be, which lets
    // a caller create it there.
    ASSERT_TRUE(ResolveLinks((temp.path() / "dangling").string(), target, reason));
    EXPECT_EQ(target, (temp.path() / "missing.mvn").string());
    EXPECT_FALSE(ResolveLinks((temp.path() / "loop-a").string(), target, reason));
    EXPECT_EQ(reason, "Too many levels of symbolic links");
}

} // namespace
