/*
 * Gets pictures of bitmaps and windows into PNG files. Both kinds become a QImage and end in
 * SaveImageAsPngFile, which encodes in memory first, so that a failed encoding never touches the
 * file.
 */
#include "image_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>

#include "file_system.h"
#include "qt_window.h"

namespace {

constexpr int kExposeMilliseconds = 2000;

}  // namespace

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
            // Rows lie one after another without padding. COLORREF and QRgb order red and blue
            // differently, so the parts are taken out and put together again.
            const COLORREF c = bitmap->pixels[std::size_t(y) * std::size_t(bitmap->width) + std::size_t(x)];
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return SaveImageAsPngFile(image, path);
}

bool SaveWindowAsPng(HWND window, const char16_t* path)
{
    if (!IsWindow(window))
        return false;
    QWidget* widget = WidgetOf(window);
    // A window just shown may not be on the screen yet.
    QElapsedTimer waited;
    waited.start();
    // Exposure arrives as an event, so events must run while waiting. After two seconds the
    // picture is taken anyway.
    while (widget->window()->windowHandle() && !widget->window()->windowHandle()->isExposed() &&
           waited.elapsed() < kExposeMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    QPixmap picture;
    // Grabbing the screen's area includes whatever lies over the window, which the widget's own
    // grab would miss.
    if (widget->isWindow()) {
        const QRect area = widget->geometry();
        if (QScreen* screen = widget->screen())
            picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }
    // Child windows, and platforms that refuse a screen grab, have the widget paint itself
    // instead.
    if (picture.isNull())
        picture = widget->grab();
    return SaveImageAsPngFile(picture.toImage(), path);
}
