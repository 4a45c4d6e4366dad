// Message maps: per class, a static table of the messages, commands and notifications it
// handles, chained to its base class's table, as the class library declares them.
//
//     class CMyPage : public CPropertyPage {
//         ...
//         void OnAdd();
//         void OnDblclkList(NMHDR* header, LRESULT* result);
//         DECLARE_MESSAGE_MAP()
//     };
//
//     BEGIN_MESSAGE_MAP(CMyPage, CPropertyPage)
//         ON_COMMAND(1239, OnAdd)
//         ON_NOTIFY(NM_DBLCLK, 287, OnDblclkList)
//     END_MESSAGE_MAP()
//
// A window looks a message up in its own class's table first, then in each base's table, and
// calls the first entry that matches; an unhandled message goes to the window's default
// procedure. Handlers have the class library's signatures (listed with each macro).
#pragma once

#include "platform/kit/runtime_class.h"
#include "platform/kit/window_messages.h"

class CCmdTarget;
class CWnd;
class CDC;

// Reflected messages: what a parent hands back to the control that sent them.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Calls the handler on the target with the message's parameters and gives its result.
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // the window message; WM_COMMAND and WM_NOTIFY entries also match...
    UINT nCode;     // ...the notification code...
    UINT nID;       // ...and a control id from nID to nLastID
    UINT nLastID;
    AFX_PMSG pfn;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The root of every class with a message map.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // The first entry of this object's maps that matches, or null. For window messages pass
    // code and id 0.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
    // Runs the matching WM_COMMAND (code = notification code, 0 for a command) entry; FALSE
    // when none matches.
    virtual BOOL OnCmdMsg(UINT id, int code);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                        \
protected:                                           \
    static const AFX_MSGMAP* GetThisMessageMap();    \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                \
    {                                                                              \
        using ThisClass = theClass;                                                \
        using TheBaseClass = baseClass;                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                     \
    {0, 0, 0, 0, nullptr}                                                                     \
    }                                                                                         \
    ;                                                                                         \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                       \
    }

// The handler thunk of an entry: `call` is an expression over `self`, `wParam` and `lParam`.
#define AFX_HANDLER(call)                                                                    \
    [](CCmdTarget * target, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam) -> LRESULT { \
        [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target);                  \
        call;                                                                                \
    }

#define AFX_WINDOW_ENTRY(message, call) {message, 0, 0, 0, AFX_HANDLER(call)},

// void OnXxx() for a command or a control notification (BN_CLICKED is the command code 0).
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, UINT(id), UINT(id), AFX_HANDLER(self->memberFxn(); return 0)},
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, UINT(code), UINT(id), UINT(id), AFX_HANDLER(self->memberFxn(); return 0)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
// void OnXxx(NMHDR* header, LRESULT* result)
#define ON_NOTIFY(code, id, memberFxn)                                                      \
    {WM_NOTIFY, UINT(code), UINT(id), UINT(id),                                             \
     AFX_HANDLER(LRESULT result = 0; self->memberFxn(reinterpret_cast<NMHDR*>(lParam), &result); \
                 return result)},
// LRESULT OnXxx(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) AFX_WINDOW_ENTRY(message, return self->memberFxn(wParam, lParam))

// Reflected to the control that sent them: void OnXxx().
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, UINT(code), 0, 0, AFX_HANDLER(self->memberFxn(); return TRUE)},
// void OnXxx(NMHDR* header, LRESULT* result)
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                  \
    {WM_REFLECT_BASE + WM_NOTIFY, UINT(code), 0, 0,                                         \
     AFX_HANDLER(LRESULT result = 0; self->memberFxn(reinterpret_cast<NMHDR*>(lParam), &result); \
                 return result)},

// Window messages, with the class library's handler signatures.
// int OnCreate(LPCREATESTRUCT)
#define ON_WM_CREATE() \
    AFX_WINDOW_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
#define ON_WM_DESTROY() AFX_WINDOW_ENTRY(WM_DESTROY, self->OnDestroy(); return 0)
#define ON_WM_NCDESTROY() AFX_WINDOW_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return 0)
#define ON_WM_PAINT() AFX_WINDOW_ENTRY(WM_PAINT, self->OnPaint(); return 0)
// void OnMouseMove(UINT flags, CPoint point), and likewise for the left button
#define ON_WM_MOUSEMOVE() \
    AFX_WINDOW_ENTRY(WM_MOUSEMOVE, self->OnMouseMove(UINT(wParam), CWnd::PointOf(lParam)); return 0)
#define ON_WM_LBUTTONUP() \
    AFX_WINDOW_ENTRY(WM_LBUTTONUP, self->OnLButtonUp(UINT(wParam), CWnd::PointOf(lParam)); return 0)
// Only for windows whose class has CS_DBLCLKS.
#define ON_WM_LBUTTONDBLCLK() \
    AFX_WINDOW_ENTRY(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(UINT(wParam), CWnd::PointOf(lParam)); return 0)
// void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
#define ON_WM_KEYDOWN() \
    AFX_WINDOW_ENTRY(WM_KEYDOWN, self->OnKeyDown(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); return 0)
// void OnKillFocus(CWnd* next)
#define ON_WM_KILLFOCUS() \
    AFX_WINDOW_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(HWND(wParam))); return 0)
// void OnActivateApp(BOOL active, DWORD threadId)
#define ON_WM_ACTIVATEAPP() \
    AFX_WINDOW_ENTRY(WM_ACTIVATEAPP, self->OnActivateApp(BOOL(wParam), DWORD(lParam)); return 0)
// BOOL OnQueryNewPalette(), void OnPaletteChanged(CWnd* focus)
#define ON_WM_QUERYNEWPALETTE() AFX_WINDOW_ENTRY(WM_QUERYNEWPALETTE, return self->OnQueryNewPalette())
#define ON_WM_PALETTECHANGED() \
    AFX_WINDOW_ENTRY(WM_PALETTECHANGED, self->OnPaletteChanged(CWnd::FromHandle(HWND(wParam))); return 0)
// void OnDrawItem(int id, LPDRAWITEMSTRUCT), void OnMeasureItem(int id, LPMEASUREITEMSTRUCT)
#define ON_WM_DRAWITEM() \
    AFX_WINDOW_ENTRY(WM_DRAWITEM, self->OnDrawItem(int(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE)
#define ON_WM_MEASUREITEM()                                                                          \
    AFX_WINDOW_ENTRY(WM_MEASUREITEM,                                                                 \
                     self->OnMeasureItem(int(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); \
                     return TRUE)
