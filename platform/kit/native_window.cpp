/*
 * Maps widgets to generation-checked handles and back, and carries messages from a handle to the
 * code that answers them. SendToWindow finds the widget and its record, Dispatch offers the
 * message to the attached object or else to Procedure, and a widget without a record goes to
 * ForeignWindowProcedure. Destruction has two stages: DestroyTree sends the end-of-life messages
 * and marks the records ended while the widgets still exist, then DestroyAndRelease hides the
 * widgets and defers their deletion. The handle table, the message hook and the main window are
 * process-wide and have no locks, so calls belong on the GUI thread.
 */
#include "platform/kit/native_window.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>

#include "platform/base/code_page.h"
#include "platform/kit/unimplemented_message.h"
#include "platform/qt/qt_text.h"

namespace {

int CopyText(const CString& text, WPARAM size, LPARAM buffer)
{
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || size == 0)
        return 0;
    // The size counts the terminator: "Hello" with a size of 4 writes "Hel" and a null, and
    // returns 3.
    const int count = std::min(text.GetLength(), int(size) - 1);
    std::copy_n(text.str().data(), count, out);
    out[count] = 0;
    return count;
}

struct Slot {
    QWidget* widget = nullptr;
    NativeWindow* record = nullptr; // null for a widget the kit did not create
    std::uint32_t generation = 1;
    QMetaObject::Connection gone; // a foreign widget's end frees its slot
};

// The process's window handles: slot index + 1 in the low half of a handle, the slot's
// generation in the high half, so that no handle is null or one of the HWND_ constants.
class WindowTable {
public:
    // Takes the slot freed last before growing the vector; its generation was already moved on by
    // Release. The widget must not have a slot yet, because insert would replace its index entry
    // and leave the older slot taken.
    HWND Add(QWidget* widget, NativeWindow* record)
    {
        std::uint32_t index;
        if (m_free.empty()) {
            index = std::uint32_t(m_slots.size());
            m_slots.emplace_back();
        } else {
            index = m_free.back();
            m_free.pop_back();
        }
        Slot& slot = m_slots[index];
        slot.widget = widget;
        slot.record = record;
        m_index.insert(widget, index);
        return HandleAt(index);
    }

    // The widget's slot, made on first use for a widget the kit did not create and freed when
    // that widget is destroyed.
    HWND HandleOf(const QWidget* widget)
    {
        const auto found = m_index.constFind(widget);
        if (found != m_index.constEnd())
            return HandleAt(*found);
        auto* foreign = const_cast<QWidget*>(widget);
        const HWND handle = Add(foreign, nullptr);
        // The widget is already being destroyed when this fires, so Release uses the pointer only
        // as a key and does not dereference it.
        m_slots[m_index.value(foreign)].gone
            = QObject::connect(foreign, &QObject::destroyed, [this, foreign] { Release(foreign); });
        return handle;
    }

    // The result points into m_slots, so it must not be kept across an Add, which may move the
    // vector.
    const Slot* Find(HWND hwnd) const
    {
        const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
        // A null handle wraps to 0xFFFFFFFF here and so fails the range check.
        const std::uint32_t index = std::uint32_t(value & 0xFFFFFFFFu) - 1;
        if (index >= m_slots.size())
            return nullptr;
        const Slot& slot = m_slots[index];
        // A freed slot has no widget and a reused one has another generation, so a stale handle is
        // refused either way.
        return slot.widget && slot.generation == std::uint32_t(value >> 32) ? &slot : nullptr;
    }

    NativeWindow* RecordOf(const QWidget* widget) const
    {
        const auto found = m_index.constFind(widget);
        return found != m_index.constEnd() ? m_slots[*found].record : nullptr;
    }

    void Release(const QWidget* widget)
    {
        const auto found = m_index.constFind(widget);
        if (found == m_index.constEnd())
            return;
        const std::uint32_t index = *found;
        m_index.erase(found);
        Slot& slot = m_slots[index];
        QObject::disconnect(slot.gone);
        // The generation moves on at release, so old handles stop working at once: when
        // 0x0000000200000005 is freed, slot 4 next hands out 0x0000000300000005. After the last
        // generation the count starts again at 1, since 0 would give handles that look like small
        // integers.
        slot = Slot { nullptr, nullptr, slot.generation == kLastGeneration ? 1 : slot.generation + 1, {} };
        m_free.push_back(index);
    }

private:
    // Keeps the top bit of a handle clear, so that none equals a negative constant such as
    // HWND_TOPMOST, which is -1.
    static constexpr std::uint32_t kLastGeneration = 0x7FFFFFFF;

    HWND HandleAt(std::uint32_t index) const
    {
        // Slot 0 in generation 1 gives 0x0000000100000001. The shift needs a 64-bit uintptr_t.
        const std::uintptr_t value = (std::uintptr_t(m_slots[index].generation) << 32) | (std::uintptr_t(index) + 1);
        return reinterpret_cast<HWND>(value);
    }

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
    QHash<const QWidget*, std::uint32_t> m_index;
};

WindowTable& Table()
{
    static WindowTable table;
    return table;
}

// The requests of each window class, as ranges of messages: one its procedure leaves to the
// base is one the kit does not implement. Any other message a class leaves has nothing to do.
struct ClassRequests {
    const char16_t* className;
    UINT first;
    UINT last;
};
constexpr ClassRequests kClassRequests[] = {
    { u"Button", 0x00F0, 0x00F8 }, // BM_
    { u"Edit", 0x00B0, 0x00DA }, // EM_
    { u"Static", 0x0170, 0x0173 }, // STM_
    { u"ComboBox", 0x0140, 0x0165 }, // CB_
    { u"SysListView32", 0x1000, 0x10FF }, // LVM_
    { u"msctls_updown32", WM_USER + 101, WM_USER + 114 }, // UDM_
    { u"tooltips_class32", WM_USER + 1, WM_USER + 63 }, // TTM_
    { u"#32770", WM_USER + 0, WM_USER + 2 }, // DM_, of dialogs and sheets
    { u"#32770", WM_USER + 101, WM_USER + 150 }, // PSM_, of sheets
};

// The ranges of different classes overlap, as WM_USER + 1 does for tooltips and dialogs, so the
// number alone decides nothing and the class name must match too. A class may have several rows.
bool IsRequestOf(const CString& className, UINT message)
{
    for (const ClassRequests& requests : kClassRequests)
        if (message >= requests.first && message <= requests.last && className.CompareNoCase(requests.className) == 0)
            return true;
    return false;
}

UnimplementedMessageHook& Hook()
{
    static UnimplementedMessageHook hook;
    return hook;
}

LRESULT Unimplemented(const CString& className, UINT message)
{
    // A hook replaces the report on stderr but not the assert below, which still stops a build
    // with asserts enabled once the hook returns. With asserts compiled out the message is
    // answered with 0.
    if (Hook())
        Hook()(className, message);
    else
        std::fprintf(stderr, "the window kit does not implement message 0x%04X of %s windows\n", message,
            ToUtf8(className.view()).c_str());
    assert(!"a message the window kit does not implement");
    return 0;
}

HWND& MainWindowSet()
{
    static HWND main = nullptr;
    return main;
}

}  // namespace

// Hands back the earlier hook so that a caller can restore it; an empty hook brings the stderr
// report back.
UnimplementedMessageHook SetUnimplementedMessageHook(UnimplementedMessageHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

QWidget* WidgetOf(HWND hwnd)
{
    const auto* slot = hwnd ? Table().Find(hwnd) : nullptr;
    return slot ? slot->widget : nullptr;
}

HWND HandleOf(const QWidget* widget) { return widget ? Table().HandleOf(widget) : nullptr; }

// The record enters the table while the derived widget is still being built, so a message sent
// before its constructor ends reaches only the overrides of the classes constructed so far.
NativeWindow::NativeWindow(QWidget* widget, const WindowCreation& creation)
    : className(creation.className)
    , windowStyle(creation.style)
    , windowExStyle(creation.exStyle)
    , controlId(creation.id)
    , m_widget(widget)
    , m_handle(Table().Add(widget, this))
{
    InstallAccessibleFactory();
}

// Only frees the slot. The end-of-life messages must have gone out before, through EndLifeNow,
// because the derived overrides no longer exist here.
NativeWindow::~NativeWindow() { Table().Release(m_widget); }

NativeWindow* NativeWindow::Of(const QWidget* widget) { return widget ? Table().RecordOf(widget) : nullptr; }

NativeWindow* NativeWindow::Of(HWND hwnd)
{
    const auto* slot = hwnd ? Table().Find(hwnd) : nullptr;
    return slot ? slot->record : nullptr;
}

LRESULT NativeWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        // FALSE would mean that the window refuses to be created.
        return TRUE;
    case WM_SETTEXT:
        SetText(CString(reinterpret_cast<LPCWSTR>(lParam)));
        return TRUE;
    case WM_GETTEXT:
        return CopyText(Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return Text().GetLength();
    case WM_SETREDRAW:
        m_widget->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_CLOSE:
        // The record outlives this call because the deletion is deferred; Dispatch still writes to
        // it when the handler returns.
        DestroyAndRelease(m_widget);
        return 0;
    default:
        return IsRequestOf(className, message) ? Unimplemented(className, message) : 0;
    }
}

// With a menu bar 20 pixels high, a 400 x 300 widget has the client area (0, 20), 400 x 280.
QRect NativeWindow::ClientArea() const
{
    return m_widget->rect().adjusted(0, menuBarHeight, 0, 0);
}

CString NativeWindow::Text() const
{
    return FromQString(m_widget->windowTitle());
}

void NativeWindow::SetText(const CString& text)
{
    m_widget->setWindowTitle(ToQString(text));
}

LRESULT NativeWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_ended)
        return 0;
    // The record lives until the widget is released, which is never inside a handler, so it
    // may be used after the handler even when the CWnd deleted itself.
    const CurrentMessage saved = m_current;
    // A handler may send this same window another message. Putting the saved one back afterwards
    // keeps Current right for the rest of the outer handler.
    m_current = {message, wParam, lParam};
    const LRESULT result = attached ? attached->WindowProc(message, wParam, lParam) : Procedure(message, wParam, lParam);
    m_current = saved;
    return result;
}

void NativeWindow::Input(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg = {Handle(), message, wParam, lParam, 0, {0, 0}};
    // The position is where the cursor is now, in screen coordinates, and not one taken from the
    // Qt event.
    const QPoint cursor = QCursor::pos();
    msg.pt = {cursor.x(), cursor.y()};
    // A pre-translator can use the message up, or end this window without taking it; neither case
    // leaves anything to dispatch.
    if (!WalkPreTranslateTree(&msg) && !m_ended)
        Dispatch(message, wParam, lParam);
}

// The id goes in the low word and the code in the high word: control 0x03E9 with code 0x0200 sends
// 0x020003E9. A control without a parent sends nothing.
void NativeWindow::Command(UINT code)
{
    if (QWidget* parent = m_widget->parentWidget())
        SendToWindow(HandleOf(parent), WM_COMMAND, MAKEWPARAM(WORD(controlId), WORD(code)), LPARAM(Handle()));
}

// Only the header's address travels, so a larger notification structure must begin with its NMHDR
// for the parent to cast it back. The parent's answer is returned, or 0 when there is no parent.
LRESULT NativeWindow::Notify(NMHDR& header, UINT code)
{
    header.hwndFrom = Handle();
    header.idFrom = UINT_PTR(controlId);
    header.code = code;
    QWidget* parent = m_widget->parentWidget();
    return parent ? SendToWindow(HandleOf(parent), WM_NOTIFY, WPARAM(controlId), LPARAM(&header)) : 0;
}

void NativeWindow::DrawItem(DRAWITEMSTRUCT& item, UINT controlType)
{
    item.CtlType = controlType;
    item.CtlID = UINT(controlId);
    item.hwndItem = Handle();
    if (QWidget* parent = m_widget->parentWidget())
        SendToWindow(HandleOf(parent), WM_DRAWITEM, WPARAM(controlId), LPARAM(&item));
}

// The parent writes the measurements into the item, so the caller sets its defaults first; they
// stand when no parent answers.
void NativeWindow::MeasureItem(MEASUREITEMSTRUCT& item, UINT controlType)
{
    item.CtlType = controlType;
    item.CtlID = UINT(controlId);
    if (QWidget* parent = m_widget->parentWidget())
        SendToWindow(HandleOf(parent), WM_MEASUREITEM, WPARAM(controlId), LPARAM(&item));
}

void NativeWindow::Invalidate(const QRegion& region, bool erase)
{
    // A window without a surface is painted by Qt alone. Nothing is marked for it, so
    // PaintIfInvalid sends it no WM_PAINT.
    if (!Surface()) {
        m_widget->update(region);
        return;
    }
    m_invalid += region;
    // One request to erase holds for the whole marked region; a later call with false does not
    // cancel it.
    m_erase = m_erase || erase;
    m_widget->update(region);
}

void NativeWindow::Validate(const QRegion& region)
{
    m_invalid -= region;
    if (m_invalid.isEmpty())
        m_erase = false;
}

// Reads and clears in one step, so that the background is erased once for each marking.
bool NativeWindow::TakeErase()
{
    return std::exchange(m_erase, false);
}

void NativeWindow::PaintIfInvalid()
{
    // While WM_SETREDRAW has updates turned off the region stays marked, and a call after they are
    // on again paints it.
    if (m_invalid.isEmpty() || !m_widget->updatesEnabled())
        return;
    Dispatch(WM_PAINT, 0, 0);
    // A handler that never began painting would be asked again and again.
    m_invalid = QRegion();
    m_erase = false;
}

void NativeWindow::EndLifeNow()
{
    // A window that DestroyTree has begun or finished is left alone, so deleting its widget later
    // does not send the messages twice.
    if (!m_ended && !m_destroying)
        DestroyTree(m_widget);
}

// Owned top-level windows go first, by recursion. Then WM_DESTROY runs from the root down, while
// the children can still be used, and WM_NCDESTROY in the reverse order. For a dialog D with a
// group G that holds a button B, the messages go D, G, B and then B, G, D.
void DestroyTree(QWidget* root)
{
    NativeWindow* rootRecord = NativeWindow::Of(root);
    if (rootRecord && (rootRecord->m_destroying || rootRecord->m_ended))
        return;
    // This list is walked again after handlers have run, so a handler must release widgets with
    // deleteLater and not delete them outright.
    const QList<QWidget*> descendants = root->findChildren<QWidget*>();
    // Windows it owns go before it, as on the original platform.
    for (QWidget* widget : descendants)
        if (widget->isWindow())
            DestroyTree(widget);

    std::vector<NativeWindow*> tree;
    if (rootRecord)
        tree.push_back(rootRecord);
    for (QWidget* widget : descendants) {
        NativeWindow* record = NativeWindow::Of(widget);
        // Widgets inside an owned window have a different top-level window and had their messages
        // in the recursion.
        if (record && !record->m_destroying && !record->m_ended && widget->window() == root->window())
            tree.push_back(record);
    }
    for (NativeWindow* record : tree) {
        // Set before the handler runs, so that a handler which destroys its own window again
        // returns at the top instead of recursing.
        record->m_destroying = true;
        record->Dispatch(WM_DESTROY, 0, 0);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        NativeWindow* record = *it;
        QWidget* widget = record->Widget();
        // A grab left in place would go on steering input to a window that has ended.
        if (QWidget::mouseGrabber() == widget)
            widget->releaseMouse();
        if (QWidget::keyboardGrabber() == widget)
            widget->releaseKeyboard();
        record->Dispatch(WM_NCDESTROY, 0, 0);
        // The link is cleared before the call, so no message sent from inside WindowEnded gets
        // back to the object.
        if (WindowObject* object = std::exchange(record->attached, nullptr)) {
            // The handler did not detach the object (CWnd::OnNcDestroy does).
            object->WindowEnded();
        }
        // The handle still finds the widget until that is deleted, but from here on Dispatch and
        // SendToWindow answer 0.
        record->m_ended = true;
    }
}

LRESULT ForeignWindowProcedure(QWidget* widget, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        widget->setWindowTitle(ToQString(CString(reinterpret_cast<LPCWSTR>(lParam))));
        return TRUE;
    case WM_GETTEXT:
        return CopyText(FromQString(widget->windowTitle()), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return widget->windowTitle().size();
    case WM_SETREDRAW:
        widget->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_CLOSE:
        // Unlike a kit window, a foreign one is asked through its close event and may refuse.
        widget->close();
        return 0;
    default:
        return 0;
    }
}

void DestroyAndRelease(QWidget* widget)
{
    DestroyTree(widget);
    // Gone from the screen at once, the windows it owns too, though a nested event loop may
    // keep the widgets a while.
    for (QWidget* owned : widget->findChildren<QWidget*>())
        if (owned->isWindow())
            owned->hide();
    widget->hide();
    // The call may come from inside a handler of this very window, as WM_CLOSE does, so deleting
    // at once would pull the record from under Dispatch.
    widget->deleteLater();
}

LRESULT SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget)
        return 0;
    NativeWindow* record = NativeWindow::Of(hwnd);
    if (!record)
        return ForeignWindowProcedure(widget, message, wParam, lParam);
    return record->Ended() ? 0 : record->Dispatch(message, wParam, lParam);
}

// Starts only at a window with a record, but passes over foreign ancestors on the way up. Going on
// to the parent after a FALSE relies on deferred deletion, since the call may have ended the
// window.
BOOL WalkPreTranslateTree(MSG* msg)
{
    for (QWidget* widget = NativeWindow::Of(msg->hwnd) ? WidgetOf(msg->hwnd) : nullptr; widget;
         widget = widget->parentWidget()) {
        const NativeWindow* record = NativeWindow::Of(widget);
        if (record && !record->Ended() && record->attached && record->attached->PreTranslateMessage(msg))
            return TRUE;
        // The parent of a dialog is its owner, so stopping here keeps the owner from filtering the
        // dialog's input.
        if (widget->isWindow())
            break;
    }
    return FALSE;
}

// The stored handle is not cleared when the window goes; it is checked on every call instead. A
// foreign main window has no record and counts as long as its widget exists.
HWND MainWindow()
{
    const HWND main = MainWindowSet();
    const NativeWindow* record = NativeWindow::Of(main);
    return WidgetOf(main) && !(record && record->Ended()) ? main : nullptr;
}

void SetMainWindowHandle(HWND hwnd) { MainWindowSet() = hwnd; }

QWidget* DefaultOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return WidgetOf(MainWindow());
}

void BringToFront(QWidget* window, bool activate)
{
    // The headless platform has no stacking and says so on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    if (activate)
        window->activateWindow();
}

void ReturnActivation(QWidget* owner, const QWidget* closed)
{
    QWidget* window = owner ? owner->window() : nullptr;
    const QWidget* active = QApplication::activeWindow();
    // Qt may still report the closed window as active, which counts as nobody having taken the
    // activation. That pointer is only compared here.
    if (window && window->isVisible() && (!active || active == closed))
        BringToFront(window, true);
}

QPoint ClientOrigin(const QWidget* widget)
{
    const NativeWindow* record = NativeWindow::Of(widget);
    return record ? record->ClientArea().topLeft() : QPoint(0, 0);
}

// A child given (10, 10) under a parent with a 20 pixel menu bar is set at (10, 30) in widget
// coordinates.
void PlaceWindow(QWidget* widget, const QRect& geometry)
{
    if (widget->isWindow() || !widget->parentWidget())
        widget->setGeometry(geometry);
    else
        widget->setGeometry(geometry.translated(ClientOrigin(widget->parentWidget())));
}
