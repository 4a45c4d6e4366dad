/*
 * Emulates a drawing context on top of a QImage, painting with a short-lived QPainter in each
 * drawing call. CreateImageDC builds the record behind the handle, the setters and SelectObject
 * change its state, and Rectangle and DrawText read that state when they paint. Pens, brushes and
 * fonts are borrowed: the context counts its selections on them but does not delete them.
 * Coordinates are widened to 64 bits and cut to the image before they reach Qt, so extreme
 * rectangles cannot overflow. DrawText also logs each accepted request, whether or not any pixel
 * changes.
 */
#include "device_context.h"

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

#include "file_system.h"
#include "gui_application.h"

// The state behind an HDC. The pen, brush and font pointers must not be null once the context is
// handed out, because the drawing functions follow them unchecked.
struct DeviceContextRecord {
    QImage image;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    // The two resolutions are only reported to callers; neither scales what is drawn here. They
    // start equal and are set separately.
    int resolution = 96;
    int attributeResolution = 96;
    std::vector<DrawnText> drawnTexts;
};

namespace {

// Larger sizes are drawn at this em size; nothing legible is lost in an editor's view.
constexpr int kLargestEm = 16384;
// The em size used when a font asks for the default height.
constexpr int kDefaultEm = 12;
// Images larger than this are refused rather than risk exhausting memory.
constexpr int kLargestSide = 16384;
// Tighter than the side limit alone: 8192 x 8192 is exactly this area and passes, while 16384 x
// 16384 passes the side check but not this one.
constexpr long long kLargestArea = 64LL * 1024 * 1024;
// A context that lives long keeps only its latest texts in the record.
constexpr std::size_t kDrawnTextsKept = 1024;

// Goes through the components because COLORREF keeps red in the low byte and Qt's packed colours
// keep blue there.
QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

long long Clamp(long long value, long long low, long long high)
{
    return std::min(std::max(value, low), high);
}

// The part of the rectangle (left, top) to (right, bottom), right and bottom excluded, that
// lies in the image; empty when none does.
QRect InImage(const QImage& image, long long left, long long top, long long right, long long bottom)
{
    // Clamping comes before the narrowing to int, so the casts below cannot lose bits. In an image
    // 100 wide, -5 to 250 becomes 0 to 100.
    const long long l = Clamp(left, 0, image.width());
    const long long t = Clamp(top, 0, image.height());
    const long long r = Clamp(right, 0, image.width());
    const long long b = Clamp(bottom, 0, image.height());
    if (r <= l || b <= t)
        return QRect();
    return QRect(int(l), int(t), int(r - l), int(b - t));
}

// Counts one more context that has the object selected. Stock objects are left out of the count,
// here and in Release, so the two stay balanced.
void Hold(HGDIOBJ object)
{
    if (object && !object->stock)
        ++object->selections;
}

void Release(HGDIOBJ object)
{
    if (object && !object->stock)
        --object->selections;
}

// A logical font as drawn: the Qt font at an integral em size and the cell above and below
// the baseline, measured the way the original platform measures TrueType fonts (the OS/2
// table's Windows ascent and descent) so that centred text sits where it sat there.
struct RealizedFont {
    QFont font;
    int ascent = 0;
    int descent = 0;
};

// Reads an unsigned big-endian 16-bit value: bytes 0x03 0x84 give 900. The casts matter because a
// plain char may be signed, and a byte of 0x80 or more would then turn negative.
int Big16(const QByteArray& table, int offset)
{
    return (std::uint8_t(table[offset]) << 8) | std::uint8_t(table[offset + 1]);
}

// Works in two passes: it sets up the face at a probe size to learn ascent and descent per em,
// then turns lfHeight into a pixel size and scales both by it.
RealizedFont Realize(const LOGFONT& logFont)
{
    EnsureGuiApplication();
    // A name that fills the whole array has no terminator, so the bound is tested before the
    // character is read.
    int faceLength = 0;
    while (faceLength < LF_FACESIZE && logFont.lfFaceName[faceLength])
        ++faceLength;
    // An empty face name keeps the application's default family.
    QFont font = QGuiApplication::font();
    if (faceLength > 0)
        font.setFamilies({QString(reinterpret_cast<const QChar*>(logFont.lfFaceName), faceLength)});
    // FW_DONTCARE counts as normal; other weights are held to 1 to 1000, the range Qt accepts.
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
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid() && raw.unitsPerEm() > 0) {
        const QByteArray os2 = raw.fontTable("OS/2");
        // The Windows ascent is at bytes 74 and 75 and the descent at 76 and 77, so a shorter
        // table cannot hold both.
        if (os2.size() >= 78) {
            ascentPerEm = Big16(os2, 74) / raw.unitsPerEm();
            descentPerEm = Big16(os2, 76) / raw.unitsPerEm();
        }
    }
    // Fonts without a usable OS/2 table fall back to Qt's metrics, which are in pixels at the
    // probe size and so are divided by it.
    if (ascentPerEm + descentPerEm <= 0) {
        const QFontMetricsF metrics(font);
        ascentPerEm = metrics.ascent() / kProbeEm;
        descentPerEm = metrics.descent() / kProbeEm;
    }

    // A negative lfHeight gives the em size directly, a positive one the cell height. With ascent
    // 0.9 and descent 0.3 per em, -20 gives em 20, and 24 gives 24 / 1.2 = 20 as well. Negating as
    // a double avoids overflow for the lowest LONG.
    double em = kDefaultEm;
    if (logFont.lfHeight < 0)
        em = -double(logFont.lfHeight);
    else if (logFont.lfHeight > 0 && ascentPerEm + descentPerEm > 0)
        em = std::round(logFont.lfHeight / (ascentPerEm + descentPerEm));
    // Clamped while still a double, so the conversion to int is in range and the size is at least
    // one pixel.
    const int pixels = int(std::clamp(em, 1.0, double(kLargestEm)));
    font.setPixelSize(pixels);
    return {font, int(std::lround(ascentPerEm * pixels)), int(std::lround(descentPerEm * pixels))};
}

// The text as shown, with the position of the character a prefix underlines (or -1).
QString WithoutPrefixes(const char16_t* text, int length, bool prefixes, int& underlined)
{
    // "&File" gives "File" with position 0, "a&&b" gives "a&b" with -1, and a lone "&" at the end
    // is dropped. With several prefixes the last one wins.
    underlined = -1;
    QString shown;
    for (int i = 0; i < length; ++i) {
        if (prefixes && text[i] == u'&') {
            if (++i >= length)
                break;
            // The size before the append is the index the character is about to get in the shown
            // text, not in the source.
            if (text[i] != u'&')
                underlined = int(shown.size());
        }
        shown += QChar(text[i]);
    }
    return shown;
}

}  // namespace

HDC CreateImageDC(int width, int height)
{
    // The width is widened before multiplying so the area is computed in 64 bits.
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide ||
        static_cast<long long>(width) * height > kLargestArea)
        return nullptr;
    // Must come before the screen and its resolution are asked for below, which need the
    // application object.
    EnsureGuiApplication();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::white);
    auto* hdc = new DeviceContextRecord;
    hdc->image = std::move(image);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or with one that reports no positive resolution, 96 is used.
    const int dpi = screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
    hdc->resolution = hdc->attributeResolution = dpi > 0 ? dpi : 96;
    hdc->pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    hdc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    hdc->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return hdc;
}

BOOL DeleteDC(HDC hdc)
{
    if (!hdc)
        return FALSE;
    // Only the selection counts are given back; the objects live on and remain their owner's to
    // delete.
    Release(hdc->pen);
    Release(hdc->brush);
    Release(hdc->font);
    delete hdc;
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    if (!hdc || !object)
        return nullptr;
    HGDIOBJ previous = nullptr;
    // The object's kind picks the slot and makes the downcast valid.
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
    }
    // Holding before releasing keeps the count from touching zero when the selected object is
    // selected again: 1, 2, 1.
    Hold(object);
    Release(previous);
    return previous;
}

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
    // Both axes share one value, as pixels are square here.
    return hdc && (index == LOGPIXELSX || index == LOGPIXELSY) ? hdc->resolution : 0;
}

int GetAttributeDeviceCaps(HDC hdc, int index)
{
    return hdc && (index == LOGPIXELSX || index == LOGPIXELSY) ? hdc->attributeResolution : 0;
}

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
    // 0 is not a valid mode, so callers can tell it from a previous mode.
    if (!hdc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(hdc->backgroundMode, mode);
}

int GetBkMode(HDC hdc)
{
    return hdc ? hdc->backgroundMode : 0;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    if (!hdc)
        return FALSE;
    // Sorts the corners and widens them, so that adding the pen width below cannot overflow.
    const long long l = std::min(left, right);
    const long long r = std::max(left, right);
    const long long t = std::min(top, bottom);
    const long long b = std::max(top, bottom);
    QPainter painter(&hdc->image);
    if (!hdc->brush->hollow)
        painter.fillRect(InImage(hdc->image, l, t, r, b), ToQColor(hdc->brush->color));
    // The frame is painted over the fill as four bands. For 10,10 to 50,30 and a pen width of 2
    // they cover rows 10-11 and 28-29 and columns 10-11 and 48-49. Any style but PS_NULL is drawn
    // solid.
    if (hdc->pen->style != PS_NULL) {
        const long long w = hdc->pen->width;
        const QColor color = ToQColor(hdc->pen->color);
        painter.fillRect(InImage(hdc->image, l, t, r, t + w), color);
        painter.fillRect(InImage(hdc->image, l, b - w, r, b), color);
        painter.fillRect(InImage(hdc->image, l, t, l + w, b), color);
        painter.fillRect(InImage(hdc->image, r - w, t, r, b), color);
    }
    return TRUE;
}

int DrawText(HDC hdc, const char16_t* text, int count, RECT* rect, UINT format)
{
    if (!hdc || !text || !rect)
        return 0;
    // Any negative count, not just -1, measures up to the terminator.
    const int length = count >= 0 ? count : int(std::char_traits<char16_t>::length(text));
    // Trims in batches rather than on each call: at 2048 records the oldest 1025 go, leaving 1023,
    // and the push below makes 1024.
    if (hdc->drawnTexts.size() >= 2 * kDrawnTextsKept)
        hdc->drawnTexts.erase(hdc->drawnTexts.begin(), hdc->drawnTexts.end() - kDrawnTextsKept + 1);
    // Logged before any layout or clipping, with the "&" prefixes still in the text.
    hdc->drawnTexts.push_back({CString(text, length), *rect, format, hdc->font->logFont, hdc->textColor});

    int underlined = -1;
    const QString shown = WithoutPrefixes(text, length, !(format & DT_NOPREFIX), underlined);
    const RealizedFont realized = Realize(hdc->font->logFont);
    const QFontMetricsF metrics(realized.font);
    // Measured on the text without its prefixes, so a dropped "&" does not shift centred or
    // right-aligned text.
    const long long width = std::llround(metrics.horizontalAdvance(shown));
    const long long height = realized.ascent + realized.descent;

    const RECT& r = *rect;
    // For left 10, right 110 and width 40, centring gives 10 + 60 / 2 = 40. Text wider than the
    // rectangle gets a start left of it and overhangs both sides. DT_CENTER wins over DT_RIGHT.
    long long x = r.left;
    if (format & DT_CENTER)
        x = r.left + (static_cast<long long>(r.right) - r.left - width) / 2;
    else if (format & DT_RIGHT)
        x = r.right - width;
    // Without DT_SINGLELINE the vertical flags are ignored and the text starts at the top.
    long long y = r.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = r.top + (static_cast<long long>(r.bottom) - r.top - height) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = r.bottom - height;

    const QRect whole = hdc->image.rect();
    const QRect clip = (format & DT_NOCLIP) ? whole : InImage(hdc->image, r.left, r.top, r.right, r.bottom);
    if (!clip.isEmpty() && !shown.isEmpty()) {
        QPainter painter(&hdc->image);
        painter.setClipRect(clip);
        // Opaque mode fills only the text's own cell, not the whole rectangle, and does so before
        // the glyphs are drawn.
        if (hdc->backgroundMode == OPAQUE)
            painter.fillRect(InImage(hdc->image, x, y, x + width, y + height), ToQColor(hdc->backgroundColor));
        const QColor color = ToQColor(hdc->textColor);
        // Qt places text by its baseline, so the ascent is added to the top of the cell.
        const double baseline = double(y + realized.ascent);
        painter.setFont(realized.font);
        painter.setPen(color);
        painter.drawText(QPointF(double(x), baseline), shown);
        if (underlined >= 0) {
            // The underline starts after the advance of the characters before it and is at least
            // one pixel thick.
            const double start = metrics.horizontalAdvance(shown.left(underlined));
            const double advance = metrics.horizontalAdvance(shown.mid(underlined, 1));
            painter.fillRect(QRectF(double(x) + start, baseline + metrics.underlinePos(), advance,
                                    std::max(1.0, metrics.lineWidth())),
                             color);
        }
    }
    // The height is returned even when clipping or empty text left nothing to draw.
    return int(std::min<long long>(height, std::numeric_limits<int>::max()));
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    if (!hdc || !hdc->image.valid(x, y))
        return CLR_INVALID;
    // Repacked by component, since QRgb and COLORREF order red and blue differently.
    const QRgb pixel = hdc->image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

bool SaveImageAsPng(HDC hdc, const char16_t* path)
{
    return hdc && path && hdc->image.save(QString::fromStdString(NativePath(path)), "PNG");
}

const std::vector<DrawnText>& GetDrawnTexts(HDC hdc)
{
    // The shared empty list gives a null context something valid to refer to. For a real context
    // the reference lasts until DeleteDC, and further DrawText calls change the list.
    static const std::vector<DrawnText> none;
    return hdc ? hdc->drawnTexts : none;
}
