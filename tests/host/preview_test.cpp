// The host's preview command, run as a program against the built library and font library.
#include <gtest/gtest.h>


#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG file's header, or 0 x 0 when it is not one.
struct PngSize {
    unsigned width = 0, height = 0;
};

// Reads the header alone and decodes no pixels, so a right size says nothing about what the
// picture shows.
PngSize ReadPngSize(const fs::path& file)
{
    const std::string bytes = ReadFile(file);
    // The length is tested first, because the reads below go up to byte 23. Those 24 bytes cover
    // the 8-byte signature and then the first chunk's length, type, width and height. The compare
    // starts at byte 1, as byte 0 of the signature is not a letter.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {};
    // PNG stores numbers with the high byte first: 00 00 01 2C gives 1 * 256 + 44 = 300. The cast
    // to unsigned char keeps a byte of 0x80 or more from being sign-extended into the higher bits.
    auto big32 = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {big32(16), big32(20)};
}

class PreviewTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Built from `temp`, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    fs::path doc = temp.path() / "player.mvn";

    HostRun Marvane(const std::vector<std::string>& args) { return RunHost(args, temp.path()); }

    void SetUp() override { ASSERT_EQ(Marvane({"new", doc.string()}).status, 0); }
};

// Kept in the build folder for a person to look at.
TEST_F(PreviewTest, DefaultObjectIsSavedAtItsDefaultSize)
{
    const fs::path folder = BuildFolder() / "screenshots";
    fs::create_directories(folder);
    const fs::path image = folder / "preview-default.png";
    // The build folder outlives a run, so an image left from an earlier one could otherwise
    // satisfy the size checks.
    fs::remove(image);
    const HostRun run = Marvane({"preview", doc.string(), "-o", image.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const PngSize size = ReadPngSize(image);
    EXPECT_EQ(size.width, 300u);
    EXPECT_EQ(size.height, 300u);
}

TEST_F(PreviewTest, SizeAndResolutionAreTaken)
{
    const fs::path image = temp.path() / "small.png";
    // The size counts pixels whatever the resolution is: at 144 dpi the image is still expected to
    // be 120 by 80.
    const HostRun run = Marvane({"preview", doc.string(), "-o", image.string(), "--size", "120x80", "--dpi", "144"});
    ASSERT_EQ(run.status, 0) << run.err;
    const PngSize size = ReadPngSize(image);
    EXPECT_EQ(size.width, 120u);
    EXPECT_EQ(size.height, 80u);
}

TEST_F(PreviewTest, BadRequestsAreReportedAndWriteNothing)
{
    const fs::path image = temp.path() / "never.png";
    // Status 2 goes with a command line that is refused, even a well-formed one such as
    // 20000x20000; status 1 goes with a file that cannot be read or written. The message is a part
    // of the error text, not the whole.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"preview", doc.string()}, 2, "needs -o PNG"},
        {{"preview", "-o", image.string()}, 2, "needs a document FILE"},
        {{"preview", doc.string(), "extra", "-o", image.string()}, 2, "unexpected argument 'extra'"},
        {{"preview", doc.string(), "-o", image.string(), "--size", "300"}, 2, "--size"},
        {{"preview", doc.string(), "-o", image.string(), "--size", "0x10"}, 2, "--size"},
        {{"preview", doc.string(), "-o", image.string(), "--size", "20000x20000"}, 2, "cannot make an image"},
        {{"preview", doc.string(), "-o", image.string(), "--dpi", "0"}, 2, "--dpi"},
        {{"preview", (temp.path() / "missing.mvn").string(), "-o", image.string()}, 1, "missing.mvn"},
        {{"preview", doc.string(), "-o", (temp.path() / "no" / "such" / "folder.png").string()}, 1, "cannot write"},
    };
    for (const auto& c : cases) {
        const HostRun run = Marvane(c.args);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(image)) << c.message;
    }
}

}  // namespace
