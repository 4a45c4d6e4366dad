/*
 * These tests run CFileFind against real files in a temporary folder and compare the set of paths
 * or titles it yields. The Matches helper drives the usual loop: FindFile starts the search, and
 * FindNextFile has to be called before the accessors describe an entry. Around that loop the tests
 * pin how patterns, folders, links and extensions are treated, and that a repeated search notices
 * changes made in between.
 */
#include "platform/base/file_find.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/base/code_page.h"
#include "tests/support/test_support.h"

namespace {

// Sets make the comparison independent of the order in which the folder lists its entries. With
// filesOnly, folders that match the pattern are dropped here, not by the finder.
std::set<std::string> Matches(const CString& pattern, bool filesOnly = true)
{
    std::set<std::string> found;
    CFileFind finder;
    for (bool more = finder.FindFile(pattern); more;) {
        // FindNextFile moves onto an entry and tells whether another one follows, so its result is
        // kept for the next round and the current entry is still handled. Stopping as soon as it
        // returns false would lose the last match.
        more = finder.FindNextFile();
        if (filesOnly && finder.IsDirectory())
            continue;
        found.insert(Utf8(finder.GetFilePath()));
    }
    return found;
}

TEST(FileFind, MatchesTheLastComponentWithoutCaseAndKeepsTheFolderAsGiven)
{
    TempFolder temp;
    temp.Write("Fonts/Icons/a.TTF", "x");
    temp.Write("Fonts/Icons/b.ttf", "x");
    temp.Write("Fonts/Icons/c.otf", "x");
    std::filesystem::create_directories(temp.path() / "Fonts/Icons/dir.ttf");
    const std::string folder = temp.path().string() + "/Fonts/Icons/";
    EXPECT_EQ(Matches(temp.Text() + u"Fonts\\Icons\\*.ttf"),
              (std::set<std::string>{temp.path().string() + "/Fonts\\Icons\\a.TTF",
                                     temp.path().string() + "/Fonts\\Icons\\b.ttf"}));
    // Three entries match: a.TTF, b.ttf and the folder dir.ttf; c.otf does not.
    EXPECT_EQ(Matches(temp.Text() + u"Fonts/Icons/*.ttf", false).size(), 3u);
    // The folder's letter case is the file system's: a wrong case finds nothing.
    EXPECT_TRUE(Matches(temp.Text() + u"fonts/icons/*.ttf").empty());
    EXPECT_TRUE(Matches(temp.Text() + u"Missing/*.ttf").empty());
}

TEST(FileFind, DirectoryEntriesAreReported)
{
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "only.ttf");
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(temp.Text() + u"*.ttf"));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_EQ(finder.GetFileName(), u"only.ttf");
}

// The matches of a folder are reused while the folder stays the same; where a link points can
// change without the folder changing, so a link is followed each time.
TEST(FileFind, ASearchFollowsItsFolderAndItsLinksAtOnce)
{
    TempFolder temp;
    temp.Write("Icons/a.ttf", "x");
    temp.Write("target", "x");
    std::filesystem::create_symlink(temp.path() / "target", temp.path() / "Icons/link.ttf");
    WaitUntilKeepable(temp.path());
    const CString pattern = temp.Text() + u"Icons/*.ttf";
    const std::string icons = temp.path().string() + "/Icons/";
    EXPECT_EQ(Matches(pattern), (std::set<std::string>{icons + "a.ttf", icons + "link.ttf"}));
    EXPECT_EQ(Matches(pattern), (std::set<std::string>{icons + "a.ttf", icons + "link.ttf"})) << "kept";

    std::filesystem::remove(temp.path() / "target");
    // Only what the link points to changes; the Icons folder and the link in it are untouched.
    std::filesystem::create_directory(temp.path() / "target");
    EXPECT_EQ(Matches(pattern), (std::set<std::string>{icons + "a.ttf"})) << "the link leads to a folder now";
    temp.Write("Icons/b.ttf", "x");
    EXPECT_EQ(Matches(pattern), (std::set<std::string>{icons + "a.ttf", icons + "b.ttf"}));
}

TEST(FileFind, TheTitleIsTheNameWithoutItsLastExtension)
{
    TempFolder temp;
    for (const char* name : {"Linea.Basic", "Material Icons", "a.b.c", ".hidden"})
        std::filesystem::create_directories(temp.path() / name);
    std::set<std::string> titles;
    CFileFind finder;
    for (bool more = finder.FindFile(temp.Text() + u"*.*"); more;) {
        more = finder.FindNextFile();
        if (!finder.IsDots())
            titles.insert(Utf8(finder.GetFileTitle()));
    }
    // "*.*" also finds "Material Icons", which has no dot. "a.b.c" loses only ".c", and ".hidden"
    // is all extension, so its title is empty.
    EXPECT_EQ(titles, (std::set<std::string>{"", "Linea", "Material Icons", "a.b"}));
}

}  // namespace
