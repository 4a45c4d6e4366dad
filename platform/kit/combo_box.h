// Combo boxes: drop-down lists (CBS_DROPDOWNLIST) and drop-downs with an edit field
// (CBS_DROPDOWN), sorted (CBS_SORT) or in insertion order, plain or owner-drawn
// (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE, with or without CBS_HASSTRINGS), with the
// original platform's messages and the class library's CComboBox.
//
// Searching (CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING) compares without regard to
// case; FINDSTRING and SELECTSTRING match entries that begin with the text (every entry begins
// with the empty text), FINDSTRINGEXACT whole entries. The search begins after the start index
// and wraps around from the last entry to the first, ending with the start entry itself; a
// start of -1 (or one outside the list) searches from the first entry. CB_ERR when nothing
// matches; SELECTSTRING then leaves the selection as it was.
//
// A sorted list places each added entry (CB_ADDSTRING) after the entries that compare lower or
// equal without regard to case; CB_INSERTSTRING places it where asked. Item data stays with its
// entry.
//
// The control's height is its selection field's (CB_GETITEMHEIGHT -1) plus 6 pixels of frame;
// the height the template or creation gives is that of the control with its list dropped. A
// plain list's entries are as high as its font; an owner-drawn list asks its parent with
// WM_MEASUREITEM - once for the selection field (itemID -1) when it is created, and for each
// entry when it is added to a CBS_OWNERDRAWVARIABLE list - and paints every entry and the
// selection field with WM_DRAWITEM (ODT_COMBOBOX; ODS_COMBOBOXEDIT in the selection field,
// itemID UINT(-1) when nothing is selected). CComboBox reflects both to MeasureItem and
// DrawItem.
//
// The user choosing an entry (with the mouse in the dropped list, or the arrow keys) sends
// CBN_SELCHANGE to the parent; changing the selection with messages sends nothing.
#pragma once

#include "platform/kit/wnd.h"

constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

constexpr int CB_OKAY = 0;
constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }
    int AddString(LPCWSTR text) { return int(SendMessage(CB_ADDSTRING, 0, LPARAM(text))); }
    int InsertString(int index, LPCWSTR text) { return int(SendMessage(CB_INSERTSTRING, WPARAM(index), LPARAM(text))); }
    int DeleteString(UINT index) { return int(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int FindString(int start, LPCWSTR text) const { return int(SendMessage(CB_FINDSTRING, WPARAM(start), LPARAM(text))); }
    int FindStringExact(int start, LPCWSTR text) const
    {
        return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(start), LPARAM(text)));
    }
    int SelectString(int start, LPCWSTR text) { return int(SendMessage(CB_SELECTSTRING, WPARAM(start), LPARAM(text))); }
    int GetLBText(int index, LPWSTR buffer) const { return int(SendMessage(CB_GETLBTEXT, WPARAM(index), LPARAM(buffer))); }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index))); }
    DWORD_PTR GetItemData(int index) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(index))); }
    int SetItemData(int index, DWORD_PTR data) { return int(SendMessage(CB_SETITEMDATA, WPARAM(index), LPARAM(data))); }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, DWORD_PTR(data)); }
    // index -1 is the selection field.
    int GetItemHeight(int index) const { return int(SendMessage(CB_GETITEMHEIGHT, WPARAM(index))); }
    int SetItemHeight(int index, UINT height) { return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(index), LPARAM(height))); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(show)); }
    BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }

    // Owner-drawn lists: paint the entry or selection field; give an entry's height. The base
    // draws nothing and keeps the height offered.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
