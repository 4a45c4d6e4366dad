// The native edit window: a single-line edit box.
#include <algorithm>

#include <QFocusEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/kit/edit.h"
#include "platform/qt/qt_text.h"
#include "platform/kit/window_classes.h"

namespace {

// What a limit of 0 stands for, as on the original platform's single-line boxes.
constexpr int kNoLimit = 0x7FFFFFFE;

class EditWindow : public QLineEdit, public NativeWindow {
public:
    explicit EditWindow(const WindowCreation& creation) : QLineEdit(creation.parent), NativeWindow(this, creation)
    {
        setFrame((creation.style & WS_BORDER) || (creation.exStyle & WS_EX_CLIENTEDGE));
        if (creation.style & ES_PASSWORD)
            setEchoMode(QLineEdit::Password);
        setReadOnly(creation.style & ES_READONLY);
        // The validator turns away typed, pasted and EM_REPLACESEL text with other characters,
        // while setText() puts in what it is given. The star also lets the box be empty.
        if (creation.style & ES_NUMBER)
            setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        if (creation.style & ES_CENTER)
            setAlignment(Qt::AlignCenter);
        else if (creation.style & ES_RIGHT)
            setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The original edit boxes take any text the program sets; Qt's default would cut it.
        setMaxLength(kNoLimit);
        setText(ToQString(creation.text));
        ApplyControlStyles(this, creation);
        // Connected after the first setText(), so that the initial text sends no EN_CHANGE.
        connect(this, &QLineEdit::textChanged, this, [this] { Command(EN_CHANGE); });
    }
    ~EditWindow() override { EndLifeNow(); }

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        // A negative start removes the selection, a negative end means the end of the text. In
        // "hello", 2 and -1 give setSelection(2, 3). An end before the start gives a negative
        // length, which Qt selects backwards: 4 and 1 become setSelection(4, -3).
        case EM_SETSEL: {
            const int start = int(wParam);
            if (start < 0) {
                deselect();
                return 0;
            }
            const int length = int(text().size());
            const int end = int(lParam) < 0 ? length : std::min(int(lParam), length);
            setSelection(std::min(start, length), end - std::min(start, length));
            return 0;
        }
        case EM_GETSEL: {
            // Without a selection Qt's selectionStart() is -1, so both ends are the caret's
            // position.
            const int start = hasSelectedText() ? selectionStart() : cursorPosition();
            const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
            if (auto* out = reinterpret_cast<DWORD*>(wParam))
                *out = DWORD(start);
            if (auto* out = reinterpret_cast<DWORD*>(lParam))
                *out = DWORD(end);
            // Each half of the result holds 16 bits; positions above 65535 are whole only through
            // the two pointers.
            return LRESULT(MAKELONG(WORD(start), WORD(end)));
        }
        case EM_REPLACESEL:
            insert(ToQString(CString(reinterpret_cast<LPCWSTR>(lParam))));
            return 0;
        case EM_LIMITTEXT:
            // Compared as WPARAM before the cast, so that 0xFFFFFFFF becomes kNoLimit and not -1.
            // Qt also cuts text already in the box to the new limit.
            setMaxLength(wParam == 0 ? kNoLimit : int(std::min<WPARAM>(wParam, kNoLimit)));
            return 0;
        case EM_GETLIMITTEXT:
            return maxLength();
        case EM_SETREADONLY:
            setReadOnly(wParam != 0);
            return TRUE;
        default:
            return NativeWindow::Procedure(message, wParam, lParam);
        }
    }

    CString Text() const override { return FromQString(text()); }
    void SetText(const CString& text) override { setText(ToQString(text)); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // The base class goes first, so the parent's handler finds the box with its focus change
        // already dealt with.
        QLineEdit::focusInEvent(event);
        Command(EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        Command(EN_KILLFOCUS);
    }
};

}  // namespace

QWidget* CreateEditWindow(const WindowCreation& creation)
{
    // The Qt parent given in `creation` owns the box and deletes it.
    return new EditWindow(creation);
}
