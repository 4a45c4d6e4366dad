/*
 * Checks that a family name is read from the contents of a font file, and that anything unreadable
 * gives an empty name. The fonts come from the build folder, so they must be in place there before
 * the tests run.
 */
#include "platform/draw/font_information.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/test_support.h"

namespace {

TEST(ReadFontFamilyName, ReadsTheFamilyOfTheIconFontsInTheLibrary)
{
    // The names differ from the file names in case and spacing, so they cannot have been derived
    // from the path.
    const struct {
        std::string file;
        std::u16string family;
    } cases[] = {
        {"fonts/library/Material Icons/MaterialIcons-Regular.ttf", u"Material Icons"},
        {"fonts/library/Glyphicons Halflings/glyphicons-halflings-regular.ttf", u"GLYPHICONS Halflings"},
        {"fonts/fontawesome/fontawesome-webfont.ttf", u"FontAwesome"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFontFamilyName(Text((BuildFolder() / c.file).string())).str(), c.family) << c.file;
}

TEST(ReadFontFamilyName, BackslashesSeparateFolders)
{
    // Slashes and backslashes are mixed in one path, and both must separate folders.
    const std::string path = (BuildFolder() / "fonts/library").string() + "\\Material Icons\\MaterialIcons-Regular.ttf";
    EXPECT_EQ(ReadFontFamilyName(Text(path)), u"Material Icons");
}

TEST(ReadFontFamilyName, WhatIsNoFontHasNoFamily)
{
    TempFolder temp;
    const std::string font = ReadFile(BuildFolder() / "fonts/library/Material Icons/MaterialIcons-Regular.ttf");
    // Makes sure that the 600 bytes kept below really are a cut font, and not the whole file.
    ASSERT_GT(font.size(), 1000u);
    const std::string cases[] = {
        temp.Write("text.ttf", "not a font").string(),
        temp.Write("empty.ttf", "").string(),
        temp.Write("cut.ttf", font.substr(0, 600)).string(),
        temp.path().string(),
        (temp.path() / "missing.ttf").string(),
        "",
    };
    for (const auto& path : cases)
        EXPECT_EQ(ReadFontFamilyName(Text(path)), u"") << path;
}

}  // namespace
