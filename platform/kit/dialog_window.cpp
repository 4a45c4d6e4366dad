/*
 * Builds the window of a dialog or property page from a template and, for a dialog, runs it
 * modally. The constructor takes the font and base units from the template; CreateControls needs
 * those units to place the controls, then hands out names and mnemonics; Initialize sends
 * WM_INITDIALOG and sets the first focus. RunModal stays in Qt's loop until EndModal stores a
 * result. Escape, the close button and WM_CLOSE meet in PressCancel, which sends IDCANCEL and
 * leaves it to the handler to end the dialog.
 */
#include "platform/kit/dialog_window.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/kit/button.h"
#include "platform/draw/device_context_record.h"
#include "platform/qt/qt_text.h"
#include "platform/draw/system_metrics.h"
#include "platform/kit/window.h"
#include "platform/kit/window_classes.h"
#include "platform/kit/wnd.h"

namespace {

bool IsLabel(const NativeWindow* record)
{
    return record->className.CompareNoCase(u"Static") == 0;
}

// Controls that assistive technology names after the label before them; a spin button takes
// the name of the box it steps.
bool TakesLabel(const NativeWindow* record)
{
    for (const char16_t* kind : { u"Edit", u"ComboBox", u"SysListView32" })
        if (record->className.CompareNoCase(kind) == 0)
            return true;
    return false;
}

// A label as a name: what it says, without its mnemonic or the colon that leads to the control.
QString AsName(const CString& label)
{
    // Trimmed before the colon is looked for, so that "&Name: " with its trailing space still
    // becomes "Name".
    QString name = WithoutMnemonic(ToQString(label)).trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name;
}

bool TakesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
}

bool IsEnter(const QKeyEvent* event)
{
    // Shift and the keypad flag are let through, so the keypad's Enter counts too.
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    return plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

}  // namespace

QWidget* FirstTabStop(QWidget* window)
{
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isHidden() rather than isVisible(): the children of a window not shown yet are not
        // visible, and Initialize asks before the window is shown.
        if (widget && NativeWindow::Of(widget) && !widget->isWindow() && !widget->isHidden() && TakesTabFocus(widget))
            return widget;
    }
    return nullptr;
}

QWidget* OwnerWindow(CWnd* parent)
{
    // A parent whose window is gone counts as no parent.
    QWidget* owner = parent && IsWindow(parent->m_hWnd) ? WidgetOf(parent->m_hWnd) : DefaultOwner();
    return owner ? owner->window() : nullptr;
}

void ReleaseDestroyedWindows()
{
    // Deferred deletes otherwise wait until control is back in the event loop. The null receiver
    // means every object, so pointers to widgets waiting for deletion dangle after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class Base>
TemplateWindow<Base>::TemplateWindow(const WindowCreation& creation, short pointSize, const char16_t* face)
    : Base(creation.parent, (creation.style & WS_CHILD) ? Qt::Widget : Qt::Dialog)
    , NativeWindow(this, creation)
{
    const LOGFONT logFont = DialogLogFont(face, pointSize, GetScreenResolution());
    m_units = MeasureDialogBaseUnits(logFont);
    this->setFont(Realize(logFont).font);
    this->setWindowTitle(ToQString(creation.text));
    // Closing must not delete the object: RunModal still reads m_result from it after exec().
    this->setAttribute(Qt::WA_DeleteOnClose, false);
    if (creation.style & WS_CHILD) {
        // A page is named by its tab; a dialog by its title, whatever the program makes it.
        this->setAccessibleName(ToQString(creation.text));
        this->setGeometry(creation.geometry);
    } else {
        // A dialog is placed when it is shown.
        this->resize(creation.geometry.size());
        // `this` as the context object ends the connection with the window, so the lambda is not
        // called on a deleted one.
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { Dispatch(WM_ACTIVATEAPP, state == Qt::ApplicationActive, 0); });
    }
    // An explicit hide keeps a page from appearing together with its parent; whoever wants it seen
    // has to show it.
    this->hide();
}

template <class Base> TemplateWindow<Base>::~TemplateWindow() { EndLifeNow(); }

template <class Base> QRect TemplateWindow<Base>::ToPixels(int x, int y, int cx, int cy) const
{
    return QRect(DialogUnitsToPixelsX(m_units, x), DialogUnitsToPixelsY(m_units, y), DialogUnitsToPixelsX(m_units, cx),
                 DialogUnitsToPixelsY(m_units, cy));
}

template <class Base> void TemplateWindow<Base>::CreateControls(const DialogTemplate& dialogTemplate)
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
        // The fields follow CREATESTRUCT's order: height before width, y before x. The id travels
        // as the menu handle, through UINT so that -1 becomes 0xFFFFFFFF and is not sign-extended
        // to 64 bits.
        CREATESTRUCT cs = {nullptr, nullptr, reinterpret_cast<HMENU>(UINT_PTR(UINT(row.id))), Handle(),
                           creation.geometry.height(), creation.geometry.width(), creation.geometry.y(),
                           creation.geometry.x(), LONG(creation.style), row.text, row.kind, row.exStyle};
        if (QWidget* control = CreateWindowOfClass(creation, nullptr, &cs))
            controls.push_back(control);
    }
    // What a user reads before a control names it; a label's mnemonic leads to the next
    // control that Tab reaches. Before any label, the dialog's caption (a page's tab) names it.
    QString label = AsName(CString(dialogTemplate.caption));
    // A label stays in force until the next one. With the caption "Setup" and the controls edit,
    // "&Name:", edit, combo box, the first edit is named "Setup", the second edit and the combo
    // box "Name". A label without text leaves the controls after it unnamed.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const NativeWindow* record = NativeWindow::Of(controls[i]);
        if (IsLabel(record)) {
            label = AsName(record->Text());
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

template <class Base> void TemplateWindow<Base>::Initialize()
{
    // Looked up before the message goes out, because the handler receives this control in wParam.
    // When it answers FALSE the focus stays where it is.
    QWidget* first = FirstTabStop(this);
    if (Dispatch(WM_INITDIALOG, WPARAM(HandleOf(first)), 0) && first && !Ended())
        first->setFocus(Qt::TabFocusReason);
}

template <class Base> LRESULT TemplateWindow<Base>::Procedure(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    return NativeWindow::Procedure(message, wParam, lParam);
}

// The member functions are defined in this source file, so another base class needs its own
// instantiation here to link.
template class TemplateWindow<QWidget>;
template class TemplateWindow<QDialog>;

DialogWindow::DialogWindow(const WindowCreation& creation, short pointSize, const char16_t* face)
    : TemplateWindow<QDialog>(creation, pointSize, face)
{
}

int DialogWindow::RunModal()
{
    // The WM_INITDIALOG handler may have ended the dialog already; exec() would then show it and
    // wait for an end that has passed.
    if (m_ended)
        return m_result;
    exec();
    ReturnActivation(parentWidget(), this);
    return m_result;
}

void DialogWindow::EndModal(int result)
{
    // The flag is not reset, so a window runs modally once. done() leaves exec() without going
    // through reject(), so no IDCANCEL is sent here.
    m_ended = true;
    m_result = result;
    done(result);
}

void DialogWindow::PressCancel()
{
    // Without a Cancel button the command still goes out, with a null lParam; a disabled one
    // swallows the request.
    const HWND cancel = GetDlgItem(Handle(), IDCANCEL);
    if (!cancel || IsWindowEnabled(cancel))
        Dispatch(WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED), LPARAM(cancel));
}

void DialogWindow::reject() { PressCancel(); }

LRESULT DialogWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PressCancel();
        return 0;
    }
    return TemplateWindow<QDialog>::Procedure(message, wParam, lParam);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    // The focused push button took Enter already; Qt presses the default button.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    // The same test as QDialog's own: a disabled default button counts, so Enter then does nothing
    // instead of falling through to IDOK.
    const bool hasDefault = std::any_of(buttons.begin(), buttons.end(),
        [](const QPushButton* button) { return button->isDefault() && button->isVisible(); });
    if (!IsEnter(event) || hasDefault) {
        QDialog::keyPressEvent(event);
        return;
    }
    const HWND ok = GetDlgItem(Handle(), IDOK);
    if (!ok)
        Dispatch(WM_COMMAND, MAKEWPARAM(WORD(IDOK), BN_CLICKED), 0);
    else if (IsWindowEnabled(ok))
        SendMessage(ok, BM_CLICK);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open; the WM_CLOSE handler decides what happens.
    event->ignore();
    Dispatch(WM_CLOSE, 0, 0);
}

void DialogWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    BringToFront(this);
}
