/*
 * Checks reading a whole file into memory under a size cap, on real files, links, a FIFO and a
 * device. Each call yields three things that must agree: the returned flag, the bytes and the
 * reason for a refusal. A table of cases drives the first test; the second looks at how the cap is
 * worded in the reason.
 */
#include "platform/base/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(RegularFile, OnlyWholeRegularFilesWithinTheCapAreRead)
{
    TempFolder temp;
    temp.Write("ten.txt", "0123456789");
    temp.Write("empty.txt", "");
    ASSERT_EQ(::mkfifo((temp.path() / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", temp.path() / "zero-link");
    fs::create_symlink(temp.path() / "ten.txt", temp.path() / "ten-link");
    fs::create_directory(temp.path() / "folder");
    // The cap is inclusive: ten bytes pass at 10 and are refused at 9, and an empty file passes at
    // 0. Links are followed, so the target decides.
    const struct {
        std::string path;
        std::size_t cap;
        std::string content; // when read
        std::string reason; // when refused
    } cases[] = {
        { "ten.txt", 10, "0123456789", "" },
        { "ten-link", 100, "0123456789", "" },
        { "empty.txt", 0, "", "" },
        { "ten.txt", 9, "", "it is larger than 9 bytes" },
        { "ten.txt", 0, "", "it is larger than 0 bytes" },
        { "missing.txt", 100, "", "No such file or directory" },
        { "folder", 100, "", "it is a folder" },
        // Opening a FIFO that nobody writes to would wait for ever.
        { "fifo", 100, "", "it is a FIFO, not a regular file" },
        { "zero-link", 100, "", "it is a device, not a regular file" },
        { "/dev/zero", 64 * 1024 * 1024, "", "it is a device, not a regular file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = c.path.front() == '/' ? c.path : (temp.path() / c.path).string();
        // The marker byte shows that a refused read leaves the caller's vector alone and that a
        // successful one replaces its content instead of appending.
        std::vector<std::uint8_t> bytes = { 'x' };
        std::string reason;
        const bool read = ReadRegularFile(path, c.cap, bytes, &reason);
        EXPECT_EQ(read, c.reason.empty());
        EXPECT_EQ(reason, c.reason);
        const std::vector<std::uint8_t> expected
            = read ? std::vector<std::uint8_t>(c.content.begin(), c.content.end()) : std::vector<std::uint8_t> { 'x' };
        EXPECT_EQ(bytes, expected);
    }
}

TEST(RegularFile, CapsAreNamedInMebibytesWhenWhole)
{
    std::vector<std::uint8_t> bytes;
    std::string reason;
    TempFolder temp;
    const fs::path big = temp.path() / "big";
    temp.Write("big", "");
    // One byte over 1 MiB, reached by extending an empty file.
    fs::resize_file(big, 1024 * 1024 + 1);
    EXPECT_FALSE(ReadRegularFile(big.string(), 1024 * 1024, bytes, &reason));
    EXPECT_EQ(reason, "it is larger than 1 MiB");
    EXPECT_TRUE(ReadRegularFile(Text(big.string()), 2 * 1024 * 1024, bytes));
    EXPECT_EQ(bytes.size(), 1024u * 1024 + 1);
}

} // namespace
