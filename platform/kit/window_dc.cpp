/*
 * Makes device contexts over windows and takes them back. BeginPaint and GetDC share one builder,
 * which draws on the window's kept pixels or on a scratch image, and EndPaint ends in ReleaseDC.
 * Each context is allocated here, so every successful BeginPaint or GetDC needs its matching
 * release.
 */
#include "platform/kit/window_dc.h"

#include <QWidget>

#include "platform/draw/device_context_record.h"
#include "platform/kit/native_window.h"
#include "platform/qt/qt_rect.h"
#include "platform/kit/window.h"

namespace {

// A context over the window: its own pixels when it keeps them, else a scratch image. The
// screen's context (no window) answers questions about the screen.
HDC WindowContext(HWND hwnd)
{
    if (!hwnd) {
        const HDC screen = CreateImageDC(1, 1);
        if (screen)
            screen->screen = true;
        return screen;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    QWidget* widget = WidgetOf(hwnd);
    NativeWindow* record = NativeWindow::Of(widget);
    auto* hdc = new DeviceContextRecord;
    InitializeContext(*hdc);
    if (QImage* surface = record ? record->Surface() : nullptr) {
        hdc->target = surface;
        hdc->origin = record->ClientArea().topLeft();
    } else {
        // At least 1 by 1, because a QImage without width or height is null and cannot be painted
        // on.
        hdc->image = QImage(std::max(widget->width(), 1), std::max(widget->height(), 1), QImage::Format_RGB32);
        hdc->image.fill(Qt::white);
    }
    return hdc;
}

}  // namespace

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    if (!paint)
        return nullptr;
    *paint = {};
    const HDC hdc = WindowContext(hwnd);
    if (!hdc)
        return nullptr;
    paint->hdc = hdc;
    NativeWindow* record = NativeWindow::Of(hwnd);
    // A scratch context reports the whole area and leaves the window's marks alone.
    if (!record || !record->Surface()) {
        const QRect all = hdc->Pixels().rect();
        paint->rcPaint = {0, 0, all.width(), all.height()};
        return hdc;
    }
    const QRect marked = record->InvalidRegion().boundingRect() & hdc->Pixels().rect();
    hdc->clip = marked.isEmpty() ? QRect(0, 0, 0, 0) : marked;
    // From surface to client coordinates: with the client area at (2, 2), a mark at (12, 22) is
    // reported at (10, 20).
    paint->rcPaint = ToRect(marked.translated(-hdc->origin));
    const bool erase = record->TakeErase();
    // Cleared before WM_ERASEBKGND is sent, so an area its handler marks is not wiped out here.
    record->Validate(record->InvalidRegion());
    if (erase)
        paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, WPARAM(hdc)) == 0;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint || !paint->hdc)
        return FALSE;
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    return WindowContext(hwnd);
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    if (!hdc)
        return 0;
    // Read before DeleteDC, after which hdc must not be touched.
    const bool shown = hdc->target != nullptr;
    DeleteDC(hdc);
    if (shown && IsWindow(hwnd))
        WidgetOf(hwnd)->update();
    return 1;
}
