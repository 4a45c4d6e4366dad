/*
 * Checks conversion between UTF-16 and both Windows-1252 and UTF-8, including bytes and characters
 * that have no counterpart.
 */
#include "platform/base/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, Windows1252MapsItsHighControlsAndKeepsLatin1)
{
    EXPECT_EQ(AnsiToUnicode("\x80\x91\x92\x9F").str(), u"\u20AC\u2018\u2019\u0178");
    EXPECT_EQ(AnsiToUnicode("\x81\x8D\x8F\x90\x9D").str(), u"\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(AnsiToUnicode("A\xA0\xE9\xFF").str(), u"A\u00A0\u00E9\u00FF");
    EXPECT_EQ(AnsiToUnicode("\xEF\xBB\xBF").str(), u"\u00EF\u00BB\u00BF");  // a UTF-8 mark is three letters
    EXPECT_EQ(UnicodeToAnsi(u"\u20AC\u00E9\u4E00"), "\x80\xE9?");
}

TEST(CodePage, Utf8RoundTripsAndReplacesWhatIsMalformed)
{
    const std::u16string text = u"Caf\u00E9 \u20AC \U0001F3B5";
    EXPECT_EQ(FromUtf8(ToUtf8(text)).str(), text);
    EXPECT_EQ(ToUtf8(u"\u00E9"), "\xC3\xA9");
    // The literal is split because "\xFFb" would be read as one hex escape.
    EXPECT_EQ(FromUtf8("a\xFF" "b").str(), u"a\uFFFDb");
    EXPECT_EQ(FromUtf8("\xC3").str(), u"\uFFFD");          // cut short
    EXPECT_EQ(FromUtf8("\xC0\xAF").str(), u"\uFFFD\uFFFD");  // overlong
    // A lone surrogate has no UTF-8 form; EF BF BD is U+FFFD.
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
