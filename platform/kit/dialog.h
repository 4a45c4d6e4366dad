// Dialogs with the class library's flow: CDialog made from a dialog template (dialog_template.h),
// run modally by DoModal.
//
// DoModal builds the template's controls, attaches the object and sends WM_INITDIALOG, whose
// handler OnInitDialog adds the template's initial combo box strings, loads the controls from
// the members (UpdateData(FALSE)) and returns TRUE to put the focus on the first control that
// Tab reaches. The dialog then runs modally until EndDialog; its window is destroyed before
// DoModal returns the result.
//
// The window is a QDialog. Keys: Enter presses the focused push button, or else the default
// button (BS_DEFPUSHBUTTON), or the IDOK button, or sends IDOK when there is none; Escape and the
// window's close button send IDCANCEL; Alt with a mnemonic letter ("&" in a text) presses that
// button, or focuses the control after that label; Tab and Shift+Tab follow the template's
// order.
//
// Assistive technology sees a dialog under its caption, a button under its text and an edit
// box, list, combo box or up-down control under the label that comes before it in the
// template, or under the dialog's caption when no label comes before it (all without the
// mnemonic "&").
#pragma once

#include "platform/base/dialog_template.h"
#include "platform/kit/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the template is missing.
    virtual int DoModal();
    void EndDialog(int result);

    // Runs DoDataExchange in one direction; FALSE, after telling the user, when a value does
    // not pass (the focus is then on the control at fault).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;

protected:
    CDialog() : CDialog(0) {}

    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), then EndDialog(IDOK) when it passes.
    virtual void OnOK();
    virtual void OnCancel();
    // Adds the template's initial combo box strings; FALSE when the template is missing.
    BOOL ExecuteDlgInit();

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
