// Tiny OpenType fonts made in the test, so that every outline point is known: TrueType
// (quadratic glyf outlines) or CFF (cubic charstrings), one family name, a format 4 cmap.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/font_registry.h"
#include "tests/support/test_support.h"

namespace TestFont {

struct OutlinePoint {
    int x;
    int y;
    bool onCurve = true;
};
// TrueType: on- and off-curve points as glyf stores them. CFF: the first point on the
// curve, then lines (one on-curve point) and cubics (two off-curve points and an on-curve
// one); the line back to the first point is implied.
using Contour = std::vector<OutlinePoint>;

// A reference of a TrueType composite glyph to another glyph, moved by (dx, dy).
struct Component {
    int glyph;
    int dx = 0;
    int dy = 0;
};

struct Glyph {
    char32_t codePoint; // ignored for the first glyph, the missing-glyph outline; 0 maps none
    int advance;
    std::vector<Contour> contours;
    // TrueType only: a composite glyph of these, its own contours unused.
    std::vector<Component> components = {};
};

struct Font {
    std::string familyName = "Test Outline";
    bool cff = false;
    bool symbol = false;  // the character map in the Microsoft symbol encoding
    int unitsPerEm = 1024;
    int ascender = 800;
    int descender = -224;
    std::vector<Glyph> glyphs;  // the first is the missing glyph
};

namespace detail {

class Writer {
public:
    void U8(int value) { bytes.push_back(char(value & 0xFF)); }
    void U16(int value)
    {
        U8(value >> 8);
        U8(value);
    }
    void U32(std::uint32_t value)
    {
        U16(int(value >> 16));
        U16(int(value & 0xFFFF));
    }
    void Zeros(std::size_t count) { bytes.append(count, '\0'); }
    void Append(const std::string& more) { bytes += more; }
    void Align4()
    {
        while (bytes.size() % 4)
            U8(0);
    }
    std::string bytes;
};

inline std::string Head(const Font& font, bool longLoca)
{
    Writer w;
    w.U32(0x00010000);
    w.U32(0x00010000);
    w.U32(0);           // checksum adjustment
    w.U32(0x5F0F3CF5);  // magic
    w.U16(0);
    w.U16(font.unitsPerEm);
    w.Zeros(16);  // created, modified
    w.U16(0);
    w.U16(font.descender);
    w.U16(font.unitsPerEm);
    w.U16(font.ascender);
    w.U16(0);  // mac style: regular
    w.U16(8);
    w.U16(2);
    w.U16(longLoca ? 1 : 0);
    w.U16(0);
    return w.bytes;
}

inline std::string Hhea(const Font& font)
{
    Writer w;
    w.U32(0x00010000);
    w.U16(font.ascender);
    w.U16(font.descender);
    w.U16(0);
    w.U16(font.unitsPerEm);
    w.Zeros(6);
    w.U16(font.unitsPerEm);
    w.U16(1);
    w.U16(0);
    w.Zeros(10);  // reserved, metric data format
    w.U16(int(font.glyphs.size()));
    return w.bytes;
}

inline std::string Maxp(const Font& font)
{
    Writer w;
    if (font.cff) {
        w.U32(0x00005000);
        w.U16(int(font.glyphs.size()));
        return w.bytes;
    }
    w.U32(0x00010000);
    w.U16(int(font.glyphs.size()));
    w.U16(256);
    w.U16(64);
    w.U16(0);
    w.U16(0);
    w.U16(2);
    w.Zeros(12);
    w.U16(255); // most components of a composite
    w.U16(64); // deepest nesting of composites: FreeType follows no deeper
    return w.bytes;
}

// The left side bearing is the glyph's smallest x, as FreeType expects of a sound font.
inline std::string Hmtx(const Font& font)
{
    Writer w;
    for (const Glyph& glyph : font.glyphs) {
        int xMin = 0;
        for (std::size_t i = 0; i < glyph.contours.size(); ++i) {
            for (std::size_t k = 0; k < glyph.contours[i].size(); ++k)
                xMin = i == 0 && k == 0 ? glyph.contours[i][k].x : std::min(xMin, glyph.contours[i][k].x);
        }
        w.U16(glyph.advance);
        w.U16(xMin);
    }
    return w.bytes;
}

inline std::string Cmap(const Font& font)
{
    struct Segment {
        int code;
        int glyph;
    };
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < font.glyphs.size(); ++i)
        if (font.glyphs[i].codePoint)
            segments.push_back({ int(font.glyphs[i].codePoint), int(i) });
    std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.code < b.code; });
    segments.push_back({0xFFFF, 0});
    const int count = int(segments.size());
    int searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= count * 2) {
        searchRange *= 2;
        ++entrySelector;
    }
    Writer table;
    table.U16(4);
    table.U16(16 + 8 * count);
    table.U16(0);
    table.U16(count * 2);
    table.U16(searchRange);
    table.U16(entrySelector);
    table.U16(count * 2 - searchRange);
    for (const Segment& s : segments)
        table.U16(s.code);
    table.U16(0);
    for (const Segment& s : segments)
        table.U16(s.code);
    for (const Segment& s : segments)
        table.U16(s.code == 0xFFFF ? 1 : s.glyph - s.code);
    for (std::size_t i = 0; i < segments.size(); ++i)
        table.U16(0);
    Writer w;
    w.U16(0);
    w.U16(1);
    w.U16(3);
    w.U16(font.symbol ? 0 : 1);
    w.U32(12);
    w.Append(table.bytes);
    return w.bytes;
}

inline std::string Name(const Font& font)
{
    Writer text;
    for (const char ch : font.familyName)
        text.U16(static_cast<unsigned char>(ch));
    Writer w;
    w.U16(0);
    w.U16(1);
    w.U16(6 + 12);
    w.U16(3);
    w.U16(1);
    w.U16(0x409);
    w.U16(1);  // family name
    w.U16(int(text.bytes.size()));
    w.U16(0);
    w.Append(text.bytes);
    return w.bytes;
}

// The box of a composite is not checked by FreeType; a unit square will do.
inline void GlyfComposite(Writer& w, const Glyph& glyph)
{
    w.U16(0xFFFF); // a composite
    w.Zeros(4);
    w.U16(1);
    w.U16(1);
    for (std::size_t i = 0; i < glyph.components.size(); ++i) {
        const Component& component = glyph.components[i];
        const bool more = i + 1 < glyph.components.size();
        w.U16(0x0001 | 0x0002 | (more ? 0x0020 : 0)); // word offsets, as x and y; more follow
        w.U16(component.glyph);
        w.U16(component.dx);
        w.U16(component.dy);
    }
    w.Align4();
}

inline void GlyfGlyph(Writer& w, const Glyph& glyph)
{
    if (!glyph.components.empty())
        return GlyfComposite(w, glyph);
    if (glyph.contours.empty())
        return;
    int xMin = 32767, yMin = 32767, xMax = -32768, yMax = -32768;
    for (const Contour& contour : glyph.contours) {
        for (const OutlinePoint& p : contour) {
            xMin = std::min(xMin, p.x);
            yMin = std::min(yMin, p.y);
            xMax = std::max(xMax, p.x);
            yMax = std::max(yMax, p.y);
        }
    }
    w.U16(int(glyph.contours.size()));
    w.U16(xMin);
    w.U16(yMin);
    w.U16(xMax);
    w.U16(yMax);
    int end = -1;
    for (const Contour& contour : glyph.contours) {
        end += int(contour.size());
        w.U16(end);
    }
    w.U16(0);  // no instructions
    for (const Contour& contour : glyph.contours) {
        for (const OutlinePoint& p : contour)
            w.U8(p.onCurve ? 1 : 0);
    }
    int previous = 0;
    for (const Contour& contour : glyph.contours) {
        for (const OutlinePoint& p : contour) {
            w.U16(p.x - previous);
            previous = p.x;
        }
    }
    previous = 0;
    for (const Contour& contour : glyph.contours) {
        for (const OutlinePoint& p : contour) {
            w.U16(p.y - previous);
            previous = p.y;
        }
    }
    w.Align4();
}

inline void CffNumber(Writer& w, int value)
{
    w.U8(28);
    w.U16(value);
}

inline std::string CharString(const Glyph& glyph)
{
    Writer w;
    int x = 0, y = 0;
    for (const Contour& contour : glyph.contours) {
        CffNumber(w, contour[0].x - x);
        CffNumber(w, contour[0].y - y);
        w.U8(21);  // rmoveto
        x = contour[0].x;
        y = contour[0].y;
        for (std::size_t i = 1; i < contour.size();) {
            const int count = contour[i].onCurve ? 1 : 3;
            for (int k = 0; k < count && i < contour.size(); ++k, ++i) {
                CffNumber(w, contour[i].x - x);
                CffNumber(w, contour[i].y - y);
                x = contour[i].x;
                y = contour[i].y;
            }
            w.U8(count == 1 ? 5 : 8);  // rlineto, rrcurveto
        }
    }
    w.U8(14);  // endchar
    return w.bytes;
}

inline std::string Index(const std::vector<std::string>& items)
{
    Writer w;
    w.U16(int(items.size()));
    if (items.empty())
        return w.bytes;
    w.U8(4);
    std::uint32_t offset = 1;
    w.U32(offset);
    for (const std::string& item : items) {
        offset += std::uint32_t(item.size());
        w.U32(offset);
    }
    for (const std::string& item : items)
        w.Append(item);
    return w.bytes;
}

inline std::string Cff(const Font& font)
{
    const std::string header("\x01\x00\x04\x04", 4);
    const std::string names = Index({font.familyName});
    const std::string strings = Index({});
    const std::string globalSubrs = Index({});
    std::vector<std::string> charStrings;
    for (const Glyph& glyph : font.glyphs)
        charStrings.push_back(CharString(glyph));
    const std::string charStringIndex = Index(charStrings);
    const std::string privateDict("\x8b\x14\x8b\x15", 4);  // default and nominal width 0

    // The top dictionary's size does not depend on the offsets it holds (five-byte numbers).
    auto topDict = [](std::uint32_t charStringsOffset, std::uint32_t privateSize, std::uint32_t privateOffset) {
        Writer w;
        w.U8(29);
        w.U32(charStringsOffset);
        w.U8(17);
        w.U8(29);
        w.U32(privateSize);
        w.U8(29);
        w.U32(privateOffset);
        w.U8(18);
        return w.bytes;
    };
    const std::size_t topIndexSize = Index({topDict(0, 0, 0)}).size();
    const std::uint32_t charStringsOffset =
        std::uint32_t(header.size() + names.size() + topIndexSize + strings.size() + globalSubrs.size());
    const std::uint32_t privateOffset = charStringsOffset + std::uint32_t(charStringIndex.size());
    const std::string top =
        Index({topDict(charStringsOffset, std::uint32_t(privateDict.size()), privateOffset)});
    return header + names + top + strings + globalSubrs + charStringIndex + privateDict;
}

}  // namespace detail

// The font file's bytes.
inline std::string Build(const Font& font)
{
    using namespace detail;
    struct Table {
        std::string tag;
        std::string data;
    };
    std::vector<Table> tables;
    if (font.cff) {
        tables.push_back({"CFF ", Cff(font)});
    } else {
        Writer glyf, loca;
        for (const Glyph& glyph : font.glyphs) {
            loca.U32(std::uint32_t(glyf.bytes.size()));
            GlyfGlyph(glyf, glyph);
        }
        loca.U32(std::uint32_t(glyf.bytes.size()));
        tables.push_back({"glyf", glyf.bytes});
        tables.push_back({"loca", loca.bytes});
    }
    tables.push_back({"cmap", Cmap(font)});
    tables.push_back({"head", Head(font, true)});
    tables.push_back({"hhea", Hhea(font)});
    tables.push_back({"hmtx", Hmtx(font)});
    tables.push_back({"maxp", Maxp(font)});
    tables.push_back({"name", Name(font)});
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });

    Writer w;
    w.U32(font.cff ? 0x4F54544F : 0x00010000);  // "OTTO" or TrueType
    const int count = int(tables.size());
    int searchRange = 1, entrySelector = 0;
    while (searchRange * 2 <= count) {
        searchRange *= 2;
        ++entrySelector;
    }
    w.U16(count);
    w.U16(searchRange * 16);
    w.U16(entrySelector);
    w.U16(count * 16 - searchRange * 16);
    std::uint32_t offset = std::uint32_t(12 + 16 * count);
    for (const Table& table : tables) {
        w.Append(table.tag);
        w.U32(0);
        w.U32(offset);
        w.U32(std::uint32_t(table.data.size()));
        offset += std::uint32_t((table.data.size() + 3) / 4 * 4);
    }
    for (const Table& table : tables) {
        w.Append(table.data);
        w.Align4();
    }
    return w.bytes;
}

// A font of one glyph, "A", under the family name.
inline std::string OneLetter(const std::string& family, bool cff = false, bool symbol = false)
{
    Font font;
    font.familyName = family;
    font.cff = cff;
    font.symbol = symbol;
    font.glyphs = {{0, 500, {}}, {U'A', 400, {{{0, 0}, {400, 0}, {200, 400}}}}};
    return Build(font);
}

// Writes the font into a folder that lasts as long as the process and makes it available to
// the process by family name.
inline bool Register(const std::string& fileName, const std::string& bytes)
{
    static TempFolder folder;
    return RegisterFontFile(Text(folder.Write(fileName, bytes).string()));
}

}  // namespace TestFont
