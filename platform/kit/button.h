// Buttons: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON), owner-drawn buttons (BS_OWNERDRAW)
// and group boxes (BS_GROUPBOX), with their messages and the class library's CButton.
//
// A button reports a click (mouse, Space, its Alt mnemonic) with WM_COMMAND BN_CLICKED to its
// parent. An owner-drawn button asks its parent to paint it with WM_DRAWITEM (ODT_BUTTON; the
// item state has ODS_SELECTED while pressed, ODS_FOCUS with the keyboard focus and
// ODS_DISABLED), which CButton reflects to DrawItem.
#pragma once

#include "platform/kit/wnd.h"

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;

constexpr UINT BST_UNCHECKED = 0x0000;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;


class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Paints an owner-drawn button; the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
