/*
 * Gives each memory context a QImage to draw into, while a bitmap object keeps its own COLORREF
 * pixels. Selecting a bitmap copies its pixels into the context's image, and they return to the
 * bitmap when it is selected out. Until then the bitmap does not show what was drawn, so select it
 * out before reading its pixels.
 */
#include "platform/draw/memory_context.h"

#include <QImage>
#include <QPainter>

#include "platform/draw/device_context_record.h"

namespace {

constexpr int kLargestSide = 16384;

QImage ImageOf(const BitmapObject& bitmap)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            const COLORREF c = bitmap.pixels[std::size_t(y) * std::size_t(bitmap.width) + std::size_t(x)];
            line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    return image;
}

HBITMAP StockBitmap()
{
    // Shared by all contexts and not marked as selected, so several may have it at once.
    static BitmapObject bitmap { 1, 1, { RGB(255, 255, 255) }, true, false };
    return &bitmap;
}

} // namespace

HDC CreateCompatibleDC(HDC) { return CreateImageDC(1, 1); }

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        return nullptr;
    auto* bitmap = new BitmapObject;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.assign(std::size_t(width) * std::size_t(height), RGB(255, 255, 255));
    return bitmap;
}

HBITMAP SelectObject(HDC hdc, HBITMAP bitmap)
{
    // A bitmap belongs to one context at a time, but selecting it again into its own context is
    // allowed.
    if (!hdc || !bitmap || hdc->target || (bitmap->selected && hdc->bitmap != bitmap))
        return nullptr;
    const HBITMAP previous = hdc->bitmap ? hdc->bitmap : StockBitmap();
    // Comes before the image is replaced: when the same bitmap is selected again, its drawn pixels
    // must be stored before ImageOf reads them.
    ReleaseContextBitmap(hdc);
    hdc->image = ImageOf(*bitmap);
    if (bitmap != StockBitmap()) {
        bitmap->selected = true;
        hdc->bitmap = bitmap;
    }
    return previous;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD operation)
{
    if (!destination || width <= 0 || height <= 0)
        return FALSE;
    // The far edges are added as long long, since x + width could overflow int.
    const QRect target = destination->Area(x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    if (target.isEmpty())
        return TRUE;
    QPainter painter(&destination->Pixels());
    if (operation == BLACKNESS || operation == WHITENESS) {
        painter.fillRect(target, operation == BLACKNESS ? Qt::black : Qt::white);
        return TRUE;
    }
    if (operation != SRCCOPY || !source)
        return FALSE;
    // The part of the source that lands on the drawable target.
    const QPoint shift = QPoint(xSource, ySource) + source->origin - (QPoint(x, y) + destination->origin);
    // With zero origins, x = 10 and xSource = 0, the shift is -10, so a target clipped to start at
    // 15 reads the source from 5.
    painter.drawImage(target, source->Pixels(), target.translated(shift));
    return TRUE;
}
