// The record of a window the kit created, the process's table of window handles, and how
// a message reaches a window. Private to the platform layer: it is the bridge between Qt
// widgets and window messages.
//
// A handle (HWND) names a slot of the table and the slot's generation. A widget takes a slot
// when the kit creates it, or when its handle is first asked for (a host's own window); the
// slot is freed, and its generation counted on, when the widget goes, so that the handle of a
// destroyed window never names a window made later. Finding a window from its handle is one
// look into the table, and a widget's handle one look into its index.
//
// Each kit widget derives from its Qt class and from NativeWindow. Procedure is the window
// class's procedure: what DefWindowProc does.
#pragma once

#include <QHash>
#include <QRect>
#include <QRegion>

#include "platform/base/cstring.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/window_object.h"
#include "platform/kit/window_messages.h"

class AccessibleItems;
class QAccessibleInterface;
class QImage;
class QWidget;

// What CreateWindowExW and the dialog templates hand a window class.
struct WindowCreation {
    CString className;
    CString text;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    QRect geometry;  // in the parent's client area for a child, on the screen for a popup
    QWidget* parent = nullptr;
};

class NativeWindow {
public:
    NativeWindow(QWidget* widget, const WindowCreation& creation);
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    virtual ~NativeWindow();

    // Null for widgets the kit did not create.
    static NativeWindow* Of(const QWidget* widget);
    static NativeWindow* Of(HWND hwnd);

    QWidget* Widget() const { return m_widget; }
    HWND Handle() const { return m_handle; }
    // After WM_NCDESTROY: the handle no longer names a window.
    bool Ended() const { return m_ended; }

    // The window class's procedure. The base handles text, redraw and closing.
    virtual LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);
    // The client area in widget coordinates.
    virtual QRect ClientArea() const;
    virtual CString Text() const;
    virtual void SetText(const CString& text);
    virtual void StyleChanged(DWORD) {}
    // The pixels a device context over the window draws on, when the window keeps them (a
    // window of a registered class); null for the standard controls.
    virtual QImage* Surface() { return nullptr; }
    // What assistive technology is told of the window when Qt's own account of its widget
    // does not fit the control (accessibility.cpp asks); null leaves it to Qt.
    virtual QAccessibleInterface* MakeAccessible() { return nullptr; }

    // The message, through the attached object when there is one, else the procedure.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // An input message: pre-translated by the window and its ancestors, then dispatched.
    void Input(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND to the parent with this control's id and the code.
    void Command(UINT code);
    // WM_NOTIFY to the parent; the header's first fields are filled in here.
    LRESULT Notify(NMHDR& header, UINT code);
    // WM_DRAWITEM / WM_MEASUREITEM to the parent, filled in with this control's type and id.
    void DrawItem(DRAWITEMSTRUCT& item, UINT controlType);
    void MeasureItem(MEASUREITEMSTRUCT& item, UINT controlType);

    // Painting of windows that keep a surface: the area marked for WM_PAINT.
    void Invalidate(const QRegion& region, bool erase);
    void Validate(const QRegion& region);
    const QRegion& InvalidRegion() const { return m_invalid; }
    bool TakeErase();
    // Sends WM_PAINT when something is marked.
    void PaintIfInvalid();

    // What Default hands the procedure.
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    const CurrentMessage& Current() const { return m_current; }

    WindowObject* attached = nullptr;
    // The menu bar (menu.h), above the client area.
    HMENU menu = nullptr;
    int menuBarHeight = 0;
    // The items the window draws itself (accessibility.h).
    AccessibleItems* accessibleItems = nullptr;
    CString className;
    DWORD windowStyle;
    DWORD windowExStyle;
    int controlId;
    // The children GetDlgItem found, by id, each checked again when asked for: owner-drawn
    // lists ask for theirs once an item.
    QHash<int, HWND> dlgItems;

protected:
    // Called first in each kit widget's destructor: ends the window's life while the widget is
    // whole, unless DestroyWindow did already.
    void EndLifeNow();

private:
    friend void DestroyTree(QWidget* root);

    QWidget* m_widget;
    HWND m_handle;
    CurrentMessage m_current;
    QRegion m_invalid;
    bool m_erase = false;
    bool m_destroying = false;
    bool m_ended = false;
};

// Lets the windows' MakeAccessible and their accessible items answer assistive technology
// (accessibility.cpp); each window's record calls it, and it acts once.
void InstallAccessibleFactory();

// The window's message, through its record, or the foreign procedure for a widget the kit did
// not create; 0 for a handle that names no window, or a window that was destroyed.
LRESULT SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_DESTROY and WM_NCDESTROY to the window and its descendants, once each (see
// DestroyWindow); the widgets stay.
void DestroyTree(QWidget* root);
// DestroyTree, then the window and the windows it owns are gone from the screen, and the
// widget is released once control returns to the event loop.
void DestroyAndRelease(QWidget* widget);

// Runs PreTranslateMessage on the message's window and its ancestors with an attached object,
// innermost first, up to and including the top-level window; TRUE when one of them took the
// message.
BOOL WalkPreTranslateTree(MSG* msg);

// The procedure of windows the kit did not create: their text is the window title.
LRESULT ForeignWindowProcedure(QWidget* widget, UINT message, WPARAM wParam, LPARAM lParam);

// The application's main window (window.h's GetMainWindow and SetMainWindow); null when none
// was set or it no longer exists.
HWND MainWindow();
void SetMainWindowHandle(HWND hwnd);

// The window a dialog opened without an owner belongs to, as the class library finds it: the
// running modal window, else the active window, else the main window; null when none.
QWidget* DefaultOwner();

// Raises a top-level window above the others (where the platform stacks windows) and makes
// it the active one unless asked not to.
void BringToFront(QWidget* window, bool activate = true);
// After a modal window over `owner` closed: the owner's window is active again, as on the
// original platform, also where no window manager hands the activation on; unless another
// window took it meanwhile.
void ReturnActivation(QWidget* owner, const QWidget* closed);

// Places a child in its parent's client area, or a top-level window on the screen.
void PlaceWindow(QWidget* widget, const QRect& geometry);
QPoint ClientOrigin(const QWidget* widget);
