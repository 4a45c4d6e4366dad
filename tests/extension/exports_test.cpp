/*
 * Calls the exported functions directly, then checks which names the built library exposes. The
 * text functions write into a buffer filled with a marker character, which shows both what was
 * copied and where writing stopped. The bitmap and object tests give back what they receive
 * through the matching delete call. The last test runs nm, so it needs that tool and the built
 * library in the build folder.
 */
#include "extension/exports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/quorvel_extension.h"
#include "tests/support/test_support.h"

namespace {

struct CopyCase {
    int (*function)(char16_t*, unsigned);
    unsigned maxLength;
    std::u16string written;
    // The smaller of maxLength and the text's length, not the count of characters written. The
    // terminator takes one place, so "Marvane" with room for 7 is written as "Marvan" and still
    // gives 7.
    int result;
};

TEST(Exports, TextCopiesAreCutAndReportTheSmallerLength)
{
    const CopyCase cases[] = {
        {GetToolbarText, 100, u"Marvane", 7},
        {GetToolbarText, 7, u"Marvan", 7},
        {GetToolbarText, 4, u"Mar", 4},
        {GetToolbarText, 1, u"", 1},
        {GetDescription, 64, u"Audio Player with collapsible playlist.", 39},
        {GetDescription, 10, u"Audio Pla", 10},
    };
    for (const auto& c : cases) {
        char16_t buffer[128];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(c.function(buffer, c.maxLength), c.result) << c.maxLength;
        EXPECT_EQ(std::u16string(buffer), c.written);
        // Index maxLength is the first element outside the limit; the largest limit in the table,
        // 100, keeps it within the 128 elements.
        EXPECT_EQ(buffer[c.maxLength], u'#') << "wrote past the buffer";
    }
}

TEST(Exports, ZeroLengthBufferIsLeftAlone)
{
    char16_t buffer[2] = {u'#', u'#'};
    EXPECT_EQ(GetToolbarText(buffer, 0), 0);
    EXPECT_EQ(buffer[0], u'#');
}

TEST(Exports, ToolbarBitmapIsSixteenSquareWithBlueAndGreen)
{
    const HBITMAP bitmap = GetToolbarBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 16);
    EXPECT_EQ(bitmap->height, 16);
    // Pixels lie row by row, 16 to a row, so this is row 1, column 4.
    EXPECT_EQ(bitmap->pixels[1 * 16 + 4], RGB(24, 92, 204));  // the cube's top edge
    EXPECT_EQ(bitmap->pixels[12 * 16 + 14], RGB(18, 150, 86));  // the badge
    DeleteObject(bitmap);
}

TEST(Exports, ObjectsAreCreatedWithDefaultsAndDeletedNullSafely)
{
    CQuorvelExtension* object = CreateExtensionObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetAssetCount(), 6);
    EXPECT_EQ(object->m_breakpoint, -1);
    DeleteExtensionObject(object);
    DeleteExtensionObject(nullptr);
}

// The built library shows its host the five functions and what the host needs of the class,
// nothing else: none of its platform layer or tables can interpose on, or be interposed by, a
// host's own names.
TEST(Exports, TheLibraryShowsOnlyWhatTheHostNeeds)
{
    // Error output is read with the names, so a failing nm leaves some text for the assertion on
    // its exit status.
    const std::string command = "nm -D --defined-only '" + (BuildFolder() / "Marvane.uqvx").string() + "' 2>&1";
    FILE* output = ::popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::vector<std::string> names;
    char line[4096];
    while (std::fgets(line, sizeof line, output)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        fields >> address >> kind >> name;
        // A line with fewer than three fields keeps its first word, so it appears as a mismatch
        // instead of an empty name.
        names.push_back(name.empty() ? address : name);
    }
    ASSERT_EQ(::pclose(output), 0) << (names.empty() ? "" : names.front());
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = {
        "CreateExtensionObject", "DeleteExtensionObject", "GetDescription", "GetToolbarBitmap", "GetToolbarText",
        "_ZN17CQuorvelExtension11GetCopyListEPKDsR12CStringArrayS3_", "_ZNK17CQuorvelExtension10GetIconSVGERK7CString",
        "_ZNK17CQuorvelExtension14GetIconFontMapERK7CStringR12CStringArray",
        "_ZNK17CQuorvelExtension15GetCopyFailuresER12CStringArrayS1_R10CUIntArray",
        "_ZNK17CQuorvelExtension17GetIconMapRefusalERK7CStringRS0_S3_",
        "_ZTI17CQuorvelExtension", // type information
        "_ZTS17CQuorvelExtension", // its name
        "_ZTV17CQuorvelExtension", // the virtual table
    };
    EXPECT_EQ(names, expected);
}

}  // namespace
