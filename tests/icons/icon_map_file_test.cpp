#include "icons/icon_map_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "icons/block_cache.h"
#include "icons/icon_map_document.h"
#include "tests/support/allocation_count.h"
#include "core/quorvel_extension.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/reference_icon_map.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string Entries(const CIconMapEntries& entries)
{
    std::string text;
    for (std::size_t i = 0; i < entries.GetSize(); ++i)
        text += Utf8(CString(entries.GetAt(i))) + "\n";
    return text;
}

// The file's modification time put back after a change, as a copy that keeps times would.
void SetModified(const fs::path& file, const timespec& modified)
{
    const timespec times[2] = { modified, modified };
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

timespec ModifiedOf(const fs::path& file)
{
    struct stat status;
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status.st_mtim;
}

class IconMapFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_map = m_folder.Write("map.json", R"({"icons": {"e037": {"name": "play"}, "e034": {"name": "stop"}}})");
        WaitUntilKeepable(m_folder.path());
    }

    CString Path() const { return Text(m_map.string()); }

    TempFolder m_folder;
    fs::path m_map;
};

TEST_F(IconMapFileTest, AMapIsReadOnceWhileItStaysTheSame)
{
    const auto first = ReadIconMapFile(Path());
    EXPECT_EQ(Entries(*first), "play|e037\nstop|e034\n");
    EXPECT_EQ(ReadIconMapFile(Path()), first) << "kept";
    EXPECT_EQ(ReadIconMapFile(Text(m_folder.path().string() + "//map.json"))->GetSize(), 2u);
    EXPECT_TRUE(ReadIconMapFile(Text((m_folder.path() / "missing.json").string()))->IsEmpty());
}

// The map is read without building its tree, into the entries the tree holds, whatever shape the
// text takes: names that come after a node's members, arrays at every level, members of icons
// deeper than their names, texts that are no well-formed JSON.
TEST_F(IconMapFileTest, TheEntriesAreThoseOfTheMapsTree)
{
    const char* const maps[] = {
        R"({"icons": {"e037": {"name": "play", "alias": "&amp;Go"}, "e034": {"name": {"deep": "x"}}}})",
        R"({"ICONS": {"e037": {"names": ["one", " two ", 3]}}, "other": {"e034": {"name": "no"}}})",
        R"({"icons": {"e037": ["a", "b"], "e034": [{"name": "c"}], "e035": {}}, "icons": [1, 2]})",
        // Icons of one code in a row, from an array or from keys alike, across a member dropped.
        R"({"icons": {"e1": [["a"], {"n": "b"}, [], ["c", "d"]], "e2": [["e"]], "e2": {"n": "f"}}, "x": {"e2": [["g"]]},
            "icons": {"e2": [["h"]], "e1": {"n": "i"}}})",
        R"(["icons", {"icons": {"e037": {"name": "in an array"}}}])",
        // A key that is an object: its members are built, then the string after it names them.
        R"({"icons": {{"name": "first"} "e037": "late"}})",
        R"({{"e037": {"name": "named late"}} "icons": 1})",
        R"({"icons": {"e037": {"name": "a" "b"}, "e034" "e035": {"name": "c"}}})",
        R"({"icons": {"e037": {"name": "x":"y", "z"}, "|": {"name": "||"}, "": {"": ""}}})",
        R"({"icons": {e037: {name: play}, "e034": {"name": "fav|orite"}}}  {"icons": {"e000": {"n": "x"}}})",
        // Well formed up to what follows its end: the entries read up to there are read once.
        R"({"icons": {"e037": {"name": "play"}, "e034": {"name": "stop"}}} ["after"])",
        R"({"icons": {"e037": {"name": "play"}, "e034": {"name": "stop", "other": tr"ue}}})",
        R"({"icons": {"e037": {"name": "nul\u0000", "euro": ")"
        "\x80"
        R"(&#8364;"}}})",
    };
    for (const char* map : maps) {
        SCOPED_TRACE(map);
        std::ofstream(m_map, std::ios::binary | std::ios::trunc) << map;
        CIconMapDocument document;
        ASSERT_EQ(document.LoadFile(Path()), CIconMapDocument::kOk);
        std::string expected;
        for (const std::u16string& entry : EntriesOfTree(document))
            expected += Utf8(CString(entry)) + "\n";
        EXPECT_EQ(Entries(*ReadIconMapFile(Path())), expected);
    }
}

// Reading a map holds at most 8 times its size at once, whatever its shape: the tree it stands for
// would take 24 times a map of short words.
TEST_F(IconMapFileTest, ReadingAMapHoldsAtMostEightTimesItsSize)
{
    constexpr std::size_t kBytes = std::size_t(8) << 20;
    for (const IconMapShape& shape : IconMapShapes()) {
        SCOPED_TRACE(shape.name);
        std::ofstream(m_map, std::ios::binary | std::ios::trunc) << shape.Make(kBytes);
        FreeCachedBlocks();
        const std::size_t before = LiveAllocatedBytes();
        ResetAllocationPeak();
        const std::size_t entries = ReadIconMapFile(Path())->GetSize();
        EXPECT_LE(PeakAllocatedBytes() - before, 8 * kBytes + (std::size_t(1) << 20)) << entries << " entries";
    }
}

// Same size and modification time: only the change time and the inode tell.
TEST_F(IconMapFileTest, AChangedMapIsSeenAtOnce)
{
    EXPECT_EQ(Entries(*ReadIconMapFile(Path())), "play|e037\nstop|e034\n");
    const timespec modified = ModifiedOf(m_map);

    std::ofstream(m_map, std::ios::binary | std::ios::in)
        << R"({"icons": {"e038": {"name": "PLAY"}, "e035": {"name": "STOP"}}})";
    SetModified(m_map, modified);
    EXPECT_EQ(Entries(*ReadIconMapFile(Path())), "PLAY|e038\nSTOP|e035\n") << "rewritten in place";

    const fs::path replacement
        = m_folder.Write("new.json", R"({"icons": {"e039": {"name": "Play"}, "e036": {"name": "Stop"}}})");
    SetModified(replacement, modified);
    fs::rename(replacement, m_map);
    EXPECT_EQ(Entries(*ReadIconMapFile(Path())), "Play|e039\nStop|e036\n") << "replaced by a rename";

    fs::remove(m_map);
    EXPECT_TRUE(ReadIconMapFile(Path())->IsEmpty()) << "removed";
}

// The markup and the icons follow a changed map, and a changed font, at once.
TEST(IconMapFileReuse, TheIconsOfAnObjectFollowAChangedMapAndFontAtOnce)
{
    const std::string map = R"({"icons": {"e037": {"name": "Go"}}})";
    const CustomIconLibrary library(map);
    CQuorvelExtension object;
    object.SetFontLibraryFolder(library.Text(), u"");
    object.m_iconFont = kCustomIconFont;
    object.m_playIcon = u"Go";
    const CString play = object.GetIconSVG(u"Go");
    ASSERT_EQ(object.GetIconSVG(u"Go"), play);
    ASSERT_NE(Utf8(object.GetHtml(u"")).find(Utf8(play)), std::string::npos);

    const timespec modified = ModifiedOf(library.MapPath());
    std::ofstream(library.MapPath(), std::ios::binary | std::ios::in) << R"({"icons": {"e034": {"name": "Go"}}})";
    SetModified(library.MapPath(), modified);
    const CString pause = object.GetIconSVG(u"Go");
    EXPECT_NE(pause, play);
    EXPECT_NE(Utf8(object.GetHtml(u"")).find(Utf8(pause)), std::string::npos);

    const fs::path other = library.FontPath().parent_path() / "other.ttf.new";
    fs::copy_file(BuildFolder() / "fonts/library/Glyphicons Halflings/glyphicons-halflings-regular.ttf", other);
    fs::rename(other, library.FontPath());
    EXPECT_NE(object.GetIconSVG(u"Go"), pause) << "another font renamed over it";
}

} // namespace
