/*
 * These tests check when FileReuseCache hands back a kept value and when it calls the maker again.
 * Get receives a path and a maker; the maker returns the value with the size charged for it, and
 * the tests count maker calls to tell a reuse from a fresh read. A value is reused while the
 * identity of its file or folder stays the same, and values made too soon after a change are not
 * kept. Most tests therefore pass Later as the clock, so that files just written can be kept.
 * Mounted images and the cache's bounds are covered at the end.
 */
#include "platform/base/file_reuse.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A clock long past every file's change, so that whatever can be kept is.
std::int64_t Later() { return FileClockNow() + 100 * kFileTimeGranularity; }

// The shared cache holds up to 4 entries and 1024 bytes. The counter belongs to the test and not
// to a cache, so makes for several caches add up in it.
class FileReuseTest : public ::testing::Test {
protected:
    // The file's content as made by the cache, counting the makes.
    std::string Read(FileReuseCache<std::string>& cache, const fs::path& file)
    {
        // The lambda runs only when the cache has nothing usable for the path. The second part of
        // Made is the size counted against the cache's byte limit.
        return *cache.Get(file.string(), [&] {
            ++m_makes;
            auto content = std::make_shared<const std::string>(ReadFile(file));
            return FileReuseCache<std::string>::Made(content, content->size());
        });
    }

    void SetModified(const fs::path& file, std::int64_t seconds)
    {
        // Sets the access and modification times to a whole second. The change time cannot be
        // chosen this way: the kernel sets it to the present, which leaves a trace even when the
        // modification time is put back.
        const timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }

    TempFolder m_temp;
    FileReuseCache<std::string> m_cache { 4, 1024, Later };
    int m_makes = 0;
};

TEST_F(FileReuseTest, AFileIsReadOnceWhileItStaysTheSame)
{
    const fs::path file = m_temp.Write("map.json", "first");
    // The maker deliberately returns something other than the file's content. If a later Read gave
    // "first", the file would have been read again.
    const auto first = m_cache.Get(file.string(), [&] {
        ++m_makes;
        return FileReuseCache<std::string>::Made(std::make_shared<const std::string>("made"), 4);
    });
    EXPECT_EQ(Read(m_cache, file), "made");
    EXPECT_EQ(Read(m_cache, file), "made");
    EXPECT_EQ(m_makes, 1);
    EXPECT_EQ(m_cache.Count(), 1u);
    EXPECT_EQ(m_cache.Bytes(), 4u);
}

// Every way a file changes is seen at once, even when its size and modification time stay.
TEST_F(FileReuseTest, AChangedFileIsReadAgainAtOnce)
{
    const fs::path file = m_temp.Write("map.json", "first");
    EXPECT_EQ(Read(m_cache, file), "first");

    std::ofstream(file, std::ios::binary) << "second, longer";
    EXPECT_EQ(Read(m_cache, file), "second, longer") << "rewritten in place";

    SetModified(file, 1000000000);
    EXPECT_EQ(Read(m_cache, file), "second, longer") << "touched";
    std::ofstream(file, std::ios::binary) << "third,  longer";
    // The two spaces in "third,  longer" bring it to 14 characters, as many as "second, longer",
    // so size and modification time both equal those of the kept entry.
    SetModified(file, 1000000000);
    EXPECT_EQ(Read(m_cache, file), "third,  longer") << "same size and modification time, rewritten in place";

    const fs::path replacement = m_temp.Write("new.json", "fourth, longer");
    // The replacement has the same 14 characters and the same modification time too, but it is
    // another file with an inode of its own.
    SetModified(replacement, 1000000000);
    fs::rename(replacement, file);
    EXPECT_EQ(Read(m_cache, file), "fourth, longer") << "same size and modification time, renamed over it";

    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(Read(m_cache, file), "") << "a folder in its place";
    // One make for each of the six states: first, second, touched, third, fourth and the folder.
    // Touching costs a make although the content is the same.
    EXPECT_EQ(m_makes, 6);
}

// What a file held within the file system's clock granularity of its change may change again
// unseen, so it is not kept; nor is what anything but a regular file gives.
TEST_F(FileReuseTest, WhatCannotBeToldApartLaterIsNotKept)
{
    const fs::path file = m_temp.Write("fresh.json", "fresh");
    // This cache runs on its default clock, so the file just written is still too fresh to keep
    // and both reads call the maker.
    FileReuseCache<std::string> now(4, 1024);
    EXPECT_EQ(Read(now, file), "fresh");
    EXPECT_EQ(Read(now, file), "fresh");
    EXPECT_EQ(now.Count(), 0u);

    ASSERT_EQ(::mkfifo((m_temp.path() / "fifo").c_str(), 0600), 0);
    for (const fs::path& path : { m_temp.path() / "missing", m_temp.path() / "fifo", m_temp.path() })
        m_cache.Get(path.string(), [&] {
            ++m_makes;
            return FileReuseCache<std::string>::Made(std::make_shared<const std::string>(), 0);
        });
    EXPECT_EQ(m_cache.Count(), 0u);

    // Changed while it was read.
    const fs::path changing = m_temp.Write("changing.json", "before");
    m_cache.Get(changing.string(), [&] {
        // The file changes after the value was settled, so "before" is outdated by the time Get
        // returns. Keeping it would serve the old content to the next Read.
        std::ofstream(changing, std::ios::binary) << "after, longer";
        return FileReuseCache<std::string>::Made(std::make_shared<const std::string>("before"), 6);
    });
    EXPECT_EQ(Read(m_cache, changing), "after, longer");
    // Two makes for the fresh file, three for the paths in the loop and one for the last Read; the
    // maker that changes its own file does not count itself.
    EXPECT_EQ(m_makes, 6);
}

// A folder's entries are its content: any change of them is seen at once, even with the folder's
// times put back.
TEST_F(FileReuseTest, AChangedFolderIsListedAgainAtOnce)
{
    // FolderIdentity takes the place of the default identity, which accepts regular files only.
    // The listings are charged as 0 bytes, so just the entry limit applies to them.
    FileReuseCache<std::string, FolderIdentity> cache(4, 1024, Later);
    const fs::path folder = m_temp.path() / "Icons";
    m_temp.Write("Icons/a.ttf", "a");
    auto list = [&] {
        return *cache.Get(folder.string(), [&] {
            ++m_makes;
            std::string names;
            // The slash marks folders, so that replacing a file by a folder of the same name
            // changes the text.
            for (const std::string& name : NamesIn(folder))
                names += name + (fs::is_directory(folder / name) ? "/ " : " ");
            return FileReuseCache<std::string, FolderIdentity>::Made(std::make_shared<const std::string>(names), 0);
        });
    };
    EXPECT_EQ(list(), "a.ttf ");
    EXPECT_EQ(list(), "a.ttf ");
    EXPECT_EQ(m_makes, 1);

    // The steps build on each other and must run in this order: b.json is added, becomes c.json,
    // turns into a folder and is removed.
    const struct {
        const char* what;
        void (*change)(const fs::path& folder);
        const char* names;
    } changes[] = {
        { "a file added", [](const fs::path& f) { std::ofstream(f / "b.json") << "b"; }, "a.ttf b.json " },
        { "renamed", [](const fs::path& f) { fs::rename(f / "b.json", f / "c.json"); }, "a.ttf c.json " },
        { "a folder in a file's place",
            [](const fs::path& f) {
                fs::remove(f / "c.json");
                fs::create_directory(f / "c.json");
            },
            "a.ttf c.json/ " },
        { "removed", [](const fs::path& f) { fs::remove(f / "c.json"); }, "a.ttf " },
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.change(folder);
        // From the second step on, this gives the folder the same modification time it had when
        // last listed, so that time cannot reveal the change.
        SetModified(folder, 1000000000);
        EXPECT_EQ(list(), change.names);
        EXPECT_EQ(list(), change.names);
    }
    // Each step lists twice but makes once: 1 + 4 = 5.
    EXPECT_EQ(m_makes, 1 + int(std::size(changes)));
}

// A squashfs image mounted at `mountPoint` for as long as it lives.
class ImageMount {
public:
    ImageMount(const fs::path& image, const fs::path& mountPoint)
        : m_mountPoint(mountPoint)
    {
        const std::string command
            = "mount -o loop,ro -t squashfs '" + image.string() + "' '" + mountPoint.string() + "' 2>/dev/null";
        // A failed mount is only remembered, so that the test can decide to skip; the destructor
        // then leaves the mount point alone.
        m_mounted = std::system(command.c_str()) == 0;
    }
    ~ImageMount()
    {
        // MNT_DETACH takes the mount out of the tree at once even if something in it is still
        // open, which frees the mount point for the next image.
        if (m_mounted)
            ::umount2(m_mountPoint.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    fs::path m_mountPoint;
    bool m_mounted;
};

// A squashfs image repeats its files' inode numbers and times from one image to the next, so two
// images of one layout swapped under one mount look the same but for their content.
TEST_F(FileReuseTest, AFileOfAnotherImageUnderTheSameMountIsReadAgain)
{
    if (std::system("command -v mksquashfs >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mksquashfs (Debian's squashfs-tools) is not installed";
    for (const char* name : { "first", "other" }) {
        // "first content" and "other content" are both 13 bytes, and a.ttf and b.ttf have names of
        // equal length, so the two images differ in content but not in layout.
        m_temp.Write(std::string(name) + "/map.json", std::string(name) + " content");
        m_temp.Write(std::string(name) + (name[0] == 'f' ? "/a.ttf" : "/b.ttf"), "font");
        // Fixed times for the files and the image keep the moment of building from telling the two
        // apart.
        const std::string command = "mksquashfs '" + (m_temp.path() / name).string() + "' '"
            + (m_temp.path() / name).string() + ".img' -noappend -no-progress -quiet -all-root "
            + "-all-time 1000000000 -mkfs-time 1000000000 >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const fs::path mountPoint = m_temp.path() / "mount";
    fs::create_directory(mountPoint);
    const fs::path file = mountPoint / "map.json";

    FileReuseCache<std::string, FolderIdentity> folders(4, 1024, Later);
    auto names = [&] {
        return *folders.Get(mountPoint.string(), [&] {
            std::string listed;
            for (const std::string& name : NamesIn(mountPoint))
                listed += name + " ";
            return FileReuseCache<std::string, FolderIdentity>::Made(std::make_shared<const std::string>(listed), 0);
        });
    };
    // Declared outside the block because they are compared with the second image's identities
    // after the first has been unmounted.
    std::optional<FileIdentity> first, firstFolder;
    {
        // The block's end unmounts the first image before the other one is mounted in the same
        // place.
        const ImageMount mount(m_temp.path() / "first.img", mountPoint);
        if (!mount.mounted())
            GTEST_SKIP() << "a squashfs image cannot be mounted here (it takes the right to mount)";
        first = RegularFileIdentity(file.string());
        firstFolder = FolderIdentity(mountPoint.string());
        EXPECT_EQ(names(), "a.ttf map.json ");
        EXPECT_FALSE(KeepsFileTimes(file.string()));
        EXPECT_EQ(Read(m_cache, file), "first content");
        EXPECT_EQ(Read(m_cache, file), "first content");
    }
    const ImageMount mount(m_temp.path() / "other.img", mountPoint);
    ASSERT_TRUE(mount.mounted());
    const std::optional<FileIdentity> other = RegularFileIdentity(file.string());
    ASSERT_TRUE(first && other);
    // This confirms the premise: inode, size and both times are equal, so without the fingerprint
    // the kept entry would look current.
    EXPECT_EQ(std::tie(first->inode, first->size, first->modified, first->changed),
        std::tie(other->inode, other->size, other->modified, other->changed));
    EXPECT_NE(first->fingerprint, other->fingerprint);
    const std::optional<FileIdentity> otherFolder = FolderIdentity(mountPoint.string());
    ASSERT_TRUE(firstFolder && otherFolder);
    EXPECT_EQ(std::tie(firstFolder->inode, firstFolder->size, firstFolder->modified, firstFolder->changed),
        std::tie(otherFolder->inode, otherFolder->size, otherFolder->modified, otherFolder->changed));
    EXPECT_EQ(names(), "b.ttf map.json ");
    EXPECT_EQ(Read(m_cache, file), "other content");
    EXPECT_EQ(Read(m_cache, file), "other content");
    // One make per image; the folder listings do not count theirs.
    EXPECT_EQ(m_makes, 2);
}

TEST_F(FileReuseTest, TheCacheKeepsTheMostRecentlyUsedWithinItsBounds)
{
    // Two entries or 10 bytes at most. Rereading a makes b the least recently used, so c pushes b
    // out; three entries of 4 bytes would exceed both limits.
    FileReuseCache<std::string> cache(2, 10, Later);
    const fs::path a = m_temp.Write("a", "aaaa"), b = m_temp.Write("b", "bbbb"), c = m_temp.Write("c", "cccc");
    const fs::path big = m_temp.Write("big", "more than ten bytes");
    Read(cache, a);
    Read(cache, b);
    Read(cache, a);
    Read(cache, c); // b goes
    EXPECT_EQ(m_makes, 3);
    Read(cache, a);
    Read(cache, c);
    EXPECT_EQ(m_makes, 3);
    // Now a is the older of the two, so b takes its place and c stays: two entries, 8 bytes.
    Read(cache, b);
    EXPECT_EQ(m_makes, 4);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), 8u);
    // At 19 bytes this value exceeds the whole limit. It is returned but not kept, so both reads
    // make it, and the two entries already there are not pushed out for it.
    Read(cache, big);
    Read(cache, big);
    EXPECT_EQ(m_makes, 6) << "larger than the cache";
    EXPECT_EQ(cache.Count(), 2u);
}

} // namespace
