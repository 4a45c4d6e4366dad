// The native button and group box windows.
#include <memory>

#include <QEvent>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/kit/button.h"
#include "platform/kit/item_context.h"
#include "platform/qt/qt_text.h"
#include "platform/draw/system_metrics.h"
#include "platform/kit/window_classes.h"

namespace {

// A push or owner-drawn button that is both a Qt widget and a native window. Mouse, Space,
// mnemonic and BM_CLICK all end in Qt's clicked signal, the one place that sends BN_CLICKED, so a
// click is reported once whatever caused it.
class ButtonWindow : public QPushButton, public NativeWindow {
public:
    explicit ButtonWindow(const WindowCreation& creation)
        : QPushButton(creation.parent), NativeWindow(this, creation)
    {
        TakeStyle();
        SetText(creation.text);
        ApplyControlStyles(this, creation);
        connect(this, &QPushButton::clicked, this, [this] { Command(BN_CLICKED); });
    }
    // Called from this destructor and not left to a base, so virtual calls made from it still
    // reach this class and the Qt widget is still whole.
    ~ButtonWindow() override { EndLifeNow(); }

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case BM_GETSTATE:
            return (isDown() ? UINT(BST_PUSHED) : 0u) | (hasFocus() ? UINT(BST_FOCUS) : 0u);
        // Changes the pressed look only; setDown emits no clicked, so the parent gets no
        // BN_CLICKED.
        case BM_SETSTATE:
            setDown(wParam != 0);
            return 0;
        case BM_SETSTYLE:
            // Only the low 16 bits are replaced: style 0x50010001 with wParam 0 becomes
            // 0x50010000, so the window styles in the high half stay.
            SetWindowLongPtrW(Handle(), GWL_STYLE, LONG_PTR((windowStyle & ~0xFFFFu) | (DWORD(wParam) & 0xFFFF)));
            return 0;
        case BM_CLICK:
            if (isEnabled())
                click();
            return 0;
        case BM_GETCHECK:
            return BST_UNCHECKED;
        default:
            return NativeWindow::Procedure(message, wParam, lParam);
        }
    }

    CString Text() const override { return FromQString(text()); }
    void SetText(const CString& text) override
    {
        setText(ToQString(text));
        // The name is set without the mnemonic mark, so "&Save" is read as "Save".
        setAccessibleName(WithoutMnemonic(ToQString(text)));
    }
    void StyleChanged(DWORD) override
    {
        // The type may have changed between default, plain and owner-drawn, which alters both the
        // Enter behaviour and the branch paintEvent takes, hence the repaint.
        TakeStyle();
        update();
    }

protected:
    // In a dialog a push button is pressed by Enter while it has the focus (Qt's auto-default),
    // and the default push button while no other push button has it.
    void TakeStyle()
    {
        const DWORD type = windowStyle & BS_TYPEMASK;
        setAutoDefault(type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
        setDefault(type == BS_DEFPUSHBUTTON);
    }

    bool event(QEvent* event) override
    {
        // The mnemonic clicks at once, as on the original platform (Qt would animate first).
        if (event->type() == QEvent::Shortcut) {
            if (isEnabled())
                click();
            // Consumed for a disabled button too, so Qt's own shortcut handling never runs.
            return true;
        }
        return QPushButton::event(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if ((windowStyle & BS_TYPEMASK) != BS_OWNERDRAW) {
            QPushButton::paintEvent(event);
            return;
        }
        const ItemContext hdc(this, rect(), GetSysColor(COLOR_BTNFACE));
        if (!hdc.Handle())
            return;
        DRAWITEMSTRUCT item = {};
        item.itemID = 0;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (isDown() ? UINT(ODS_SELECTED) : 0u) | (hasFocus() ? UINT(ODS_FOCUS) : 0u) | (isEnabled() ? 0u : UINT(ODS_DISABLED));
        item.hDC = hdc.Handle();
        item.rcItem = {0, 0, width(), height()};
        DrawItem(item, ODT_BUTTON);
        // The painter is opened only after the parent has drawn into the item context, and PaintOn
        // then brings the result to the widget.
        QPainter painter(this);
        hdc.PaintOn(painter);
    }
};

class GroupBoxWindow : public QGroupBox, public NativeWindow {
public:
    explicit GroupBoxWindow(const WindowCreation& creation) : QGroupBox(creation.parent), NativeWindow(this, creation)
    {
        SetText(creation.text);
        ApplyControlStyles(this, creation);
        // Set after ApplyControlStyles, so the box stays out of the focus order whatever the
        // styles gave it.
        setFocusPolicy(Qt::NoFocus);
    }
    ~GroupBoxWindow() override { EndLifeNow(); }

    CString Text() const override { return FromQString(title()); }
    void SetText(const CString& text) override
    {
        setTitle(ToQString(text));
        setAccessibleName(WithoutMnemonic(ToQString(text)));
    }

protected:
    bool event(QEvent* event) override
    {
        // Its mnemonic leads to the next control that takes the focus, not into the box.
        if (event->type() == QEvent::Shortcut) {
            QWidget* next = nextInFocusChain();
            // The focus chain is a ring, so the walk ends when it returns to the box; then no
            // control qualifies and the focus stays where it was.
            while (next && next != this && (next->focusPolicy() & Qt::TabFocus) == 0)
                next = next->nextInFocusChain();
            if (next && next != this)
                next->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return QGroupBox::event(event);
    }
};

}  // namespace

// Returns null for button types other than these four, so the caller must check. Qt's parent owns
// the new widget when creation.parent is set.
QWidget* CreateButtonWindow(const WindowCreation& creation)
{
    switch (creation.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_OWNERDRAW:
        return new ButtonWindow(creation);
    case BS_GROUPBOX:
        return new GroupBoxWindow(creation);
    default:
        return nullptr;
    }
}
