/*
 * Checks file-name pattern matching with a table of pattern, name and expected answer; a pattern
 * has to cover the whole name, and ASCII case is ignored.
 */
#include "platform/base/wildcard.h"

#include <gtest/gtest.h>

namespace {

TEST(Wildcard, MatchesLikeFileNamesOnTheOriginalPlatform)
{
    struct Case {
        const char16_t* pattern;
        const char16_t* name;
        bool match;
    };
    // The pattern *.* also accepts a name without a dot, and *. takes noextension but not
    // Linea.Basic. The dot in *.ttf still has to be there, so ttf alone fails.
    const Case cases[] = {
        {u"*.ttf", u"MaterialIcons-Regular.ttf", true},
        {u"*.ttf", u"FONT.TTF", true},
        {u"*.ttf", u"font.ttf.bak", false},
        {u"*.json", u"map.ijmap", false},
        {u"*", u"", true},
        {u"*.*", u"noextension", true},
        {u"*.*", u"Material Icons", true},
        {u"*.", u"noextension", true},
        {u"*.", u"Linea.Basic", false},
        {u"*.ttf", u"ttf", false},
        {u"a?c", u"abc", true},
        {u"a?c", u"ac", false},
        {u"*a*b", u"xxaxxab", true},
        {u"*a*b", u"xxaxxa", false},
        {u"x.js", u"X.JS", true},
        {u"\u00E9*", u"\u00C9t\u00E9", false},  // only A-Z fold, as the "C" locale does
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << std::string(c.pattern, c.pattern + 1);
}

}  // namespace
