/*
 * Paints rectangles and text into a context's pixels with Qt and answers questions about its
 * fonts, colours and device. Callers pass logical coordinates; Area adds the viewport origin and
 * cuts the result to the image and the clip before anything is filled. Drawing and measuring text
 * both go through Realize, so they agree on the font's cell. Selecting an object counts a hold on
 * it, and DeleteDC gives up those holds and hands the pixels to a selected bitmap before the
 * context goes.
 */
#include "platform/draw/device_context.h"

#include "platform/draw/device_context_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QString>

#include "platform/base/file_system.h"
#include "platform/draw/gui_application.h"
#include "platform/draw/png_file.h"
#include "platform/qt/qt_rect.h"
#include "platform/qt/qt_text.h"
#include "platform/draw/screen.h"

namespace {

// Larger sizes are drawn at this em size; nothing legible is lost in an editor's view.
constexpr int kLargestEm = 16384;
// The em size used when a font asks for the default height.
constexpr int kDefaultEm = 12;
// Images larger than this are refused rather than risk exhausting memory.
constexpr int kLargestSide = 16384;
// 67,108,864 pixels, or 256 MiB at four bytes each. It is tighter than the side limit: 16384 x
// 4096 just fits, 16384 x 16384 does not.
constexpr long long kLargestArea = 64LL * 1024 * 1024;
// A context that lives long keeps only its latest texts in the record.
constexpr std::size_t kDrawnTextsKept = 1024;

long long Clamp(long long value, long long low, long long high)
{
    return std::min(std::max(value, low), high);
}

// Counts one selection per context, so an object selected into two contexts stands at 2. Stock
// objects are shared and never deleted, so they go uncounted. Each Hold needs one matching LetGo.
void Hold(HGDIOBJ object)
{
    if (object && !object->stock)
        ++object->selections;
}

void LetGo(HGDIOBJ object)
{
    if (object && !object->stock)
        --object->selections;
}

// Font tables are big-endian: bytes 0x07 0x6C give 0x076C, or 1900. The casts keep a byte above
// 0x7F from turning negative. The caller checks that offset + 1 lies inside the table.
int Big16(const QByteArray& table, int offset)
{
    return (std::uint8_t(table[offset]) << 8) | std::uint8_t(table[offset + 1]);
}

// A bitmap takes the pixels of the memory context it was selected into.
void StorePixels(const QImage& image, BitmapObject& bitmap)
{
    // Stops at the smaller of the two sizes; bitmap pixels beyond the image keep their values.
    for (int y = 0; y < bitmap.height && y < image.height(); ++y) {
        // Reading a row as QRgb needs an image of 32 bits per pixel, such as the Format_RGB32 that
        // CreateImageDC makes.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < bitmap.width && x < image.width(); ++x)
            bitmap.pixels[std::size_t(y) * std::size_t(bitmap.width) + std::size_t(x)]
                = RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
}

}  // namespace

// Turns a font description into a Qt font and its cell in whole pixels. The face's ascent and
// descent per em are found first, because a positive lfHeight is a cell height and can only be
// turned into an em size through them.
RealizedFont Realize(const LOGFONT& logFont)
{
    EnsureGuiApplication();
    int faceLength = 0;
    // A name that fills the whole array has no terminator, so the bound must be tested first.
    while (faceLength < LF_FACESIZE && logFont.lfFaceName[faceLength])
        ++faceLength;
    QFont font = QGuiApplication::font();
    if (faceLength > 0)
        font.setFamilies({QString(reinterpret_cast<const QChar*>(logFont.lfFaceName), faceLength)});
    // FW_DONTCARE is 0 and would be clamped to 1, the thinnest weight, if it were not replaced
    // first.
    const LONG weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    font.setWeight(QFont::Weight(std::clamp<LONG>(weight, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);

    // The cell's shape per em, from the face that this family and style resolve to.
    constexpr int kProbeEm = 1000;
    font.setPixelSize(kProbeEm);
    double ascentPerEm = 0;
    double descentPerEm = 0;
    // Gives the face Qt really resolved to, which may be a substitute for the family asked for.
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid() && raw.unitsPerEm() > 0) {
        const QByteArray os2 = raw.fontTable("OS/2");
        // Offsets 74 and 76 hold usWinAscent and usWinDescent, so 78 bytes is the least that
        // contains both.
        if (os2.size() >= 78) {
            ascentPerEm = Big16(os2, 74) / raw.unitsPerEm();
            descentPerEm = Big16(os2, 76) / raw.unitsPerEm();
        }
    }
    // Reached when the table is absent, too short or holds zeros; Qt's own metrics at the probe
    // size then give the shape.
    if (ascentPerEm + descentPerEm <= 0) {
        const QFontMetricsF metrics(font);
        ascentPerEm = metrics.ascent() / kProbeEm;
        descentPerEm = metrics.descent() / kProbeEm;
    }

    // Height 0 keeps the default, a negative height is the em itself and a positive one the whole
    // cell. With 0.9 ascent and 0.2 descent per em, -20 and 22 both give an em of 20. Converting
    // to double before negating avoids overflow at the lowest LONG.
    double em = kDefaultEm;
    if (logFont.lfHeight < 0)
        em = -double(logFont.lfHeight);
    else if (logFont.lfHeight > 0 && ascentPerEm + descentPerEm > 0)
        em = std::round(logFont.lfHeight / (ascentPerEm + descentPerEm));
    // A tiny cell height can round to 0, which is no valid pixel size.
    const int pixels = int(std::clamp(em, 1.0, double(kLargestEm)));
    font.setPixelSize(pixels);
    // Ascent and descent are rounded separately, and callers add the two: 9.4 and 2.4 make a cell
    // of 11, not 12.
    return {font, int(std::lround(ascentPerEm * pixels)), int(std::lround(descentPerEm * pixels))};
}

// In device coordinates. A null clip stands for no clipping.
QRect DeviceContextRecord::Drawable()
{
    const QRect pixels = Pixels().rect();
    return clip.isNull() ? pixels : pixels & clip;
}

// Takes logical edges, right and bottom excluded, and returns device pixels. On a 100 x 50 image
// with origin (10, 0) and no clip, 0..200 by 0..20 becomes x 10..100, 90 wide and 20 high. The
// sums are made in long long and clamped before narrowing, so extreme coordinates cannot overflow.
// Edges in the wrong order give a null rectangle.
QRect DeviceContextRecord::Area(long long left, long long top, long long right, long long bottom)
{
    const QRect drawable = Drawable();
    // QRect::right() is the last pixel inside, hence the 1 added to get an excluded edge.
    const long long l = Clamp(left + origin.x(), drawable.left(), drawable.right() + 1LL);
    const long long t = Clamp(top + origin.y(), drawable.top(), drawable.bottom() + 1LL);
    const long long r = Clamp(right + origin.x(), drawable.left(), drawable.right() + 1LL);
    const long long b = Clamp(bottom + origin.y(), drawable.top(), drawable.bottom() + 1LL);
    if (r <= l || b <= t)
        return QRect();
    return QRect(int(l), int(t), int(r - l), int(b - t));
}

// A high byte of 0x01 marks a palette index in the low 16 bits. An index past the end takes the
// last entry: 0x01000005 with three entries gives entry 2. The test for an empty palette must come
// first, or size() - 1 would wrap. Other values are read as plain red, green and blue.
QColor DeviceContextRecord::Color(COLORREF color) const
{
    if ((color >> 24) == 0x01 && palette && !palette->entries.empty()) {
        const std::size_t index = std::min<std::size_t>(color & 0xFFFF, palette->entries.size() - 1);
        const PALETTEENTRY& entry = palette->entries[index];
        return QColor(entry.peRed, entry.peGreen, entry.peBlue);
    }
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Copies the pixels out before dropping the link, then leaves the bitmap free to be selected
// elsewhere. Without a bitmap it does nothing, but hdc itself must not be null.
void ReleaseContextBitmap(HDC hdc)
{
    if (!hdc->bitmap)
        return;
    StorePixels(hdc->image, *hdc->bitmap);
    hdc->bitmap->selected = false;
    hdc->bitmap = nullptr;
}

// Fills the object slots, which Rectangle and DrawText follow without a null check, so it must run
// before a context is used. No Hold is needed because stock objects are not counted.
void InitializeContext(DeviceContextRecord& hdc)
{
    hdc.resolution = hdc.attributeResolution = GetScreenResolution();
    hdc.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    hdc.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    hdc.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    hdc.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}

HDC CreateImageDC(int width, int height)
{
    // The product is taken in long long, as two int sides could overflow it.
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide ||
        static_cast<long long>(width) * height > kLargestArea)
        return nullptr;
    EnsureGuiApplication();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    // A new QImage has undefined contents until it is filled.
    image.fill(Qt::white);
    auto* hdc = new DeviceContextRecord;
    hdc->image = std::move(image);
    InitializeContext(*hdc);
    return hdc;
}

BOOL DeleteDC(HDC hdc)
{
    if (!hdc)
        return FALSE;
    // Without these, the selected objects would still count as held by a context that is gone, and
    // could not be deleted.
    LetGo(hdc->pen);
    LetGo(hdc->brush);
    LetGo(hdc->font);
    LetGo(hdc->palette);
    // Must come before the delete, since it reads the context's image.
    ReleaseContextBitmap(hdc);
    delete hdc;
    return TRUE;
}

// Swaps the object into the slot of its kind and returns the one it replaces, still alive, for the
// caller to select back.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    if (!hdc || !object)
        return nullptr;
    HGDIOBJ previous = nullptr;
    switch (object->kind) {
    case GdiObjectKind::pen:
        previous = std::exchange(hdc->pen, static_cast<HPEN>(object));
        break;
    case GdiObjectKind::brush:
        previous = std::exchange(hdc->brush, static_cast<HBRUSH>(object));
        break;
    case GdiObjectKind::font:
        previous = std::exchange(hdc->font, static_cast<HFONT>(object));
        break;
    case GdiObjectKind::palette:
        return nullptr;  // SelectPalette selects palettes
    }
    // Selecting the object already in place takes its count from 1 to 2 and back to 1, so the hold
    // survives.
    Hold(object);
    LetGo(previous);
    return previous;
}

// The handle stays the context's selection and no hold is added for the caller.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    if (!hdc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return hdc->pen;
    case OBJ_BRUSH:
        return hdc->brush;
    case OBJ_FONT:
        return hdc->font;
    default:
        return nullptr;
    }
}

int GetDeviceCaps(HDC hdc, int index)
{
    if (!hdc)
        return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return hdc->resolution;
    case HORZRES:
        // A screen context reports the screen's area; any other reports the size of its pixels.
        return hdc->screen ? ToQRect(GetScreenArea(false)).width() : hdc->Pixels().width();
    case VERTRES:
        return hdc->screen ? ToQRect(GetScreenArea(false)).height() : hdc->Pixels().height();
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    // SIZEPALETTE ends up here too.
    default:
        return 0;
    }
}

int GetAttributeDeviceCaps(HDC hdc, int index)
{
    return hdc && (index == LOGPIXELSX || index == LOGPIXELSY) ? hdc->attributeResolution : 0;
}

// Changes the figure reported by GetDeviceCaps and GetTextMetricsW. Neither the image nor the size
// of text follows it, since Realize takes lfHeight in pixels.
BOOL SetDeviceResolution(HDC hdc, int dpi)
{
    if (!hdc || dpi < 1)
        return FALSE;
    hdc->resolution = dpi;
    return TRUE;
}

BOOL SetAttributeResolution(HDC hdc, int dpi)
{
    if (!hdc || dpi < 1)
        return FALSE;
    hdc->attributeResolution = dpi;
    return TRUE;
}

// The value is kept as given and resolved by Color when drawing, so a palette index follows
// whatever palette is selected by then.
COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    if (!hdc)
        return CLR_INVALID;
    return std::exchange(hdc->textColor, color);
}

COLORREF GetTextColor(HDC hdc)
{
    return hdc ? hdc->textColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode)
{
    // Both valid modes are nonzero, which leaves 0 free to mean failure.
    if (!hdc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(hdc->backgroundMode, mode);
}

int GetBkMode(HDC hdc)
{
    return hdc ? hdc->backgroundMode : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    if (!hdc)
        return CLR_INVALID;
    return std::exchange(hdc->backgroundColor, color);
}

COLORREF GetBkColor(HDC hdc)
{
    return hdc ? hdc->backgroundColor : CLR_INVALID;
}

// Replaces the origin rather than adding to it. A clip already set stays where it is, as it is
// stored in device pixels.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    if (!hdc)
        return FALSE;
    if (previous)
        *previous = {hdc->origin.x(), hdc->origin.y()};
    hdc->origin = QPoint(x, y);
    return TRUE;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    if (!hdc)
        return ERROR;
    // Area already cuts to the clip in force, so calls nest: 0..100 followed by 50..200 leaves
    // 50..100.
    const QRect area = hdc->Area(left, top, right, bottom);
    // An empty clip still clips everything away; a null QRect would mean no clipping.
    hdc->clip = area.isEmpty() ? QRect(0, 0, 0, 0) : area;
    return area.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int SelectClipRgn(HDC hdc, const void* region)
{
    if (!hdc || region)
        return ERROR;
    hdc->clip = QRect();
    return SIMPLEREGION;
}

// Subtracts the origin that Area adds: an unclipped image 100 wide with its origin at x 10 reports
// -10..90.
int GetClipBox(HDC hdc, RECT* rect)
{
    if (!hdc || !rect)
        return ERROR;
    const QRect drawable = hdc->Drawable();
    if (drawable.isEmpty()) {
        *rect = {0, 0, 0, 0};
        return NULLREGION;
    }
    *rect = ToRect(drawable.translated(-hdc->origin));
    return SIMPLEREGION;
}

// The last argument has no effect. The old palette must be let go before the exchange replaces it
// in the slot.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL)
{
    if (!hdc || !palette)
        return nullptr;
    Hold(palette);
    LetGo(hdc->palette);
    return std::exchange(hdc->palette, palette);
}

UINT RealizePalette(HDC)
{
    return 0;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    if (!hdc)
        return FALSE;
    // Sorts the corners, and widens them so that adding or subtracting the pen width cannot
    // overflow.
    const long long l = std::min(left, right);
    const long long r = std::max(left, right);
    const long long t = std::min(top, bottom);
    const long long b = std::max(top, bottom);
    QPainter painter(&hdc->Pixels());
    // With a hollow brush the inside keeps its old pixels.
    if (!hdc->brush->hollow)
        painter.fillRect(hdc->Area(l, t, r, b), hdc->Color(hdc->brush->color));
    // The frame is four filled bars. A pen of width 2 on (0, 0, 10, 6) fills y 0..2 and 4..6, then
    // x 0..2 and 8..10; the corners are painted twice in the same colour.
    if (hdc->pen->style != PS_NULL) {
        const long long w = hdc->pen->width;
        const QColor color = hdc->Color(hdc->pen->color);
        painter.fillRect(hdc->Area(l, t, r, t + w), color);
        painter.fillRect(hdc->Area(l, b - w, r, b), color);
        painter.fillRect(hdc->Area(l, t, l + w, b), color);
        painter.fillRect(hdc->Area(r - w, t, r, b), color);
    }
    return TRUE;
}

// Records the request, lays the text out in logical coordinates from the realized cell, then
// paints it.
int DrawText(HDC hdc, const char16_t* text, int count, RECT* rect, UINT format)
{
    if (!hdc || !text || !rect)
        return 0;
    const int length = count >= 0 ? count : int(std::char_traits<char16_t>::length(text));
    // At 2048 entries the oldest go, leaving 1023 so that the new one makes 1024. Trimming in bulk
    // avoids shifting the whole vector on each call.
    if (hdc->drawnTexts.size() >= 2 * kDrawnTextsKept)
        hdc->drawnTexts.erase(hdc->drawnTexts.begin(), hdc->drawnTexts.end() - kDrawnTextsKept + 1);
    // Stored before any layout, so text that is clipped away is recorded too, with its & prefixes
    // intact. The font description is copied and does not depend on the font's lifetime.
    hdc->drawnTexts.push_back({CString(text, length), *rect, format, hdc->font->logFont, hdc->textColor});

    int underlined = -1;
    const QString given(reinterpret_cast<const QChar*>(text), length);
    const QString shown = (format & DT_NOPREFIX) ? given : WithoutMnemonic(given, &underlined);
    const RealizedFont realized = Realize(hdc->font->logFont);
    const QFontMetricsF metrics(realized.font);
    const long long width = std::llround(metrics.horizontalAdvance(shown));
    const long long height = realized.ascent + realized.descent;

    const RECT& r = *rect;
    // In a rect of 10..110, text 40 wide starts at 40 when centred and at 70 when right-aligned.
    // Centred text wider than the rect sticks out on both sides.
    long long x = r.left;
    if (format & DT_CENTER)
        x = r.left + (static_cast<long long>(r.right) - r.left - width) / 2;
    else if (format & DT_RIGHT)
        x = r.right - width;
    long long y = r.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = r.top + (static_cast<long long>(r.bottom) - r.top - height) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = r.bottom - height;

    // DT_NOCLIP lifts the limit of rect, but the context's own clip still applies.
    const QRect clip = (format & DT_NOCLIP) ? hdc->Drawable() : hdc->Area(r);
    if (!clip.isEmpty() && !shown.isEmpty()) {
        QPainter painter(&hdc->Pixels());
        painter.setClipRect(clip);
        // Covers just the text's cell, not the whole of rect.
        if (hdc->backgroundMode == OPAQUE)
            painter.fillRect(hdc->Area(x, y, x + width, y + height), hdc->Color(hdc->backgroundColor));
        // Comes after the clip and the background because Area has already added the origin to
        // those; from here on, logical coordinates are drawn.
        painter.translate(hdc->origin);
        const QColor color = hdc->Color(hdc->textColor);
        // Qt places text by its baseline, while y is the top of the cell.
        const double baseline = double(y + realized.ascent);
        painter.setFont(realized.font);
        painter.setPen(color);
        painter.drawText(QPointF(double(x), baseline), shown);
        // For "a&bc" the shown text is "abc" and the index is 1, so the line starts after the
        // width of "a" and is as wide as "b". It is at least one pixel thick.
        if (underlined >= 0) {
            const double start = metrics.horizontalAdvance(shown.left(underlined));
            const double advance = metrics.horizontalAdvance(shown.mid(underlined, 1));
            painter.fillRect(QRectF(double(x) + start, baseline + metrics.underlinePos(), advance,
                                    std::max(1.0, metrics.lineWidth())),
                             color);
        }
    }
    return int(std::min<long long>(height, std::numeric_limits<int>::max()));
}

// Uses the same font and rounding as DrawText, so its height equals what DrawText returns. An & is
// measured like any other character, and a negative count is refused.
BOOL GetTextExtentPoint32W(HDC hdc, const char16_t* text, int count, SIZE* size)
{
    if (!hdc || !text || !size || count < 0)
        return FALSE;
    const RealizedFont realized = Realize(hdc->font->logFont);
    const QFontMetricsF metrics(realized.font);
    const QString shown(reinterpret_cast<const QChar*>(text), count);
    *size = {LONG(std::lround(metrics.horizontalAdvance(shown))), realized.ascent + realized.descent};
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics)
{
    if (!hdc || !metrics)
        return FALSE;
    const LOGFONT& logFont = hdc->font->logFont;
    const RealizedFont realized = Realize(logFont);
    const QFontMetricsF qt(realized.font);
    const QRawFont raw = QRawFont::fromFont(realized.font);
    const int em = realized.font.pixelSize();
    double average = qt.averageCharWidth();
    if (raw.isValid() && raw.unitsPerEm() > 0) {
        const QByteArray os2 = raw.fontTable("OS/2");
        // Offset 2 holds xAvgCharWidth, a signed field in font units: 1100 of 2048 units at an em
        // of 16 gives 8.59, reported as 9. Qt's average stands when the table is missing.
        if (os2.size() >= 4)
            average = double(std::int16_t(Big16(os2, 2))) * em / raw.unitsPerEm();
    }
    *metrics = {};
    metrics->tmAscent = realized.ascent;
    metrics->tmDescent = realized.descent;
    metrics->tmHeight = realized.ascent + realized.descent;
    // The part of the cell beyond the em: a cell of 22 with an em of 20 gives 2. It is held at 0
    // when the cell is smaller.
    metrics->tmInternalLeading = std::max(metrics->tmHeight - em, 0);
    metrics->tmAveCharWidth = LONG(std::lround(average));
    metrics->tmMaxCharWidth = LONG(std::lround(qt.maxWidth()));
    metrics->tmWeight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = hdc->resolution;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = 0x1F;
    metrics->tmBreakChar = 0x20;
    metrics->tmItalic = logFont.lfItalic;
    metrics->tmUnderlined = logFont.lfUnderline;
    metrics->tmStruckOut = logFont.lfStrikeOut;
    metrics->tmPitchAndFamily = TMPF_TRUETYPE | TMPF_VECTOR | (qt.maxWidth() == qt.averageCharWidth() ? 0 : int(TMPF_FIXED_PITCH));
    metrics->tmCharSet = logFont.lfCharSet;
    return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    if (!hdc)
        return CLR_INVALID;
    // Reads at the shifted device point and ignores the clip. The bounds must be tested before
    // pixel() is called.
    const QPoint device = QPoint(x, y) + hdc->origin;
    if (!hdc->Pixels().valid(device))
        return CLR_INVALID;
    const QRgb pixel = hdc->Pixels().pixel(device);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

bool SaveImageAsPng(HDC hdc, const char16_t* path) { return hdc && path && SaveImageAsPngFile(hdc->Pixels(), path); }

// The reference points into the context: a later DrawText may move or trim the entries and
// DeleteDC destroys them, so copy what must last. A null hdc gets a shared empty list.
const std::vector<DrawnText>& GetDrawnTexts(HDC hdc)
{
    static const std::vector<DrawnText> none;
    return hdc ? hdc->drawnTexts : none;
}
