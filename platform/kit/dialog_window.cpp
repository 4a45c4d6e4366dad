#include "platform/kit/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>

#include "platform/kit/button.h"
#include "platform/draw/device_context_record.h"
#include "platform/qt/qt_text.h"
#include "platform/draw/system_metrics.h"
#include "platform/kit/window.h"
#include "platform/kit/window_classes.h"
#include "platform/kit/wnd.h"

namespace {

bool IsPushButton(const QWidget* widget)
{
    const NativeWindow* record = NativeWindow::Of(widget);
    if (!record || record->className.CompareNoCase(u"Button") != 0)
        return false;
    const DWORD type = record->windowStyle & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsLabel(const NativeWindow* record)
{
    return record->className.CompareNoCase(u"Static") == 0;
}

// Controls that assistive technology names after the label before them.
bool TakesLabel(const NativeWindow* record)
{
    for (const char16_t* kind : {u"Edit", u"ComboBox", u"SysListView32", u"msctls_updown32"})
        if (record->className.CompareNoCase(kind) == 0)
            return true;
    return false;
}

bool TakesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
}

}  // namespace

QWidget* FirstTabStop(QWidget* window)
{
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && NativeWindow::Of(widget) && !widget->isWindow() && !widget->isHidden() && TakesTabFocus(widget))
            return widget;
    }
    return nullptr;
}

QWidget* OwnerWindow(CWnd* parent)
{
    QWidget* owner = parent && IsWindow(parent->m_hWnd) ? WidgetOf(parent->m_hWnd) : DefaultOwner();
    return owner ? owner->window() : nullptr;
}

void ReleaseDestroyedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

DialogWindow::DialogWindow(const WindowCreation& creation, short pointSize, const char16_t* face)
    : QWidget(creation.parent, (creation.style & WS_CHILD) ? Qt::Widget : Qt::Dialog), NativeWindow(this, creation)
{
    const LOGFONT logFont = DialogLogFont(face, pointSize, GetScreenResolution());
    m_units = MeasureDialogBaseUnits(logFont);
    setFont(Realize(logFont).font);
    setWindowTitle(ToQString(creation.text));
    setAccessibleName(ToQString(creation.text));
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!(creation.style & WS_CHILD))
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            Dispatch(WM_ACTIVATEAPP, state == Qt::ApplicationActive, 0);
        });
    setGeometry(creation.geometry);
    hide();
}

DialogWindow::~DialogWindow()
{
    EndLifeNow();
}

QRect DialogWindow::ToPixels(int x, int y, int cx, int cy) const
{
    return QRect(DialogUnitsToPixelsX(m_units, x), DialogUnitsToPixelsY(m_units, y), DialogUnitsToPixelsX(m_units, cx),
                 DialogUnitsToPixelsY(m_units, cy));
}

void DialogWindow::CreateControls(const DialogTemplate& dialogTemplate)
{
    std::vector<QWidget*> controls;
    for (const DialogControl& row : dialogTemplate.controls) {
        WindowCreation creation;
        creation.className = row.kind;
        creation.text = row.text;
        creation.style = row.style | WS_CHILD | WS_VISIBLE;
        creation.exStyle = row.exStyle;
        creation.id = row.id;
        creation.geometry = ToPixels(row.x, row.y, row.cx, row.cy);
        creation.parent = this;
        CREATESTRUCT cs = {nullptr, nullptr, reinterpret_cast<HMENU>(UINT_PTR(UINT(row.id))), Handle(),
                           creation.geometry.height(), creation.geometry.width(), creation.geometry.y(),
                           creation.geometry.x(), LONG(creation.style), row.text, row.kind, row.exStyle};
        if (QWidget* control = CreateWindowOfClass(creation, nullptr, &cs))
            controls.push_back(control);
        if ((row.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && creation.className.CompareNoCase(u"Button") == 0)
            m_defaultId = row.id;
    }
    // What a user reads before a control names it; a label's mnemonic leads to the next
    // control that Tab reaches. Before any label, the dialog's caption (a page's tab) names it.
    QString label = WithoutMnemonic(ToQString(CString(dialogTemplate.caption)));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const NativeWindow* record = NativeWindow::Of(controls[i]);
        if (IsLabel(record)) {
            label = WithoutMnemonic(ToQString(record->Text()));
            for (std::size_t next = i + 1; next < controls.size(); ++next) {
                if (TakesTabFocus(controls[next])) {
                    SetLabelBuddy(controls[i], controls[next]);
                    break;
                }
            }
        } else if (TakesLabel(record) && !label.isEmpty()) {
            controls[i]->setAccessibleName(label);
        }
    }
}

void DialogWindow::Initialize()
{
    QWidget* first = FirstTabStop(this);
    if (Dispatch(WM_INITDIALOG, WPARAM(HandleOf(first)), 0) && first && !Ended())
        first->setFocus(Qt::TabFocusReason);
}

int DialogWindow::RunModal()
{
    if (m_ended)
        return m_result;
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - rect().center());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    BringToFront(this);
    QEventLoop loop;
    m_loop = &loop;
    if (!m_ended)
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    hide();
    ReturnActivation(parentWidget(), this);
    return m_result;
}

void DialogWindow::EndModal(int result)
{
    m_ended = true;
    m_result = result;
    hide();
    if (m_loop)
        m_loop->exit(result);
}

void DialogWindow::PressDefault()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && IsPushButton(focus) && isAncestorOf(focus)) {
        SendMessage(HandleOf(focus), BM_CLICK);
        return;
    }
    const LRESULT answer = Dispatch(DM_GETDEFID, 0, 0);
    const int id = HIWORD(DWORD_PTR(answer)) == DC_HASDEFID ? int(LOWORD(DWORD_PTR(answer))) : int(IDOK);
    const HWND button = GetDlgItem(Handle(), id);
    if (!button)
        Dispatch(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0);
    else if (IsWindowEnabled(button))
        SendMessage(button, BM_CLICK);
}

void DialogWindow::PressCancel()
{
    const HWND cancel = GetDlgItem(Handle(), IDCANCEL);
    if (!cancel || IsWindowEnabled(cancel))
        Dispatch(WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED), LPARAM(cancel));
}

LRESULT DialogWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DM_GETDEFID:
        return LRESULT(MAKELONG(WORD(m_defaultId), WORD(DC_HASDEFID)));
    case DM_SETDEFID:
        m_defaultId = int(wParam);
        return TRUE;
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        PressCancel();
        return 0;
    default:
        return NativeWindow::Procedure(message, wParam, lParam);
    }
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    // A page leaves Enter and Escape to its sheet.
    if (windowStyle & WS_CHILD) {
        event->ignore();
        return;
    }
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        PressDefault();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        PressCancel();
        return;
    }
    event->ignore();
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Dispatch(WM_CLOSE, 0, 0);
}
