// The palette a picker drops down: its geometry at three resolutions and on the screen's
// edges, the cells the keys and the mouse reach, the chosen cell, its tooltips and its
// picture.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>

#include "tests/support/test_support.h"
#include "tests/ui/picker_fixture.h"
#include "ui/named_colors.h"

namespace {

// The popup numbers its "More Colors..." box and the state of no cell with constants of its own.
// The tests take the colour cells to be 0 to 139, ten rows of fourteen.
constexpr int kBox = CColorPickerPopup::kCustomCell;
constexpr int kNone = CColorPickerPopup::kNoCell;
// A marked cell has this fill inside this frame, whether it is marked as the chosen cell or as the
// current one.
constexpr COLORREF kMarkFill = RGB(252, 241, 194);
constexpr COLORREF kMarkFrame = RGB(242, 149, 54);
// In no cell of the palette.
constexpr COLORREF kOddColor = RGB(1, 2, 3);

// Finds a cell by its colour's name, so that a test need not fix its position in the table. An
// unknown name is recorded as a failure, but the test runs on with kNone.
int CellOf(const char16_t* name)
{
    for (int i = 0; i < kNamedColorCount; ++i)
        if (CString(kNamedColors[i].name) == name)
            return i;
    ADD_FAILURE() << Utf8(name) << " is no cell";
    return kNone;
}

// The rectangle is in screen coordinates, so those of the picker and its palette can be compared
// directly.
CRect WindowRect(const CWnd* window)
{
    CRect rect;
    window->GetWindowRect(&rect);
    return rect;
}

// QRgb and COLORREF pack their channels differently, so the pixel is rebuilt through RGB before it
// is compared. The alpha channel is dropped.
COLORREF At(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The geometry at 96 dpi with 2-pixel edges.
struct Grid {
    // These defaults hold at 96 dpi; the resolution test passes its own cell and margin instead.
    int cell = 18;
    int margin = 2;
    CRect Cell(int i) const
    {
        // Cells run row by row, fourteen to a row. Cell 30 is in column 30 % 14 = 2 and row 30 /
        // 14 = 2, so its left and top are both 2 * 18 + 2 = 38.
        const int left = (i % 14) * cell + margin, top = (i / 14) * cell + margin;
        return CRect(left, top, left + cell, top + cell);
    }
    CPoint Centre(int i) const { return Cell(i).CenterPoint(); }
};

class ColorPickerPopupTest : public PickerTest { };

TEST_F(ColorPickerPopupTest, ItOpensBelowThePickerSizedByTheResolution)
{
    struct Case {
        int dpi;
        int cell;
        int margin;
    };
    // The sizes do not grow with every step in resolution: 100 dpi still has those of 96. The
    // expected width is 14 * 18 + 2 * 2 = 256 there, and 14 * 23 + 2 * 3 = 328 at 120 dpi.
    for (const Case c : { Case { 96, 18, 2 }, Case { 100, 18, 2 }, Case { 120, 23, 3 } }) {
        SetScreenResolution(c.dpi);
        CColorPickerPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        // The local rectangle hides the fixture's picker, even in its own initialiser, so the
        // member has to be named through this.
        const CRect picker = WindowRect(&this->picker);
        const CRect rect = WindowRect(popup);
        EXPECT_EQ(rect.TopLeft(), CPoint(picker.left, picker.bottom)) << c.dpi;
        EXPECT_EQ(rect.Width(), 14 * c.cell + 2 * c.margin) << c.dpi;
        // The grid, then the box below it, as tall as its text and three margins more.
        const Grid grid { c.cell, c.margin };
        // Reaching the last cell at its computed centre checks the cell size across the whole
        // grid, as an error in it would add up over thirteen columns and nine rows.
        MoveTo(popup, grid.Centre(139));
        EXPECT_EQ(popup->GetCurrentCell(), 139) << c.dpi;
        // One pixel below the grid and both its margins the box begins: at 96 dpi that is y = 180
        // + 4 + 1 = 185.
        MoveTo(popup, CPoint(rect.Width() / 2, 10 * c.cell + 2 * c.margin + 1));
        EXPECT_EQ(popup->GetCurrentCell(), kBox) << c.dpi;
        EXPECT_GT(rect.Height(), 10 * c.cell + 2 * c.margin + 9 * c.margin) << c.dpi;
        Key(popup, Qt::Key_Escape);
        // The open palette holds the mouse capture; closing it must give that up, or later mouse
        // input would still go to it.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(ColorPickerPopupTest, AtTheScreensEdgesItMovesLeftAndOpensAbove)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int x;
        int y;
        bool above;
    };
    // The first two cases put the picker too near the right edge for the palette's width, the last
    // two too near the bottom for its height. The last one starts at the left edge, so there the
    // palette opens above without moving sideways.
    for (const Case c :
        { Case { width - 100, 50, false }, Case { width - 100, height - 60, true }, Case { 0, height - 60, true } }) {
        PickerParent edge;
        ASSERT_TRUE(CreateTestWindow(edge, 100, 60, c.x, c.y));
        CColorPicker nearEdge;
        ASSERT_TRUE(nearEdge.Create(u"Text", WS_VISIBLE, CRect(10, 10, 90, 30), &edge, 155));
        CColorPickerPopup* popup = Open(nearEdge);
        ASSERT_NE(popup, nullptr);
        const CRect picker = WindowRect(&nearEdge);
        const CRect rect = WindowRect(popup);
        EXPECT_LE(rect.right, width);
        // The palette keeps the picker's left edge unless it would pass the screen's right edge;
        // then it moves left just far enough to end there.
        EXPECT_EQ(rect.left, std::min(picker.left, width - rect.Width()));
        if (c.above)
            EXPECT_EQ(rect.bottom, picker.top);
        else
            EXPECT_EQ(rect.top, picker.bottom);
        Key(popup, Qt::Key_Escape);
    }
}

TEST_F(ColorPickerPopupTest, ArrowKeysWalkTheCellsAndTheBox)
{
    struct Case {
        std::vector<Qt::Key> keys;
        int cell;
    };
    // The cells and the box form a ring. With nothing current, any arrow goes to the box; from
    // there right and down lead to cell 0, left and up to cell 139. Left and right pass from row
    // to row, as 14 to 13, while up and down move by fourteen, as 139 to 125. Leaving the grid at
    // either end returns to the box, and keys other than arrows change nothing in the last case.
    const Case cases[] = {
        { {}, kNone },
        { { Qt::Key_Right }, kBox },
        { { Qt::Key_Left }, kBox },
        { { Qt::Key_Down }, kBox },
        { { Qt::Key_Up }, kBox },
        { { Qt::Key_Right, Qt::Key_Right }, 0 },
        { { Qt::Key_Right, Qt::Key_Down }, 0 },
        { { Qt::Key_Right, Qt::Key_Left }, 139 },
        { { Qt::Key_Right, Qt::Key_Up }, 139 },
        { { Qt::Key_Right, Qt::Key_Right, Qt::Key_Right }, 1 },
        { { Qt::Key_Right, Qt::Key_Right, Qt::Key_Left }, kBox },
        { { Qt::Key_Right, Qt::Key_Right, Qt::Key_Up }, kBox },
        { { Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up }, 139 },
        { { Qt::Key_Right, Qt::Key_Left, Qt::Key_Right }, kBox },
        { { Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right }, 0 },
        { { Qt::Key_Right, Qt::Key_Left, Qt::Key_Down }, kBox },
        { { Qt::Key_Right, Qt::Key_Left, Qt::Key_Up }, 125 },
        { { Qt::Key_Right, Qt::Key_Down, Qt::Key_Down }, 14 },
        { { Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left }, 13 },
        { { Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right }, 14 },
        { { Qt::Key_Right, Qt::Key_Tab, Qt::Key_A, Qt::Key_PageDown }, kBox },
    };
    // With a colour that no cell has, a report of the initial colour can come only from the box.
    picker.SetColor(kOddColor);
    for (const Case& c : cases) {
        // Messages from the case before, its closing ones included, must not satisfy the check of
        // the last message below.
        parent.heard.clear();
        CColorPickerPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        for (const Qt::Key key : c.keys)
            Key(popup, key);
        EXPECT_EQ(popup->GetCurrentCell(), c.cell) << "after " << c.keys.size() << " keys";
        // Each arrow reports its cell's colour, the box the initial one.
        if (c.cell != kNone) {
            ASSERT_FALSE(parent.heard.empty());
            const COLORREF expected = c.cell == kBox ? kOddColor : kNamedColors[c.cell].color;
            EXPECT_EQ(parent.heard.back(), (Heard { UWM_COLOR_CHANGING, expected, kPickerId }));
        }
        Key(popup, Qt::Key_Escape);
        EXPECT_FALSE(picker.IsPopupOpen());
    }
}

TEST_F(ColorPickerPopupTest, ScreenReadersReachEveryCellAndTheBoxFollowTheKeysAndPressACell)
{
    picker.SetColor(kOddColor);
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    QWidget* window = WidgetOf(popup->m_hWnd);
    QAccessibleInterface* palette = QAccessible::queryAccessibleInterface(window);
    EXPECT_EQ(palette->role(), QAccessible::List);
    EXPECT_EQ(palette->text(QAccessible::Name), QString("Colors"));
    // The box is the one child beyond the colours, so its index is kNamedColorCount.
    ASSERT_EQ(palette->childCount(), kNamedColorCount + 1);
    const Grid grid;
    for (int i = 0; i < kNamedColorCount; ++i) {
        QAccessibleInterface* cell = palette->child(i);
        EXPECT_EQ(cell->role(), QAccessible::ListItem) << i;
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf16(kNamedColors[i].name)) << i;
        EXPECT_EQ(cell->parent(), palette) << i;
        EXPECT_FALSE(cell->state().selected) << i;
        const CRect rect = grid.Cell(i);
        // Accessible rectangles are in screen coordinates, whereas the grid counts from the
        // window's corner, so the corner of the cell is mapped first.
        EXPECT_EQ(cell->rect(), QRect(window->mapToGlobal(QPoint(rect.left, rect.top)), QSize(18, 18))) << i;
    }
    QAccessibleInterface* box = palette->child(kNamedColorCount);
    EXPECT_EQ(box->text(QAccessible::Name), QString("More Colors..."));
    EXPECT_TRUE(box->state().selected); // no cell has the colour
    EXPECT_EQ(palette->indexOfChild(box), kNamedColorCount);

    // The keys move the focus a screen reader follows: the box, then the first cells.
    EXPECT_EQ(palette->focusChild(), nullptr);
    Key(popup, Qt::Key_Right);
    EXPECT_EQ(palette->focusChild(), box);
    Key(popup, Qt::Key_Right);
    Key(popup, Qt::Key_Right);
    EXPECT_EQ(palette->focusChild(), palette->child(1));
    EXPECT_TRUE(palette->child(1)->state().focused);
    EXPECT_FALSE(box->state().focused);
    SaveScreenshot(window, "color_picker_popup_keyboard");

    // Pressing a cell picks it as a click would.
    const int cornflower = CellOf(u"Cornflower Blue");
    // The handle is copied before the press, because the press closes the palette and the check
    // afterwards must not go through popup.
    const HWND palettesWindow = popup->m_hWnd;
    QAccessibleInterface* cell = palette->child(cornflower);
    ASSERT_TRUE(cell->actionInterface());
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(IsWindow(palettesWindow));
    EXPECT_EQ(picker.GetColor(), kNamedColors[cornflower].color);
    // The picker's own accessible name has to follow the new colour too, not just the value it
    // returns.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(WidgetOf(picker.m_hWnd))->text(QAccessible::Name),
        QString("Border: Cornflower Blue"));
}

TEST_F(ColorPickerPopupTest, TheMouseHighlightsTheCellUnderItTheMarginsCountingAsTheFirstColumnAndRow)
{
    struct Case {
        CPoint point;
        int cell; // none: the cell before stays
    };
    const Grid grid;
    // The grid covers 2 to 253 in x and 2 to 181 in y. Points on the left and top margins count as
    // the first column and row, so (1, 30) is cell 14, but 255 and 183 lie past the far edges and
    // hit nothing.
    const Case cases[] = {
        { grid.Centre(20), 20 },
        { CPoint(1, 1), 0 },
        { CPoint(1, 30), 14 },
        { grid.Centre(139), 139 },
        { CPoint(255, 10), kNone },
        { CPoint(10, 183), kNone },
        { CPoint(128, 200), kBox },
        { CPoint(-20, 10), kNone },
        { CPoint(300, 300), kNone },
    };
    for (const Case& c : cases) {
        CColorPickerPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        // Starting from cell 77 shows the difference between a point that hits nothing, which
        // leaves 77 current, and one that selects a cell.
        MoveTo(popup, grid.Centre(77));
        MoveTo(popup, c.point);
        EXPECT_EQ(popup->GetCurrentCell(), c.cell == kNone ? 77 : c.cell) << c.point.x << ", " << c.point.y;
        Key(popup, Qt::Key_Escape);
    }
}

TEST_F(ColorPickerPopupTest, AReleaseOnTheMarginAcceptsTheLastCellAndOneOutsideCancels)
{
    const Grid grid;
    picker.SetColor(kOddColor);
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    MoveTo(popup, grid.Centre(5));
    // This point is on the right margin, inside the window but in no cell, so cell 5 stays current
    // and the release accepts it.
    MoveTo(popup, CPoint(255, 10));
    QTest::mouseRelease(WindowOf(popup), Qt::LeftButton, Qt::NoModifier, QPoint(255, 10));
    EXPECT_EQ(picker.GetColor(), kNamedColors[5].color);
    EXPECT_EQ(parent.heard.back(), (Heard { UWM_COLOR_ACCEPT, kNamedColors[5].color, kPickerId }));

    popup = Open();
    ASSERT_NE(popup, nullptr);
    // Cell 9 is current when the button is released outside, yet the cancel message carries the
    // colour of cell 5, which the picker had when the palette opened.
    MoveTo(popup, grid.Centre(9));
    // Over the parent's window, which the palette does not cover.
    QTest::mouseRelease(WindowOf(&parent), Qt::LeftButton, Qt::NoModifier, QPoint(450, 250));
    EXPECT_EQ(picker.GetColor(), kNamedColors[5].color);
    EXPECT_EQ(parent.heard.back(), (Heard { UWM_COLOR_CANCEL, kNamedColors[5].color, kPickerId }));
}

TEST_F(ColorPickerPopupTest, TheInitialColoursCellIsChosenAndTheBoxForAColourOfNone)
{
    struct Case {
        COLORREF color;
        int cell;
    };
    // The match is exact. The table keeps Fuchsia apart from Magenta, and Aqua from Cyan, by
    // values one lower, so each name has a cell of its own. Its Dark Slate Gray is (79, 79, 79),
    // so (47, 79, 79) falls to the box, as does having no colour.
    const Case cases[] = {
        { RGB(254, 0, 254), CellOf(u"Fuchsia") },
        { RGB(255, 0, 255), CellOf(u"Magenta") },
        { RGB(0, 255, 255), CellOf(u"Cyan") },
        { RGB(0, 254, 254), CellOf(u"Aqua") },
        { RGB(79, 79, 79), CellOf(u"Dark Slate Gray") },
        { RGB(47, 79, 79), kBox },
        { RGB(0, 0, 0), 0 },
        { kNoColor, kBox },
    };
    for (const Case& c : cases) {
        picker.SetColor(c.color);
        CColorPickerPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetChosenCell(), c.cell) << std::hex << c.color;
        // Having a chosen cell does not make it current; that takes a key or the mouse.
        EXPECT_EQ(popup->GetCurrentCell(), kNone);
        Key(popup, Qt::Key_Escape);
    }
}

TEST_F(ColorPickerPopupTest, EnterAtOnceAcceptsTheInitialColour)
{
    picker.SetColor(kOddColor);
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Return);
    // Comparing the whole list fixes the order as well: the palette reports that it closed before
    // it reports the accepted colour.
    const std::vector<Heard> expected
        = { { UWM_COLOR_CLOSEUP, kOddColor, kPickerId }, { UWM_COLOR_ACCEPT, kOddColor, kPickerId } };
    EXPECT_EQ(parent.Endings(), expected);
}

TEST_F(ColorPickerPopupTest, EachCellsTooltipNamesItsColour)
{
    const Grid grid;
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Qt shows a tooltip as a top-level label and only after a delay, so the search is repeated
    // until a visible label has exactly this text.
    const auto shown = [](const QString& text) {
        return WaitFor([&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* label = qobject_cast<QLabel*>(window); label && label->isVisible() && label->text() == text)
                    return true;
            return false;
        });
    };
    MoveTo(popup, grid.Centre(14));
    EXPECT_TRUE(shown("Dark Slate Gray"));
    // Moving straight on to another cell must replace the first cell's text, not leave it
    // standing.
    MoveTo(popup, grid.Centre(139));
    EXPECT_TRUE(shown("Sea Shell"));
    Key(popup, Qt::Key_Escape);
}

TEST_F(ColorPickerPopupTest, ItPaintsTheGridMarkingTheChosenAndTheCurrentCell)
{
    const Grid grid;
    const int chosen = CellOf(u"Dark Khaki");
    picker.SetColor(kNamedColors[chosen].color);
    CColorPickerPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The mouse makes cell 30 current while Dark Khaki stays chosen, so both marks are in one
    // picture.
    MoveTo(popup, grid.Centre(30));
    const QImage picture = WidgetOf(popup->m_hWnd)->grab().toImage();
    SaveScreenshot(WidgetOf(popup->m_hWnd), "color_picker_popup");
    EXPECT_EQ(At(picture, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    for (const int cell : { chosen, 30 }) {
        const CRect rect = grid.Cell(cell);
        EXPECT_EQ(At(picture, rect.left, rect.top), kMarkFrame) << cell;
        EXPECT_EQ(At(picture, rect.left + 1, rect.top + 1), kMarkFill) << cell;
    }
    // Cell 31 is neither chosen nor current, which shows that the marks do not spill onto the
    // neighbour of cell 30.
    const CRect plain = grid.Cell(31);
    EXPECT_EQ(At(picture, plain.left + 1, plain.top + 1), GetSysColor(COLOR_WINDOW));
    // Each swatch: its colour inside a button-shadow outline.
    for (const int cell : { 0, 31, 139 }) {
        // The outline is read three pixels in from the cell's left edge, halfway down, clear of
        // the mark's frame at the edge itself.
        const CRect rect = grid.Cell(cell);
        EXPECT_EQ(At(picture, rect.CenterPoint().x, rect.CenterPoint().y), kNamedColors[cell].color) << cell;
        EXPECT_EQ(At(picture, rect.left + 3, rect.CenterPoint().y), GetSysColor(COLOR_BTNSHADOW)) << cell;
    }
    // The box's label, in black on the window colour.
    int ink = 0;
    // The scan starts below the grid, at y = 180 + 8 = 188, and keeps off the window's edges.
    // Counting dark pixels shows that text was drawn without depending on the font's exact shapes.
    for (int y = 10 * grid.cell + 4 * grid.margin; y < picture.height() - grid.margin; ++y)
        for (int x = grid.margin * 3; x < picture.width() - grid.margin * 3; ++x)
            ink += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(ink, 20);
    Key(popup, Qt::Key_Escape);
}

} // namespace
