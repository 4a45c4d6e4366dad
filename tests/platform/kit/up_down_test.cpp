// Up-down controls: the buddy they attach to, their 16-bit range, the text they write, the
// arrows (mouse and keys), limits, and the parent's say over each step.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/kit/edit.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/up_down.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Pairs a spin control with an edit and checks the number it writes there after clicks, arrow keys
// and direct calls. Make builds the parent, the edit and then the spin control, in that order, and
// each test calls it first with the style it needs. Every step asks the parent through
// UDN_DELTAPOS before the text changes; Parent records the step and answers with its refuse flag.
class Parent : public CWnd {
public:
    bool refuse = false;
    std::vector<int> deltas;
    void OnDeltaPos(NMHDR* header, LRESULT* result)
    {
        deltas.push_back(reinterpret_cast<NMUPDOWN*>(header)->iDelta);
        *result = refuse;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// The id 21 has to match the one Make gives the spin control, or the notification would not reach
// OnDeltaPos.
BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_NOTIFY(UDN_DELTAPOS, 21, OnDeltaPos)
END_MESSAGE_MAP()

constexpr DWORD kTemplateSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

class UpDownTest : public ::testing::Test {
protected:
    // The edit must be created just before the spin control, since UDS_AUTOBUDDY takes the
    // preceding window as the buddy.
    void Make(DWORD style)
    {
        EnsureGuiApplication();
        ASSERT_TRUE(CreateTestWindow(m_parent, 200, 100));
        ASSERT_TRUE(m_edit.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP, {10, 10, 70, 28}, &m_parent, 20));
        ASSERT_TRUE(m_spin.Create(WS_VISIBLE | style, {70, 10, 85, 28}, &m_parent, 21));
    }

    CString Text() const
    {
        CString text;
        m_edit.GetWindowText(text);
        return text;
    }
    void Click(bool up)
    {
        QWidget* spin = WidgetOf(m_spin.m_hWnd);
        // Aims at the middle of each half. At a height of 18 the up arrow is clicked at y = 4 and
        // the down arrow at y = 13.
        const QPoint point(spin->width() / 2, up ? spin->height() / 4 : spin->height() * 3 / 4);
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, point);
    }

    Parent m_parent;
    CEdit m_edit;
    CSpinButtonCtrl m_spin;
};

TEST_F(UpDownTest, ItTakesTheWindowBeforeItAsBuddyAndSitsInsideItsRightEdge)
{
    Make(kTemplateSpin);
    EXPECT_EQ(m_spin.GetBuddy(), &m_edit);
    const QRect spin = WidgetOf(m_spin.m_hWnd)->geometry();
    const QRect edit = WidgetOf(m_edit.m_hWnd)->geometry();
    // QRect's right() is the last pixel inside, so 69 matches the edit's original right edge of
    // 70. At 15 wide the spin control starts at 55.
    EXPECT_EQ(spin.right(), 69);
    EXPECT_EQ(spin.width(), 15);
    EXPECT_EQ(spin.top(), edit.top());
    EXPECT_EQ(spin.height(), edit.height());
    EXPECT_EQ(edit.left(), 10);
    // The edit gives up its right end to make room but still reaches 2 pixels under the spin
    // control: it now ends at 57.
    EXPECT_EQ(edit.right() + 1, spin.left() + 2);
}

TEST_F(UpDownTest, TheRangeIsPackedAsUpperAndLowerSixteenBitHalves)
{
    Make(kTemplateSpin);
    int lower = 0, upper = 0;
    m_spin.GetRange(lower, upper);
    // The range before any SetRange is upside down, with the lower limit above the upper.
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    m_spin.SetRange(-99, 99);
    // The upper limit is in the low half and the lower in the high half. -99 becomes 0xFF9D, so
    // the whole is 0xFF9D0063, and GetRange has to restore the sign.
    EXPECT_EQ(DWORD(m_spin.SendMessage(UDM_GETRANGE)), MAKELONG(99, WORD(-99)));
    m_spin.GetRange(lower, upper);
    EXPECT_EQ(lower, -99);
    EXPECT_EQ(upper, 99);
}

TEST_F(UpDownTest, TheArrowsStepTheBuddysNumberWithinTheRange)
{
    Make(kTemplateSpin);
    m_spin.SetRange(0, 360);
    // The step starts from the buddy's text and the result is then held in the range: "500" up
    // gives 501, cut to 360, and "-7" up gives -6, raised to 0. Spaces around the number are
    // ignored.
    const struct {
        const char16_t* text;
        bool up;
        const char* expected;
    } cases[] = {
        {u"5", true, "6"},    {u"5", false, "4"},      {u"0", false, "0"},       {u"360", true, "360"},
        {u"500", true, "360"}, {u" 12 ", true, "13"},   {u"-7", true, "0"},
    };
    for (const auto& c : cases) {
        m_edit.SetWindowText(c.text);
        Click(c.up);
        EXPECT_EQ(Utf8(Text()), c.expected) << Utf8(c.text) << (c.up ? " up" : " down");
    }
    // Text that is no number leaves the last position to step from.
    m_edit.SetWindowText(u"abc");
    // The last row above left the position at 0, so the step gives 1.
    Click(true);
    EXPECT_EQ(Utf8(Text()), "1");
}

TEST_F(UpDownTest, UpAndDownInTheBuddyWorkTheArrows)
{
    Make(kTemplateSpin);
    m_spin.SetRange(-99, 99);
    m_spin.SetPos(-1);
    EXPECT_EQ(Utf8(Text()), "-1");
    QWidget* edit = WidgetOf(m_edit.m_hWnd);
    edit->setFocus();
    // From -1 two steps up pass through 0 to 1, and one step down returns to 0.
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(Utf8(Text()), "1");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(Utf8(Text()), "0");
    EXPECT_EQ(m_spin.GetPos(), 0);
}

TEST_F(UpDownTest, ThousandsAreSeparatedUnlessTheStyleSaysNot)
{
    Make(UDS_SETBUDDYINT | UDS_AUTOBUDDY);
    m_spin.SetRange(0, 30000);
    m_spin.SetPos(12345);
    EXPECT_EQ(Utf8(Text()), "12,345");
    // The step has to read its own "12,345" back, separator included, before adding one.
    Click(true);
    EXPECT_EQ(Utf8(Text()), "12,346");
}

TEST_F(UpDownTest, TheParentMayRefuseAStep)
{
    Make(kTemplateSpin);
    m_spin.SetRange(0, 10);
    m_edit.SetWindowText(u"3");
    m_parent.refuse = true;
    Click(true);
    EXPECT_EQ(Utf8(Text()), "3");
    m_parent.refuse = false;
    Click(false);
    EXPECT_EQ(Utf8(Text()), "2");
    // The refused step is listed too, because the parent is asked before anything changes.
    EXPECT_EQ(m_parent.deltas, (std::vector<int>{1, -1}));
}

}  // namespace
