// The native up-down window: two arrow buttons that step a position, kept in a buddy window.
#include <algorithm>
#include <chrono>
#include <vector>

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QTimer>

#include "platform/qt/qt_text.h"
#include "platform/kit/up_down.h"
#include "platform/kit/window_classes.h"

namespace {

// The buddy's border, which the control covers so that the two look like one.
constexpr int kBuddyBorder = 2;
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

long long SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Read afresh at every start and every query, so a clock set by SetHeldArrowClock counts from the
// next reading on.
HeldArrowClock g_clock = SteadyMilliseconds;

// When an arrow was pressed, for how long it has been held.
class HeldSince {
public:
    void start() { m_since = g_clock(); }
    void invalidate() { m_since = -1; }
    // Whole seconds, rounded down: 1999 ms gives 1. Without a running hold the answer is 0, which
    // picks the first entry of the default acceleration table.
    long long seconds() const { return m_since < 0 ? 0 : (g_clock() - m_since) / 1000; }

private:
    long long m_since = -1;
};

class UpDownWindow;

// A spin button: named as the box it steps, valued by its position, stepped by its actions.
class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleUpDown(UpDownWindow* upDown);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches the value methods through this cast; without it the control would show no
        // current value, minimum or maximum to accessibility clients.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QStringList actionNames() const override { return { increaseAction(), decreaseAction() }; }
    void doAction(const QString& action) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDownWindow* UpDown() const;
};

class UpDownWindow : public QWidget, public NativeWindow {
public:
    explicit UpDownWindow(const WindowCreation& creation) : QWidget(creation.parent), NativeWindow(this, creation)
    {
        ApplyControlStyles(this, creation);
        // A click on an arrow leaves the keyboard focus where it was, typically in the buddy, so
        // that typing can go on there.
        setFocusPolicy(Qt::NoFocus);
        m_repeat.setSingleShot(false);
        connect(&m_repeat, &QTimer::timeout, this, [this] {
            // The press starts the timer with the longer first delay; the first timeout shortens
            // it, so steps come at 0, 400, 460, 520 ms and so on.
            m_repeat.setInterval(kRepeatMs);
            Step(m_pressed);
        });
        if ((creation.style & UDS_AUTOBUDDY) && creation.parent)
            SetBuddy(PreviousSibling());
    }
    ~UpDownWindow() override
    {
        EndLifeNow();
        // m_buddy is a QPointer and reads null when the buddy was destroyed first.
        if (m_buddy)
            m_buddy->removeEventFilter(this);
    }

    QAccessibleInterface* MakeAccessible() override { return new AccessibleUpDown(this); }

    QWidget* Buddy() const { return m_buddy; }
    int Lower() const { return std::min(m_lower, m_upper); }
    int Upper() const { return std::max(m_lower, m_upper); }
    // Reads the buddy's text where the style asks for it, and falls back to the last known
    // position when the text is no number. The flag that tells the two apart is dropped here.
    int Position()
    {
        bool valid = true;
        return ReadPosition(valid);
    }
    // Sets the position within the range and reports it to the parent as a scroll, but does not
    // offer it first as UDN_DELTAPOS, so the parent cannot refuse it.
    void MoveTo(int position)
    {
        SetPosition(position);
        Scroll(SB_THUMBPOSITION);
    }
    void StepOnce(int direction)
    {
        // A mouse release leaves m_held running. Without this reset, a single step ten seconds
        // after a press would count as a ten-second hold and move by 20 instead of 1.
        m_held.invalidate();
        Step(direction);
    }

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case UDM_SETRANGE:
            // The low word holds the upper limit and the high word the lower one. Going through
            // short keeps negative limits negative.
            m_lower = short(HIWORD(DWORD_PTR(lParam)));
            m_upper = short(LOWORD(DWORD_PTR(lParam)));
            return 0;
        case UDM_GETRANGE:
            return LRESULT(MAKELONG(WORD(m_upper), WORD(m_lower)));
        case UDM_SETRANGE32:
            m_lower = int(wParam);
            m_upper = int(lParam);
            return 0;
        case UDM_GETRANGE32:
            if (auto* lower = reinterpret_cast<int*>(wParam))
                *lower = m_lower;
            if (auto* upper = reinterpret_cast<int*>(lParam))
                *upper = m_upper;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            const int previous = m_position;
            SetPosition(message == UDM_SETPOS ? short(LOWORD(DWORD_PTR(lParam))) : int(lParam));
            // The answer is the position stored before the call, without a fresh look at the
            // buddy's text; the 16-bit message gives back just its low word.
            return message == UDM_SETPOS ? LRESULT(WORD(previous)) : previous;
        }
        case UDM_GETPOS: {
            bool valid = true;
            const int position = ReadPosition(valid);
            // The high word is 1 when the buddy's text does not parse. With "12a" in the buddy and
            // 7 as the last position, the result is 0x00010007.
            return LRESULT(MAKELONG(WORD(position), WORD(valid ? 0 : 1)));
        }
        case UDM_GETPOS32: {
            bool valid = true;
            const int position = ReadPosition(valid);
            if (auto* error = reinterpret_cast<BOOL*>(lParam))
                *error = !valid;
            return position;
        }
        case UDM_SETBUDDY: {
            const HWND previous = HandleOf(m_buddy);
            // A null handle, or one whose window is gone, leaves the control without a buddy.
            SetBuddy(IsWindow(reinterpret_cast<HWND>(wParam)) ? WidgetOf(reinterpret_cast<HWND>(wParam)) : nullptr);
            return LRESULT(previous);
        }
        case UDM_GETBUDDY:
            return LRESULT(HandleOf(m_buddy));
        case UDM_SETACCEL: {
            const auto* steps = reinterpret_cast<const UDACCEL*>(lParam);
            if (!steps || wParam == 0)
                return FALSE;
            // The new table replaces the old one as a whole. Empty tables are refused above, so
            // m_accel holds at least one entry at all times.
            m_accel.assign(steps, steps + wParam);
            return TRUE;
        }
        case UDM_GETACCEL: {
            auto* steps = reinterpret_cast<UDACCEL*>(lParam);
            const std::size_t count = std::min<std::size_t>(wParam, m_accel.size());
            if (steps)
                std::copy_n(m_accel.begin(), count, steps);
            // Returns the size of the whole table even when fewer entries were copied, so a caller
            // can pass null first to learn how much room it needs.
            return LRESULT(m_accel.size());
        }
        case UDM_SETBASE: {
            if (wParam != 10 && wParam != 16)
                return 0;
            // Returns the previous base, which is 10 or 16, so the 0 above can mean a refusal. The
            // buddy's text keeps its old form until the next position is written.
            return std::exchange(m_base, int(wParam));
        }
        case UDM_GETBASE:
            return m_base;
        default:
            return NativeWindow::Procedure(message, wParam, lParam);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int part = 0; part < 2; ++part) {
            const bool up = part == 0;
            QStyleOptionButton button;
            button.initFrom(this);
            button.rect = Half(up);
            // The arrow is drawn sunken while the pointer is over the half that was pressed;
            // dragging off it raises the arrow again although the button is still down.
            const bool pressed = m_pressed == (up ? 1 : -1) && m_pressedInside;
            button.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
            QStyleOption arrow = button;
            // The arrow's margin grows with the button: a half of 40 by 30 gives 30 / 5 = 6 at the
            // sides and 3 above and below, while a small one keeps at least 2 and 1.
            const int inset = std::max(2, std::min(button.rect.width(), button.rect.height()) / 5);
            arrow.rect = button.rect.adjusted(inset, inset / 2, -inset, -inset / 2);
            style()->drawPrimitive(up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &painter,
                                   this);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressed = Half(true).contains(event->position().toPoint()) ? 1 : -1;
        m_pressedInside = true;
        // The hold starts before the first step, so that this step is measured at 0 seconds and
        // not from an earlier press.
        m_held.start();
        Step(m_pressed);
        m_repeat.start(kFirstRepeatMs);
        update();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_pressed)
            return;
        const bool inside = Half(m_pressed > 0).contains(event->position().toPoint());
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            // Coming back onto the arrow resumes at the short interval, not the first delay. The
            // hold is not restarted, so time spent outside still counts toward the faster steps.
            if (inside)
                m_repeat.start(kRepeatMs);
            else
                m_repeat.stop();
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !m_pressed)
            return;
        // Clearing this first makes any later move event return at once. The parent then gets
        // SB_ENDSCROLL, which marks the end of the series of steps.
        m_pressed = 0;
        m_repeat.stop();
        update();
        Scroll(SB_ENDSCROLL);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_buddy && event->type() == QEvent::KeyPress && (windowStyle & UDS_ARROWKEYS) && isEnabled()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // Auto-repeated key presses keep the original start time, so a held key speeds up
                // as a held arrow does.
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                    m_held.start();
                Step(key == Qt::Key_Up ? 1 : -1);
                // The key is consumed, so the buddy does not also move its caret or selection.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QRect Half(bool up) const
    {
        // With an odd height the lower half gets the extra row: 21 rows split into 10 and 11.
        const int top = up ? 0 : height() / 2;
        const int bottom = up ? height() / 2 : height();
        return QRect(0, top, width(), bottom - top);
    }

    // Walks the parent's children up to this control and keeps the last one that has a native
    // record and is not a top-level window. Null when there is none, which SetBuddy accepts. The
    // parent must not be null.
    QWidget* PreviousSibling() const
    {
        QWidget* previous = nullptr;
        for (QObject* child : parentWidget()->children()) {
            if (child == this)
                return previous;
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && NativeWindow::Of(widget) && !widget->isWindow())
                previous = widget;
        }
        return previous;
    }

    void SetBuddy(QWidget* buddy)
    {
        if (m_buddy)
            m_buddy->removeEventFilter(this);
        m_buddy = buddy;
        if (!m_buddy)
            return;
        m_buddy->installEventFilter(this);
        // Alignment happens once, when the buddy is set; moving or resizing the buddy later does
        // not repeat it.
        if (windowStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))
            Align();
    }

    // Inside the buddy's edge, as high as the buddy, which gives up the room.
    void Align()
    {
        // Both rectangles are in the parent's coordinates, so the sum works only for two children
        // of the same parent.
        if (!m_buddy || m_buddy->parentWidget() != parentWidget())
            return;
        QRect buddy = m_buddy->geometry();
        const int own = width();
        const int room = std::max(own - kBuddyBorder, 0);
        if (windowStyle & UDS_ALIGNRIGHT) {
            // The buddy is narrowed first because the control is placed from its new right edge.
            // Buddy at x 10, 100 wide, control 16 wide: room is 14, the buddy shrinks to 86, and
            // the control starts at 95 + 1 - 2 = 94. It ends at 109, where the buddy ended before.
            buddy.setWidth(std::max(buddy.width() - room, 0));
            setGeometry(buddy.right() + 1 - kBuddyBorder, buddy.top(), own, buddy.height());
        } else {
            // Here the control takes the buddy's old left edge, so it must be placed before that
            // edge moves right.
            setGeometry(buddy.left(), buddy.top(), own, buddy.height());
            buddy.setLeft(std::min(buddy.left() + room, buddy.right()));
        }
        m_buddy->setGeometry(buddy);
        // The two overlap by the border's width; the control has to lie on top to cover it.
        raise();
    }

    // The position, from the buddy's text when it holds one; valid is false when it does not.
    int ReadPosition(bool& valid)
    {
        valid = true;
        if (!(windowStyle & UDS_SETBUDDYINT) || !m_buddy)
            return m_position;
        const QString text = FromBuddy().trimmed().remove(u',');
        bool parsed = false;
        const int value = m_base == 16 ? text.toInt(&parsed, 16) : text.toInt(&parsed, 10);
        if (!parsed) {
            valid = false;
            return m_position;
        }
        m_position = value;
        return value;
    }

    QString FromBuddy() const { return ToQString(GetWindowText(HandleOf(m_buddy))); }

    void SetPosition(int position)
    {
        // The limits may be reversed, as they are at the start (100 to 0), and std::clamp requires
        // its lower bound first.
        m_position = std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
        if ((windowStyle & UDS_SETBUDDYINT) && m_buddy)
            SetWindowTextW(HandleOf(m_buddy), FromQString(Formatted(m_position)));
    }

    QString Formatted(int value) const
    {
        if (m_base == 16)
            return QStringLiteral("0x%1").arg(uint(value), 4, 16, QChar(u'0')).toUpper().replace(u'X', u'x');
        // Widened first because the absolute value of the smallest int does not fit an int.
        const QString digits = QString::number(std::abs(qint64(value)));
        QString grouped;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            // A comma goes before a digit when the digits left, itself included, are a multiple of
            // three: 1234567 gets one at i = 1 (six left) and one at i = 4 (three left).
            if (!(windowStyle & UDS_NOTHOUSANDS) && i > 0 && (digits.size() - i) % 3 == 0)
                grouped += u',';
            grouped += digits[i];
        }
        return value < 0 ? u'-' + grouped : grouped;
    }

    // The last entry whose time has been reached wins, so the table must be in ascending order of
    // nSec. With the default table, 3 seconds passes {0, 1} and {2, 5} but not {5, 20}, and gives
    // 5.
    int Increment() const
    {
        const long long held = m_held.seconds();
        int increment = 1;
        for (const UDACCEL& step : m_accel)
            if (held >= static_cast<long long>(step.nSec))
                increment = int(step.nInc);
        return increment;
    }

    // One step toward the upper limit (direction 1) or the lower one (-1).
    void Step(int direction)
    {
        if (!direction || !isEnabled())
            return;
        bool valid = true;
        const int current = ReadPosition(valid);
        // Up means toward m_upper, whichever way that lies: with the initial range 100 to 0, the
        // up arrow gives -1.
        const int toward = direction > 0 ? (m_upper >= m_lower ? 1 : -1) : (m_upper >= m_lower ? -1 : 1);
        const int delta = toward * Increment();
        NMUPDOWN change = {};
        change.iPos = current;
        change.iDelta = delta;
        if (Notify(change.hdr, UDN_DELTAPOS) != 0)
            return;
        // Limits are taken after the notification, so a range the parent sets while handling it
        // already applies. iDelta is likewise read back from the structure, which lets the parent
        // change the size of the step.
        const int low = std::min(m_lower, m_upper);
        const int high = std::max(m_lower, m_upper);
        // Summed in 64 bits, so that a step near the end of the int range cannot overflow before
        // it is clamped.
        qint64 next = qint64(current) + change.iDelta;
        next = std::clamp<qint64>(next, low, high);
        SetPosition(int(next));
        // Sent even when the position was already at the limit and did not change.
        Scroll(SB_THUMBPOSITION);
    }

    void Scroll(UINT code)
    {
        if (QWidget* parent = parentWidget())
            SendMessage(HandleOf(parent), (windowStyle & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                        MAKEWPARAM(WORD(code), WORD(m_position)), LPARAM(Handle()));
    }

    QPointer<QWidget> m_buddy;
    int m_lower = 100;
    int m_upper = 0;
    int m_position = 0;
    int m_base = 10;
    std::vector<UDACCEL> m_accel = {{0, 1}, {2, 5}, {5, 20}};
    // 1 while the up arrow is pressed, -1 for the down arrow, 0 for neither.
    int m_pressed = 0;
    bool m_pressedInside = false;
    QTimer m_repeat;
    HeldSince m_held;
};

AccessibleUpDown::AccessibleUpDown(UpDownWindow* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox)
{
}

// The cast holds because the constructor takes nothing but an UpDownWindow.
UpDownWindow* AccessibleUpDown::UpDown() const { return static_cast<UpDownWindow*>(widget()); }

QString AccessibleUpDown::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QString::number(UpDown()->Position());
    // A name set on the control itself comes first; otherwise it borrows the buddy's, so that the
    // arrows are announced as the box they step.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && UpDown()->Buddy())
        if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(UpDown()->Buddy()))
            return buddy->text(QAccessible::Name);
    return QAccessibleWidget::text(t);
}

void AccessibleUpDown::doAction(const QString& action)
{
    if (action == increaseAction() || action == decreaseAction())
        UpDown()->StepOnce(action == increaseAction() ? 1 : -1);
}

QVariant AccessibleUpDown::currentValue() const { return UpDown()->Position(); }

void AccessibleUpDown::setCurrentValue(const QVariant& value) { UpDown()->MoveTo(value.toInt()); }

QVariant AccessibleUpDown::maximumValue() const { return UpDown()->Upper(); }

QVariant AccessibleUpDown::minimumValue() const { return UpDown()->Lower(); }

}  // namespace

void SetHeldArrowClock(HeldArrowClock clock) { g_clock = clock ? clock : SteadyMilliseconds; }

QWidget* CreateUpDownWindow(const WindowCreation& creation)
{
    return new UpDownWindow(creation);
}
