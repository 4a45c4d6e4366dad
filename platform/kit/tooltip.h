// Tooltip controls, with the original platform's messages and the class library's
// CToolTipCtrl. A tool is an area of a window (or the whole window) with a text. The window
// hands its mouse messages to the control (TTM_RELAYEVENT, RelayEvent); when the pointer rests
// on a tool for the initial delay (500 ms unless set) the text is shown below the pointer, until
// the pointer leaves the tool, a button is pressed or the autopop delay (5 s) passes. Moving to
// another tool shortly after shows its text after the reshow delay (100 ms). Tools are looked
// up in the order they were added; the first that holds the point wins.
#pragma once

#include "platform/kit/wnd.h"

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
constexpr UINT TTM_DELTOOLW = WM_USER + 51;
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;

constexpr UINT TTF_IDISHWND = 0x0001;

constexpr int TTDT_AUTOMATIC = 0;
constexpr int TTDT_RESHOW = 1;
constexpr int TTDT_AUTOPOP = 2;
constexpr int TTDT_INITIAL = 3;

struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;  // the window the tool belongs to
    UINT_PTR uId;  // with TTF_IDISHWND, the window that is the tool
    RECT rect;     // in hwnd's client coordinates, unless TTF_IDISHWND
    void* hinst;
    LPWSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // A tooltip window owned by the parent and destroyed with it.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // With a rectangle, the area of `window` under `id`; without, the whole of `window`.
    BOOL AddTool(CWnd* window, LPCWSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, LPARAM(msg)); }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, WPARAM(activate)); }
    void SetDelayTime(UINT duration, int milliseconds) { SendMessage(TTM_SETDELAYTIME, duration, LPARAM(milliseconds)); }
    int GetToolCount() const { return int(SendMessage(TTM_GETTOOLCOUNT)); }
    void Pop() { SendMessage(TTM_POP); }
};
