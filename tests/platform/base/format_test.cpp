/*
 * Checks CString::Format against the printf rules as they apply to UTF-16 text. F formats into a
 * fresh CString and hands back its UTF-16 string, so a test compares whole results and no state
 * passes between calls.
 */
#include "platform/base/format.h"

#include <gtest/gtest.h>

#include "platform/base/cstring.h"

namespace {

template <class... Args>
std::u16string F(const char16_t* format, const Args&... args)
{
    CString text;
    text.Format(format, args...);
    return text.str();
}

TEST(Format, ConversionsMatchTheCLibrary)
{
    EXPECT_EQ(F(u"%d", -15), u"-15");
    EXPECT_EQ(F(u"%d|%u", 2147483647, 4294967295u), u"2147483647|4294967295");
    EXPECT_EQ(F(u"#%02X%02X%02X", 255, 0, 10), u"#FF000A");
    EXPECT_EQ(F(u"%04x", 0xF04B), u"f04b");
    EXPECT_EQ(F(u"%04x|%04x", 0x2A, 0x2A), u"002a|002a");
    EXPECT_EQ(F(u"rgba(%d,%d,%d,%0.2f)", 1, 2, 3, 0.294117), u"rgba(1,2,3,0.29)");
    // The double nearest to 0.005 lies just above it, so rounding to two places goes up.
    EXPECT_EQ(F(u"%.2f", 0.005), u"0.01");
    EXPECT_EQ(F(u"%5d|%-5d|", 42, 42), u"   42|42   |");
    EXPECT_EQ(F(u"%%"), u"%");
}

TEST(Format, TextAndCharactersAreUtf16)
{
    EXPECT_EQ(F(u"%s|%04x", CString(u"play"), 0xF04B), u"play|f04b");
    EXPECT_EQ(F(u"%s", u"\u00E9\uE88A"), u"\u00E9\uE88A");
    EXPECT_EQ(F(u"%c|%c", u'a', char16_t(0xF100)), u"a|\uF100");
    EXPECT_EQ(F(u"[%.2s][%4s]", u"abc", u"ab"), u"[ab][  ab]");
}

// A conversion whose argument is absent or of another kind is copied out unchanged; a lone percent
// sign at the end is dropped.
TEST(Format, MissingOrMismatchedArgumentsAreWrittenAsTheyStand)
{
    EXPECT_EQ(F(u"%d and %d", 1), u"1 and %d");
    EXPECT_EQ(F(u"%s", 5), u"%s");
    EXPECT_EQ(F(u"%d", u"text"), u"%d");
    EXPECT_EQ(F(u"trailing %"), u"trailing ");
}

}  // namespace
