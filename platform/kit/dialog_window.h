// The window of a dialog or property page made from a template, and of a property sheet.
// Private to the platform layer.
#pragma once

#include <QFont>
#include <QWidget>

#include "platform/base/dialog_template.h"
#include "platform/draw/dialog_units.h"
#include "platform/kit/native_window.h"

class QEventLoop;
class CWnd;

class DialogWindow : public QWidget, public NativeWindow {
public:
    // A top-level dialog owned by `parent`, or a child (a property page) with WS_CHILD. The
    // font and base units come from the template's font.
    DialogWindow(const WindowCreation& creation, short pointSize, const char16_t* face);
    ~DialogWindow() override;

    const DialogBaseUnits& BaseUnits() const { return m_units; }
    QRect ToPixels(int x, int y, int cx, int cy) const;

    // The template's controls in its order, with their mnemonics and accessible names.
    void CreateControls(const DialogTemplate& dialogTemplate);
    // Sends WM_INITDIALOG and puts the focus on the first control Tab reaches when the
    // handler answers TRUE.
    void Initialize();

    // Shows the dialog modally, centred on its owner, until EndModal; returns its result. The
    // owner is active again afterwards.
    int RunModal();
    void EndModal(int result);

    // What Enter and Escape do: press the focused push button or the default one; Cancel.
    void PressDefault();
    void PressCancel();

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    DialogBaseUnits m_units;
    QEventLoop* m_loop = nullptr;
    int m_result = IDCANCEL;
    bool m_ended = false;
    int m_defaultId = IDOK;
};

// The top-level window a dialog with that parent belongs to: the parent's, or the default
// owner (native_window.h) when there is no parent.
QWidget* OwnerWindow(CWnd* parent);

// The first control of the window that Tab reaches, or null.
QWidget* FirstTabStop(QWidget* window);
// Releases the widgets that destroyed windows left for the event loop (DestroyWindow).
void ReleaseDestroyedWindows();
