/*
 * Pins the exact text and numbers the formatting helpers give, using small tables and literal
 * results. The helpers are free functions, so the tests share no state and can run in any order.
 */
#include "output/formatting.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/test_support.h"

namespace {

TEST(Formatting, FloatToTextDropsTrailingZerosAndPoint)
{
    struct Case {
        float value;
        int decimals;
        const char16_t* text;
    };
    // 2.5 without decimals gives 2, not 3: an exact tie goes to the even digit.
    const Case cases[] = {
        {0.60f, 2, u"0.6"}, {1.0f, 2, u"1"},   {0.05f, 2, u"0.05"}, {-0.20f, 2, u"-0.2"},
        {0.0f, 2, u"0"},    {10.0f, 2, u"10"}, {2.5f, 0, u"2"},     {1.25f, 3, u"1.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToText(c.value, c.decimals), c.text) << c.value;
}

TEST(Formatting, ColoursHaveRedInTheLowByte)
{
    EXPECT_EQ(ColorToHex(0x0000FF), u"#FF0000");
    EXPECT_EQ(ColorToHex(0x00FEFEFE), u"#FEFEFE");
    EXPECT_EQ(ColorToHex(0x00123456), u"#563412");
    // The alpha is divided by 255 and written with two decimals, without a cap: 75 / 255 = 0.294
    // gives 0.29, and 300 / 255 = 1.176 gives 1.18.
    EXPECT_EQ(ColorToRgba(0x00000000, 75), u"rgba(0,0,0,0.29)");
    EXPECT_EQ(ColorToRgba(0x00000000, 192), u"rgba(0,0,0,0.75)");
    EXPECT_EQ(ColorToRgba(0x00030201, 255), u"rgba(1,2,3,1.00)");
    EXPECT_EQ(ColorToRgba(0x00000000, 300), u"rgba(0,0,0,1.18)");
    EXPECT_EQ(ColorToRgba(0x00000000, 0), u"rgba(0,0,0,0.00)");
}

TEST(Formatting, BlendColorsTruncatesEachQuotient)
{
    // 0xFE is 254, and 254 * 128 / 255 = 127.5 is cut to 127, which is 0x7F.
    EXPECT_EQ(BlendColors(0x00FEFEFE, 0x00000000, 128), 0x007F7F7Fu);
    EXPECT_EQ(BlendColors(0x00112233, 0x00AABBCC, 255), 0x00112233u);
    EXPECT_EQ(BlendColors(0x00112233, 0x00AABBCC, 0), 0x00AABBCCu);
    // 255 * 127 / 255 + 255 * 128 / 255 = 127 + 128
    EXPECT_EQ(BlendColors(0x000000FF, 0x000000FF, 128), 0x000000FFu);
    // 1 * 128 / 255 and 1 * 127 / 255 are each cut to 0 before they are added, so a colour blended
    // with itself can come out darker.
    EXPECT_EQ(BlendColors(0x00000001, 0x00000001, 128), 0x00000000u);
}

TEST(Formatting, PointSizeLadderAndItsContinuationPast72)
{
    struct Case {
        int points;
        const char16_t* pixels;
    };
    // Sizes up to 72 step through fixed values. Above that the results are points * 4 / 3,
    // rounded: 73 gives 97.33 and so 97, 80 gives 106.67 and so 107. The result for INT_MAX is
    // larger than an int can hold.
    const Case cases[] = {
        {INT_MIN, u"8"}, {0, u"8"},   {6, u"8"},    {7, u"9.3"},  {8, u"11"},  {9, u"12"},  {10, u"13"},
        {11, u"15"},     {12, u"16"}, {13, u"19"},  {14, u"19"},  {15, u"21"}, {16, u"21"}, {17, u"24"},
        {18, u"24"},     {19, u"27"}, {20, u"27"},  {21, u"29"},  {22, u"29"}, {23, u"32"}, {24, u"32"},
        {25, u"35"},     {26, u"35"}, {27, u"37"},  {28, u"37"},  {29, u"48"}, {36, u"48"}, {37, u"64"},
        {48, u"64"},     {49, u"96"}, {72, u"96"},  {73, u"97"},  {80, u"107"}, {96, u"128"},
        {INT_MAX, u"2863311529"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointSizeToPixels(c.points), c.pixels) << c.points;
}

TEST(Formatting, IntegersAndFields)
{
    EXPECT_EQ(IntToText(INT_MIN), u"-2147483648");
    EXPECT_EQ(IntToText(360), u"360");
    // Fields count from 0, and an index past the last one gives an empty text.
    EXPECT_EQ(ExtractField(u"a|b|c", 2, u'|'), u"c");
    EXPECT_EQ(ExtractField(u"a|b|c", 3, u'|'), u"");
}

}  // namespace
