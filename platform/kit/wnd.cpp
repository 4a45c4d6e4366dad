/*
 * Routes window messages to the C++ objects attached to windows. A message enters at WindowProc,
 * is looked up in the class's message maps, and falls back to the window's own procedure when no
 * handler takes it; commands, notifications and owner-draw requests are first offered to the
 * control they came from. The object's m_hWnd and the record's attached pointer form a pair that
 * creation, Attach and Detach keep in step. Windows without an attached object get a temporary
 * CWnd that holds the handle but receives no messages. Many of the remaining methods pass m_hWnd
 * to the global function of the same name.
 */
#include "platform/kit/wnd.h"

#include <memory>
#include <unordered_map>

#include <QObject>
#include <QWidget>

#include "platform/draw/cdc.h"
#include "platform/kit/message_box.h"
#include "platform/kit/native_window.h"
#include "platform/kit/window_classes.h"
#include "platform/kit/window_dc.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of every chain: an entry with a null pfn ends a map, and the null base getter ends
    // the walk.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

// What a class's maps answer to a message, kept once looked up: the maps are constant, and a
// list's owner is asked once an entry while the list fills.
struct MessageKey {
    // The address of the most derived map stands for the class, so objects of one class share
    // their answers.
    const AFX_MSGMAP* map;
    UINT message;
    UINT code;
    UINT id;
    bool operator==(const MessageKey&) const = default;
};
// Multiplying before each xor makes the order of the parts count, so swapping code and id normally
// gives another hash.
struct MessageKeyHash {
    std::size_t operator()(const MessageKey& key) const
    {
        std::size_t hash = std::hash<const void*>()(key.map);
        for (UINT part : {key.message, key.code, key.id})
            hash = hash * 1000003u ^ part;
        return hash;
    }
};

} // namespace

// Finds the handler entry for a message, searching from the most derived map towards the base, so
// a derived class's entry hides its base's. Within one map the first matching entry wins.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    static std::unordered_map<MessageKey, const AFX_MSGMAP_ENTRY*, MessageKeyHash> found;
    const AFX_MSGMAP* first = GetMessageMap();
    // The null goes in before the search, so a message without a handler is remembered as well and
    // later lookups skip the walk.
    const auto [known, added] = found.try_emplace({first, message, code, id}, nullptr);
    if (!added)
        return known->second;
    // Ids match an inclusive range: an entry with nID 100 and nLastID 105 takes 100 and 105 but
    // not 106. Plain window messages are looked up with code and id 0.
    for (const AFX_MSGMAP* map = first; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry)
            if (entry->nMessage == message && entry->nCode == code && id >= entry->nID && id <= entry->nLastID)
                return known->second = entry;
    return nullptr;
}

// Having an entry is what counts as handled: the handler's result is dropped, and it gets zeros
// for both parameters.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code)
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, UINT(code), id);
    if (!entry)
        return FALSE;
    entry->pfn(this, 0, 0);
    return TRUE;
}

// Applies to every CWnd whose derived maps don't answer first: owner-draw requests go on to the
// control, and WM_NCDESTROY parts the object from its window.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// The plain CWnds made for windows that have none attached, each freed with its window, and
// all of them when the kit is unloaded.
class Temporaries {
public:
    // With the handles cleared, the destructors of the CWnds that follow have no window to act on.
    ~Temporaries()
    {
        for (auto& [widget, object] : m_objects)
            object->m_hWnd = nullptr;
    }

    // Repeated calls for one widget return the same object until the widget is destroyed. Only
    // m_hWnd is set, not the record's attached pointer, so deleting the temporary never destroys
    // the window.
    CWnd* For(QWidget* widget)
    {
        auto found = m_objects.find(widget);
        if (found != m_objects.end())
            return found->second.get();
        auto object = std::make_unique<CWnd>();
        object->m_hWnd = HandleOf(widget);
        // QWidget's part is already gone when destroyed is emitted, so Forget may use the pointer
        // only as a key.
        QObject::connect(widget, &QObject::destroyed, &m_context, [this, widget] { Forget(widget); });
        return m_objects.emplace(widget, std::move(object)).first->second.get();
    }

private:
    void Forget(QWidget* widget)
    {
        auto found = m_objects.find(widget);
        if (found == m_objects.end())
            return;
        found->second->m_hWnd = nullptr;
        m_objects.erase(found);
    }

    // The receiver of the connections: Qt drops them when it is destroyed, so no widget that
    // outlives this object calls Forget.
    QObject m_context;
    std::unordered_map<QWidget*, std::unique_ptr<CWnd>> m_objects;
};

Temporaries& TemporaryObjects()
{
    static Temporaries temporaries;
    return temporaries;
}

// The style (GWL_STYLE) or extended style (GWL_EXSTYLE) with bits taken away and added; TRUE
// when that changed it.
BOOL ModifyWindowLong(HWND hwnd, int index, DWORD remove, DWORD add)
{
    const DWORD style = DWORD(::GetWindowLongPtrW(hwnd, index));
    // Removal comes first, so a bit named in both ends up set. Style 5 with remove 1 and add 2
    // becomes 4, then 6.
    const DWORD changed = (style & ~remove) | add;
    // An unchanged style is not written back, which spares the window a needless change notice.
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(hwnd, index, LONG_PTR(changed));
    return TRUE;
}

}  // namespace

// Destroys the window only when its record names this object; a temporary or detached CWnd leaves
// it alone. The derived part is already gone here, so overrides in derived classes no longer run
// for the messages this sends. A class that needs them must destroy its window earlier.
CWnd::~CWnd()
{
    const NativeWindow* record = NativeWindow::Of(m_hWnd);
    if (record && record->attached == static_cast<WindowObject*>(this))
        ::DestroyWindow(m_hWnd);
}

// Null only when the window does not exist. The result may be a temporary, which is freed with its
// window, so it should not be kept beyond that.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return nullptr;
    if (CWnd* attached = FromHandlePermanent(hwnd))
        return attached;
    return TemporaryObjects().For(WidgetOf(hwnd));
}

// Unlike FromHandle this makes no temporary: null means that no object receives the window's
// messages.
CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    const NativeWindow* record = IsWindow(hwnd) ? NativeWindow::Of(hwnd) : nullptr;
    // Every object attached to a window is a CWnd.
    return record ? static_cast<CWnd*>(record->attached) : nullptr;
}

// One object to one window: fails when either side is already taken, and then changes neither.
BOOL CWnd::Attach(HWND hwnd)
{
    NativeWindow* record = IsWindow(hwnd) ? NativeWindow::Of(hwnd) : nullptr;
    if (!record || record->attached || m_hWnd)
        return FALSE;
    record->attached = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hwnd = m_hWnd;
    // A temporary holds the handle without being attached, so the check keeps it from cutting off
    // another object's attachment.
    if (NativeWindow* record = NativeWindow::Of(hwnd); record && record->attached == this)
        record->attached = nullptr;
    m_hWnd = nullptr;
    return hwnd;
}

// Only the handle is stored, because CreateWindowOfClass has already set the record's side.
void CWnd::WindowAttached(HWND hwnd) { m_hWnd = hwnd; }

// PostNcDestroy comes last because an override may delete the object.
void CWnd::WindowEnded()
{
    m_hWnd = nullptr;
    PostNcDestroy();
}

// PreSubclassWindow runs once m_hWnd is set, so an override can use the window. Creation through
// CreateEx attaches by WindowAttached, which does not call it.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    return TRUE;
}

// A missing control gives a null handle, which Attach refuses, so the result is FALSE.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, int(id))) : FALSE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    if (m_hWnd)
        return FALSE;
    // The record holds height before width and y before x: a 100 by 40 window at (5, 6) is stored
    // as 40, 100, 6, 5.
    CREATESTRUCT cs = {param, nullptr, idOrMenu, parent, height, width, y, x, LONG(style), windowName, className, exStyle};
    // An override may edit the record, so everything below reads from cs and not from the
    // parameters.
    if (!PreCreateWindow(cs))
        return FALSE;
    WindowCreation creation;
    creation.className = cs.lpszClass;
    creation.text = cs.lpszName;
    creation.style = DWORD(cs.style);
    creation.exStyle = cs.dwExStyle;
    // Only for a child does hMenu carry a control id; a top-level window gets id 0.
    creation.id = (creation.style & WS_CHILD) ? int(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
    creation.geometry = QRect(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
    creation.parent = IsWindow(cs.hwndParent) ? WidgetOf(cs.hwndParent) : nullptr;
    // A parent that was given but no longer exists is an error; otherwise the window would
    // silently be created without one.
    if (cs.hwndParent && !creation.parent)
        return FALSE;
    return CreateWindowOfClass(creation, this, &cs) != nullptr;
}

// The rectangle's right and bottom edges lie outside it: {10, 20, 110, 60} gives 100 by 40 at (10,
// 20).
BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(UINT_PTR(id)), param);
}

// WS_CHILD is always added, so without a parent creation fails unless PreCreateWindow alters the
// record.
BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Returns whether a handler took the message; if not, WindowProc goes on to DefWindowProc.
// Commands and notifications branch off first because their entries are matched by code and
// control id as well.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // A notification without a sender is left to the default procedure, and OnNotify can rely
        // on a non-null header.
        return header && header->hwndFrom && OnNotify(wParam, lParam, result);
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    *result = entry->pfn(this, wParam, lParam);
    return TRUE;
}

// Uses the record's procedure for windows that have one and the foreign procedure for other
// widgets; a window that no longer exists answers 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (NativeWindow* record = NativeWindow::Of(m_hWnd))
        return record->Procedure(message, wParam, lParam);
    QWidget* widget = IsWindow(m_hWnd) ? WidgetOf(m_hWnd) : nullptr;
    return widget ? ForeignWindowProcedure(widget, message, wParam, lParam) : 0;
}

// Splits the command and offers it to the sending control before this window's own map. For
// example, wParam 0x030003E9 means id 1001 with code 0x0300, EN_CHANGE.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        LRESULT ignored = 0;
        if (ReflectLastMsg(control, WM_COMMAND, wParam, lParam, &ignored))
            return TRUE;
    }
    return OnCmdMsg(id, int(code));
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A window that notifies itself skips the reflection and goes straight to its own map.
    if (header->hwndFrom != m_hWnd && ReflectLastMsg(header->hwndFrom, WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY, header->code, UINT(header->idFrom));
    if (!entry)
        return FALSE;
    *result = entry->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Only an attached object is asked. FALSE, also for a control without one, leaves the message with
// the parent.
BOOL CWnd::ReflectLastMsg(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* object = FromHandlePermanent(child);
    return object ? object->OnChildNotify(message, wParam, lParam, result) : FALSE;
}

// Runs in the control's object. WM_REFLECT_BASE is added to the number so that these entries stay
// apart from those for messages sent to the control itself, and id is 0 because the control is the
// sender.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        // A command handler that returns 0 lets the parent handle the command too. A reflected
        // notification stops here whatever its handler returns.
        return entry && entry->pfn(this, wParam, lParam) != 0;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, header->code, 0);
        if (!entry)
            return FALSE;
        *result = entry->pfn(this, wParam, lParam);
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + message, 0, 0);
    if (!entry)
        return FALSE;
    *result = entry->pfn(this, wParam, lParam);
    return TRUE;
}

// Hands the message being handled to the default procedure with the parameters kept in the
// window's record, so changes a handler makes to its own arguments have no effect. It needs
// m_hWnd, so call it before Detach.
LRESULT CWnd::Default()
{
    const NativeWindow* record = NativeWindow::Of(m_hWnd);
    if (!record)
        return 0;
    const NativeWindow::CurrentMessage& current = record->Current();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Null when there is no such control; a control without an attached object comes back as a
// temporary.
CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

void CWnd::SetWindowText(LPCWSTR text)
{
    ::SetWindowTextW(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const
{
    text = ::GetWindowText(m_hWnd);
}

int CWnd::GetWindowText(LPWSTR buffer, int size) const
{
    return ::GetWindowTextW(m_hWnd, buffer, size);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetDlgItemText(int id, LPCWSTR text)
{
    ::SetDlgItemTextW(m_hWnd, id, text);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

// Returns the object of the window that had the focus before, possibly a temporary, or null when
// there was none.
CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

// Sent as a message, so a class's own handler for WM_SETREDRAW can take part.
void CWnd::SetRedraw(BOOL redraw)
{
    SendMessage(WM_SETREDRAW, WPARAM(redraw));
}

void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT rect, const void* region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region, flags);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

// Unlike the rectangle of InvalidateRect, this one must not be null.
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// Null for insertAfter equals HWND_TOP, so pass SWP_NOZORDER to keep the stacking order.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    ::ClientToScreen(m_hWnd, point);
}

// Treats the rectangle as two points, which relies on left and top, and right and bottom, lying
// next to each other as x and y do in POINT.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

DWORD CWnd::GetStyle() const
{
    return DWORD(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    return ModifyWindowLong(m_hWnd, GWL_STYLE, remove, add);
}

// The caller owns the returned object and must give it back through ReleaseDC, which frees both it
// and its context.
CDC* CWnd::GetDC()
{
    const HDC hdc = ::GetDC(m_hWnd);
    if (!hdc)
        return nullptr;
    auto* dc = new CDC;
    dc->Attach(hdc);
    return dc;
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    // Detached first, so the context is freed once, by the global ReleaseDC, and the CDC is
    // deleted without one.
    const int released = ::ReleaseDC(m_hWnd, dc->Detach());
    delete dc;
    return released;
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type)
{
    return MessageBoxW(m_hWnd, text, caption, type);
}

// Like the other plain handlers below, ignores its decoded arguments and lets Default repeat the
// message. Here the result matters: -1 makes creation fail.
int CWnd::OnCreate(LPCREATESTRUCT)
{
    return int(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

// The order matters: Default needs the handle that Detach clears, and PostNcDestroy comes last
// because an override may delete the object.
void CWnd::OnNcDestroy()
{
    Default();
    Detach();
    PostNcDestroy();
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnActivateApp(BOOL, DWORD)
{
    Default();
}

BOOL CWnd::OnQueryNewPalette()
{
    return BOOL(Default());
}

void CWnd::OnPaletteChanged(CWnd*)
{
    Default();
}

// The parent receives the request, but the control's object draws; the default procedure steps in
// when that object is missing or has no handler.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    LRESULT result = 0;
    if (!item || !ReflectLastMsg(item->hwndItem, WM_DRAWITEM, WPARAM(item->CtlID), LPARAM(item), &result))
        Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    LRESULT result = 0;
    // The control reports its handle through its id: measuring happens before drawing.
    const HWND control = ::GetDlgItem(m_hWnd, id);
    if (!item || !ReflectLastMsg(control, WM_MEASUREITEM, WPARAM(id), LPARAM(item), &result))
        Default();
}

// Null when no main window is set; a temporary when the host's window has no CWnd attached.
CWnd* AfxGetMainWnd()
{
    return CWnd::FromHandle(GetMainWindow());
}
