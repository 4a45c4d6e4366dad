/*
 * Checks number parsing from UTF-16 text: signed decimal with _wtoi, and unsigned in a given base
 * with wcstoul, including where the parse stops.
 */
#include "platform/base/text_number.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(TextNumber, WtoiReadsSignAndDigitsUpToTheFirstOtherCharacter)
{
    struct Case {
        const char16_t* text;
        int value;
    };
    // Leading blanks are skipped, but a blank after the sign ends the parse with 0. Values beyond
    // int are held at its limits.
    const Case cases[] = {
        {u"14", 14}, {u"  -5", -5}, {u"+7x", 7}, {u"abc", 0}, {u"", 0}, {u"- 3", 0},
        {u"99999999999", INT_MAX}, {u"-99999999999", INT_MIN}, {u"\t12|3", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_wtoi(c.text), c.value);
}

TEST(TextNumber, WcstoulReadsHexWithAnOptionalPrefix)
{
    const char16_t* end = nullptr;
    EXPECT_EQ(wcstoul(u"f04b", &end, 16), 0xF04Bul);
    EXPECT_EQ(*end, u'\0');
    EXPECT_EQ(wcstoul(u" 0xE88A;", &end, 16), 0xE88Aul);
    EXPECT_EQ(*end, u';');
    EXPECT_EQ(wcstoul(u"zz", &end, 16), 0ul);
    EXPECT_EQ(wcstoul(u"65;", nullptr, 10), 65ul);
}

}  // namespace
