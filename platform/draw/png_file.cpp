/*
 * Encodes a picture as PNG in memory and passes the bytes on for writing only when encoding
 * succeeded, so a failed encoding does not touch the file; a bitmap is first converted to a QImage
 * and takes the same route.
 */
#include "platform/draw/png_file.h"

#include <QBuffer>
#include <QImage>

#include "platform/base/file_system.h"

bool SaveImageAsPngFile(const QImage& image, const char16_t* path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG")
        && WriteWholeFile(path, bytes.constData(), std::size_t(bytes.size()));
}

bool SaveBitmapAsPng(HBITMAP bitmap, const char16_t* path)
{
    if (!bitmap)
        return false;
    QImage image(bitmap->width, bitmap->height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x) {
            const COLORREF c = bitmap->pixels[std::size_t(y) * std::size_t(bitmap->width) + std::size_t(x)];
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return SaveImageAsPngFile(image, path);
}
