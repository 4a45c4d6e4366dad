/*
 * Creates, describes and frees the drawing objects behind the handles. Created objects live on the
 * heap until DeleteObject, while stock objects are statics shared by all callers. The kind stored
 * in an object decides which cast is made; its stock flag and selection count decide whether it
 * may be freed.
 */
#include "platform/draw/gdi_objects.h"

#include <algorithm>
#include <cstring>

namespace {

LOGFONT StockFont(LONG height, LONG weight)
{
    LOGFONT font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    // The desktop's generic family: fontconfig resolves it to an installed sans-serif face.
    SetFaceName(font, u"Sans Serif");
    return font;
}

}  // namespace

void SetFaceName(LOGFONT& logFont, std::u16string_view face)
{
    const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
    // The fill starts where the copy ended and clears the rest, so a terminator always follows: a
    // 40-character name keeps 31 characters and one null.
    std::fill(std::copy_n(face.begin(), length, logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return new BrushObject(color, false);
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_INSIDEFRAME && style != PS_NULL)
        return nullptr;
    return new PenObject(style, width < 1 ? 1 : width, color);
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return nullptr;
    LOGFONT copy = *logFont;
    // A caller's name may fill all 32 characters; the copy is cut to 31 so that it ends.
    copy.lfFaceName[LF_FACESIZE - 1] = 0;
    return new FontObject(copy);
}

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0)
        return nullptr;
    // The two pointers are a range that is copied, so the caller must really supply palNumEntries
    // entries after the header.
    return new PaletteObject({palette->palPalEntry, palette->palPalEntry + palette->palNumEntries});
}

HGDIOBJ GetStockObject(int index)
{
    static BrushObject whiteBrush(RGB(255, 255, 255), false, true);
    static BrushObject nullBrush(0, true, true);
    static PenObject blackPen(PS_SOLID, 1, 0, true);
    static PenObject nullPen(PS_NULL, 1, 0, true);
    // The original desktop's sizes: a 16-pixel bold system font, an 8-point (at 96 dpi) GUI font.
    static FontObject systemFont(StockFont(16, FW_BOLD), true);
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign makes it an
    // em height.
    static FontObject guiFont(StockFont(-11, FW_NORMAL), true);
    // The system's 20 static colours would be here; on a true-colour device none is needed.
    static PaletteObject defaultPalette({{0, 0, 0, 0}, {255, 255, 255, 0}}, true);
    switch (index) {
    case WHITE_BRUSH:
        return &whiteBrush;
    case NULL_BRUSH:
        return &nullBrush;
    case BLACK_PEN:
        return &blackPen;
    case NULL_PEN:
        return &nullPen;
    case SYSTEM_FONT:
        return &systemFont;
    case DEFAULT_GUI_FONT:
        return &guiFont;
    case DEFAULT_PALETTE:
        return &defaultPalette;
    default:
        return nullptr;
    }
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    if (!object || object->kind != GdiObjectKind::font)
        return 0;
    constexpr int kSize = int(sizeof(LOGFONT));
    // Tested before size, so a size query may pass any size.
    if (!buffer)
        return kSize;
    if (size < kSize)
        return 0;
    std::memcpy(buffer, &static_cast<FontObject*>(object)->logFont, sizeof(LOGFONT));
    return kSize;
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    // Tested before the selection count, so a stock object gives TRUE even while selected.
    if (object->stock)
        return TRUE;
    if (object->selections > 0)
        return FALSE;
    // GdiObject has no virtual destructor: deleting through the real type is what runs the right
    // one, such as that of a palette's vector.
    switch (object->kind) {
    case GdiObjectKind::pen:
        delete static_cast<HPEN>(object);
        break;
    case GdiObjectKind::brush:
        delete static_cast<HBRUSH>(object);
        break;
    case GdiObjectKind::font:
        delete static_cast<HFONT>(object);
        break;
    case GdiObjectKind::palette:
        delete static_cast<HPALETTE>(object);
        break;
    }
    return TRUE;
}
