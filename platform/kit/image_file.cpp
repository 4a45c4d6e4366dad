/*
 * Waits for a window to be exposed and painted, takes its picture from the screen or from the
 * widget itself, and writes it as a PNG file.
 */
#include "platform/kit/image_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>

#include "platform/base/file_system.h"
#include "platform/kit/qt_window.h"

namespace {

constexpr int kExposeMilliseconds = 2000;

}  // namespace

bool SaveWindowAsPng(HWND window, const char16_t* path)
{
    if (!IsWindow(window))
        return false;
    QWidget* widget = WidgetOf(window);
    // A window just shown may not be on the screen yet.
    QElapsedTimer waited;
    waited.start();
    // A window without a native handle is not waited for. When the time runs out the picture is
    // taken anyway.
    while (widget->window()->windowHandle() && !widget->window()->windowHandle()->isExposed() &&
           waited.elapsed() < kExposeMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    QPixmap picture;
    if (widget->isWindow()) {
        // geometry() leaves out the title bar and the frame.
        const QRect area = widget->geometry();
        if (QScreen* screen = widget->screen())
            picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }
    // Child windows come here, and top-level ones whose screen grab yielded nothing; grab()
    // renders the widget without the windows over it.
    if (picture.isNull())
        picture = widget->grab();
    return SaveImageAsPngFile(picture.toImage(), path);
}
