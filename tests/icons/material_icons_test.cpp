/*
 * Checks the MaterialIcons table against itself and against the code points file of the installed
 * font package. One test covers order, range and distinctness, one pins a few rows by hand, and
 * the last reads the published list and looks up each row of the table in it. Equal sizes together
 * with a match for each row make the two the same set.
 */
#include "icons/material_icons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/test_support.h"

namespace {

TEST(MaterialIcons, RowsAscendStrictlyWithDistinctCodesInTheIconRange)
{
    ASSERT_EQ(std::size(MaterialIcons), 932u);
    std::set<char16_t> codes;
    std::u16string previous;
    for (const IconTableRow& row : MaterialIcons) {
        ASSERT_NE(row.name, nullptr);
        // previous starts empty, so the first row passes only with a name that is not empty. The
        // strict comparison also rules out a name listed twice.
        EXPECT_LT(previous, row.name);
        EXPECT_GE(row.code, 0xE000) << Utf8(row.name);
        EXPECT_LE(row.code, 0xEB4C) << Utf8(row.name);
        codes.insert(row.code);
        previous = row.name;
    }
    EXPECT_EQ(codes.size(), 932u);
}

TEST(MaterialIcons, TellingRows)
{
    const struct {
        // -1 leaves the position unchecked; 0 and 931 pin the two ends of the 932 rows.
        int row;
        std::u16string name;
        char16_t code;
    } cases[] = {
        {0, u"3d rotation", 0xE84D},
        {-1, u"home", 0xE88A},
        {-1, u"play arrow", 0xE037},
        {-1, u"pause", 0xE034},
        {-1, u"skip previous", 0xE045},
        {-1, u"skip next", 0xE044},
        {931, u"zoom out map", 0xE56B},
    };
    for (const auto& c : cases) {
        int row = -1;
        for (int i = 0; i < int(std::size(MaterialIcons)); ++i)
            if (MaterialIcons[i].name == c.name)
                row = i;
        ASSERT_GE(row, 0) << Utf8(c.name);
        if (c.row >= 0) {
            EXPECT_EQ(row, c.row);
        }
        EXPECT_EQ(MaterialIcons[row].code, c.code) << Utf8(c.name);
    }
}

// The font's published code points, with underscores where the table has spaces; the table
// holds every one of them.
TEST(MaterialIcons, RowsAreThoseOfTheFontsCodepointsFile)
{
    std::istringstream lines(
        ReadFile(SourceFolder() / "node_modules/material-design-icons-iconfont/dist/fonts/codepoints"));
    std::map<std::u16string, char16_t> published;
    std::string name, code;
    while (lines >> name >> code) {
        for (char& ch : name)
            if (ch == '_')
                ch = ' ';
        // The codes are hexadecimal without a prefix, hence base 16.
        published[Text(name).str()] = char16_t(std::stoul(code, nullptr, 16));
    }
    ASSERT_EQ(published.size(), 932u) << "material-design-icons-iconfont 3.0.3 is not installed";
    for (const IconTableRow& row : MaterialIcons) {
        ASSERT_TRUE(published.count(row.name)) << Utf8(row.name);
        EXPECT_EQ(row.code, published.at(row.name)) << Utf8(row.name);
    }
}

}  // namespace
