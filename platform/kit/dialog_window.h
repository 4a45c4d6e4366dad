// The windows made from dialog templates: a dialog or a property sheet, which is a QDialog, and
// a property page, a child window the sheet shows. Private to the platform layer.
#pragma once

#include <QDialog>
#include <QFont>
#include <QWidget>

#include "platform/base/dialog_template.h"
#include "platform/draw/dialog_units.h"
#include "platform/kit/native_window.h"

class CWnd;

// What a template's window is, dialog or page: its font and base units come from the
// template's font, and the template's controls are laid out on it.
template <class Base> class TemplateWindow : public Base, public NativeWindow {
public:
    TemplateWindow(const WindowCreation& creation, short pointSize, const char16_t* face);
    ~TemplateWindow() override;

    QRect ToPixels(int x, int y, int cx, int cy) const;

    // The template's controls in its order, with their mnemonics and accessible names.
    void CreateControls(const DialogTemplate& dialogTemplate);
    // Sends WM_INITDIALOG and puts the focus on the first control Tab reaches when the
    // handler answers TRUE.
    void Initialize();

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DialogBaseUnits m_units;
};

// A property page: it leaves Enter and Escape to its sheet.
using PageWindow = TemplateWindow<QWidget>;

// A dialog or a property sheet, owned by `creation.parent`. Qt runs it modally, centres it on
// its owner, gives it the dialog's role and presses its default button on Enter - the focused
// push button, else the template's BS_DEFPUSHBUTTON; without one Enter presses the IDOK button,
// or sends IDOK. Escape and the close button send IDCANCEL (WM_CLOSE first for the latter), as
// the Cancel button would, unless that button is disabled.
class DialogWindow : public TemplateWindow<QDialog> {
public:
    DialogWindow(const WindowCreation& creation, short pointSize, const char16_t* face);

    // Shows the dialog modally until EndModal; returns its result. The owner is active again
    // afterwards.
    int RunModal();
    // Also before RunModal, which then returns at once.
    void EndModal(int result);

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PressCancel();

    int m_result = IDCANCEL;
    bool m_ended = false;
};

// The top-level window a dialog with that parent belongs to: the parent's, or the default
// owner (native_window.h) when there is no parent.
QWidget* OwnerWindow(CWnd* parent);

// The first control of the window that Tab reaches, or null.
QWidget* FirstTabStop(QWidget* window);
// Releases the widgets that destroyed windows left for the event loop (DestroyWindow).
void ReleaseDestroyedWindows();
