// Tooltips: tools over areas of a window, shown for the tool under the relayed pointer after
// the initial delay, switched when the pointer moves on, hidden by a click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/tooltip.h"
#include "tests/support/dialog_driver.h"

namespace {

// Relays hand-made mouse messages to a tooltip control and watches the label it shows. SetUp
// splits the owner window into a left and a right tool and shortens the delays, so each test
// starts with no tip showing. Relay builds the message, and Tip fetches the control's label for
// the checks. Showing a tip depends on a timer, so tests wait for it, while hiding by a click is
// checked at once.
class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        ASSERT_TRUE(CreateTestWindow(m_owner, 200, 100, 100, 100));
        ASSERT_TRUE(m_tips.Create(&m_owner));
        // Every cell under the same tool id, as a palette adds them.
        const RECT left = {0, 0, 100, 100};
        const RECT right = {100, 0, 200, 100};
        ASSERT_TRUE(m_tips.AddTool(&m_owner, u"Left", &left, 1));
        ASSERT_TRUE(m_tips.AddTool(&m_owner, u"Right", &right, 1));
        // The tests that expect no tip wait 60 ms, which has to stay well above this delay to
        // prove anything.
        m_tips.SetDelayTime(TTDT_INITIAL, 20);
        m_tips.SetDelayTime(TTDT_RESHOW, 10);
    }

    void Relay(UINT message, int x, int y)
    {
        // The position travels in lParam, in the owner's client coordinates; the message's
        // separate screen point stays at zero.
        MSG msg = {m_owner.m_hWnd, message, 0, PointToLParam(x, y), 0, {0, 0}};
        m_tips.RelayEvent(&msg);
    }
    QLabel* Tip() const { return qobject_cast<QLabel*>(WidgetOf(m_tips.m_hWnd)); }

    CWnd m_owner;
    CToolTipCtrl m_tips;
};

TEST_F(ToolTipTest, TheToolUnderThePointerShowsItsTextBelowThePointer)
{
    EXPECT_EQ(m_tips.GetToolCount(), 2);
    Relay(WM_MOUSEMOVE, 50, 20);
    // Checked before any events are processed, so a tip that ignored the initial delay would be
    // caught here.
    EXPECT_FALSE(Tip()->isVisible());
    ASSERT_TRUE(WaitFor([&] { return Tip()->isVisible(); }));
    EXPECT_EQ(Tip()->text(), QString("Left"));
    EXPECT_EQ(Tip()->accessibleName(), QString("Left"));
    // The tip is a top-level window, so its y is a screen coordinate. The owner's top is at 100
    // and the pointer 20 below it, so the tip must start below 120.
    EXPECT_GT(Tip()->y(), 100 + 20);
    EXPECT_TRUE(Tip()->isWindow());

    // Still inside the left tool, so the tip stays up without a new delay.
    Relay(WM_MOUSEMOVE, 60, 25);
    EXPECT_TRUE(Tip()->isVisible());
    Relay(WM_MOUSEMOVE, 150, 20);
    EXPECT_TRUE(WaitFor([&] { return Tip()->isVisible() && Tip()->text() == QString("Right"); }));

    Relay(WM_LBUTTONDOWN, 150, 20);
    EXPECT_FALSE(Tip()->isVisible());
}

TEST_F(ToolTipTest, NothingShowsOffTheToolsOrWhileInactive)
{
    // The owner is 200 wide, so x = 250 lies outside both tools.
    Relay(WM_MOUSEMOVE, 250, 20);
    QTest::qWait(60);
    EXPECT_FALSE(Tip()->isVisible());
    m_tips.Activate(FALSE);
    Relay(WM_MOUSEMOVE, 50, 20);
    QTest::qWait(60);
    EXPECT_FALSE(Tip()->isVisible());
}

TEST_F(ToolTipTest, TheTooltipGoesWithItsOwner)
{
    // Copied first, because destroying the owner also clears m_tips.m_hWnd.
    const HWND tips = m_tips.m_hWnd;
    m_owner.DestroyWindow();
    EXPECT_FALSE(IsWindow(tips));
    EXPECT_EQ(m_tips.m_hWnd, nullptr);
}

}  // namespace
