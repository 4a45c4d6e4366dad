// Windows and their handles, as the original platform's window functions offer them.
//
// Every window is a Qt widget, and its handle (HWND) names it in the process's one table of
// windows (native_window.h), shared by the host and the extension: a handle of a destroyed
// window names no window, however many are made after it. The mouse capture and the focus are
// Qt's.
//
// Windows that the kit creates (from dialog templates, CreateWindowExW or CWnd::CreateEx)
// carry a record with their class, styles, control id and the CWnd attached to them; any
// other widget (a host's own window) is a window too, with id 0, no styles beyond
// WS_VISIBLE/WS_DISABLED, and the class name "QWidget".
//
// Coordinates are Qt's logical pixels: client coordinates for child windows are relative to
// the parent's client area, and top-level windows are placed in screen coordinates.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/kit/window_messages.h"
#include "platform/base/window_styles.h"

// Sends the message through the window's CWnd (message map, then the class's procedure) and
// returns its result; 0 for a window that does not exist or was destroyed.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message for the event loop; FALSE when the window does not exist. A message for a
// window destroyed before it is delivered is dropped.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// TRUE while the window exists: not for a handle whose window is destroyed (DestroyWindow) or
// deleted, nor for null.
BOOL IsWindow(HWND hwnd);

// Creates a window of a control class ("Button", "Edit", "Static", "ComboBox",
// "SysListView32", "msctls_updown32", "tooltips_class32"; compared without case) or of a class
// registered with AfxRegisterWndClass. A WS_CHILD window is placed in its parent's client area
// and `menuOrId` is its control id; a WS_POPUP window is a top-level window owned by `parent`
// (destroyed with it) at screen coordinates. WM_CREATE is sent before the window is shown; a
// result of -1 destroys it and null is returned. Null also for an unknown class or a child
// without a parent.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, void* instance = nullptr, LPVOID param = nullptr);
// Sends WM_DESTROY to the window and then to its descendants (windows it owns first), then
// WM_NCDESTROY in the opposite order, after which each CWnd is detached and its PostNcDestroy
// runs. The widgets are released once control returns to the event loop, so a window may
// destroy itself from its own handler. FALSE when the window does not exist.
BOOL DestroyWindow(HWND hwnd);

// The first child with that control id, in creation (template) order; null when none.
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
// The parent of a child window, or the owner of a top-level one; null when none.
HWND GetParent(HWND hwnd);
// The window itself when it is top-level, else its top-level ancestor.
HWND GetTopLevelWindow(HWND hwnd);

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
// Copies at most size - 1 characters and a terminator; returns the characters copied.
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
int GetWindowTextLengthW(HWND hwnd);
CString GetWindowText(HWND hwnd);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);

// The name the window was created with, e.g. "Button" or a registered class's name. Copies at
// most size - 1 characters; returns the characters copied, 0 when the window does not exist.
int GetClassNameW(HWND hwnd, LPWSTR buffer, int size);

// Returns whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// The window's own state, as set by EnableWindow or WS_DISABLED; a child of a disabled
// window still counts as enabled.
BOOL IsWindowEnabled(HWND hwnd);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// Visible when it and all its ancestors are.
BOOL IsWindowVisible(HWND hwnd);

// Gives the keyboard focus to the window, activating its top-level window; returns the
// window that had it.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Marks the area (the whole client area when rect is null) for the next WM_PAINT.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
// Sends WM_PAINT now when part of the window is marked.
BOOL UpdateWindow(HWND hwnd);
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
// Understands RDW_INVALIDATE, RDW_VALIDATE, RDW_ERASE and RDW_UPDATENOW (or ERASENOW);
// region must be null.
BOOL RedrawWindow(HWND hwnd, LPCRECT rect, const void* region, UINT flags);

BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);  // screen coordinates
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);

// The mouse capture is Qt's mouse grab: every mouse message goes to the capturing window,
// wherever the pointer is, until it is released. SetCapture returns the window that had it.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
// Setting GWL_STYLE sends the window's class the change (an owner-drawn button repaints).
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);

// The application's main window; null when none was set or it no longer exists. The host sets
// it to the window it works in.
HWND GetMainWindow();
void SetMainWindow(HWND hwnd);
