/*
 * Shows a modal Qt message box and translates between type bits and Qt: the low bits pick a row of
 * buttons from a table, the next ones an icon, and those above the default button. MessageBoxW
 * does the work and maps the pressed button back to a result through the same row. AfxMessageBox
 * first settles the icon, owner and caption, then calls it. Both ensure the GUI application exists
 * before asking Qt for anything.
 */
#include "platform/kit/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/draw/gui_application.h"
#include "platform/qt/qt_text.h"
#include "platform/kit/native_window.h"

namespace {

struct Choice {
    QMessageBox::StandardButton button;
    int result;
};

// Unused slots in `choices` are zero, which equals NoButton, so loops must stop at `count`.
struct BoxKind {
    UINT type;
    Choice choices[3];
    int count;
};

// The buttons of each type, left to right, and what each returns.
constexpr BoxKind kBoxKinds[] = {
    {MB_OK, {{QMessageBox::Ok, IDOK}}, 1},
    {MB_OKCANCEL, {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}, 2},
    {MB_ABORTRETRYIGNORE, {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}, 3},
    {MB_YESNOCANCEL, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}, 3},
    {MB_YESNO, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}, 2},
    {MB_RETRYCANCEL, {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}, 2},
};

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    EnsureGuiApplication();
    const BoxKind* kind = &kBoxKinds[0];
    // A type with no row, such as 6, keeps the plain OK row.
    for (const BoxKind& candidate : kBoxKinds)
        if (candidate.type == (type & MB_TYPEMASK))
            kind = &candidate;
    // A null or dead handle falls back to the active window.
    QWidget* parent = IsWindow(owner) ? WidgetOf(owner) : QApplication::activeWindow();
    QMessageBox box(IconOf(type), ToQString(CString(caption ? caption : u"Error")), ToQString(CString(text)),
                    QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    QAbstractButton* escape = nullptr;
    for (int i = 0; i < kind->count; ++i) {
        QPushButton* button = box.addButton(kind->choices[i].button);
        // 0x0100 >> 8 is 1, the second button; an index past the row leaves the default unset
        // until after the loop.
        if (i == int((type & MB_DEFMASK) >> 8))
            box.setDefaultButton(button);
        if (kind->choices[i].result == IDCANCEL || kind->count == 1)
            escape = button;
    }
    if (!box.defaultButton())
        box.setDefaultButton(static_cast<QPushButton*>(box.buttons().first()));
    if (escape)
        box.setEscapeButton(escape);
    box.exec();
    ReturnActivation(parent, &box);
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (int i = 0; i < kind->count; ++i)
        if (kind->choices[i].button == pressed)
            return kind->choices[i].result;
    // Reached when the clicked button matches none in the row. Taking the last choice relies on
    // Cancel standing last in each row that has it.
    return escape ? kind->choices[kind->count - 1].result : IDOK;
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    EnsureGuiApplication();
    // Abort/Retry/Ignore and Retry/Cancel boxes stay without an icon.
    if ((type & MB_ICONMASK) == 0) {
        const UINT buttons = type & MB_TYPEMASK;
        if (buttons == MB_OK || buttons == MB_OKCANCEL)
            type |= MB_ICONEXCLAMATION;
        else if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
            type |= MB_ICONQUESTION;
    }
    const HWND hwnd = HandleOf(DefaultOwner());
    const CString caption = FromQString(QGuiApplication::applicationDisplayName());
    return MessageBoxW(hwnd, text, caption, type);
}
