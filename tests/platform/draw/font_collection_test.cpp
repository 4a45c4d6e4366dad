/*
 * Checks how font files become families and families become fonts. Small fonts are built in
 * memory, written to a temporary folder and added to a PrivateFontCollection. Families are then
 * taken from it, by listing or by name, and a Font is made from a family and a size. Failure is
 * reported through return values and IsValid, never by an exception that the tests expect. The
 * generic sans-serif family alone comes from the system, so that test needs such a font installed.
 */
#include "platform/draw/font_collection.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/test_font.h"
#include "tests/support/test_support.h"

using namespace Outline;

namespace {

// The fonts differ in their family name alone, so a test's outcome can only depend on that. The
// first glyph, with no character, stands in for missing ones; "A" is a triangle.
TestFont::Font FamilyFont(const std::string& family)
{
    TestFont::Font font;
    font.familyName = family;
    font.glyphs = {{0, 500, {}}, {U'A', 400, {{{0, 0}, {400, 0}, {200, 400}}}}};
    return font;
}

CString WriteFont(const TempFolder& folder, const std::string& name, const std::string& bytes)
{
    return Text(folder.Write(name, bytes).string());
}

TEST(PrivateFontCollection, FilesThatHoldNoFontAddNoFamily)
{
    TempFolder folder;
    // The first 40 bytes of it make the cut file below. A font's header takes 12 bytes and each
    // table record 16, so the cut falls inside the second record, before any table's data.
    const std::string font = TestFont::Build(FamilyFont("Test Outline"));
    const CString cases[] = {
        CString(),
        folder.Text() + u"missing.ttf",
        folder.Text(),  // a folder
        WriteFont(folder, "empty.ttf", ""),
        WriteFont(folder, "text.ttf", "not a font at all"),
        WriteFont(folder, "cut.ttf", font.substr(0, 40)),
    };
    for (const CString& path : cases) {
        // A new collection for each path keeps one wrongly accepted file from upsetting the counts
        // of the next.
        PrivateFontCollection collection;
        EXPECT_FALSE(collection.AddFontFile(path)) << Utf8(path);
        EXPECT_EQ(collection.GetFamilyCount(), 0) << Utf8(path);
        EXPECT_TRUE(collection.GetFamilies().empty());
    }
}

TEST(PrivateFontCollection, FamiliesAreCountedOncePerNameInOrderOfAdding)
{
    TempFolder folder;
    PrivateFontCollection collection;
    EXPECT_TRUE(collection.AddFontFile(WriteFont(folder, "b.ttf", TestFont::Build(FamilyFont("Second")))));
    EXPECT_TRUE(collection.AddFontFile(WriteFont(folder, "a.ttf", TestFont::Build(FamilyFont("First")))));
    // The file is accepted, yet adds no family: names are compared without case, and the spelling
    // added first stays. Neither the file names nor the family names are in alphabetical order
    // here, so sorting would show.
    EXPECT_TRUE(collection.AddFontFile(WriteFont(folder, "c.ttf", TestFont::Build(FamilyFont("SECOND")))));
    // A failed call must leave the families added earlier as they are.
    EXPECT_FALSE(collection.AddFontFile(folder.Text() + u"missing.ttf"));
    ASSERT_EQ(collection.GetFamilyCount(), 2);
    const std::vector<FontFamily> families = collection.GetFamilies();
    ASSERT_EQ(families.size(), 2u);
    EXPECT_EQ(families[0].GetFamilyName(), u"Second");
    EXPECT_EQ(families[1].GetFamilyName(), u"First");
    EXPECT_TRUE(families[0].IsValid());
}

TEST(PrivateFontCollection, BackslashesSeparateFoldersAsSlashesDo)
{
    TempFolder folder;
    WriteFont(folder, "sub/font.ttf", TestFont::Build(FamilyFont("Test Outline")));
    PrivateFontCollection collection;
    // The file was written with a slash and is now asked for with a backslash, so the path must be
    // converted before it is opened.
    EXPECT_TRUE(collection.AddFontFile(folder.Text() + u"sub\\font.ttf"));
}

TEST(FontFamily, IsFoundByNameWithoutCaseAndFailsCleanlyOtherwise)
{
    TempFolder folder;
    PrivateFontCollection collection;
    ASSERT_TRUE(collection.AddFontFile(WriteFont(folder, "font.ttf", TestFont::Build(FamilyFont("Test Outline")))));
    // Only the whole name matches: "Test" begins the family's name but does not find it.
    const struct {
        const char16_t* name;
        bool found;
    } cases[] = {{u"Test Outline", true}, {u"test OUTLINE", true}, {u"Test", false}, {u"", false}};
    for (const auto& c : cases) {
        const FontFamily family = FontFamily::FromName(c.name, collection);
        EXPECT_EQ(family.IsValid(), c.found) << Utf8(c.name);
        EXPECT_EQ(family.GetFace(FontStyleRegular) != nullptr, c.found);
        if (c.found) {
            // The name is given as the font spells it, not as the caller asked for it.
            EXPECT_EQ(family.GetFamilyName(), u"Test Outline");
        }
    }
    // The lookup stays within the given collection: the same name in an empty one finds nothing,
    // whatever other collections hold.
    EXPECT_FALSE(FontFamily::FromName(u"Test Outline", PrivateFontCollection()).IsValid());
    EXPECT_FALSE(FontFamily().IsValid());
    EXPECT_EQ(FontFamily().GetFace(FontStyleRegular), nullptr);
}

TEST(FontFamily, GenericSansSerifComesFromTheSystemAndIsKept)
{
    const FontFamily& family = FontFamily::GenericSansSerif();
    ASSERT_TRUE(family.IsValid()) << "the system has no sans-serif font";
    EXPECT_FALSE(family.GetFamilyName().IsEmpty());
    // Both calls return the same object, so a reference to it may be kept.
    EXPECT_EQ(&family, &FontFamily::GenericSansSerif());
}

TEST(Font, NeedsAValidFamilyAndAPositiveFiniteSize)
{
    TempFolder folder;
    PrivateFontCollection collection;
    ASSERT_TRUE(collection.AddFontFile(WriteFont(folder, "font.ttf", TestFont::Build(FamilyFont("Test Outline")))));
    // The list is a temporary that ends with this statement, so the family is copied out of it.
    const FontFamily family = collection.GetFamilies().front();
    // The last two need more than a test for sizes above zero: infinity passes it, and NaN makes
    // every ordered comparison false, so a check written as "size <= 0" would let it through.
    const struct {
        float size;
        bool valid;
    } cases[] = {
        {1024.0f, true},
        {0.5f, true},
        {0.0f, false},
        {-12.0f, false},
        {std::numeric_limits<float>::infinity(), false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Font(family, c.size).IsValid(), c.valid) << c.size;
    // A good size does not make up for an invalid family.
    EXPECT_FALSE(Font(FontFamily(), 1024.0f).IsValid());

    const Font font(family, 1024.0f, FontStyleBold);
    EXPECT_EQ(font.GetSize(), 1024.0f);
    EXPECT_EQ(font.GetStyle(), FontStyleBold);
    EXPECT_EQ(font.GetFamily().GetFamilyName(), u"Test Outline");
}

}  // namespace
