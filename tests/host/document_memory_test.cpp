// Documents too large for the memory the host may have are refused before they are loaded,
// naming the document, instead of ending in an allocation failure or the kernel's killer.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Less than the host may map with any of these documents loaded, and enough for a small one.
constexpr std::size_t kAddressSpace = 400 * 1024; // KiB

// The stored form of an object with an empty playlist, with `tracks` empty entries of one byte
// each in it instead.
std::string WithEmptyTracks(const std::string& stored, std::uint32_t tracks)
{
    // The form ends with the playlist's count (two bytes), the display mode (four) and the map of
    // one breakpoint ("-1" and "10|20|20|24": a count and two texts, 36 bytes).
    const std::size_t playlist = stored.size() - 36 - 4 - 2;
    std::string bytes = stored.substr(0, playlist) + "\xFF\xFF";
    for (int i = 0; i < 4; ++i)
        bytes += char((tracks >> (8 * i)) & 0xFF);
    return bytes + std::string(tracks, '\0') + stored.substr(playlist + 2);
}

TEST(DocumentMemory, ADocumentTooLargeForTheProcessIsRefusedBeforeItIsLoaded)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitized host maps far more than any limit of its memory";
#endif
    TempFolder temp;
    const fs::path small = temp.path() / "small.mvn";
    ASSERT_EQ(RunHost({ "new", small.string() }, temp.path()).status, 0);
    ASSERT_EQ(RunHost({ "set", small.string(), "tracks=" }, temp.path()).status, 0);
    const fs::path many = temp.Write("many.mvn", WithEmptyTracks(ReadFile(small), 8'000'000));
    const HostRun loads = RunHost({ "css", many.string() }, temp.path());
    ASSERT_EQ(loads.status, 0) << "without a limit: " << loads.err;
    // Too large even to be read: a document of 200 MB.
    const fs::path huge = temp.path() / "huge.mvn";
    std::ofstream(huge).close();
    fs::resize_file(huge, 200'000'000);

    const std::regex refused(
        "marvane: cannot load (.+): it needs about ([0-9]+) MiB of memory, more than this process can have "
        "\\([0-9]+ MiB\\)\n");
    const struct {
        fs::path document;
        std::vector<std::string> args;
        int neededMiB; // four times its size and 48 bytes a text, as the host counts them
    } cases[] = {
        { many, { "show", many.string() }, 30 + 366 },
        { many, { "css", many.string() }, 30 + 366 },
        { many, { "set", many.string(), "fontSize=12" }, 30 + 366 },
        { huge, { "show", huge.string() }, 763 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.document.filename().string());
        const std::string before = ReadFile(c.document).substr(0, 4096);
        const HostRun run = RunHost(c.args, temp.path(), kAddressSpace);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(run.err, match, refused)) << run.err;
        EXPECT_EQ(match[1].str(), c.document.string());
        // The little more that a command at work needs comes on top.
        EXPECT_GE(std::stoi(match[2].str()), c.neededMiB);
        EXPECT_LE(std::stoi(match[2].str()), c.neededMiB + 18);
        EXPECT_EQ(ReadFile(c.document).substr(0, 4096), before);
    }
    const HostRun fits = RunHost({ "set", small.string(), "fontSize=12" }, temp.path(), kAddressSpace);
    EXPECT_EQ(fits.status, 0) << fits.err;
}

} // namespace
