/*
 * Checks the icon table against fixed samples, its own ordering rules and the variables file of
 * the installed font-awesome package. Most checks go by name through a linear lookup, so a row's
 * position matters only where a test compares indexes. The last test reads from node_modules and
 * fails if the package is absent.
 */
#include "icons/font_awesome_icons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

// Gives the first row with exactly this name, or -1. Callers assert on the result before using it
// as an index.
int RowOf(const std::u16string& name)
{
    for (int i = 0; i < int(std::size(FontAwesomeIcons)); ++i)
        if (FontAwesomeIcons[i].name == name)
            return i;
    return -1;
}

TEST(FontAwesomeIcons, EveryRowHasANameAndACodeInTheIconRange)
{
    ASSERT_EQ(std::size(FontAwesomeIcons), 636u);
    for (const IconTableRow& row : FontAwesomeIcons) {
        ASSERT_NE(row.name, nullptr);
        EXPECT_NE(row.name[0], u'\0');
        EXPECT_GE(row.code, 0xF000) << Utf8(row.name);
        EXPECT_LE(row.code, 0xF2B4) << Utf8(row.name);
    }
}

TEST(FontAwesomeIcons, TellingRows)
{
    const struct {
        // -1 where only the code is checked and the position is left open.
        int row;
        std::u16string name;
        char16_t code;
    } cases[] = {
        {0, u"500px", 0xF26E},
        {-1, u"play", 0xF04B},
        {-1, u"pause", 0xF04C},
        {-1, u"step-backward", 0xF048},
        {-1, u"step-forward", 0xF051},
        {-1, u"angle-double-left", 0xF100},
        {-1, u"font-awesome", 0xF2B4},
        {635, u"youtube-square", 0xF166},
    };
    for (const auto& c : cases) {
        const int row = RowOf(c.name);
        ASSERT_GE(row, 0) << Utf8(c.name);
        if (c.row >= 0) {
            EXPECT_EQ(row, c.row) << Utf8(c.name);
        }
        EXPECT_EQ(FontAwesomeIcons[row].code, c.code) << Utf8(c.name);
    }
}

TEST(FontAwesomeIcons, ThreeCodePointsCarryTwoNamesAndTheRestOne)
{
    std::set<char16_t> codes;
    std::set<std::u16string> names;
    for (const IconTableRow& row : FontAwesomeIcons) {
        codes.insert(row.code);
        names.insert(row.name);
    }
    // 636 names less the three shared codes listed below make 633.
    EXPECT_EQ(codes.size(), 633u);
    EXPECT_EQ(names.size(), 636u);
    const std::pair<std::u16string, std::u16string> pairs[] = {
        {u"facebook", u"facebook-f"},
        {u"circle-thin", u"genderless"},
        {u"inr", u"rupee"},
    };
    for (const auto& [first, second] : pairs) {
        ASSERT_GE(RowOf(first), 0);
        ASSERT_GE(RowOf(second), 0);
        EXPECT_EQ(FontAwesomeIcons[RowOf(first)].code, FontAwesomeIcons[RowOf(second)].code) << Utf8(second);
    }
}

// The rows the icon set's lists kept out of order stand between these neighbours; without
// them the table ascends strictly by code unit.
TEST(FontAwesomeIcons, RowsAscendByNameExceptTheDisplacedOnes)
{
    // The first and last name of each run are in order and the ones between are displaced: in
    // drupal, edit, edge only "edit" is.
    const std::vector<std::vector<std::u16string>> runs = {
        {u"comment-o", u"comments", u"comments-o", u"commenting"},
        {u"drupal", u"edit", u"edge"},
        {u"font", u"fonticons", u"forumbee", u"font-awesome"},
        {u"hourglass-start", u"hourglass-half", u"hourglass-end", u"houzz"},
        {u"opencart", u"opera", u"openid"},
        {u"reddit-square", u"registered", u"refresh"},
        {u"sign-in", u"sign-out", u"sign-language"},
    };
    std::set<std::u16string> displaced;
    for (const auto& run : runs) {
        const int first = RowOf(run.front());
        ASSERT_GE(first, 0) << Utf8(run.front());
        // The whole run must be contiguous, so a row inserted within one breaks the test.
        for (std::size_t i = 1; i < run.size(); ++i)
            EXPECT_EQ(RowOf(run[i]), first + int(i)) << Utf8(run[i]);
        displaced.insert(run.begin() + 1, run.end() - 1);
    }
    // Starts empty, which sorts before any name. The strict comparison also rules out a repeated
    // name among the rows it visits.
    std::u16string previous;
    for (const IconTableRow& row : FontAwesomeIcons) {
        // A displaced row must not become `previous` either, or the regular row after it would
        // fail.
        if (displaced.count(row.name))
            continue;
        EXPECT_LT(previous, row.name);
        previous = row.name;
    }
}

// The release's own variables; only genderless takes circle-thin's code point here.
TEST(FontAwesomeIcons, CodePointsAreThoseOfTheReleaseVariables)
{
    const std::string less = ReadFile(SourceFolder() / "node_modules/font-awesome/less/variables.less");
    ASSERT_FALSE(less.empty()) << "font-awesome 4.6.3 is not installed";
    std::map<std::string, char16_t> release;
    // Lines of the form: @fa-var-NAME: "\fXXX";
    const std::string prefix = "@fa-var-";
    for (auto at = less.find(prefix); at != std::string::npos; at = less.find(prefix, at + 1)) {
        const auto colon = less.find(':', at);
        // If no colon was found, this search starts at npos and finds nothing too, so one check
        // after both is enough.
        const auto code = less.find("\"\\f", colon);
        if (colon == std::string::npos || code == std::string::npos)
            break;
        // `code` is at the quote, so two further on the four hex digits start with the "f":
        // "\f26e" gives f26e, read as 0xF26E.
        release[less.substr(at + prefix.size(), colon - at - prefix.size())] =
            char16_t(std::stoul(less.substr(code + 2, 4), nullptr, 16));
    }
    // The release has more variables than the table has rows, so names are looked up from the
    // table's side only.
    ASSERT_GT(release.size(), 636u);
    for (const IconTableRow& row : FontAwesomeIcons) {
        const std::string name = Utf8(row.name);
        ASSERT_TRUE(release.count(name)) << name;
        const char16_t expected = name == "genderless" ? release.at("circle-thin") : release.at(name);
        EXPECT_EQ(row.code, expected) << name;
    }
    // Shows that the exception above is needed: in the release the two codes differ.
    EXPECT_NE(release.at("genderless"), release.at("circle-thin"));
}

}  // namespace
