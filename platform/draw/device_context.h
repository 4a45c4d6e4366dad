// Device contexts that draw into an image in memory, as the host's design view hands one to
// the extension. Coordinates are pixels; a context starts white, with the black pen, the
// white brush, the system font, black text on an opaque white background.
#pragma once

#include <vector>

#include "platform/base/cstring.h"
#include "platform/draw/drawn_text.h"
#include "platform/draw/gdi_objects.h"
#include "platform/base/geometry.h"
#include "platform/base/win_types.h"

enum : int {
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    PLANES = 14,
    NUMCOLORS = 24,
    RASTERCAPS = 38,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    SIZEPALETTE = 104,
};

// RASTERCAPS bits. Every device here holds true colour: none has RC_PALETTE.
enum : int {
    RC_BITBLT = 0x0001,
    RC_BITMAP64 = 0x0008,
    RC_DI_BITMAP = 0x0080,
    RC_PALETTE = 0x0100,
    RC_DIBTODEV = 0x0200,
    RC_STRETCHBLT = 0x0800,
    RC_STRETCHDIB = 0x2000,
};

// What clipping calls return.
enum : int {
    ERROR = 0,
    NULLREGION = 1,
    SIMPLEREGION = 2,
};

enum : UINT {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_NOPREFIX = 0x800,
};

enum : UINT {
    OBJ_PEN = 1,
    OBJ_BRUSH = 2,
    OBJ_FONT = 6,
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The image is width x height pixels, white; both resolutions start at the screen's logical
// resolution. Null when a side is below 1 or above 16384, the image holds more than 64 Mi
// pixels, or it cannot be had.
HDC CreateImageDC(int width, int height);
BOOL DeleteDC(HDC hdc);

// Returns the object of the same kind selected before, or null when hdc or object is null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// LOGPIXELSX and LOGPIXELSY of the output device, its size (HORZRES, VERTRES), and a 32-bit
// true-colour device's RASTERCAPS, BITSPIXEL (32), PLANES (1), NUMCOLORS (-1) and SIZEPALETTE
// (0); 0 for anything else.
int GetDeviceCaps(HDC hdc, int index);
// The same question put to the attribute device, which answers text measurements on the
// original platform (a class-library context's m_hAttribDC) and may differ from the output.
int GetAttributeDeviceCaps(HDC hdc, int index);
// Logical pixels per inch; a value below 1 is refused (FALSE).
BOOL SetDeviceResolution(HDC hdc, int dpi);
BOOL SetAttributeResolution(HDC hdc, int dpi);

COLORREF SetTextColor(HDC hdc, COLORREF color);  // returns the colour before, CLR_INVALID for a null hdc
COLORREF GetTextColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);  // TRANSPARENT or OPAQUE; returns the mode before, 0 on failure
int GetBkMode(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);  // returns the colour before, CLR_INVALID for a null hdc
COLORREF GetBkColor(HDC hdc);

// The viewport origin: the device point where logical (0, 0) is drawn. The old origin goes
// to `previous` when it is given.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
// Clipping to rectangles: IntersectClipRect narrows what later calls may draw to the logical
// rectangle; SelectClipRgn with a null region removes the clipping. Both return NULLREGION,
// SIMPLEREGION or ERROR.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int SelectClipRgn(HDC hdc, const void* region);
// The logical bounds of what may be drawn.
int GetClipBox(HDC hdc, RECT* rect);

// Palettes. SelectPalette returns the palette selected before - the stock DEFAULT_PALETTE at
// first, which selected back frees the context's hold on a palette - and null for a null
// palette. RealizePalette maps nothing on a true-colour device and returns 0.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hdc);

// Fills the rectangle (right and bottom edges excluded, corners in any order) with the brush
// and frames it with the pen; the frame's whole width lies inside the rectangle.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

// One line of text in the selected font, placed in rect by DT_LEFT, DT_CENTER or DT_RIGHT and,
// with DT_SINGLELINE, DT_TOP, DT_VCENTER or DT_BOTTOM, and clipped to rect unless DT_NOCLIP.
// Line breaks are not made. Without DT_NOPREFIX "&x" underlines x and "&&" shows one "&".
// count -1 takes text up to its terminator. Returns the height of the text, 0 on failure.
int DrawText(HDC hdc, const char16_t* text, int count, RECT* rect, UINT format);

// The width and height of the text in the selected font, as DrawText places it (no prefixes).
BOOL GetTextExtentPoint32W(HDC hdc, const char16_t* text, int count, SIZE* size);

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

enum : BYTE {
    TMPF_FIXED_PITCH = 0x01,  // set for a proportional font, as on the original platform
    TMPF_VECTOR = 0x02,
    TMPF_TRUETYPE = 0x04,
};

// The metrics of the selected font: the cell (ascent and descent) as DrawText uses it, the
// average width from the font's OS/2 table where it has one.
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);

COLORREF GetPixel(HDC hdc, int x, int y);  // CLR_INVALID outside the image
bool SaveImageAsPng(HDC hdc, const char16_t* path);

// What the DrawText calls on the context were asked to draw (drawn_text.h).
const std::vector<DrawnText>& GetDrawnTexts(HDC hdc);
