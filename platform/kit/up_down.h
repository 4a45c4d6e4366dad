// Up-down controls (spin buttons), with the original platform's messages and the class
// library's CSpinButtonCtrl.
//
// The arrows move the position one step (faster while held: 1, then 5 after 2 seconds, 20
// after 5) toward the upper limit (up arrow) or the lower one, stopping there.
// The range is 16-bit (UDM_SETRANGE) or 32-bit (UDM_SETRANGE32); it starts as 100 to 0, as on
// the original platform, so that the up arrow counts down until a range is set.
//
// UDS_AUTOBUDDY takes the window created just before as the buddy; UDS_ALIGNRIGHT (or LEFT)
// then places the control inside the buddy's right (left) edge, as high as the buddy, which
// narrows to make room. With UDS_SETBUDDYINT the position is read from the buddy's text (an
// integer, thousands separators allowed) before each step and written back as decimal text,
// with "," between thousands unless UDS_NOTHOUSANDS. UDS_ARROWKEYS makes Up and Down in the
// buddy work the arrows. Each step is first offered to the parent as UDN_DELTAPOS (WM_NOTIFY,
// nonzero refuses it), then reported with WM_VSCROLL (SB_THUMBPOSITION).
#pragma once

#include "platform/kit/wnd.h"

constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETACCEL = WM_USER + 107;
constexpr UINT UDM_GETACCEL = WM_USER + 108;
constexpr UINT UDM_SETBASE = WM_USER + 109;
constexpr UINT UDM_GETBASE = WM_USER + 110;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

constexpr int UD_MAXVAL = 0x7FFF;
constexpr int UD_MINVAL = -UD_MAXVAL;

constexpr UINT UDN_FIRST = 0U - 721;
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_ENDSCROLL = 8;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

struct UDACCEL {
    UINT nSec;
    UINT nInc;
};

// The clock by which a held arrow speeds up: milliseconds from any fixed moment. A test hands in
// its own to hold an arrow for seconds without waiting; null brings back the steady clock.
using HeldArrowClock = long long (*)();
void SetHeldArrowClock(HeldArrowClock clock);

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Limits are 16-bit (UD_MINVAL to UD_MAXVAL); the message packs them as MAKELONG(upper, lower).
    void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(WORD(upper), WORD(lower))); }
    void GetRange(int& lower, int& upper) const;
    int SetPos(int position) { return int(short(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(WORD(position), 0))))); }
    int GetPos() const { return int(SendMessage(UDM_GETPOS)); }
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    BOOL SetAccel(int count, UDACCEL* steps) { return BOOL(SendMessage(UDM_SETACCEL, WPARAM(count), LPARAM(steps))); }
};
