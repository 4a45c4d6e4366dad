/*
 * Pins down the byte format that CArchive reads and writes for integers, strings, counts, string
 * arrays and string maps. Stored() runs a writing function against a memory file and returns the
 * bytes, while LoadString() goes the other way for one string. Expected bytes are written out by
 * hand, so a change to both the writer and the reader still shows up as a change of format. The
 * later tests feed in short or contradictory input and check that it ends in an end-of-file
 * exception, with the target container left as it was.
 */
#include "platform/base/archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/string_array.h"
#include "platform/base/string_map.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class Write>
Bytes Stored(Write write)
{
    // The file is declared before the archive that points to it and so outlives it. The bytes are
    // taken while the archive is still open, so whatever was written must have reached the file by
    // then.
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    write(archive);
    return file.data();
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Low byte first, built by shifting, so the expected bytes don't depend on the byte order of the
// machine.
Bytes Utf16(const std::u16string& text)
{
    Bytes out;
    for (char16_t unit : text) {
        out.push_back(std::uint8_t(unit));
        out.push_back(std::uint8_t(unit >> 8));
    }
    return out;
}

CString LoadString(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    CString text;
    archive >> text;
    return text;
}

TEST(Archive, IntegersAreFourBytesLittleEndian)
{
    // Negative numbers are stored in two's complement, so -2 becomes FE FF FF FF.
    EXPECT_EQ(Stored([](CArchive& a) { a << 100 << -2 << DWORD(0x00FEFEFE); }),
              (Bytes{0x64, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFE, 0xFE, 0x00}));
}

TEST(Archive, StringLengthTakesTheSmallestForm)
{
    struct Case {
        int length;
        Bytes prefix;
    };
    // FF FE FF marks a string of 16-bit units. One length byte serves up to 254; FF there leads to
    // a 16-bit length, and FFFF in that place leads to a 32-bit one. FFFE already needs the long
    // form, because in the 16-bit place it would read as another marker. 300 is 0x012C, stored as
    // 2C 01, and 70000 is 0x00011170, stored as 70 11 01 00.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {4, {0xFF, 0xFE, 0xFF, 0x04}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        const std::u16string text(std::size_t(c.length), u'x');
        const Bytes stored = Stored([&](CArchive& a) { a << CString(text); });
        EXPECT_EQ(stored, Concat({c.prefix, Utf16(text)})) << c.length;
        EXPECT_EQ(LoadString(stored).str(), text) << c.length;
    }
}

TEST(Archive, PlayIsStoredAsTheUnicodeForm)
{
    // The length counts 16-bit units, not bytes: 4 stands before eight bytes of text.
    EXPECT_EQ(Stored([](CArchive& a) { a << CString(u"play"); }),
              (Bytes{0xFF, 0xFE, 0xFF, 0x04, 0x70, 0x00, 0x6C, 0x00, 0x61, 0x00, 0x79, 0x00}));
}

TEST(Archive, EightBitStringsLoadThroughTheAnsiCodePage)
{
    // "Caf\xE9 \x80" in Windows-1252: e acute and the euro sign.
    EXPECT_EQ(LoadString({0x06, 'C', 'a', 'f', 0xE9, ' ', 0x80}).str(), u"Caf\u00E9 \u20AC");
    // The long 8-bit form: FF, then a 16-bit length.
    Bytes longForm = {0xFF, 0x2C, 0x01};
    longForm.insert(longForm.end(), 300, 'a');
    EXPECT_EQ(LoadString(longForm).str(), std::u16string(300, u'a'));
}

TEST(Archive, CountsTakeSixteenBitsOrAnEscapeAndThirtyTwo)
{
    // A count has no marker to be confused with, so FFFE still fits in 16 bits here, unlike a
    // string length. Only FFFF is taken, as the escape.
    EXPECT_EQ(Stored([](CArchive& a) { a.WriteCount(0xFFFE); }), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(Stored([](CArchive& a) { a.WriteCount(0xFFFF); }), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CMemFile file({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00});
    CArchive archive(&file, CArchive::load);
    EXPECT_EQ(archive.ReadCount(), 70000u);
}

TEST(Archive, ShortInputRaisesEndOfFile)
{
    const Bytes cases[] = {
        {},                                  // nothing at all
        {0xFF, 0xFE},                        // marker cut short
        {0xFF, 0xFE, 0xFF, 0x04, 0x70, 0x00}, // fewer code units than the length
        {0x05, 'a', 'b'},                    // 8-bit form cut short
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x00},  // a 2^31 length, two bytes
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF},  // a second marker where the length belongs
    };
    for (const auto& bytes : cases) {
        try {
            LoadString(bytes);
            ADD_FAILURE() << "loaded " << bytes.size() << " bytes";
        } catch (const CArchiveException& e) {
            // The cause matters as much as the throw. The huge length must be found to exceed the
            // two bytes left; an allocation failure would be another exception type and fail the
            // test.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    }
}

TEST(Archive, HugeArrayCountInAShortArchiveEndsWithoutGrowingAndKeepsTheArray)
{
    CStringArray array;
    array.Add(u"kept");
    // FF FF escapes to the 32-bit count 0x7FFFFFFF, but just one string, "A", follows. That string
    // is readable, yet it must not show up in the array once loading fails.
    CMemFile file({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00});
    CArchive archive(&file, CArchive::load);
    EXPECT_THROW(array.Serialize(archive), CArchiveException);
    ASSERT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array[0], u"kept");
}

TEST(Archive, ArraysAndMapsRoundTrip)
{
    CStringArray array;
    array.Add(u"a|b");
    array.Add(u"");
    CMapStringToString map;
    map.SetAt(u"-1", u"10|20|20|24");
    map.SetAt(u"768", u"14|20|20|24");
    const Bytes stored = Stored([&](CArchive& a) {
        array.Serialize(a);
        map.Serialize(a);
    });
    CMemFile file(stored);
    CArchive archive(&file, CArchive::load);
    CStringArray array2;
    CMapStringToString map2;
    map2.SetAt(u"5", u"not stored, so kept");
    // Nothing in the bytes says which container comes next, so loading has to follow the order of
    // storing.
    array2.Serialize(archive);
    map2.Serialize(archive);
    EXPECT_EQ(array2, array);
    // Two loaded keys plus the one already there: loading a map merges and doesn't clear it first.
    EXPECT_EQ(map2.GetCount(), 3);
    CString value;
    EXPECT_TRUE(map2.Lookup(u"768", value));
    EXPECT_EQ(value, u"14|20|20|24");
    EXPECT_TRUE(map2.Lookup(u"5", value));
}

TEST(Archive, AMapTakesTheLaterOfAKeyStoredTwiceAndKeepsTheKeysNotStored)
{
    const Bytes stored = Stored([](CArchive& a) {
        // The count is of pairs, so 4 stands before eight strings. "b" comes twice, with "1" and
        // then "3".
        a.WriteCount(4);
        for (const char16_t* text : { u"b", u"1", u"a", u"2", u"b", u"3", u"c", u"4" })
            a << CString(text);
    });
    CMapStringToString map;
    map.SetAt(u"z", u"kept");
    map.SetAt(u"a", u"replaced");
    CMemFile file(stored);
    CArchive archive(&file, CArchive::load);
    map.Serialize(archive);
    using Entries = std::vector<std::pair<CString, CString>>;
    const Entries entries(map.begin(), map.end());
    // The expected list is in key order, not in the stored order b, a, b, c.
    EXPECT_EQ(entries, (Entries { { u"a", u"2" }, { u"b", u"3" }, { u"c", u"4" }, { u"z", u"kept" } }));

    // A map cut short leaves the map as it was.
    CMemFile cut(Bytes(stored.begin(), stored.end() - 1));
    CArchive shortArchive(&cut, CArchive::load);
    EXPECT_THROW(map.Serialize(shortArchive), CArchiveException);
    EXPECT_EQ(Entries(map.begin(), map.end()), entries);
}

TEST(Archive, StringsAreCheckedWithoutBeingRead)
{
    const Bytes stored = Stored([](CArchive& a) { a << CString(u"first") << CString(u"") << CString(300, u'x'); });
    CMemFile file(Concat({ stored, { 0x03, 'a', 'b', 'c' } }));
    CArchive archive(&file, CArchive::load);
    // Looks over four strings in three different length forms and leaves the position alone, so
    // the next read still gives "first".
    archive.CheckStrings(4);
    CString text;
    archive >> text;
    EXPECT_EQ(text, u"first");
    archive.SkipString();
    archive.SkipString();
    archive >> text;
    EXPECT_EQ(text, u"abc");
    // All four strings are used up, so asking for one more must fail.
    EXPECT_THROW(archive.CheckStrings(1), CArchiveException);
}

}  // namespace
