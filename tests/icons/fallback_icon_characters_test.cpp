/*
 * Pins the content and order of the fallback characters: letters first, then digits and
 * punctuation.
 */
#include "icons/fallback_icon_characters.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(FallbackIconCharacters, EveryPrintableAsciiCharacterButSpaceOnceInKeyboardOrder)
{
    ASSERT_EQ(FallbackIconCharacters.size(), 94u);
    const std::set<char16_t> distinct(FallbackIconCharacters.begin(), FallbackIconCharacters.end());
    // From "!" (33) to "~" (126) there are 94 codes, so 94 distinct characters between those ends
    // leave none out.
    EXPECT_EQ(distinct.size(), 94u);
    EXPECT_EQ(*distinct.begin(), u'!');
    EXPECT_EQ(*distinct.rbegin(), u'~');
    EXPECT_EQ(FallbackIconCharacters.substr(0, 3), u"abc");
    EXPECT_EQ(FallbackIconCharacters.substr(52, 11), u"1234567890`");
    EXPECT_EQ(FallbackIconCharacters.substr(88), u"|:\"<>?");
}

}  // namespace
