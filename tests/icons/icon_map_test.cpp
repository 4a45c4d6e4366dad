/*
 * Asks for icon lists and single glyphs and compares them with known entries. A list comes from a
 * built-in table, from a map file in a library folder named after the font, or else from a
 * fallback of 94 characters. Its entries have the form name|code, which SplitIconMapEntry takes
 * apart and GlyphFromCode turns into a character. GetIconFontGlyph ignores case and keeps its hits
 * in m_glyphCache, so the order of lookups and file changes matters on one object. GetIconSVGGlyph
 * respects case, reads its font from m_iconFont and leaves that cache alone.
 */
#include "icons/icon_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/quorvel_extension.h"
#include "icons/fallback_icon_characters.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/golden.h"
#include "tests/support/test_support.h"

namespace {

CStringArray MapOf(const CQuorvelExtension& object, const CString& fontName)
{
    // The list starts empty on each call, so counts hold no entries from an earlier font.
    CStringArray map;
    object.GetIconFontMap(fontName, map);
    return map;
}

bool IsFallback(const CStringArray& map)
{
    // The size is tested first, which keeps the index 93 within the list. Only the two ends are
    // compared here; the FallbackIconMap test goes through all 94 entries.
    return map.GetSize() == 94 && map[0] == u"a|a" && map[93] == u"?|?";
}

CString Glyph(char16_t code)
{
    return CString(code);
}

// One icon font folder per case, in a library of its own.
class IconMapFiles : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so each starts with an empty library and an empty
    // glyph cache.
    void SetUp() override { m_object.SetFontLibraryFolder(m_library.Text(), u""); }
    void Write(const std::string& relative, const std::string& content) { m_library.Write(relative, content); }

    // Declared before the object, so the folder is destroyed after it.
    TempFolder m_library;
    CQuorvelExtension m_object;
};

TEST(BuiltInIconMaps, FontsWithTablesListEveryRowInOrder)
{
    // No library folder is set, so the lists don't depend on one set here. The Glyphicons name
    // matches in any case; the next test shows that the other two need their exact spelling.
    const struct {
        const char16_t* font;
        int count;
        const char16_t* first;
        const char16_t* last;
    } cases[] = {
        {u"Font Awesome", 636, u"500px|f26e", u"youtube-square|f166"},
        {u"Material Icons", 932, u"3d rotation|e84d", u"zoom out map|e56b"},
        {u"Glyphicons Halflings", 260, u"002a|002a", u"e260|e260"},
        {u"GLYPHICONS halflings", 260, u"002a|002a", u"e260|e260"},
    };
    CQuorvelExtension object;
    for (const auto& c : cases) {
        const CStringArray map = MapOf(object, c.font);
        ASSERT_EQ(map.GetSize(), c.count) << Utf8(c.font);
        EXPECT_EQ(map[0], c.first);
        EXPECT_EQ(map[c.count - 1], c.last);
    }
    const CStringArray awesome = MapOf(object, u"Font Awesome");
    EXPECT_NE(std::find(awesome.begin(), awesome.end(), CString(u"play|f04b")), awesome.end());
    const CStringArray glyphicons = MapOf(object, u"Glyphicons Halflings");
    EXPECT_EQ(glyphicons[7], u"e001|e001");
    // The list keeps a code that occurs twice, and its size of 260 counts both; removing
    // duplicates would change it.
    EXPECT_EQ(std::count(glyphicons.begin(), glyphicons.end(), CString(u"00a5|00a5")), 2);
}

TEST(BuiltInIconMaps, OtherSpellingsOfKnownFontsHaveNoTable)
{
    CQuorvelExtension object;
    // The library of the build is set here, and it holds a map in the folder Material Icons. The
    // lower-case name still gets the fallback, so neither the table nor that folder answers to it.
    object.SetFontLibraryFolder(Text((BuildFolder() / "fonts/library").string() + "/"), u"");
    for (const char16_t* font : {u"FontAwesome", u"font awesome", u"material icons", u"Glyphicons"})
        EXPECT_TRUE(IsFallback(MapOf(object, font))) << Utf8(font);
}

TEST(FallbackIconMap, EveryEntryNamesItsCharacterAndGivesIt)
{
    CQuorvelExtension object;
    const CStringArray map = MapOf(object, u"No Such Font");
    ASSERT_EQ(map.GetSize(), 94);
    for (int i = 0; i < 94; ++i) {
        const CString character(FallbackIconCharacters[std::size_t(i)]);
        CString name, code;
        SplitIconMapEntry(map[i], name, code);
        EXPECT_EQ(name, character) << i;
        EXPECT_EQ(code, character) << i;
    }
    // The bar is both a character of the list and the separator, so its entry is a name, a
    // separator and a code that all look alike.
    EXPECT_EQ(map[88], u"|||");
}

TEST(SplitIconMapEntry, NameBeforeTheFirstBarCodeUpToTheSecond)
{
    // The entry ||| is a special case that gives a bar twice. By the plain rule the first bar
    // would end an empty name, as it does in ||f101, where the second bar then ends an empty code.
    const struct {
        const char16_t* entry;
        const char16_t* name;
        const char16_t* code;
    } cases[] = {
        {u"play|f04b", u"play", u"f04b"},
        {u"a|a", u"a", u"a"},
        {u"|||", u"|", u"|"},
        {u"name", u"name", u""},
        {u"a|b|c", u"a", u"b"},
        {u"||f101", u"", u""},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        // Both strings start with old text, so an empty part must be written as empty and not just
        // skipped.
        CString name = u"old", code = u"old";
        SplitIconMapEntry(c.entry, name, code);
        EXPECT_EQ(name, c.name) << Utf8(c.entry);
        EXPECT_EQ(code, c.code) << Utf8(c.entry);
    }
}

TEST(GlyphFromCode, OneCharacterAsItIsAnythingElseAsHexadecimal)
{
    // The length decides: "7" is the digit itself, but " 41" is read as hexadecimal and gives
    // 0x41. Leading space and 0x are accepted, and reading stops at the first character that is no
    // digit, so e88azz gives E88A. Only the low 16 bits stay, which turns 1f600 into F600. Without
    // a single digit the code is 0.
    const struct {
        const char16_t* code;
        char16_t glyph;
    } cases[] = {
        {u"A", u'A'},
        {u"7", u'7'},
        {u"|", u'|'},
        {u"f101", 0xF101},
        {u"F101", 0xF101},
        {u"0x263a", 0x263A},
        {u" 41", 0x41},
        {u"e88azz", 0xE88A},
        {u"1f600", 0xF600},
        {u"zz", 0},
        {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlyphFromCode(c.code), Glyph(c.glyph)) << Utf8(c.code);
}

TEST(BuiltInTableLookup, NamesMatchExactlyWithCase)
{
    // The tables differ on a miss: Font Awesome gives an empty string, Material Icons the code
    // E88A. That code therefore does not tell whether the name was found. Spaces count as well, so
    // "play " and play_arrow both miss.
    EXPECT_EQ(FindFontAwesomeGlyph(u"play"), Glyph(0xF04B));
    EXPECT_EQ(FindFontAwesomeGlyph(u"genderless"), Glyph(0xF1DB));
    EXPECT_EQ(FindFontAwesomeGlyph(u"Play"), u"");
    EXPECT_EQ(FindFontAwesomeGlyph(u"play "), u"");
    EXPECT_EQ(FindFontAwesomeGlyph(u""), u"");
    EXPECT_EQ(FindMaterialIconCode(u"play arrow"), 0xE037);
    EXPECT_EQ(FindMaterialIconCode(u"play_arrow"), 0xE88A);
    EXPECT_EQ(FindMaterialIconCode(u"Pause"), 0xE88A);
    EXPECT_EQ(FindMaterialIconGlyph(u"skip next"), Glyph(0xE044));
    EXPECT_EQ(FindMaterialIconGlyph(u"nothing"), Glyph(0xE88A));
}

TEST_F(IconMapFiles, IconsMembersGiveOneEntryPerNameOfEachIcon)
{
    // Each member of an icon gives an entry whatever its key, so f102 appears twice and the empty
    // f103 not at all. The key icons matches in any case and members elsewhere are passed over.
    // Names are decoded, &amp; to &, while codes stay as written, as in 0x263a.
    Write("Custom/custom.json", R"({"icons": {"f101": {"name": "Rock &amp; Roll"},
                                              "f102": {"name": "two", "alias": "second"},
                                              "f103": {}},
                                    "other": {"f104": {"name": "ignored"}},
                                    "ICONS": {"0x263a": {"name": "smile"}}})");
    const CStringArray map = MapOf(m_object, u"Custom");
    ASSERT_EQ(map.GetSize(), 4);
    EXPECT_EQ(map[0], u"Rock & Roll|f101");
    EXPECT_EQ(map[1], u"two|f102");
    EXPECT_EQ(map[2], u"second|f102");
    EXPECT_EQ(map[3], u"smile|0x263a");
}

TEST_F(IconMapFiles, JsonComesBeforeIjmapAndAFaultyJsonIsNotReplaced)
{
    // The same ijmap text lies in most of these folders, so an entry reading "from ijmap" shows
    // that this file was used.
    const std::string ijmap = R"({"icons": {"e001": {"name": "from ijmap"}}})";
    Write("Both/map.json", R"({"icons": {"e002": {"name": "from json"}}})");
    Write("Both/map.ijmap", ijmap);
    // This text ends before its object closes. Falling on to the ijmap would give one entry
    // instead of the fallback.
    Write("Invalid/map.json", "{\"icons\": ");
    Write("Invalid/map.ijmap", ijmap);
    // A directory with the name of a map also counts as the json file, so the good ijmap beside it
    // is not read.
    std::filesystem::create_directories(m_library.path() / "Folder/map.json");
    Write("Folder/map.ijmap", ijmap);
    // The extension is matched without regard to case.
    Write("Ijmap/map.IJMAP", ijmap);
    // This map parses but has no icons member; having no entries, it leads to the fallback just as
    // a missing map does.
    Write("NoIcons/map.json", R"({"glyphs": {"e003": {"name": "unused"}}})");
    Write("Plain/readme.txt", ijmap);

    EXPECT_EQ(MapOf(m_object, u"Both")[0], u"from json|e002");
    EXPECT_EQ(MapOf(m_object, u"Ijmap")[0], u"from ijmap|e001");
    for (const char16_t* font : {u"Invalid", u"Folder", u"NoIcons", u"Plain", u"Missing"})
        EXPECT_TRUE(IsFallback(MapOf(m_object, font))) << Utf8(font);
}

TEST_F(IconMapFiles, TheMaterialIconsIjmapReadsAsAMap)
{
    // Under another folder name the built-in table does not apply. The first entry proves it: the
    // file writes 3d Rotation, the table 3d rotation.
    Write("Material Copy/MaterialIcons-Regular.ijmap",
          ReadFile(BuildFolder() / "fonts/library/Material Icons/MaterialIcons-Regular.ijmap"));
    const CStringArray map = MapOf(m_object, u"Material Copy");
    ASSERT_EQ(map.GetSize(), 932);
    EXPECT_EQ(map[0], u"3d Rotation|e84d");
    // E88A is also what the Material Icons table gives for unknown names, but a map file gives an
    // empty string on a miss, so this is a real hit.
    EXPECT_EQ(m_object.GetIconFontGlyph(u"Material Copy", u"home"), Glyph(0xE88A));
}

// The name comes from a document; the maps around the library stay out of reach.
TEST_F(IconMapFiles, NamesThatLeaveTheLibraryFindNoMap)
{
    const std::string map = R"({"icons": {"e001": {"name": "escaped"}}})";
    // A map lies at each place these names could lead to, above the library, in it and in Inner.
    // The fallback therefore means that the name was refused, not that no file was there.
    Write("map.json", map);
    Write("Nested/map.json", map);
    Write("Nested/Inner/map.json", map);
    m_object.SetFontLibraryFolder(m_library.Text() + u"Nested/", u"");
    for (const char16_t* font : {u"..", u".", u"../Nested", u"..\\Nested", u"Inner/", u"/Inner", u"Inner\\."}) {
        EXPECT_TRUE(IsFallback(MapOf(m_object, font))) << Utf8(font);
        // The fallback has only names of one character, so escaped can be found only if one of the
        // maps was read.
        EXPECT_EQ(m_object.GetIconFontGlyph(font, u"escaped"), u"") << Utf8(font);
    }
    // The plain name works, which rules out a wrongly set library as the cause of the fallbacks
    // above.
    EXPECT_EQ(MapOf(m_object, u"Inner")[0], u"escaped|e001");
}

TEST_F(IconMapFiles, GlyphLookupIgnoresCaseAndKeepsWhatItFound)
{
    Write("Custom/map.json", R"({"icons": {"f101": {"name": "Play"}, "41": {"name": "Letter"}}})");
    EXPECT_EQ(m_object.GetIconFontGlyph(u"Custom", u"play"), Glyph(0xF101));
    EXPECT_EQ(m_object.GetIconFontGlyph(u"Custom", u"LETTER"), Glyph(0x41));
    EXPECT_EQ(m_object.GetIconFontGlyph(u"Custom", u"stop"), u"");

    // From here the old glyphs can come only from the cache. The key is the font, a bar and the
    // name as asked for, so play still gives F101 while PLAY has to read the new map.
    Write("Custom/map.json", R"({"icons": {"f201": {"name": "Play"}, "f202": {"name": "Stop"}}})");
    EXPECT_EQ(m_object.GetIconFontGlyph(u"Custom", u"play"), Glyph(0xF101)) << "a hit is kept";
    EXPECT_EQ(m_object.GetIconFontGlyph(u"Custom", u"PLAY"), Glyph(0xF201)) << "keys keep their case";
    EXPECT_EQ(m_object.GetIconFontGlyph(u"Custom", u"stop"), Glyph(0xF202)) << "a miss is not kept";
    // The four are play and LETTER from the first map, then PLAY and stop from the second. The
    // earlier miss for stop left nothing behind.
    EXPECT_EQ(m_object.m_glyphCache.GetCount(), 4);
    CString cached;
    EXPECT_TRUE(m_object.m_glyphCache.Lookup(u"Custom|play", cached));
    EXPECT_EQ(cached, Glyph(0xF101));
}

TEST_F(IconMapFiles, GlyphLookupInTheFallbackFindsLowerCaseFirst)
{
    // Without case both a and A match, and the first in the list wins, so a capital letter gives
    // the lower-case one. The SVG lookup in the next test gives A for the same font.
    EXPECT_EQ(m_object.GetIconFontGlyph(u"No Map", u"A"), u"a");
    EXPECT_EQ(m_object.GetIconFontGlyph(u"No Map", u"|"), u"|");
    EXPECT_EQ(m_object.GetIconFontGlyph(u"No Map", u"7"), u"7");
    EXPECT_EQ(m_object.GetIconFontGlyph(u"No Map", u""), u"");
    EXPECT_EQ(m_object.GetIconFontGlyph(u"No Map", u"ab"), u"");
}

TEST_F(IconMapFiles, SvgGlyphFollowsTheFontsTableOrItsMapWithCase)
{
    Write("Custom/map.json", R"({"icons": {"f101": {"name": "Play"}, "e002": {"name": "play"}}})");
    // A miss depends on the font: empty for Font Awesome, E88A for Material Icons, and F100 for a
    // map file or the fallback. FontAwesome in one word reaches the table here, although its list
    // is the fallback. The names Play and play in one map lead to different glyphs.
    const struct {
        const char16_t* font;
        const char16_t* icon;
        CString glyph;
    } cases[] = {
        {u"Font Awesome", u"play", Glyph(0xF04B)},
        {u"FontAwesome", u"step-forward", Glyph(0xF051)},
        {u"Font Awesome", u"Play", u""},
        {u"Material Icons", u"play arrow", Glyph(0xE037)},
        {u"Material Icons", u"play", Glyph(0xE88A)},
        {u"Custom", u"Play", Glyph(0xF101)},
        {u"Custom", u"play", Glyph(0xE002)},
        {u"Custom", u"PLAY", Glyph(0xF100)},
        {u"Glyphicons Halflings", u"e072", Glyph(0xE072)},
        {u"No Map", u"A", u"A"},
        {u"No Map", u"|", u"|"},
        {u"No Map", u"AB", Glyph(0xF100)},
    };
    for (const auto& c : cases) {
        m_object.m_iconFont = c.font;
        EXPECT_EQ(m_object.GetIconSVGGlyph(c.icon), c.glyph) << Utf8(c.font) << " " << Utf8(c.icon);
    }
    // None of these lookups may fill the cache, whose entries are found without regard to case and
    // would be wrong for SVG.
    EXPECT_TRUE(m_object.m_glyphCache.IsEmpty());
}

// Control characters as \xHH, so that the text stays text.
std::string Visible(const std::string& text)
{
    std::string visible;
    for (const char ch : text) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(static_cast<unsigned char>(ch)));
        // The cast matters where char is signed: the bytes of é would be negative there, count as
        // below 0x20 and be escaped. Only real control characters change, a tab becoming \x09.
        visible += static_cast<unsigned char>(ch) < 0x20 ? std::string(escaped) : std::string(1, ch);
    }
    return visible;
}

// The maps and glyphs of every kind of font as they always were: each map's size, its first and
// last entries and a digest of all of them (every entry of the small ones), and the glyph of
// each icon name for the design view (without case) and for SVG output (with case).
TEST(IconMapsOfEveryKind, GiveTheEntriesAndGlyphsTheyAlwaysGave)
{
    const MapFontLibrary library;
    const CString defaultLibrary = Text((BuildFolder() / "fonts/library").string() + "/");
    std::vector<const char16_t*> fonts = { u"Font Awesome", u"FontAwesome", u"Material Icons", u"Glyphicons Halflings",
        u"glyphicons halflings", u"Nowhere Icons" };
    fonts.insert(fonts.end(), std::begin(MapFontLibrary::kFonts), std::end(MapFontLibrary::kFonts));
    const char16_t* icons[] = { u"play", u"Play", u"play arrow", u"Play Arrow", u"PLAY ARROW", u"pause", u"Pause",
        u"skip next", u"Skip Next", u"home", u"Home", u"set&tings", u"SET&TINGS", u"fav", u"letter", u"AB", u"ab",
        u"nul", u"hex then more", u"one", u"two", u"close", u"done", u"no code", u"", u"|", u"||", u"from json",
        u"from ijmap", u"a", u"A", u"Z", u"e072", u"E072", u"3d Rotation", u"Zoom Out Map", u"step-forward" };
    std::string all;
    for (const char16_t* font : fonts) {
        CQuorvelExtension object;
        // This compares addresses, not text. It works because the pointers in fonts were copied
        // from kFonts; the same name written as a literal elsewhere need not be found.
        const bool mapped = std::find(std::begin(MapFontLibrary::kFonts), std::end(MapFontLibrary::kFonts), font)
            != std::end(MapFontLibrary::kFonts);
        object.SetFontLibraryFolder(mapped ? library.Text() : defaultLibrary, u"");
        object.m_iconFont = font;
        const CStringArray map = MapOf(object, font);
        std::uint64_t digest = 14695981039346656037u;
        for (const CString& entry : map)
            for (const char ch : Utf8(entry) + "\n")
                digest = (digest ^ static_cast<unsigned char>(ch)) * 1099511628211u;
        // The first and last entries are read without a check, so every font here must give at
        // least one entry.
        all += "== " + Utf8(font) + ": " + std::to_string(map.GetSize()) + " entries, digest " + std::to_string(digest)
            + ", first " + Utf8(map[0]) + ", last " + Utf8(map[map.GetSize() - 1]) + "\n";
        // The view makes this a comparison of text, unlike the search by address above.
        if (map.GetSize() < 100 && font != std::u16string_view(u"Plain Icons"))
            for (const CString& entry : map)
                all += "  " + Visible(Utf8(entry)) + "\n";
        for (const char16_t* icon : icons) {
            auto code = [](const CString& glyph) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%04x", glyph.IsEmpty() ? 0u : unsigned(glyph[0]));
                // An empty result prints as none, which keeps it apart from a glyph with the code
                // 0000.
                return glyph.IsEmpty() ? std::string("none") : std::string(hex);
            };
            const CString glyph = object.GetIconFontGlyph(font, icon);
            // The first call may have put its hit in the cache, so the second checks that the
            // cached glyph is the one the search gave.
            EXPECT_EQ(object.GetIconFontGlyph(font, icon), glyph) << "looked up again";
            all += "  " + Utf8(icon) + ": " + code(glyph) + " " + code(object.GetIconSVGGlyph(icon)) + "\n";
        }
    }
    // All fonts form one text, so adding or reordering a font or an icon name changes the expected
    // file too.
    ExpectGolden("icon_maps_of_every_kind.txt", all);
}

}  // namespace
