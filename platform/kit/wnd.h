// CWnd: the class library's window object, attached to one window (m_hWnd) and reacting to
// its messages through message maps.
//
// A message for a window with an attached CWnd goes to WindowProc: OnWndMsg looks it up in
// the object's message maps (see message_map.h) and, when nothing handles it, DefWindowProc
// runs the window class's own procedure (the control's behaviour). Control notifications
// (WM_COMMAND from a control, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM) are first reflected to
// the CWnd attached to the control that sent them (OnChildNotify); a control that consumes one
// keeps it from the parent's map.
//
// Input messages (mouse, keys) are made for windows created from a registered class (a
// custom window, CreateEx): before each is dispatched, PreTranslateMessage runs on the window
// and then on each ancestor with a CWnd, and TRUE from any of them drops the message. The
// standard controls take their input from Qt directly and send only their notifications.
// A child window of a registered class takes the focus from the user (Tab, a click) only with
// WS_TABSTOP, and Tab goes on from it to the next control; a popup keeps every key, Tab too.
// Assistive technology names such a child by its window text.
//
// Top-level windows the kit creates hear WM_ACTIVATEAPP when the application gains or loses
// activation. Palette messages (WM_QUERYNEWPALETTE, WM_PALETTECHANGED) are never sent: every
// device here holds true colour.
//
// A CWnd made on the heap for a popup deletes itself in PostNcDestroy, which runs once the
// window is destroyed and the object detached.
#pragma once

#include "platform/base/cstring.h"
#include "platform/kit/message_map.h"
#include "platform/kit/window.h"
#include "platform/kit/window_object.h"

class CDC;

// Class styles, cursor, background brush and icon of a window class for CreateEx, registered
// under a name made from them (the same parameters give the same name). The cursor and icon
// are accepted for their form; windows show the arrow cursor. The brush is a brush handle or,
// as on the original platform, a system colour index plus one (COLOR_WINDOW + 1).
struct BrushObject;
LPCWSTR AfxRegisterWndClass(UINT classStyle, void* cursor = nullptr, BrushObject* background = nullptr,
                            void* icon = nullptr);

class CWnd : public CCmdTarget, private WindowObject {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys a window still attached (its derived handlers no longer run).
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }

    // The CWnd attached to the window, else a plain CWnd that the kit keeps for the window
    // until it is destroyed. Null for null.
    static CWnd* FromHandle(HWND hwnd);
    // Only the attached CWnd, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);

    // Attaches this object to a window that has none; FALSE otherwise.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Attach, then PreSubclassWindow: from now on the window's messages pass through this
    // object's message map before the window's own procedure.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    // Creates the window with this object attached from the start, so that it sees
    // WM_CREATE. `id` is the control id of a child window.
    virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    // A child window (WS_CHILD is added).
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual void PostNcDestroy();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE, with the handler's result, when a map entry handled the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification this control sent, handed back by its parent: TRUE when consumed.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // DefWindowProc with the message being handled now.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    void SetWindowText(LPCWSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPWSTR buffer, int size) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCWSTR text);

    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // WM_SETREDRAW: while off, the window is not repainted; turning it on repaints it.
    void SetRedraw(BOOL redraw = TRUE);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, const void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;

    CWnd* SetCapture();
    static CWnd* GetCapture();

    DWORD GetStyle() const;
    // TRUE when the style changed.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    // A device context over the client area; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = 0);

    // Helpers of the message map macros.
    static CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

protected:
    // Default handlers: each runs the window's own procedure for the message (Default).
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    // Detaches the object and runs PostNcDestroy.
    void OnNcDestroy();
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    void OnKillFocus(CWnd* next);
    void OnActivateApp(BOOL active, DWORD threadId);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* focus);
    // Reflect the item to the control it belongs to (its OnChildNotify), else Default.
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);

    // Hands a control's notification back to the control's CWnd; TRUE when consumed.
    static BOOL ReflectLastMsg(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The reflected entries of this object's map (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT).
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void WindowAttached(HWND hwnd) override;
    void WindowEnded() override;
};

// The main window as a CWnd (CWnd::FromHandle of GetMainWindow), or null.
CWnd* AfxGetMainWnd();
