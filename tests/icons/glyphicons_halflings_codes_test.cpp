/*
 * Checks the table of 260 codes for its ends, its repeated entries and the numbering of its
 * private-use part. The codes are compared as plain values, without a font.
 */
#include "icons/glyphicons_halflings_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

TEST(GlyphiconsHalflingsCodes, TwoCodesOccurTwiceAndTheRestOnce)
{
    ASSERT_EQ(std::size(GlyphiconsHalflingsCodes), 260u);
    EXPECT_EQ(GlyphiconsHalflingsCodes[0], 0x002A);
    EXPECT_EQ(GlyphiconsHalflingsCodes[259], 0xE260);
    const std::set<char16_t> distinct(std::begin(GlyphiconsHalflingsCodes), std::end(GlyphiconsHalflingsCodes));
    // Two codes occurring twice take 2 off the 260 rows.
    EXPECT_EQ(distinct.size(), 258u);
    for (char16_t twice : {char16_t(0x00A5), char16_t(0x20BD)})
        EXPECT_EQ(std::count(std::begin(GlyphiconsHalflingsCodes), std::end(GlyphiconsHalflingsCodes), twice), 2);
}

// The icon set numbers its private-use codes in decimal: E009 is followed by E010.
TEST(GlyphiconsHalflingsCodes, PrivateUseCodesCountInDecimalAndAscend)
{
    char16_t previous = 0;
    for (char16_t code : GlyphiconsHalflingsCodes) {
        // Codes outside this range, such as 0x00A5, stand between the others and follow no order,
        // so they are skipped.
        if (code < 0xE000 || code > 0xE2FF)
            continue;
        // Each of the three low hex digits must be 0 to 9, so 0xE00A would fail.
        for (int shift : {0, 4, 8})
            EXPECT_LE((code >> shift) & 0xF, 9) << std::hex << int(code);
        EXPECT_GT(code, previous) << std::hex << int(code);
        previous = code;
    }
    // Gaps in the numbering that must stay gaps.
    const char16_t missing[] = {0xE004, 0xE061, 0xE098, 0xE100, 0xE147, 0xE196, 0xE207,
                                0xE208, 0xE217, 0xE220, 0xE222, 0xE228, 0xE229};
    for (char16_t code : missing)
        EXPECT_EQ(std::count(std::begin(GlyphiconsHalflingsCodes), std::end(GlyphiconsHalflingsCodes), code), 0)
            << std::hex << int(code);
}

}  // namespace
