/*
 * Carries out the platform's window calls on Qt widgets. Most calls turn the handle into a live
 * widget first and answer FALSE, null or 0 when there is none. A widget with a NativeWindow record
 * takes its style, control id, client area and invalid region from that record; a plain Qt widget
 * falls back to what Qt knows of it. Text is read and written through messages, so each window's
 * own procedure decides what its text is. Client coordinates are shifted by the client area's
 * origin on the way to and from Qt.
 */
#include "platform/kit/window.h"

#include <algorithm>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/draw/gui_application.h"
#include "platform/kit/native_window.h"
#include "platform/kit/window_classes.h"
#include "platform/qt/qt_rect.h"

namespace {

// A widget can still exist after its record has ended; it then counts as gone, and callers get
// null.
QWidget* Live(HWND hwnd)
{
    return IsWindow(hwnd) ? WidgetOf(hwnd) : nullptr;
}

DWORD CurrentStyle(const QWidget* widget)
{
    const NativeWindow* record = NativeWindow::Of(widget);
    // These two bits are taken from the widget and not from the stored style, because showing or
    // enabling a widget does not update the record.
    DWORD style = record ? record->windowStyle & ~(WS_VISIBLE | WS_DISABLED) : 0;
    // isHidden and WA_ForceDisabled describe the widget's own state: a child of a hidden or
    // disabled parent still reports itself as visible and enabled here.
    if (!widget->isHidden())
        style |= WS_VISIBLE;
    if (widget->testAttribute(Qt::WA_ForceDisabled))
        style |= WS_DISABLED;
    return style;
}

void SetStyle(QWidget* widget, NativeWindow* record, DWORD style)
{
    // The old style has to be read before the record is overwritten, as the comparisons and
    // StyleChanged depend on it. The widget is touched only for a bit that differs.
    const DWORD old = CurrentStyle(widget);
    record->windowStyle = style;
    if ((old ^ style) & WS_DISABLED)
        widget->setEnabled(!(style & WS_DISABLED));
    if ((old ^ style) & WS_VISIBLE)
        widget->setVisible(style & WS_VISIBLE);
    record->StyleChanged(old);
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendToWindow(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* widget = Live(hwnd);
    if (!widget)
        return FALSE;
    // Runs from the event loop, after the caller has returned. The widget is the timer's context,
    // so the message is dropped if the widget is destroyed first. A pointer in wParam or lParam
    // must stay valid until then.
    QTimer::singleShot(0, widget, [hwnd, message, wParam, lParam] { SendMessage(hwnd, message, wParam, lParam); });
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    if (!WidgetOf(hwnd))
        return FALSE;
    const NativeWindow* record = NativeWindow::Of(hwnd);
    // A Qt widget without a record counts as a window for as long as it exists; one with a record,
    // until that record has ended.
    return !record || !record->Ended();
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, void*, LPVOID param)
{
    EnsureGuiApplication();
    WindowCreation creation;
    creation.className = className;
    creation.text = windowName;
    creation.style = style;
    creation.exStyle = exStyle;
    // The same argument is a control id for a child window and a menu for others, so the id is
    // taken only with WS_CHILD.
    creation.id = (style & WS_CHILD) ? int(reinterpret_cast<UINT_PTR>(menuOrId)) : 0;
    creation.geometry = QRect(x, y, std::max(width, 0), std::max(height, 0));
    creation.parent = parent ? Live(parent) : nullptr;
    // A parent that was given but is no longer alive makes the call fail; going on would create a
    // window without a parent.
    if (parent && !creation.parent)
        return nullptr;
    // The structure lists height before width and y before x. It carries the sizes as the caller
    // gave them, while the geometry above raises negative ones to 0.
    CREATESTRUCT cs = {param, nullptr, menuOrId, parent, height, width, y, x, LONG(style), windowName, className, exStyle};
    return HandleOf(CreateWindowOfClass(creation, nullptr, &cs));
}

BOOL DestroyWindow(HWND hwnd)
{
    QWidget* widget = Live(hwnd);
    if (!widget)
        return FALSE;
    DestroyAndRelease(widget);
    return TRUE;
}

HWND GetDlgItem(HWND parent, int id)
{
    const auto isItem = [id](const QWidget* control, const NativeWindow* record, const QWidget* of) {
        // Direct children only, and no top-level windows: a dialog whose Qt parent is this window
        // is not one of its items.
        return record && !record->Ended() && record->controlId == id && !control->isWindow()
            && control->parentWidget() == of;
    };
    NativeWindow* parentRecord = NativeWindow::Of(parent);
    if (parentRecord && !parentRecord->Ended()) {
        // A remembered control is checked again before use, since it may have been destroyed,
        // moved to another parent or given another id. If the check fails, the search below runs.
        const HWND known = parentRecord->dlgItems.value(id);
        const NativeWindow* record = NativeWindow::Of(known);
        if (record && isItem(record->Widget(), record, parentRecord->Widget()))
            return known;
    }
    QWidget* widget = Live(parent);
    if (!widget)
        return nullptr;
    // The first child of the id; remembered only where it is the one, so that the answer stays
    // the first one's.
    HWND found = nullptr;
    bool alone = true;
    for (QObject* child : widget->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // control is null for a child that is not a widget; isItem tests the record before it
        // touches the control.
        if (!isItem(control, NativeWindow::Of(control), widget))
            continue;
        // A second match ends the search. The first one is still the answer, but it is not
        // remembered, so the next call looks through the children again.
        if (found) {
            alone = false;
            break;
        }
        found = HandleOf(control);
    }
    if (parentRecord && found && alone)
        parentRecord->dlgItems.insert(id, found);
    return found;
}

int GetDlgCtrlID(HWND hwnd)
{
    const NativeWindow* record = NativeWindow::Of(Live(hwnd));
    return record ? record->controlId : 0;
}

HWND GetParent(HWND hwnd)
{
    QWidget* widget = Live(hwnd);
    return widget ? HandleOf(widget->parentWidget()) : nullptr;
}

HWND GetTopLevelWindow(HWND hwnd)
{
    QWidget* widget = Live(hwnd);
    return widget ? HandleOf(widget->window()) : nullptr;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    // Null text is sent as an empty string, so a window procedure does not receive a null pointer
    // here.
    return IsWindow(hwnd) ? BOOL(SendMessage(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : u""))) : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size)
{
    // Terminated up front, so the buffer holds an empty string even if the window writes nothing.
    if (size > 0 && buffer)
        buffer[0] = 0;
    return size > 0 ? int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), LPARAM(buffer))) : 0;
}

int GetWindowTextLengthW(HWND hwnd)
{
    return int(SendMessage(hwnd, WM_GETTEXTLENGTH));
}

CString GetWindowText(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    // One unit more than the length, for the terminator. For "Save" that is 5; the call returns 4
    // and the string is cut to the 4 units really copied.
    std::u16string text(std::size_t(length) + 1, u'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), length + 1)));
    return CString(std::move(text));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    return SetWindowTextW(GetDlgItem(dialog, id), text);
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size)
{
    QWidget* widget = Live(hwnd);
    if (!widget || !buffer || size <= 0)
        return 0;
    const NativeWindow* record = NativeWindow::Of(widget);
    const CString name = record ? record->className : CString(QString(widget->metaObject()->className()).toStdU16String());
    // One place is kept for the terminator: "Button" with a size of 4 gives "But" and returns 3.
    const int count = std::min(name.GetLength(), size - 1);
    std::copy_n(name.str().data(), count, buffer);
    buffer[count] = 0;
    return count;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    QWidget* widget = Live(hwnd);
    if (!widget)
        return FALSE;
    const BOOL wasDisabled = widget->testAttribute(Qt::WA_ForceDisabled);
    widget->setEnabled(enable != FALSE);
    // The result tells whether the window was disabled before, not whether the call worked.
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    QWidget* widget = Live(hwnd);
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

BOOL ShowWindow(HWND hwnd, int command)
{
    QWidget* widget = Live(hwnd);
    if (!widget)
        return FALSE;
    const BOOL wasVisible = !widget->isHidden();
    if (command == SW_HIDE) {
        widget->hide();
        return wasVisible;
    }
    const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
    // Has to be set before show, which reads it. It is written in both directions so that an
    // earlier show without activation does not affect this one.
    widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    widget->show();
    if (widget->isWindow())
        BringToFront(widget, activate);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    QWidget* widget = Live(hwnd);
    // Stricter than the WS_VISIBLE bit: isVisible also needs every ancestor up to the window to be
    // shown.
    return widget && widget->isVisible();
}

HWND SetFocus(HWND hwnd)
{
    const HWND previous = GetFocus();
    QWidget* widget = Live(hwnd);
    // A null or dead handle takes the focus away from whichever widget has it.
    if (!widget) {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        return previous;
    }
    // Qt holds back the keyboard focus until the widget's window is active, so the window is
    // activated first.
    if (!widget->window()->isActiveWindow())
        widget->window()->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus()
{
    return QCoreApplication::instance() ? HandleOf(QApplication::focusWidget()) : nullptr;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    QWidget* widget = Live(hwnd);
    if (!widget)
        return FALSE;
    NativeWindow* record = NativeWindow::Of(widget);
    if (!record) {
        // Without a record there is no client area to place the rectangle in, so the whole widget
        // is updated.
        widget->update();
        return TRUE;
    }
    const QRect client = record->ClientArea();
    // The caller's rectangle starts at the client area's corner. With that corner at (2, 2), a
    // rectangle from (0, 0) to (10, 10) becomes (2, 2) to (12, 12) in the widget.
    const QRect area = rect ? ToQRect(*rect).translated(client.topLeft()) : client;
    record->Invalidate(QRegion(area), erase != FALSE);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    QWidget* widget = Live(hwnd);
    if (!widget)
        return FALSE;
    // A window with its own surface paints only if something is invalid; others are repainted at
    // once in any case.
    if (NativeWindow* record = NativeWindow::Of(widget); record && record->Surface())
        record->PaintIfInvalid();
    else
        widget->repaint();
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, const void* region, UINT flags)
{
    QWidget* widget = Live(hwnd);
    // Regions are not supported; the call fails before anything is changed.
    if (!widget || region)
        return FALSE;
    NativeWindow* record = NativeWindow::Of(widget);
    if (flags & RDW_INVALIDATE)
        InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    if ((flags & RDW_VALIDATE) && record) {
        const QRect client = record->ClientArea();
        record->Validate(QRegion(rect ? ToQRect(*rect).translated(client.topLeft()) : client));
    }
    // Comes last, so that it paints what the steps above left invalid.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    QWidget* widget = Live(hwnd);
    if (!widget || !rect)
        return FALSE;
    const NativeWindow* record = NativeWindow::Of(widget);
    const QSize size = record ? record->ClientArea().size() : widget->size();
    *rect = {0, 0, size.width(), size.height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    QWidget* widget = Live(hwnd);
    if (!widget || !rect)
        return FALSE;
    // A top-level window's rectangle includes its frame; a child's is its own area in screen
    // coordinates.
    if (widget->isWindow())
        *rect = ToRect(widget->frameGeometry());
    else
        *rect = ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL)
{
    // SWP_NOZORDER makes the null insertAfter meaningless; without it the null would be taken as a
    // place in the stacking order.
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    QWidget* widget = Live(hwnd);
    if (!widget)
        return FALSE;
    // A top-level window's rectangle includes its frame; Qt sizes the client area.
    const QSize frame = widget->isWindow() ? widget->frameGeometry().size() - widget->size() : QSize(0, 0);
    if (!(flags & SWP_NOSIZE))
        widget->resize(std::max(width - frame.width(), 0), std::max(height - frame.height(), 0));
    if (!(flags & SWP_NOMOVE)) {
        if (widget->isWindow())
            widget->move(x, y);
        else
            widget->move(QPoint(x, y) + ClientOrigin(widget->parentWidget()));
    }
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_BOTTOM)
            widget->lower();
        else if ((insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) && widget->isWindow())
            BringToFront(widget, !(flags & SWP_NOACTIVATE));
        else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)
            widget->raise();
        else if (QWidget* sibling = Live(insertAfter))
            widget->stackUnder(sibling);
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    // Tested after the show flag, so a call with both flags ends with the window hidden.
    if (flags & SWP_HIDEWINDOW)
        widget->hide();
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    QWidget* widget = Live(hwnd);
    if (!widget || !point)
        return FALSE;
    const QPoint screen = widget->mapToGlobal(ClientOrigin(widget) + QPoint(point->x, point->y));
    *point = {screen.x(), screen.y()};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    QWidget* widget = Live(hwnd);
    if (!widget || !point)
        return FALSE;
    const QPoint client = widget->mapFromGlobal(QPoint(point->x, point->y)) - ClientOrigin(widget);
    *point = {client.x(), client.y()};
    return TRUE;
}

HWND SetCapture(HWND hwnd)
{
    const HWND previous = GetCapture();
    // A null or dead handle leaves the present capture in place; ReleaseCapture is what ends it.
    if (QWidget* widget = Live(hwnd))
        widget->grabMouse();
    return previous;
}

BOOL ReleaseCapture()
{
    if (QCoreApplication::instance())
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    return TRUE;
}

HWND GetCapture()
{
    return QCoreApplication::instance() ? HandleOf(QWidget::mouseGrabber()) : nullptr;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    QWidget* widget = Live(hwnd);
    if (!widget)
        return 0;
    const NativeWindow* record = NativeWindow::Of(widget);
    switch (index) {
    case GWL_STYLE:
        return LONG_PTR(CurrentStyle(widget));
    case GWL_EXSTYLE:
        return record ? LONG_PTR(record->windowExStyle) : 0;
    case GWL_ID:
        return record ? record->controlId : 0;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    QWidget* widget = Live(hwnd);
    NativeWindow* record = NativeWindow::Of(widget);
    if (!record)
        return 0;
    // Read before the switch, because the answer is the value that is about to be replaced.
    const LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        SetStyle(widget, record, DWORD(value));
        break;
    case GWL_EXSTYLE:
        record->windowExStyle = DWORD(value);
        break;
    case GWL_ID:
        // The parent may still remember this control under its old id; GetDlgItem compares the id
        // again and passes over such an entry.
        record->controlId = int(value);
        break;
    default:
        return 0;
    }
    return old;
}

HWND GetMainWindow() { return MainWindow(); }

void SetMainWindow(HWND hwnd)
{
    EnsureGuiApplication();
    SetMainWindowHandle(hwnd);
}
