/*
 * Carries values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives. The DDX_ functions get their control through a Prepare call, which also records it, so
 * that Fail knows where to send the user. Fail leaves by an exception: later exchanges do not run,
 * but members saved before it keep their new values.
 */
#include "platform/kit/data_exchange.h"

#include <climits>

#include "platform/kit/combo_box.h"
#include "platform/kit/edit.h"
#include "platform/kit/message_box.h"
#include "platform/kit/wnd.h"

namespace {

bool IsBlank(char16_t ch)
{
    return ch == u' ' || ch == u'\t';
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    const HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_hWndLastControl = control;
    // Reset for each control, so that a failure on a combo box after an edit box does not send it
    // EM_SETSEL. PrepareEditCtrl sets the flag only once the control is found.
    m_bEditLastControl = FALSE;
    if (!control)
        throw CUserException();
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    const HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving; a failure while loading just throws.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

bool ParseDialogInteger(const CString& text, int& value)
{
    const std::u16string_view s = text.view();
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    const std::size_t digits = i;
    long long number = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        number = number * 10 + (s[i] - u'0');
        // A number the 32 bits cannot hold is refused, never clamped.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    // Refuses empty text and a lone sign, where no digit was read.
    if (i == digits)
        return false;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    if (i != s.size())
        return false;
    const long long signedNumber = negative ? -number : number;
    if (signedNumber > INT_MAX || signedNumber < INT_MIN)
        return false;
    value = int(signedNumber);
    return true;
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    const HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format(u"%d", value);
        // A control that already shows the number is not written to, so an edit box keeps its
        // caret and selection.
        if (!(GetWindowText(control) == text))
            SetWindowTextW(control, text);
        return;
    }
    // A failed parse leaves the member as it was. The message comes before Fail, so the focus is
    // set after the box has closed.
    if (!ParseDialogInteger(GetWindowText(control), value)) {
        AfxMessageBox(u"Please enter an integer.");
        dx->Fail();
    }
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    const HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = GetWindowText(control);
    else if (!(GetWindowText(control) == value))
        SetWindowTextW(control, value);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = int(SendMessage(control, CB_GETCURSEL));
    else
        SendMessage(control, CB_SETCURSEL, WPARAM(index));
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = GetWindowText(control);
        return;
    }
    if (SendMessage(control, CB_SELECTSTRING, WPARAM(-1), LPARAM(static_cast<LPCWSTR>(value))) == CB_ERR)
        SetWindowTextW(control, value);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // The exchange runs on every UpdateData, so a control attached by an earlier run is skipped.
    if (control.m_hWnd)
        return;
    if (!control.SubclassWindow(dx->PrepareCtrl(id)))
        dx->Fail();
}
