// The colour picker button: how it fits and draws itself, themed and classic, what it tells
// its parent, and every way its palette can end - each ending destroying the palette once,
// clearing the open flag and sending nothing to a picker that is gone.
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QPointer>
#include <QStyleFactory>

#include "platform/base/module.h"
#include "tests/support/test_support.h"
#include "tests/ui/picker_fixture.h"
#include "ui/named_colors.h"

namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);

// QRgb keeps red in its high byte and COLORREF in its low one, so the channels are moved one by
// one. The alpha is dropped, which lets the result compare directly with RGB() and GetSysColor().
COLORREF At(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Each call renders the widget anew, so two calls are two paints; the theme test counts on that.
QImage Picture(const CWnd& window) { return WidgetOf(window.m_hWnd)->grab().toImage(); }

CRect ClientRect(const CWnd& window)
{
    CRect rect;
    window.GetClientRect(&rect);
    return rect;
}

// The popup's window, and whether its widget is gone once the event loop has run.
struct Watched {
    // Must be built while the popup still lives: it copies the handle and a guarded pointer, so
    // nothing later has to read the popup object, which the ending destroys.
    explicit Watched(CColorPickerPopup* popup)
        : hwnd(popup->m_hWnd)
        , widget(WidgetOf(popup->m_hWnd))
    {
    }
    bool Gone() const
    {
        // The window must be gone at once, while its widget may take some turns of the event loop.
        // A window that still exists fails without any waiting.
        return !IsWindow(hwnd) && WaitFor([&] { return widget.isNull(); });
    }
    HWND hwnd;
    QPointer<QWidget> widget;
};

class ColorPickerTest : public PickerTest {
protected:
    // The fixture is taken down first, then the settings that hold for the whole process are put
    // back, so that no later test meets this test's main window or library folder.
    void TearDown() override
    {
        PickerTest::TearDown();
        SetDllDirectoryW(nullptr);
        SetMainWindow(nullptr);
    }
};

TEST_F(ColorPickerTest, ItIsMadeByItsClassName)
{
    const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CColorPicker"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_EQ(static_cast<CColorPicker*>(made.get())->GetColor(), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ColorPickerTest, ItFitsItselfToItsArrowAttachedOrCreated)
{
    struct Case {
        int dpi;
        int width; // asked for
        // A wide request stays as it is; a narrow one grows to two arrow widths and both edges: 2
        // * 17 + 2 * 2 = 38 at 96 dpi, and 2 * 21 + 4 = 46 at 120.
        int fitted;
        // One arrow and both edges, whatever height was asked for: 17 + 4 = 21 and 21 + 4 = 25,
        // although both pickers ask for 12.
        int height;
    };
    // The arrow is a scroll bar's thumb (17 at 96 dpi) and the edges are 2.
    const Case cases[] = { { 96, 80, 80, 21 }, { 96, 20, 38, 21 }, { 120, 80, 80, 25 }, { 120, 20, 46, 25 } };
    for (const Case& c : cases) {
        SetScreenResolution(c.dpi);
        // Begins as an ordinary push button, so the owner-draw style checked below can only come
        // from the picker attaching itself.
        const HWND button = CreateWindowExW(0, u"Button", u"Border", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40,
            c.width, 12, parent.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(300)));
        CColorPicker attached;
        ASSERT_TRUE(attached.SubclassWindow(button));
        CColorPicker created;
        ASSERT_TRUE(Make(created, CRect(10, 70, 10 + c.width, 82)));
        for (const CColorPicker* fitted : { &attached, &created }) {
            // The button type is a number in the low bits and not a set of flags, so it has to be
            // masked out before it is compared.
            EXPECT_EQ(fitted->GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
            EXPECT_EQ(ClientRect(*fitted).Size(), CSize(c.fitted, c.height)) << c.dpi << " dpi, " << c.width;
        }
    }
}

TEST_F(ColorPickerTest, ItDrawsAFramedSwatchBesideTheArrowAndTheFocus)
{
    picker.SetColor(kRed);
    QImage picture = Picture(picker);
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), At(picture, 0, 0));
    // The last pixel of the 80 by 21 client area, so the frame reaches both opposite corners.
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), At(picture, 79, 20));
    // The swatch: 3 pixels in, up to the arrow, one pixel taller at the bottom.
    EXPECT_EQ(At(picture, 3, 3), kRed);
    // The arrow begins at 80 - 2 - 17 = 61. The swatch ends at 59, and column 60 stays free
    // between them.
    EXPECT_EQ(At(picture, 59, 18), kRed);
    EXPECT_NE(At(picture, 60, 10), kRed);
    EXPECT_NE(At(picture, 30, 2), kRed);
    // The classic arrow lies at the right end, 17 square.
    int arrowInk = 0;
    for (int y = 2; y < 19; ++y)
        for (int x = 61; x < 78; ++x)
            arrowInk += At(picture, x, y) != GetSysColor(COLOR_BTNFACE);
    // Only shows that something was drawn on the button face; the arrow's exact shape is left
    // open.
    EXPECT_GT(arrowInk, 20);

    picker.SetFocus();
    // The focus arrives through the event loop, so a picture taken sooner could lack the focus
    // rectangle.
    ASSERT_TRUE(WaitFor([&] { return WidgetOf(picker.m_hWnd)->hasFocus(); }));
    picture = Picture(picker);
    // The focus rectangle inverts the pixels it touches: 255 - 200 = 55 and 255 - 0 = 255. It is
    // dotted, so the next pixel keeps the swatch's red.
    EXPECT_EQ(At(picture, 4, 4), RGB(55, 255, 255));
    EXPECT_EQ(At(picture, 5, 4), kRed);

    // A disabled picker and one without a colour both show plain button face where the swatch was.
    // The order matters: the last pass leaves the picker enabled and without a colour, and the
    // arrow comparison below starts from that state.
    for (const auto& [color, enabled] : { std::pair { kRed, FALSE }, std::pair { kNoColor, TRUE } }) {
        picker.SetColor(color);
        picker.EnableWindow(enabled);
        EXPECT_EQ(At(Picture(picker), 30, 10), GetSysColor(COLOR_BTNFACE)) << std::hex << color;
    }
    // Disabled, the classic arrow is drawn inactive.
    const QImage enabledArrow = Picture(picker).copy(61, 2, 17, 17);
    picker.EnableWindow(FALSE);
    EXPECT_NE(Picture(picker).copy(61, 2, 17, 17), enabledArrow);
}

TEST_F(ColorPickerTest, ThemedItOpensTheComboBoxThemeOnceForEveryPaintAndGivesItBack)
{
    // Loaded here to reach its counters, and held until the themed picker is gone so that they can
    // still be read after that.
    const HMODULE library = LoadLibraryW(Text((BuildFolder() / "uxtheme.so").string()));
    ASSERT_NE(library, nullptr);
    const auto counts = reinterpret_cast<GetThemeHandleCountsFunction>(GetProcAddress(library, "GetThemeHandleCounts"));
    ASSERT_NE(counts, nullptr);
    SetMainWindow(parent);
    long open = 0, before = 0, opened = 0;
    counts(&open, &before);
    {
        CColorPicker themed;
        ASSERT_TRUE(Make(themed, CRect(10, 50, 90, 70)));
        const QImage first = Picture(themed);
        const QImage second = Picture(themed);
        counts(&open, &opened);
        // The second count is a running total and the first is the number open now. Two paints
        // have run by this point, so a theme opened for each paint would give before + 2.
        EXPECT_EQ(opened, before + 1);
        EXPECT_EQ(open, 1);
        EXPECT_EQ(first, second);
        // The style's drop-down button, not the classic arrow.
        EXPECT_NE(first.copy(61, 2, 17, 17), Picture(picker).copy(61, 2, 17, 17));
    }
    // Read after the block has destroyed the picker, which must have closed its handle by then.
    counts(&open, &opened);
    EXPECT_EQ(open, 0);
    EXPECT_TRUE(FreeLibrary(library));
}

TEST_F(ColorPickerTest, AClickOpensThePaletteBelowItWithItsArrowPressed)
{
    picker.SetColor(kRed);
    const QImage closed = Picture(picker);
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker.IsPopupOpen());
    // Compares the whole list, so any further message sent on opening would fail here too.
    EXPECT_EQ(parent.heard, (std::vector<Heard> { { UWM_COLOR_DROPDOWN, kRed, kPickerId } }));
    EXPECT_EQ(parent.clicks, 0) << "the parent saw the button's click";
    const QImage open = Picture(picker);
    // Only the arrow's 17 by 17 square is compared, so focus dots on the swatch cannot decide the
    // result.
    EXPECT_NE(open.copy(61, 2, 17, 17), closed.copy(61, 2, 17, 17));
    EXPECT_EQ(At(open, 30, 10), kRed);
    Key(popup, Qt::Key_Escape);
    EXPECT_EQ(Picture(picker).copy(61, 2, 17, 17), closed.copy(61, 2, 17, 17));

    // From the keyboard.
    picker.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return WidgetOf(picker.m_hWnd)->hasFocus(); }));
    QTest::keyClick(WidgetOf(picker.m_hWnd), Qt::Key_Space);
    EXPECT_TRUE(picker.IsPopupOpen());
    // Opening by key hands back no popup pointer. The open palette holds the mouse capture, so it
    // is found through that, once it is known not to be null.
    ASSERT_NE(::GetCapture(), nullptr);
    Key(CWnd::FromHandle(::GetCapture()), Qt::Key_Escape);
}

TEST_F(ColorPickerTest, BrowsingTellsTheParentButLeavesTheColour)
{
    picker.SetColor(kRed);
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Right);
    Key(popup, Qt::Key_Right);
    // The first Right lands on the box, which reports the initial colour, and the second on the
    // first named cell. The list is compared before Escape, so no closing messages are in it.
    const std::vector<Heard> expected = { { UWM_COLOR_DROPDOWN, kRed, kPickerId },
        { UWM_COLOR_CHANGING, kRed, kPickerId }, { UWM_COLOR_CHANGING, kNamedColors[0].color, kPickerId } };
    EXPECT_EQ(parent.heard, expected);
    EXPECT_EQ(picker.GetColor(), kRed);
    Key(popup, Qt::Key_Escape);
}

TEST_F(ColorPickerTest, EveryEndingClosesThePaletteOnceWithItsColour)
{
    const COLORREF fifth = kNamedColors[5].color;
    struct Case {
        const char* ending;
        std::function<void(CColorPickerPopup*)> end;
        UINT message;
        COLORREF color;
    };
    // Seven steps reach index 5: the first goes to the box, and the second to seventh go to cells
    // 0 to 5.
    const auto onFifth = [](CColorPickerPopup* popup) {
        // The box first, then the cells from the first on.
        for (int i = 0; i < 7; ++i)
            Key(popup, Qt::Key_Right);
    };
    const Case cases[] = {
        { "click on a cell",
            [&](CColorPickerPopup* popup) {
                // Cells lie 18 pixels apart, so x = 5 * 18 + 11 = 101 falls inside the cell with
                // index 5 of the first row.
                const QPoint cell(5 * 18 + 11, 11);
                QTest::mouseMove(WindowOf(popup), cell);
                QTest::mouseClick(WindowOf(popup), Qt::LeftButton, Qt::NoModifier, cell);
            },
            UWM_COLOR_ACCEPT, fifth },
        { "Enter", [&](CColorPickerPopup* popup) { onFifth(popup), Key(popup, Qt::Key_Return); }, UWM_COLOR_ACCEPT,
            fifth },
        { "Space", [&](CColorPickerPopup* popup) { onFifth(popup), Key(popup, Qt::Key_Space); }, UWM_COLOR_ACCEPT,
            fifth },
        { "Escape", [&](CColorPickerPopup* popup) { onFifth(popup), Key(popup, Qt::Key_Escape); }, UWM_COLOR_CANCEL,
            kRed },
        { "release outside",
            [&](CColorPickerPopup* popup) {
                onFifth(popup);
                // The release goes to the parent's window, yet the palette has to act on it
                // because it holds the capture.
                QTest::mouseRelease(WindowOf(&parent), Qt::LeftButton, Qt::NoModifier, QPoint(450, 250));
            },
            UWM_COLOR_CANCEL, kRed },
        { "deactivation",
            [&](CColorPickerPopup* popup) { onFifth(popup), ::SendMessage(popup->m_hWnd, WM_ACTIVATEAPP, FALSE, 0); },
            UWM_COLOR_CANCEL, kRed },
    };
    for (const Case& c : cases) {
        // The accepting cases leave the picker on the new colour, so each pass sets its start
        // again; the cancelling ones expect to get exactly this colour back.
        picker.SetColor(kRed);
        CColorPickerPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        const Watched watched(popup);
        parent.heard.clear();
        c.end(popup);
        EXPECT_TRUE(watched.Gone()) << c.ending;
        EXPECT_FALSE(picker.IsPopupOpen()) << c.ending;
        EXPECT_EQ(::GetCapture(), nullptr) << c.ending;
        EXPECT_EQ(picker.GetColor(), c.color) << c.ending;
        // Later messages reach no palette.
        ::SendMessage(watched.hwnd, WM_ACTIVATEAPP, FALSE, 0);
        // Gives anything still queued time to arrive, so that a second closing would show up in
        // the list compared next.
        QTest::qWait(10);
        const std::vector<Heard> expected
            = { { UWM_COLOR_CLOSEUP, c.color, kPickerId }, { c.message, c.color, kPickerId } };
        // Close-up comes before the verdict, and both carry the final colour. The keys also caused
        // browsing messages after the list was cleared; Endings() has to leave those out.
        EXPECT_EQ(parent.Endings(), expected) << c.ending;
    }
}

TEST_F(ColorPickerTest, ScreenReadersHearItsTextAndItsColoursNameElseItsHexValue)
{
    // Asks the accessible interface anew each time, so the name must follow the colour without the
    // picker being made again.
    const auto spoken = [&] {
        return QAccessible::queryAccessibleInterface(WidgetOf(picker.m_hWnd))->text(QAccessible::Name).toStdString();
    };
    picker.SetColor(RGB(255, 0, 0));
    EXPECT_EQ(spoken(), "Border: Red");
    picker.SetColor(RGB(47, 79, 79));
    // Red comes first, as in web notation: 47 is 2F and 79 is 4F, although COLORREF keeps red in
    // its lowest byte.
    EXPECT_EQ(spoken(), "Border: #2F4F4F");
    // Picked from the palette with the keys: the box, then the cells from the first on.
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 7; ++i)
        Key(popup, Qt::Key_Right);
    Key(popup, Qt::Key_Return);
    EXPECT_EQ(spoken(), "Border: " + Utf8(kNamedColors[5].name));
}

TEST_F(ColorPickerTest, ThePaletteGoesSilentlyWithItsPicker)
{
    struct Case {
        const char* going;
        // Takes the pointer by reference, so the case that deletes the picker can also set it to
        // null for the checks and the delete that follow.
        std::function<void(CColorPicker*&)> go;
    };
    const Case cases[] = {
        { "the picker's window", [](CColorPicker*& picker) { picker->DestroyWindow(); } },
        { "the picker", [](CColorPicker*& picker) { delete std::exchange(picker, nullptr); } },
        { "the parent's window", [&](CColorPicker*&) { parent.DestroyWindow(); } },
    };
    for (const Case& c : cases) {
        // Lets the case that destroys the parent's window stand anywhere in the table, since the
        // next pass makes the window again.
        if (!parent.m_hWnd) {
            ASSERT_TRUE(CreateTestWindow(parent, 500, 300, 100, 50));
        }
        auto* going = new CColorPicker;
        ASSERT_TRUE(Make(*going, CRect(10, 50, 90, 70)));
        CColorPickerPopup* popup = Open(*going);
        ASSERT_NE(popup, nullptr);
        const Watched watched(popup);
        parent.heard.clear();
        c.go(going);
        EXPECT_TRUE(watched.Gone()) << c.going;
        if (going) {
            EXPECT_FALSE(going->IsPopupOpen()) << c.going;
        }
        EXPECT_EQ(::GetCapture(), nullptr) << c.going;
        // Unlike the other endings, this one sends neither close-up nor cancel, as the picker they
        // would speak for is going.
        EXPECT_TRUE(parent.heard.empty()) << c.going;
        delete going;
    }
}

TEST_F(ColorPickerTest, MoreColorsOpensTheColourDialogOnTheInitialColour)
{
    struct Case {
        bool chosen;
        UINT message;
        COLORREF color;
    };
    for (const Case c : { Case { true, UWM_COLOR_ACCEPT, RGB(1, 2, 3) }, Case { false, UWM_COLOR_CANCEL, kRed } }) {
        picker.SetColor(kRed);
        CColorPickerPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        Key(popup, Qt::Key_Right);
        ASSERT_EQ(popup->GetCurrentCell(), CColorPickerPopup::kCustomCell);
        const Watched watched(popup);
        parent.heard.clear();
        // The key press does not return until the dialog has closed, so the dialog is examined and
        // answered from the second function, which runs while it is open.
        WithModal([&] { Key(popup, Qt::Key_Return); },
            [&](QWidget* window) {
                auto* dialog = qobject_cast<QColorDialog*>(window);
                ASSERT_TRUE(dialog);
                EXPECT_EQ(dialog->currentColor(), QColor(200, 0, 0));
                EXPECT_EQ(::GetCapture(), nullptr) << "the dialog needs the mouse";
                if (!c.chosen) {
                    // Rejecting must end like Escape: the palette closes, the picker keeps its red
                    // and the parent hears a cancel.
                    dialog->reject();
                    return;
                }
                dialog->setCurrentColor(QColor(1, 2, 3));
                dialog->accept();
            });
        EXPECT_TRUE(watched.Gone());
        EXPECT_EQ(picker.GetColor(), c.color);
        const std::vector<Heard> expected
            = { { UWM_COLOR_CLOSEUP, c.color, kPickerId }, { c.message, c.color, kPickerId } };
        EXPECT_EQ(parent.Endings(), expected);
    }
}

TEST_F(ColorPickerTest, DeactivationWhileTheDialogIsOpenCancelsAtOnceAndTheDialogDecidesLast)
{
    picker.SetColor(kRed);
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Down);
    const Watched watched(popup);
    parent.heard.clear();
    WithModal([&] { Key(popup, Qt::Key_Space); },
        [&](QWidget* window) {
            ::SendMessage(watched.hwnd, WM_ACTIVATEAPP, FALSE, 0);
            // The key press that opened the dialog is still being handled by the palette, so its
            // window may only go after the dialog has returned. The picker already counts it as
            // closed.
            EXPECT_TRUE(IsWindow(watched.hwnd)) << "the palette went while its dialog was open";
            EXPECT_FALSE(picker.IsPopupOpen());
            auto* dialog = qobject_cast<QColorDialog*>(window);
            ASSERT_TRUE(dialog);
            dialog->setCurrentColor(QColor(1, 2, 3));
            dialog->accept();
        });
    EXPECT_TRUE(watched.Gone());
    EXPECT_EQ(picker.GetColor(), RGB(1, 2, 3));
    // Two full endings in order: the deactivation cancels with the old red, then the accepted
    // dialog closes again with its own colour, which the picker keeps.
    const std::vector<Heard> expected = { { UWM_COLOR_CLOSEUP, kRed, kPickerId }, { UWM_COLOR_CANCEL, kRed, kPickerId },
        { UWM_COLOR_CLOSEUP, RGB(1, 2, 3), kPickerId }, { UWM_COLOR_ACCEPT, RGB(1, 2, 3), kPickerId } };
    EXPECT_EQ(parent.Endings(), expected);
}

TEST_F(ColorPickerTest, ThePickerGoingWhileTheDialogIsOpenTakesThePaletteWithIt)
{
    auto* going = new CColorPicker;
    ASSERT_TRUE(Make(*going, CRect(10, 50, 90, 70)));
    CColorPickerPopup* popup = Open(*going);
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Up);
    const Watched watched(popup);
    parent.heard.clear();
    WithModal([&] { Key(popup, Qt::Key_Return); },
        [&](QWidget* window) {
            // Deleted inside the dialog's own event loop, with the palette's key handling still
            // waiting further up the stack.
            delete going;
            auto* dialog = qobject_cast<QColorDialog*>(window);
            if (dialog)
                dialog->accept();
        });
    EXPECT_TRUE(watched.Gone());
    // Even a dialog accepted after the picker's end may send nothing, because its colour has no
    // picker to go to.
    EXPECT_TRUE(parent.heard.empty());
}

TEST_F(ColorPickerTest, DataExchangeLoadsAndSavesThePickersColour)
{
    CColorPicker attached;
    const HWND button = CreateWindowExW(0, u"Button", u"Text", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 50, 80, 12,
        parent.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(155)));
    ASSERT_NE(button, nullptr);
    COLORREF value = RGB(9, 8, 7);
    CDataExchange load(&parent, FALSE);
    // Has to come before the colour exchange: it ties the picker object to control 155, whose
    // window is still a plain button.
    DDX_Control(&load, 155, attached);
    DDX_ColorPicker(&load, 155, value);
    EXPECT_EQ(attached.GetColor(), RGB(9, 8, 7));
    EXPECT_EQ(At(Picture(attached), 30, 10), RGB(9, 8, 7));

    attached.SetColor(RGB(1, 1, 1));
    CDataExchange save(&parent, TRUE);
    DDX_ColorPicker(&save, 155, value);
    EXPECT_EQ(value, RGB(1, 1, 1));
    // A control id the parent does not have ends in an exception and not in a silently unchanged
    // value.
    EXPECT_THROW(DDX_ColorPicker(&save, 999, value), CUserException);
}

} // namespace
