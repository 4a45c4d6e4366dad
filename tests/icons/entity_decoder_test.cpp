#include "icons/entity_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

struct DecodeCase {
    std::u16string text;
    std::u16string decoded;
};

TEST(EntityDecoder, DecodesNamedAndDecimalReferences)
{
    const DecodeCase cases[] = {
        {u"", u""},
        {u"play arrow", u"play arrow"},
        {u"Tom &amp; Jerry", u"Tom & Jerry"},
        {u"&lt;&gt;&quot;&apos;&nbsp;", u"<>\"' "},
        {u"&AMP;&Lt;&gT;&QuOt;&APOS;&NBSP;", u"&<>\"' "},
        // Anything else after "&" stays, the "&" included.
        {u"& b", u"& b"},
        {u"&", u"&"},
        {u"a&", u"a&"},
        {u"&&amp;", u"&&"},
        {u"&amp", u"&amp"},
        {u"&lt", u"&lt"},
        {u"&copy;", u"&copy;"},
        {u"&amp;amp;", u"&amp;"},
        // Decimal references, read as "%lu;" reads them, keep the number's low 16 bits.
        {u"&#65;&#66;", u"AB"},
        {u"&# 65;", u"A"},
        {u"&#\t\n65;", u"A"},
        {u"&#+65;", u"A"},
        {u"&#-65;", std::u16string(1, char16_t(0x10000 - 65))},
        {u"&#65601;", u"A"},
        {u"&#4294967361;", u"A"},
        {u"&#0065;x", u"Ax"},
        {u"&#8364;", u"\u20AC"},
        // After the number, everything up to the next ";" goes; without one, the rest goes.
        {u"&#65abc;d", u"Ad"},
        {u"&#65", u"A"},
        {u"&#65 and more", u"A"},
        // Without a number the reference is dropped all the same: hexadecimal ones, for one.
        {u"&#x41;z", u"z"},
        {u"&#;z", u"z"},
        {u"&#+;z", u"z"},
        {u"&#- 5;z", u"z"},
        {u"a&#", u"a"},
        {u"&#abc", u""},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(Utf8(DecodeEntities(c.text)), Utf8(c.decoded)) << Utf8(c.text);
}

}  // namespace
