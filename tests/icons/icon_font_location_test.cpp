/*
 * Checks how an icon font's name leads to a font file and to a family name. The file is looked for
 * in the folder of that name below the library folder set on the object. The family comes from a
 * built-in table for known names, else from the font file found, and falls back to the name
 * itself. The tests use the fonts in the build folder or libraries made in temporary folders.
 */
#include "icons/icon_font_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/quorvel_extension.h"
#include "platform/base/file_system.h"
#include "tests/support/test_support.h"

namespace {

// The final slash is needed: a library path without it finds nothing.
CString Folder(const std::filesystem::path& path)
{
    return Text(path.string() + "/");
}

CString DefaultLibrary()
{
    return Folder(BuildFolder() / "fonts/library");
}

std::string FontFile(const std::string& relative)
{
    return ReadFile(BuildFolder() / "fonts" / relative);
}

TEST(IconFontNames, OnlyTheExactSpellingsAreKnown)
{
    // Case, inner spaces and a trailing space all count.
    const struct {
        const char16_t* name;
        bool fontAwesome;
        bool materialIcons;
    } cases[] = {
        {u"Font Awesome", true, false},
        {u"FontAwesome", true, false},
        {u"fontawesome", false, false},
        {u"font awesome", false, false},
        {u"Font Awesome ", false, false},
        {u"Material Icons", false, true},
        {u"Material icons", false, false},
        {u"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFontAwesome(c.name), c.fontAwesome) << Utf8(c.name);
        EXPECT_EQ(IsMaterialIcons(c.name), c.materialIcons) << Utf8(c.name);
    }
}

TEST(IconFontLocation, NewObjectUsesFontAwesomeFromItsOwnFolder)
{
    CQuorvelExtension object;
    EXPECT_EQ(object.GetFontLibrary(), u"Font Awesome");
    EXPECT_EQ(object.GetFontAwesomeFileName(), u"fontawesome-webfont.ttf");
    // Neither folder exists, and the file name is still returned: it is put together without
    // looking at the disk.
    object.SetFontLibraryFolder(u"/no/such/library/", u"/no/such/awesome/");
    EXPECT_EQ(object.GetFontAwesomeFileName(), u"/no/such/awesome/fontawesome-webfont.ttf");
}

TEST(IconFontLocation, FindsTheFontFilesOfTheDefaultLibrary)
{
    CQuorvelExtension object;
    object.SetFontLibraryFolder(DefaultLibrary(), u"");
    // The part after the library folder is joined with a backslash, so the result goes through
    // NativePath before the file is opened.
    EXPECT_EQ(object.GetIconFontFileName(u"Material Icons"),
              DefaultLibrary() + u"Material Icons\\MaterialIcons-Regular.ttf");
    EXPECT_EQ(object.GetIconFontFileName(u"Glyphicons Halflings"),
              DefaultLibrary() + u"Glyphicons Halflings\\glyphicons-halflings-regular.ttf");
    EXPECT_EQ(object.GetIconFontFileName(u"Font Awesome"), u"");
    EXPECT_EQ(object.GetIconFontFileName(u"material icons"), u"");
}

TEST(IconFontLocation, TakesTheFirstFileAndSkipsDirectoriesNamedLikeFonts)
{
    TempFolder library;
    // A directory whose name ends in .ttf must be passed over in favour of the file b.TTF, which
    // also shows that the extension's case is ignored.
    std::filesystem::create_directories(library.path() / "Mixed/a.ttf");
    library.Write("Mixed/b.TTF", "font");
    library.Write("Mixed/c.otf", "font");
    std::filesystem::create_directories(library.path() / "Folders/a.ttf");
    std::filesystem::create_directories(library.path() / "Folders/b.ttf");
    library.Write("Other/font.otf", "font");
    std::filesystem::create_directories(library.path() / "Empty");
    library.Write("Two/one.ttf", "font");
    library.Write("Two/two.ttf", "font");

    CQuorvelExtension object;
    object.SetFontLibraryFolder(library.Text(), u"");
    EXPECT_EQ(object.GetIconFontFileName(u"Mixed"), library.Text() + u"Mixed\\b.TTF");
    EXPECT_EQ(object.GetIconFontFileName(u"Folders"), u"");
    EXPECT_EQ(object.GetIconFontFileName(u"Other"), u"");
    EXPECT_EQ(object.GetIconFontFileName(u"Empty"), u"");
    EXPECT_EQ(object.GetIconFontFileName(u"Missing"), u"");
    const CString two = object.GetIconFontFileName(u"Two");
    // Either file is right, as the order in which a directory lists its entries is not fixed.
    EXPECT_TRUE(two == library.Text() + u"Two\\one.ttf" || two == library.Text() + u"Two\\two.ttf") << Utf8(two);
}

// The name comes from a document; it must not reach the fonts around the library.
TEST(IconFontLocation, NamesThatLeaveTheLibraryFindNothing)
{
    // Real files stand where the names below would lead, such as outside.ttf for ".." and root.ttf
    // for ".", so an empty result means the name was refused, not that nothing was there.
    TempFolder temp;
    temp.Write("outside.ttf", "font");
    temp.Write("Escape/font.ttf", "font");
    temp.Write("library/root.ttf", "font");
    temp.Write("library/Nested/Inner/font.ttf", "font");
    temp.Write("library/Nested/font.ttf", "font");
    const CString library = temp.Text() + u"library/";

    CQuorvelExtension object;
    object.SetFontLibraryFolder(library, u"");
    // Proves that the library itself works before the refusals are counted.
    ASSERT_EQ(object.GetIconFontFileName(u"Nested"), library + u"Nested\\font.ttf");
    const char16_t* names[] = {u"..", u".", u"../Escape", u"..\\Escape", u"Nested/Inner", u"Nested\\Inner",
                               u"Nested/", u"/", u"\\"};
    for (const char16_t* name : names) {
        EXPECT_EQ(object.GetIconFontFileName(name), u"") << Utf8(name);
        // Without a file the family is the name unchanged.
        EXPECT_EQ(object.GetFamilyName(name), name) << Utf8(name);
    }
}

TEST(IconFontLocation, LibraryWithoutTrailingSeparatorOrUnsetFindsNothing)
{
    CQuorvelExtension object;
    CString library = DefaultLibrary();
    // Drops the final slash that DefaultLibrary adds.
    library = library.Left(library.GetLength() - 1);
    object.SetFontLibraryFolder(library, u"");
    EXPECT_EQ(object.GetIconFontFileName(u"Material Icons"), u"");
    EXPECT_EQ(object.GetFamilyName(u"Copied Icons"), u"Copied Icons");

    TempFolder cwd;
    // With an empty library folder, a plain join would give a path relative to the working
    // directory. A genuine font waits there, so finding it would show in both results.
    cwd.Write("Copied Icons/font.ttf", FontFile("library/Material Icons/MaterialIcons-Regular.ttf"));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    object.SetFontLibraryFolder(u"", u"");
    const CString found = object.GetIconFontFileName(u"Copied Icons");
    const CString family = object.GetFamilyName(u"Copied Icons");
    // The working directory belongs to the whole process, so it is restored before the checks and
    // before its temporary folder is removed.
    std::filesystem::current_path(previous);
    EXPECT_EQ(found, u"");
    EXPECT_EQ(family, u"Copied Icons");
}

TEST(FamilyName, KnownIconFontsNeedNoFile)
{
    // No library folder is set, so these families can't come from a file. The last two names are
    // unknown and come back as they are.
    const struct {
        const char16_t* name;
        const char16_t* family;
    } cases[] = {
        {u"Font Awesome", u"FontAwesome"},
        {u"Material Icons", u"Material Icons"},
        {u"Font Awesome 5 Regular", u"Font Awesome 5 Free"},
        {u"Font Awesome 5 Solid", u"Font Awesome 5 Free Solid"},
        {u"Glyphicons Halflings", u"GLYPHICONS Halflings"},
        {u"Linea Basic Elaboration", u"linea-basic-elaboration-10"},
        {u"LineAwesome", u"LineAwesome"},
        {u"Open Iconic", u"Icons iconic"},
        {u"font awesome", u"font awesome"},
        {u"Unknown Icons", u"Unknown Icons"},
    };
    CQuorvelExtension object;
    for (const auto& c : cases)
        EXPECT_EQ(object.GetFamilyName(c.name), c.family) << Utf8(c.name);
}

TEST(FamilyName, TheDefaultLibrarysFontsCallThemselvesWhatTheTableSays)
{
    CQuorvelExtension object;
    object.SetFontLibraryFolder(DefaultLibrary(), u"");
    for (const char16_t* name : {u"Material Icons", u"Glyphicons Halflings"}) {
        const CString file = object.GetIconFontFileName(name);
        ASSERT_FALSE(file.IsEmpty()) << Utf8(name);
        TempFolder copy;
        // Under the unknown name "Copy" the family has to be read from the font itself, which is
        // then compared with the table's answer for the original name.
        copy.Write("Copy/font.ttf", ReadFile(NativePath(file)));
        CQuorvelExtension other;
        other.SetFontLibraryFolder(copy.Text(), u"");
        EXPECT_EQ(other.GetFamilyName(u"Copy"), object.GetFamilyName(name)) << Utf8(name);
    }
}

TEST(FamilyName, OtherFontsAreAskedForTheirFamily)
{
    TempFolder library;
    library.Write("Awesome Copy/font.ttf", FontFile("fontawesome/fontawesome-webfont.ttf"));
    // A .ttf file that is no font is found but yields no family, so the name is used.
    library.Write("Broken/font.ttf", "no font");
    library.Write("font awesome/readme.txt", "no font");

    CQuorvelExtension object;
    object.SetFontLibraryFolder(library.Text(), u"");
    EXPECT_EQ(object.GetFamilyName(u"Awesome Copy"), u"FontAwesome");
    EXPECT_EQ(object.GetFamilyName(u"Broken"), u"Broken");
    EXPECT_EQ(object.GetFamilyName(u"font awesome"), u"font awesome");
    // The exact spelling is answered by the table, though this library has no folder of that name.
    EXPECT_EQ(object.GetFamilyName(u"Font Awesome"), u"FontAwesome");
}

}  // namespace
