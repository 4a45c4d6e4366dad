// Pens, brushes, logical fonts and palettes: the drawing objects a device context selects,
// with the handles of the original interface. An object knows its own kind, so a handle of the wrong
// kind is refused rather than misused.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

constexpr int LF_FACESIZE = 32;

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

constexpr BYTE DEFAULT_CHARSET = 1;

constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE CLEARTYPE_NATURAL_QUALITY = 6;

// lfHeight < 0: the character height (em size) in pixels; > 0: the cell height (ascent plus
// descent); 0: a default size. lfWidth, lfEscapement and lfOrientation are kept but not drawn.
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;  // 1 to 1000; FW_DONTCARE draws as FW_NORMAL
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;  // NONANTIALIASED_QUALITY draws without smoothing; the others with it
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];  // a family name, terminated; empty for the default family
};

// Sets lfFaceName to the family name, cut to LF_FACESIZE - 1 characters.
void SetFaceName(LOGFONT& logFont, std::u16string_view face);

enum : int {
    PS_SOLID = 0,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

enum : int {
    WHITE_BRUSH = 0,
    NULL_BRUSH = 5,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    SYSTEM_FONT = 13,
    DEFAULT_PALETTE = 15,
    DEFAULT_GUI_FONT = 17,
};

enum class GdiObjectKind { pen, brush, font, palette };

struct GdiObject {
    GdiObject(GdiObjectKind kind, bool stock) : kind(kind), stock(stock) {}
    GdiObjectKind kind;
    bool stock;          // never deleted
    int selections = 0;  // device contexts that hold it selected
};

struct PenObject : GdiObject {
    PenObject(int style, int width, COLORREF color, bool stock = false)
        : GdiObject(GdiObjectKind::pen, stock), style(style), width(width), color(color) {}
    int style;
    int width;  // in pixels, at least 1
    COLORREF color;
};

struct BrushObject : GdiObject {
    BrushObject(COLORREF color, bool hollow, bool stock = false)
        : GdiObject(GdiObjectKind::brush, stock), color(color), hollow(hollow) {}
    COLORREF color;
    bool hollow;  // paints nothing
};

struct FontObject : GdiObject {
    FontObject(const LOGFONT& logFont, bool stock = false) : GdiObject(GdiObjectKind::font, stock), logFont(logFont) {}
    LOGFONT logFont;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// A logical palette of palNumEntries entries; the record is followed by the entries beyond the
// first, as on the original platform.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

struct PaletteObject : GdiObject {
    explicit PaletteObject(std::vector<PALETTEENTRY> entries, bool stock = false)
        : GdiObject(GdiObjectKind::palette, stock), entries(std::move(entries)) {}
    std::vector<PALETTEENTRY> entries;
};

using HGDIOBJ = GdiObject*;
using HPEN = PenObject*;
using HBRUSH = BrushObject*;
using HFONT = FontObject*;
using HPALETTE = PaletteObject*;

// Colours that name a palette entry (PALETTEINDEX) or ask for the nearest colour of the
// selected palette (PALETTERGB); on a device without palettes the latter is the colour itself.
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000 | index; }
constexpr COLORREF PALETTERGB(int r, int g, int b) { return 0x02000000 | RGB(r, g, b); }

HBRUSH CreateSolidBrush(COLORREF color);
// PS_SOLID, PS_INSIDEFRAME or PS_NULL; a width below 1 draws 1 pixel wide. Null for any other
// style. Every frame this layer draws lies inside its rectangle, whatever the style.
HPEN CreatePen(int style, int width, COLORREF color);
// Null when logFont is null.
HFONT CreateFontIndirect(const LOGFONT* logFont);
// Null when palette is null, has no entries or is not version 0x300.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// The shared objects above; null for an index this layer does not have.
HGDIOBJ GetStockObject(int index);

// Copies the object's record (LOGFONT for a font) into buffer and returns the bytes copied;
// with a null buffer, returns the size of the record. 0 for pens, brushes, palettes, a null
// object or a buffer too small.
int GetObject(HGDIOBJ object, int size, void* buffer);

// Releases a pen, brush, font or palette. A stock object is left alone (TRUE); an object still
// selected into a device context is not released (FALSE), so that no context holds a dangling
// handle.
BOOL DeleteObject(HGDIOBJ object);
