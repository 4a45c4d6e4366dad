// The native static window: a label.
#include <QLabel>

#include "platform/qt/qt_text.h"
#include "platform/kit/static_text.h"
#include "platform/kit/window_classes.h"

namespace {

class StaticWindow : public QLabel, public NativeWindow {
public:
    explicit StaticWindow(const WindowCreation& creation) : QLabel(creation.parent), NativeWindow(this, creation)
    {
        Qt::Alignment horizontal = Qt::AlignLeft;
        // The low four bits hold one value, not separate flags, so they are masked and compared
        // whole.
        if ((creation.style & 0x0F) == SS_CENTER)
            horizontal = Qt::AlignHCenter;
        else if ((creation.style & 0x0F) == SS_RIGHT)
            horizontal = Qt::AlignRight;
        setAlignment(horizontal | Qt::AlignTop);
        setWordWrap(true);
        // Text such as "<b>" must appear as typed, not be taken for markup.
        setTextFormat(Qt::PlainText);
        SetText(creation.text);
        ApplyControlStyles(this, creation);
        setFocusPolicy(Qt::NoFocus);
    }
    ~StaticWindow() override { EndLifeNow(); }

    CString Text() const override { return m_text; }
    void SetText(const CString& text) override
    {
        // The text is kept with its "&", since Text must return what was set and SetBuddy needs
        // the mnemonic back later.
        m_text = text;
        // Qt draws the mnemonic only for a label with a buddy; without one the "&" goes.
        const QString shown = ToQString(text);
        const bool prefixes = !(windowStyle & SS_NOPREFIX);
        // "&Name" shows as "Name" until there is a buddy; then QLabel gets "&Name" and handles the
        // mnemonic itself.
        setText(prefixes && !buddy() ? WithoutMnemonic(shown) : shown);
        setAccessibleName(prefixes ? WithoutMnemonic(shown) : shown);
    }

    // The control after the label, which its mnemonic leads to.
    void SetBuddy(QWidget* control)
    {
        // Without a buddy QLabel draws "&" as an ordinary character, which is what SS_NOPREFIX
        // asks for.
        if (windowStyle & SS_NOPREFIX)
            return;
        setBuddy(control);
        // Must follow setBuddy, because SetText asks buddy() whether the "&" may stay.
        SetText(m_text);
    }

private:
    CString m_text;
};

}  // namespace

QWidget* CreateStaticWindow(const WindowCreation& creation)
{
    return new StaticWindow(creation);
}

void SetLabelBuddy(QWidget* label, QWidget* control)
{
    // A null label or a widget of another kind is passed over.
    if (auto* window = dynamic_cast<StaticWindow*>(label))
        window->SetBuddy(control);
}
