// Windows of registered classes: they keep their pixels, paint through WM_PAINT and take
// their mouse, key and focus input as messages.
#include <map>
#include <string>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include "platform/draw/device_context_record.h"
#include "platform/draw/drawing.h"
#include "platform/qt/qt_text.h"
#include "platform/kit/window_classes.h"
#include "platform/kit/window_dc.h"
#include "platform/kit/wnd.h"

namespace {

// The part of a registration that its windows act on: style decides about double clicks,
// background is the brush for erasing. Cursor and icon go into the class's name only.
struct RegisteredClass {
    UINT style;
    HBRUSH background;
};

// The classes registered with AfxRegisterWndClass, by the name made from their parameters.
std::map<std::u16string, RegisteredClass>& Classes()
{
    // A map's nodes do not move when others are added, and nothing here erases one, so the name
    // pointers that AfxRegisterWndClass returns stay valid as the map grows.
    static std::map<std::u16string, RegisteredClass> classes;
    return classes;
}

struct KeyCode {
    int key;
    UINT virtualKey;
};

// Qt's keys and the original platform's virtual-key codes; letters and digits map to their
// upper-case ASCII codes and F1 to F12 to VK_F1 onwards.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},
};

// Ranges are worked out by offset, so Key_F5 gives VK_F1 + 4; other keys are looked up in the
// table. 0 means there is no code, and the key handlers then send no key message.
UINT VirtualKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + UINT(key - Qt::Key_F1);
    for (const KeyCode& code : kKeyCodes)
        if (code.key == key)
            return code.virtualKey;
    return 0;
}

// Packs the wParam of a mouse message. Qt's buttons() are those still held after the event, so a
// button-up message does not carry the flag of the button just released.
WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// A widget whose picture lives in m_surface. Painting first brings that image up to date and then
// copies it to the screen, and Qt's events are turned into messages through Dispatch and Input.
// The class record is copied in, so the window does not go back to the map after its creation.
class CustomWindow : public QWidget, public NativeWindow {
public:
    CustomWindow(const WindowCreation& creation, const RegisteredClass& windowClass)
        : QWidget(creation.parent, (creation.style & WS_CHILD) ? Qt::Widget : TopLevelFlags(creation.style)),
          NativeWindow(this, creation), m_class(windowClass)
    {
        // Without tracking, Qt reports moves only while a button is held, and WM_MOUSEMOVE would
        // be missing for plain hovering.
        setMouseTracking(true);
        // A child takes the focus from the user only as a tab stop; SetFocus gives it anyway.
        setFocusPolicy(!(creation.style & WS_CHILD) || (creation.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
        // Qt need not clear the widget before painting, because paintEvent covers it with the
        // surface, which Resurface keeps at the window's size.
        setAttribute(Qt::WA_OpaquePaintEvent);
        SetText(creation.text);
        // Only top-level windows hear of the application's activation. Any state but active is
        // sent as 0, and passing this as the context ends the connection along with the window.
        if (!(creation.style & WS_CHILD))
            connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                Dispatch(WM_ACTIVATEAPP, state == Qt::ApplicationActive, 0);
            });
        setEnabled(!(creation.style & WS_DISABLED));
        PlaceWindow(this, creation.geometry);
        hide();
        // Qt holds back the resize event of a hidden widget until it is shown, so the first
        // surface is made here and Surface() has an image from the start.
        Resurface();
    }
    // Called from this destructor, not left to the base class, so that a virtual call made on the
    // way still reaches this class's overrides.
    ~CustomWindow() override { EndLifeNow(); }

    // The address stays the same through a resize, since Resurface assigns the new image to the
    // same member.
    QImage* Surface() override { return &m_surface; }

    // A child is named by its text, as assistive technology reads such a window.
    void SetText(const CString& text) override
    {
        NativeWindow::SetText(text);
        if (windowStyle & WS_CHILD)
            setAccessibleName(ToQString(text));
    }

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            // Painting only the background: the marked area is erased, and no longer marked.
            PAINTSTRUCT paint;
            BeginPaint(Handle(), &paint);
            EndPaint(Handle(), &paint);
            return 0;
        }
        if (message == WM_ERASEBKGND) {
            // The fill is limited to the clip box of the context passed in wParam. The result
            // follows the message's convention: 1 for erased, 0 when there is no brush or no box
            // to fill.
            RECT area;
            const HDC hdc = reinterpret_cast<HDC>(wParam);
            if (GetClipBox(hdc, &area) == ERROR || !m_class.background)
                return 0;
            FillRect(hdc, &area, m_class.background);
            return 1;
        }
        return NativeWindow::Procedure(message, wParam, lParam);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Must come before the copy, or the screen would show the surface as it was before the
        // pending WM_PAINT.
        PaintIfInvalid();
        QPainter(this).drawImage(0, 0, m_surface);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The surface is replaced before WM_SIZE goes out, so a handler that draws at once finds
        // the new size. For 300 by 200 the low word is 300 and the high word 200.
        Resurface();
        Dispatch(WM_SIZE, 0, MAKELPARAM(WORD(width()), WORD(height())));
    }
    // Keys, Tab included, are a popup's own; in a dialog Tab goes on to the next control.
    bool focusNextPrevChild(bool next) override
    {
        // On false, Qt hands the Tab press to keyPressEvent, which sends it on as VK_TAB.
        return (windowStyle & WS_CHILD) && QWidget::focusNextPrevChild(next);
    }

    void mouseMoveEvent(QMouseEvent* event) override { Mouse(WM_MOUSEMOVE, event); }
    void mousePressEvent(QMouseEvent* event) override { Mouse(Button(event, WM_LBUTTONDOWN, WM_RBUTTONDOWN), event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Mouse(Button(event, WM_LBUTTONUP, WM_RBUTTONUP), event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // Qt delivers the second press of a double click here and not as a press. Unless the class
        // asked for CS_DBLCLKS, it goes out as an ordinary button-down, so fast clicking loses
        // none; the right button is always sent that way.
        const UINT down = Button(event, WM_LBUTTONDOWN, WM_RBUTTONDOWN);
        Mouse((m_class.style & CS_DBLCLKS) && down == WM_LBUTTONDOWN ? UINT(WM_LBUTTONDBLCLK) : down, event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const UINT key = VirtualKey(event->key());
        if (key) {
            // The low word is the repeat count, 1. Bit 30 says the key was already down, so an
            // auto-repeated press carries 0x40000001.
            const LPARAM flags = 1 | (event->isAutoRepeat() ? LPARAM(1) << 30 : 0);
            Input(WM_KEYDOWN, key, flags);
        }
        // Characters follow their key-down message. Control characters such as Enter's are not
        // printable and send no WM_CHAR. The handler of WM_KEYDOWN may have ended the window,
        // hence the check of Ended().
        const QString text = event->text();
        if (!text.isEmpty() && text[0].isPrint() && !Ended())
            Input(WM_CHAR, text[0].unicode(), 1);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        // Bits 30 and 31 mark a key that was down and is now being released.
        if (const UINT key = VirtualKey(event->key()))
            Input(WM_KEYUP, key, LPARAM(1) | (LPARAM(3) << 30));
    }
    void focusInEvent(QFocusEvent*) override { Dispatch(WM_SETFOCUS, 0, 0); }
    void focusOutEvent(QFocusEvent*) override { Dispatch(WM_KILLFOCUS, WPARAM(HandleOf(QApplication::focusWidget())), 0); }

private:
    static Qt::WindowFlags TopLevelFlags(DWORD style)
    {
        if (style & WS_CAPTION)
            return Qt::Window;
        return Qt::Tool | Qt::FramelessWindowHint;
    }

    static UINT Button(const QMouseEvent* event, UINT left, UINT right)
    {
        return event->button() == Qt::RightButton ? right : left;
    }

    void Mouse(UINT message, const QMouseEvent* event)
    {
        // Messages count from the client area's corner, Qt from the widget's: with the client area
        // at (2, 2), a pointer at (12, 7) is sent as (10, 5).
        const QPoint client = event->position().toPoint() - ClientArea().topLeft();
        Input(message, MouseFlags(event->buttons(), event->modifiers()), PointToLParam(client.x(), client.y()));
    }

    // The pixels follow the window's size; what was drawn stays where it fits.
    void Resurface()
    {
        // An image with no width or height is null and cannot be painted on, so each side is at
        // least 1.
        QImage resized(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
        resized.fill(Qt::white);
        if (!m_surface.isNull())
            QPainter(&resized).drawImage(0, 0, m_surface);
        m_surface = resized;
        Invalidate(QRegion(rect()), true);
    }

    RegisteredClass m_class;
    QImage m_surface;
};

}  // namespace

LPCWSTR AfxRegisterWndClass(UINT classStyle, void* cursor, BrushObject* background, void* icon)
{
    // The name spells out all four parameters in hexadecimal: style 8 with a background at 0x1234
    // and no cursor or icon gives "Afx:8:0:1234:0".
    const QString name = QStringLiteral("Afx:%1:%2:%3:%4")
                             .arg(classStyle, 0, 16)
                             .arg(quintptr(cursor), 0, 16)
                             .arg(quintptr(background), 0, 16)
                             .arg(quintptr(icon), 0, 16);
    // Registering the same parameters again finds the existing entry and returns the same pointer.
    // Only the brush's pointer is stored, so the brush must outlive the windows that erase with
    // it.
    auto inserted = Classes().try_emplace(name.toStdU16String(), RegisteredClass{classStyle, background});
    return inserted.first->first.c_str();
}

// Returns null for a name that was not registered. The new window belongs to its Qt parent if it
// has one, otherwise to the caller.
QWidget* CreateCustomWindow(const WindowCreation& creation)
{
    const auto found = Classes().find(creation.className.str());
    if (found == Classes().end())
        return nullptr;
    return new CustomWindow(creation, found->second);
}
