#include "icons/text_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/code_page.h"

namespace {

// Texts long enough for two vectors of bytes and a rest, so that a character is found in every
// lane of the first vector, at the edges between vectors, and in the characters left after them.
constexpr std::size_t kLength = 40;

template <class Char> std::basic_string<Char> Filled(Char filler) { return std::basic_string<Char>(kLength, filler); }

template <class Char> void ExpectQuotesAndBackslashesFoundEverywhere()
{
    for (const Char wanted : { Char('"'), Char('\\') }) {
        for (std::size_t at = 0; at < kLength; ++at) {
            std::basic_string<Char> text = Filled(Char('a'));
            text[at] = wanted;
            // A second one after it must not hide the first.
            if (at + 1 < kLength)
                text[at + 1] = Char('"');
            for (std::size_t from = 0; from <= at; from += 7) {
                bool quote = false;
                EXPECT_EQ(FindQuoteOrBackslash(text.data(), from, text.size(), quote), at) << at << " from " << from;
                EXPECT_EQ(quote, wanted == Char('"')) << at;
            }
        }
    }
    const std::basic_string<Char> none = Filled(Char('a'));
    for (const std::size_t length : { std::size_t(0), std::size_t(7), std::size_t(16), kLength }) {
        bool quote = true;
        EXPECT_EQ(FindQuoteOrBackslash(none.data(), 0, length, quote), length);
        EXPECT_FALSE(quote);
    }
}

TEST(TextScan, FindsQuotesAndBackslashesInEveryPlace)
{
    ExpectQuotesAndBackslashesFoundEverywhere<char16_t>();
    ExpectQuotesAndBackslashesFoundEverywhere<char>();
    // Characters whose low byte is a quote or a backslash are neither.
    const std::u16string wide = u"\u0122\u015C\u2022\u225C\"";
    bool quote = false;
    EXPECT_EQ(FindQuoteOrBackslash(wide.data(), 0, wide.size(), quote), 4u);
    EXPECT_TRUE(quote);
}

TEST(TextScan, SkipsJsonWhiteSpaceOnly)
{
    for (const char16_t space : { u' ', u'\t', u'\r', u'\n' }) {
        for (std::size_t end = 0; end < kLength; ++end) {
            std::u16string text = Filled(space);
            text[end] = u'{';
            EXPECT_EQ(SkipJsonSpace(text.data(), 0, text.size()), end) << int(space) << " " << end;
        }
    }
    // Other control characters and spaces are no white space here, and neither is a character
    // whose low byte is a space.
    for (const char16_t other : { u'\f', u'\v', u'\0', u'\u00A0', u'\u0120' }) {
        std::u16string text = Filled(u' ');
        text[19] = other;
        EXPECT_EQ(SkipJsonSpace(text.data(), 0, text.size()), 19u) << int(other);
    }
    const std::string bytes = "   \t\r\n" + std::string(30, ' ');
    EXPECT_EQ(SkipJsonSpace(bytes.data(), 0, bytes.size()), bytes.size());
}

TEST(TextScan, FindsTheFirstAmpersandInValuesOfAnyLength)
{
    for (std::size_t length = 0; length <= kLength; ++length) {
        const std::u16string plain(length, u'a');
        EXPECT_EQ(FindAmpersand(plain), std::u16string_view::npos) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::u16string text = plain;
            text[at] = u'&';
            if (at + 3 < length)
                text[at + 3] = u'&';
            EXPECT_EQ(FindAmpersand(text), at) << length << " " << at;
        }
    }
    // Within a longer text only the view is searched.
    const std::u16string text = u"abcdefghij&";
    EXPECT_EQ(FindAmpersand(std::u16string_view(text).substr(0, 10)), std::u16string_view::npos);
    const std::u16string wide = u"\u0126\u2026&";
    EXPECT_EQ(FindAmpersand(wide), 2u);
}

// Every byte in every place of a vector and of the rest after it widens as the code page has it.
TEST(TextScan, WidensWindows1252AsTheCodePageDoes)
{
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t at = 0; at < kLength; ++at) {
            std::string bytes(kLength, 'a');
            bytes[at] = char(byte);
            std::u16string widened(kLength, u'?');
            WidenAnsi(bytes, widened.data());
            ASSERT_EQ(widened, AnsiToUnicode(bytes).str()) << byte << " at " << at;
        }
    }
}

} // namespace
