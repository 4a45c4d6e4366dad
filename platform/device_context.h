// Device contexts that draw into an image in memory, as the host's design view hands one to
// the extension. Coordinates are pixels; a context starts white, with the black pen, the
// white brush, the system font, black text on an opaque white background.
#pragma once

#include <vector>

#include "cstring.h"
#include "gdi_objects.h"
#include "win_types.h"

enum : int {
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
};

enum : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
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

// LOGPIXELSX and LOGPIXELSY of the output device; 0 for anything else.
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

// Fills the rectangle (right and bottom edges excluded, corners in any order) with the brush
// and frames it with the pen; the frame's whole width lies inside the rectangle.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

// One line of text in the selected font, placed in rect by DT_LEFT, DT_CENTER or DT_RIGHT and,
// with DT_SINGLELINE, DT_TOP, DT_VCENTER or DT_BOTTOM, and clipped to rect unless DT_NOCLIP.
// Line breaks are not made. Without DT_NOPREFIX "&x" underlines x and "&&" shows one "&".
// count -1 takes text up to its terminator. Returns the height of the text, 0 on failure.
int DrawText(HDC hdc, const char16_t* text, int count, RECT* rect, UINT format);

COLORREF GetPixel(HDC hdc, int x, int y);  // CLR_INVALID outside the image
bool SaveImageAsPng(HDC hdc, const char16_t* path);

// What the DrawText calls on the context were asked to draw, oldest first: a record for tests
// that check more than pixels. It holds at least the latest 1024 calls.
struct DrawnText {
    CString text;
    RECT rect;
    UINT format;
    LOGFONT font;
    COLORREF color;
};
const std::vector<DrawnText>& GetDrawnTexts(HDC hdc);
