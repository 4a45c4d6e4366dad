/*
 * Pins the binary form in which an object's settings are stored. One side builds the expected
 * bytes by hand, the other stores real objects, and the two are compared; further tests edit or
 * cut stored bytes and load them back. Items have no names or offsets in the stream, so every
 * reader and writer must keep the same order and widths, and a single wrong length shifts all that
 * follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/default_playlist.h"
#include "core/quorvel_extension.h"
#include "platform/base/archive.h"
#include "tests/support/test_support.h"

namespace {

// The stored form written out item by item, independently of Serialize.
class Expected {
public:
    // Four bytes, lowest first: 100 becomes 64 00 00 00. The cast to unsigned keeps the shifts
    // well defined for negative values.
    Expected& Int(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        return *this;
    }
    // FF FE FF marks 16-bit text. A length below 255 takes one byte; from 255 on, an FF byte comes
    // first and the length follows as a word. That word limits this helper to texts shorter than
    // 65535 characters.
    Expected& Str(const std::u16string& s)
    {
        m_bytes.insert(m_bytes.end(), {0xFF, 0xFE, 0xFF});
        if (s.size() < 255) {
            m_bytes.push_back(std::uint8_t(s.size()));
        } else {
            m_bytes.push_back(0xFF);
            Word(std::uint16_t(s.size()));
        }
        for (char16_t c : s)
            Word(c);
        return *this;
    }
    Expected& Word(std::uint16_t w)
    {
        m_bytes.push_back(std::uint8_t(w));
        m_bytes.push_back(std::uint8_t(w >> 8));
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// The items in stored order: version 100, the id, the settings, the playlist as a word count and
// its entries, then one more int and the breakpoint map as a count with key and value pairs. A new
// setting in the stored form has to be added here at the same place.
Bytes DefaultObjectBytes(int id)
{
    Expected e;
    e.Int(100).Int(id).Str(u"Arial").Int(10).Int(0xFEFEFE).Int(0xFFFFFF).Int(0).Int(192).Int(0x888888).Int(1).Int(60);
    e.Int(20).Int(20).Int(24).Int(10).Int(0).Int(0).Int(0).Int(1000).Str(u"0.8").Int(0).Int(1500);
    e.Str(u"Font Awesome").Str(u"play").Str(u"pause").Str(u"step-backward").Str(u"step-forward");
    e.Int(20).Int(0).Int(0).Int(0).Int(25).Int(75);
    e.Word(6);
    for (const char16_t* entry : kDefaultPlaylist)
        e.Str(entry);
    e.Int(1).Word(1).Str(u"-1").Str(u"10|20|20|24");
    return e.bytes();
}

TEST(SettingsArchive, NewObjectIsStoredByteForByte)
{
    CQuorvelExtension object;
    object.SetID(7);
    const Bytes stored = StoreObject(object);
    EXPECT_EQ(stored, DefaultObjectBytes(7));
    // Written out as raw bytes so that a mistake shared by Expected and the archive would still
    // show: version, id, the text header with length 5, and the first three letters of Arial.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 18),
              (Bytes{0x64, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x05, 'A', 0, 'r', 0, 'i', 0}));
}

TEST(SettingsArchive, StoreAndLoadGiveIdenticalObjects)
{
    CQuorvelExtension first;
    first.SetID(3);
    // Covers an accented letter and a Chinese character, and below a negative number, an empty
    // text and a track without separators.
    first.m_fontName = u"Caf\u00E9 \u4E00";
    first.m_paddingH = -5;
    first.m_easing = 14;
    first.m_scale = u"";
    first.m_tracks.Add(u"only-a-name.mp3");
    first.LoadBreakpointData(768, 0);
    first.StoreBreakpointData();
    CQuorvelExtension second;
    LoadObject(second, StoreObject(first));
    // Comparing the bytes stored again covers every stored field without naming each one.
    EXPECT_EQ(StoreObject(second), StoreObject(first));
    EXPECT_EQ(second.m_tracks, first.m_tracks);
    EXPECT_EQ(second.m_breakpointData, first.m_breakpointData);
    EXPECT_EQ(second.m_breakpoint, -1);  // not stored
}

TEST(SettingsArchive, LongPlaylistsAndTextsUseTheLongForms)
{
    CQuorvelExtension object;
    object.m_tracks.RemoveAll();
    for (int i = 0; i < 70000; ++i)
        object.m_tracks.Add(u"t.mp3|||");
    object.m_fontName = CString(std::u16string(300, u'f'));
    const Bytes stored = StoreObject(object);
    // The font name starts after the version and id, at byte 8. Its 300 characters need the word
    // length: 300 is 0x012C, stored as 2C 01.
    EXPECT_EQ(Bytes(stored.begin() + 8, stored.begin() + 14), (Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
    // 70000 does not fit a word, so FF FF comes first and the count follows in four bytes:
    // 0x00011170 as 70 11 01 00. The rest is the start of the first entry, whose 8 characters give
    // the length 08.
    const Bytes countForm = {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x08, 't', 0};
    EXPECT_NE(std::search(stored.begin(), stored.end(), countForm.begin(), countForm.end()), stored.end());
    CQuorvelExtension loaded;
    LoadObject(loaded, stored);
    EXPECT_EQ(loaded.m_tracks.GetSize(), 70000);
    EXPECT_EQ(loaded.m_fontName.GetLength(), 300);
}

TEST(SettingsArchive, EightBitStringsOtherVersionsAndEmptyPlaylistsLoad)
{
    CQuorvelExtension object;
    Bytes bytes = StoreObject(object);
    bytes[0] = 99;  // another version: same layout
    // Replace "Arial" (FF FE FF 05 + 10 bytes) by its 8-bit form.
    bytes.erase(bytes.begin() + 8, bytes.begin() + 8 + 14);
    // The 8-bit form has no FF FE FF mark, just the length and one byte per character, so 14 bytes
    // shrink to 6.
    const Bytes ansi = {0x05, 'A', 'r', 'i', 'a', 'l'};
    bytes.insert(bytes.begin() + 8, ansi.begin(), ansi.end());
    CQuorvelExtension loaded;
    loaded.m_fontName = u"stale";
    LoadObject(loaded, bytes);
    EXPECT_EQ(loaded.m_fontName, u"Arial");
    // A later text that is still right shows that reading went on at the correct byte after the
    // shorter string.
    EXPECT_EQ(loaded.m_iconFont, u"Font Awesome");

    object.m_tracks.RemoveAll();
    // The target already holds six tracks, so a size of 0 shows that loading replaces the
    // playlist.
    LoadObject(loaded, StoreObject(object));
    EXPECT_EQ(loaded.m_tracks.GetSize(), 0);
}

TEST(SettingsArchive, ShortArchiveKeepsWhatWasReadAndRaisesEndOfFile)
{
    CQuorvelExtension source;
    source.m_fontName = u"Verdana";
    source.m_fontSize = 14;
    source.m_iconFont = u"Material Icons";
    const Bytes whole = StoreObject(source);
    // Cut inside m_iconFont: the items before it are new, the rest old.
    const std::size_t cut = 8 + 4 + 7 * 2 + 4 * 15 + 4 + 3 * 2 + 4 * 2 + 4 + 4;
    CQuorvelExtension target;
    target.m_iconSize = 99;
    try {
        // cut is 112, just past the four header bytes of m_iconFont, and two more bytes let in one
        // character. The header promises 14, so the archive ends inside the text.
        LoadObject(target, Bytes(whole.begin(), whole.begin() + long(cut) + 2));
        FAIL() << "loaded a short archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(target.m_fontName, u"Verdana");
    EXPECT_EQ(target.m_fontSize, 14);
    // The 99 set above was overwritten, because the icon size comes before the cut.
    EXPECT_EQ(target.m_iconSize, 24);
    EXPECT_EQ(target.m_iconFont, u"Font Awesome");
    EXPECT_EQ(target.m_tracks.GetSize(), 6);
}

TEST(SettingsArchive, HugeCountsAndLengthsInAShortArchiveEndQuickly)
{
    CQuorvelExtension object;
    Bytes bytes = StoreObject(object);
    // The playlist count position: after everything up to m_shadowAlpha.
    CQuorvelExtension probe;
    probe.m_tracks.RemoveAll();
    Bytes head = StoreObject(probe);
    // The 42 bytes dropped are the empty count (2), the int after it (4), the map count (2), the
    // key -1 (8) and its value (26).
    head.resize(head.size() - (2 + 4 + 2 + 3 + 1 + 4 + 3 + 1 + 22));  // drop count..map of the empty playlist
    Bytes huge = head;
    // A count of 0xFFFFFFFF in the long form, then a text header that claims 0x7FFFFFFF characters
    // with none behind it. Loading must meet the end of the data instead of reserving room for the
    // claimed sizes.
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                             0xFF, 0x7F});
    CQuorvelExtension target;
    EXPECT_THROW(LoadObject(target, huge), CArchiveException);
    EXPECT_EQ(target.m_tracks.GetSize(), 6);  // the stored playlist never arrived
}

}  // namespace
