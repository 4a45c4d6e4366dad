#include "platform/kit/native_window.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#include "platform/qt/qt_text.h"
#include "platform/kit/window.h"
#include "platform/kit/window_dc.h"
#include "platform/kit/wnd.h"

namespace {

// The record's address on its widget, readable by every copy of the platform layer.
constexpr char kRecordProperty[] = "marvane.window";

int CopyText(const CString& text, WPARAM size, LPARAM buffer)
{
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || size == 0)
        return 0;
    const int count = std::min(text.GetLength(), int(size) - 1);
    std::copy_n(text.str().data(), count, out);
    out[count] = 0;
    return count;
}

}  // namespace

NativeWindow::NativeWindow(QWidget* widget, const WindowCreation& creation)
    : className(creation.className), windowStyle(creation.style), windowExStyle(creation.exStyle), controlId(creation.id),
      m_widget(widget)
{
    widget->setProperty(kRecordProperty, QVariant::fromValue(quintptr(this)));
}

NativeWindow::~NativeWindow()
{
    m_widget->setProperty(kRecordProperty, QVariant());
}

NativeWindow* NativeWindow::Of(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const QVariant record = widget->property(kRecordProperty);
    return record.isValid() ? reinterpret_cast<NativeWindow*>(record.value<quintptr>()) : nullptr;
}

NativeWindow* NativeWindow::Of(HWND hwnd)
{
    return Of(WidgetOf(hwnd));
}

LRESULT NativeWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        SetText(CString(reinterpret_cast<LPCWSTR>(lParam)));
        return TRUE;
    case WM_GETTEXT:
        return CopyText(Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return Text().GetLength();
    case WM_SETREDRAW:
        m_widget->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(Handle(), &paint);
        EndPaint(Handle(), &paint);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(Handle());
        return 0;
    default:
        return 0;
    }
}

QRect NativeWindow::ClientArea() const
{
    return m_widget->rect().adjusted(0, menuBarHeight, 0, 0);
}

CString NativeWindow::Text() const
{
    return FromQString(m_widget->windowTitle());
}

void NativeWindow::SetText(const CString& text)
{
    m_widget->setWindowTitle(ToQString(text));
}

LRESULT NativeWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_ended)
        return 0;
    // The record lives until the widget is released, which is never inside a handler, so it
    // may be used after the handler even when the CWnd deleted itself.
    const CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    const LRESULT result = attached ? attached->WindowProc(message, wParam, lParam) : Procedure(message, wParam, lParam);
    m_current = saved;
    return result;
}

void NativeWindow::Input(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg = {Handle(), message, wParam, lParam, 0, {0, 0}};
    const QPoint cursor = QCursor::pos();
    msg.pt = {cursor.x(), cursor.y()};
    if (!WalkPreTranslateTree(&msg) && !m_ended)
        Dispatch(message, wParam, lParam);
}

void NativeWindow::Command(UINT code)
{
    if (QWidget* parent = m_widget->parentWidget())
        SendMessage(HandleOf(parent), WM_COMMAND, MAKEWPARAM(WORD(controlId), WORD(code)), LPARAM(Handle()));
}

LRESULT NativeWindow::Notify(NMHDR& header, UINT code)
{
    header.hwndFrom = Handle();
    header.idFrom = UINT_PTR(controlId);
    header.code = code;
    QWidget* parent = m_widget->parentWidget();
    return parent ? SendMessage(HandleOf(parent), WM_NOTIFY, WPARAM(controlId), LPARAM(&header)) : 0;
}

void NativeWindow::DrawItem(DRAWITEMSTRUCT& item, UINT controlType)
{
    item.CtlType = controlType;
    item.CtlID = UINT(controlId);
    item.hwndItem = Handle();
    if (QWidget* parent = m_widget->parentWidget())
        SendMessage(HandleOf(parent), WM_DRAWITEM, WPARAM(controlId), LPARAM(&item));
}

void NativeWindow::MeasureItem(MEASUREITEMSTRUCT& item, UINT controlType)
{
    item.CtlType = controlType;
    item.CtlID = UINT(controlId);
    if (QWidget* parent = m_widget->parentWidget())
        SendMessage(HandleOf(parent), WM_MEASUREITEM, WPARAM(controlId), LPARAM(&item));
}

void NativeWindow::Invalidate(const QRegion& region, bool erase)
{
    if (!Surface()) {
        m_widget->update(region);
        return;
    }
    m_invalid += region;
    m_erase = m_erase || erase;
    m_widget->update(region);
}

void NativeWindow::Validate(const QRegion& region)
{
    m_invalid -= region;
    if (m_invalid.isEmpty())
        m_erase = false;
}

bool NativeWindow::TakeErase()
{
    return std::exchange(m_erase, false);
}

void NativeWindow::PaintIfInvalid()
{
    if (m_invalid.isEmpty() || !m_widget->updatesEnabled())
        return;
    Dispatch(WM_PAINT, 0, 0);
    // A handler that never began painting would be asked again and again.
    m_invalid = QRegion();
    m_erase = false;
}

void NativeWindow::EndLifeNow()
{
    if (!m_ended && !m_destroying)
        DestroyTree(m_widget);
}

void DestroyTree(QWidget* root)
{
    NativeWindow* rootRecord = NativeWindow::Of(root);
    if (rootRecord && (rootRecord->m_destroying || rootRecord->m_ended))
        return;
    const QList<QWidget*> descendants = root->findChildren<QWidget*>();
    // Windows it owns go before it, as on the original platform.
    for (QWidget* widget : descendants)
        if (widget->isWindow())
            DestroyTree(widget);

    std::vector<NativeWindow*> tree;
    if (rootRecord)
        tree.push_back(rootRecord);
    for (QWidget* widget : descendants) {
        NativeWindow* record = NativeWindow::Of(widget);
        if (record && !record->m_destroying && !record->m_ended && widget->window() == root->window())
            tree.push_back(record);
    }
    for (NativeWindow* record : tree) {
        record->m_destroying = true;
        record->Dispatch(WM_DESTROY, 0, 0);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        NativeWindow* record = *it;
        QWidget* widget = record->Widget();
        if (QWidget::mouseGrabber() == widget)
            widget->releaseMouse();
        if (QWidget::keyboardGrabber() == widget)
            widget->releaseKeyboard();
        record->Dispatch(WM_NCDESTROY, 0, 0);
        if (CWnd* object = std::exchange(record->attached, nullptr)) {
            // The handler did not detach the object (CWnd::OnNcDestroy does).
            object->m_hWnd = nullptr;
            object->PostNcDestroy();
        }
        record->m_ended = true;
    }
}

LRESULT ForeignWindowProcedure(QWidget* widget, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        widget->setWindowTitle(ToQString(CString(reinterpret_cast<LPCWSTR>(lParam))));
        return TRUE;
    case WM_GETTEXT:
        return CopyText(FromQString(widget->windowTitle()), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return widget->windowTitle().size();
    case WM_SETREDRAW:
        widget->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_CLOSE:
        widget->close();
        return 0;
    default:
        return 0;
    }
}

QWidget* DefaultOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const HWND main = GetMainWindow();
    return main ? WidgetOf(main) : nullptr;
}

void BringToFront(QWidget* window, bool activate)
{
    // The headless platform has no stacking and says so on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    if (activate)
        window->activateWindow();
}

void ReturnActivation(QWidget* owner, const QWidget* closed)
{
    QWidget* window = owner ? owner->window() : nullptr;
    const QWidget* active = QApplication::activeWindow();
    if (window && window->isVisible() && (!active || active == closed))
        BringToFront(window, true);
}

QPoint ClientOrigin(const QWidget* widget)
{
    const NativeWindow* record = NativeWindow::Of(widget);
    return record ? record->ClientArea().topLeft() : QPoint(0, 0);
}

void PlaceWindow(QWidget* widget, const QRect& geometry)
{
    if (widget->isWindow() || !widget->parentWidget())
        widget->setGeometry(geometry);
    else
        widget->setGeometry(geometry.translated(ClientOrigin(widget->parentWidget())));
}
