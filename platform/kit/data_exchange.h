// Dialog data exchange as the class library has it: DoDataExchange runs the DDX_ calls in
// order, in one direction - loading the controls from the members, or saving and validating
// the controls into the members (m_bSaveAndValidate). A value that does not pass tells the
// user, puts the focus on its control (an edit box with its text selected) and ends the whole
// exchange through Fail, so that UpdateData returns FALSE.
#pragma once

#include "platform/base/cstring.h"
#include "platform/kit/window.h"

class CWnd;

// What Fail throws; UpdateData catches it.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The control with that id, remembered as the one at fault should this exchange fail; a
    // missing control fails the exchange.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    [[noreturn]] void Fail();
};

// The class library's reading of an integer: spaces and tabs around an optional sign and at
// least one digit, nothing else. False, leaving value alone, for anything else or a number
// beyond 32 bits.
bool ParseDialogInteger(const CString& text, int& value);

// An integer as decimal text; saving shows "Please enter an integer." for text that is not one.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, CString& value);
// The selected index of a combo box (-1 for none); loading selects it (nothing for one that
// is out of range).
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Loading selects the first entry that begins with the text (CB_SELECTSTRING from the top),
// or puts the text into an edit field; saving takes the control's text - for a drop-down list
// the selected entry's, empty when nothing is selected.
void DDX_CBString(CDataExchange* dx, int id, CString& value);
// Attaches (subclasses) the control to the object, once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
