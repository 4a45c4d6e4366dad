// The native tooltip window: a small window with a tool's text, shown near the pointer.
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "platform/qt/qt_text.h"
#include "platform/kit/tooltip.h"
#include "platform/kit/window_classes.h"

namespace {

// Below the pointer, clear of a pointer image.
constexpr QPoint kOffset(2, 20);

// m_current ties the steps together: Relay sets it to the tool under the pointer and starts
// m_show, Show puts up that tool's text and starts m_pop, and Pop stops both timers, hides the tip
// and sets it back to -1. It is an index into m_tools, so it must not outlive a change in their
// order.
class ToolTipWindow : public QLabel, public NativeWindow {
public:
    explicit ToolTipWindow(const WindowCreation& creation)
        : QLabel(creation.parent, Qt::ToolTip | Qt::FramelessWindowHint), NativeWindow(this, creation)
    {
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(2);
        setTextFormat(Qt::PlainText);
        // Showing a tip must not take activation from the window being worked in.
        setAttribute(Qt::WA_ShowWithoutActivating);
        hide();
        m_show.setSingleShot(true);
        connect(&m_show, &QTimer::timeout, this, [this] { Show(); });
        m_pop.setSingleShot(true);
        connect(&m_pop, &QTimer::timeout, this, [this] { Pop(); });
    }
    ~ToolTipWindow() override { EndLifeNow(); }

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case TTM_ADDTOOLW:
            return AddTool(reinterpret_cast<const TOOLINFOW*>(lParam));
        case TTM_DELTOOLW:
            if (const Tool* found = Find(reinterpret_cast<const TOOLINFOW*>(lParam))) {
                if (m_current == found - m_tools.data())
                    Pop();
                m_tools.erase(m_tools.begin() + (found - m_tools.data()));
                // Erasing moves later tools down: with m_current 2, erasing tool 0 puts that tool
                // at 1. The index is dropped, and the next mouse move finds the tool again.
                m_current = -1;
            }
            return 0;
        case TTM_NEWTOOLRECTW:
            if (auto* tool = const_cast<Tool*>(Find(reinterpret_cast<const TOOLINFOW*>(lParam))))
                tool->rect = reinterpret_cast<const TOOLINFOW*>(lParam)->rect;
            return 0;
        case TTM_UPDATETIPTEXTW:
            if (auto* tool = const_cast<Tool*>(Find(reinterpret_cast<const TOOLINFOW*>(lParam)))) {
                tool->text = ToQString(CString(reinterpret_cast<const TOOLINFOW*>(lParam)->lpszText));
                // Only a tip on screen needs the new text now; one still waiting for its delay
                // reads it in Show.
                if (isVisible() && m_current == tool - m_tools.data())
                    setText(tool->text);
            }
            return 0;
        case TTM_GETTOOLCOUNT:
            return LRESULT(m_tools.size());
        case TTM_RELAYEVENT:
            Relay(reinterpret_cast<const MSG*>(lParam));
            return 0;
        case TTM_ACTIVATE:
            m_active = wParam != 0;
            if (!m_active)
                Pop();
            return 0;
        case TTM_POP:
            Pop();
            return 0;
        case TTM_SETDELAYTIME:
            SetDelay(int(wParam), int(lParam));
            return 0;
        case TTM_GETDELAYTIME:
            // Every other value, TTDT_AUTOMATIC included, gets the initial delay.
            return wParam == TTDT_RESHOW ? m_reshow : wParam == TTDT_AUTOPOP ? m_autopop : m_initial;
        default:
            return NativeWindow::Procedure(message, wParam, lParam);
        }
    }

private:
    struct Tool {
        HWND window;
        UINT_PTR id;
        bool whole;  // the whole window is the tool
        RECT rect;
        QString text;
    };

    LRESULT AddTool(const TOOLINFOW* info)
    {
        if (!info)
            return FALSE;
        const bool whole = info->uFlags & TTF_IDISHWND;
        // For a whole-window tool the window comes from uId, not hwnd, so that HitTest can compare
        // it with the window a mouse message was sent to. The text is copied, so the caller's
        // buffer may go afterwards.
        m_tools.push_back({whole ? reinterpret_cast<HWND>(info->uId) : info->hwnd, info->uId, whole, info->rect,
                           ToQString(CString(info->lpszText))});
        return TRUE;
    }

    const Tool* Find(const TOOLINFOW* info) const
    {
        if (!info)
            return nullptr;
        const bool whole = info->uFlags & TTF_IDISHWND;
        const HWND window = whole ? reinterpret_cast<HWND>(info->uId) : info->hwnd;
        // Window, id and kind must all agree, as different windows may use the same id. The
        // pointer returned is good only until m_tools changes.
        for (const Tool& tool : m_tools)
            if (tool.window == window && tool.id == info->uId && tool.whole == whole)
                return &tool;
        return nullptr;
    }

    int HitTest(HWND window, POINT point) const
    {
        for (std::size_t i = 0; i < m_tools.size(); ++i) {
            const Tool& tool = m_tools[i];
            if (tool.window != window)
                continue;
            const RECT& r = tool.rect;
            // The right and bottom edges are outside: a tool from 0 to 20 holds x 19 but not 20,
            // so tools that touch never share a point.
            if (tool.whole || (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom))
                return int(i);
        }
        return -1;
    }

    void Relay(const MSG* msg)
    {
        if (!msg || !m_active)
            return;
        if (msg->message != WM_MOUSEMOVE) {
            // The range covers button presses, releases, double clicks and the wheel; other
            // messages leave the tip alone.
            if (msg->message >= WM_LBUTTONDOWN && msg->message <= WM_MOUSEWHEEL)
                Pop();
            return;
        }
        const POINT client = {GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        const int tool = HitTest(msg->hwnd, client);
        POINT screen = client;
        ClientToScreen(msg->hwnd, &screen);
        // Stored before the early return below, so a tip appears where the pointer is when the
        // delay ends, not where it entered the tool.
        m_pointer = QPoint(screen.x, screen.y);
        // Moving within one tool neither restarts its delay nor hides its tip.
        if (tool == m_current)
            return;
        // Must be worked out before Pop, which hides the tip. The short delay applies while a tip
        // is visible or for m_autopop milliseconds after the last one was shown or hidden.
        const bool recentlyShown = isVisible() || (m_lastShown.isValid() && m_lastShown.elapsed() < m_autopop);
        Pop();
        // Set after Pop, which clears it. Off every tool it stays -1 and no timer starts.
        m_current = tool;
        if (tool >= 0)
            m_show.start(recentlyShown ? m_reshow : m_initial);
    }

    void Show()
    {
        if (m_current < 0 || std::size_t(m_current) >= m_tools.size())
            return;
        const QString& text = m_tools[std::size_t(m_current)].text;
        setText(text);
        setAccessibleName(text);
        adjustSize();
        QPoint place = m_pointer + kOffset;
        if (const QScreen* screen = QGuiApplication::screenAt(m_pointer)) {
            const QRect area = screen->geometry();
            // QRect::right() is the last column inside, hence the + 1: on a screen from 0 to 1919,
            // a tip 100 wide starts at 1820 at most. The max keeps the upper bound from falling
            // below the lower for a tip wider than the screen, which std::clamp does not allow.
            place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
            // A tip that would pass the bottom goes above the pointer: with a screen 1080 high,
            // the pointer at 1070 and a tip 20 high, 1110 is too low, so it moves to 1048.
            if (place.y() + height() > area.bottom() + 1)
                place.setY(m_pointer.y() - height() - 2);
        }
        move(place);
        show();
        BringToFront(this, false);
        m_lastShown.start();
        m_pop.start(m_autopop);
    }

    void Pop()
    {
        m_show.stop();
        m_pop.stop();
        if (isVisible()) {
            hide();
            m_lastShown.start();
        }
        // Forgetting the tool lets the next mouse move over it start a new delay.
        m_current = -1;
    }

    void SetDelay(int which, int milliseconds)
    {
        // One value sets all three delays in the ratio of the defaults: 200 gives 200 initial, 40
        // reshow and 2000 autopop. A negative value brings the defaults back.
        if (which == TTDT_AUTOMATIC) {
            const int initial = milliseconds < 0 ? 500 : milliseconds;
            m_initial = initial;
            m_reshow = initial / 5;
            m_autopop = initial * 10;
        } else if (which == TTDT_INITIAL) {
            m_initial = milliseconds < 0 ? 500 : milliseconds;
        } else if (which == TTDT_RESHOW) {
            m_reshow = milliseconds < 0 ? 100 : milliseconds;
        } else if (which == TTDT_AUTOPOP) {
            m_autopop = milliseconds < 0 ? 5000 : milliseconds;
        }
    }

    std::vector<Tool> m_tools;
    int m_current = -1;
    bool m_active = true;
    int m_initial = 500;
    int m_reshow = 100;
    int m_autopop = 5000;
    QPoint m_pointer;
    QTimer m_show;
    QTimer m_pop;
    QElapsedTimer m_lastShown;
};

}  // namespace

QWidget* CreateToolTipWindow(const WindowCreation& creation)
{
    return new ToolTipWindow(creation);
}
