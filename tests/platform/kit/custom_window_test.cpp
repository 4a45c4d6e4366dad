// Windows of registered classes, as a popup palette uses them: painting on demand with their
// class background, drawing that stays, mouse messages under the capture, keys, focus and
// pre-translation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/kit/client_dc.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "platform/draw/system_metrics.h"
#include "platform/kit/tooltip.h"
#include "platform/kit/wnd.h"
#include "tests/support/dialog_driver.h"

namespace {

// Drives one small popup window through real Qt events and window calls, then checks what it
// recorded and what its pixels show. The fixture registers a window class, creates the popup from
// it and waits until it is active, which the key and focus tests depend on. Handlers reached
// through the message map append to the popup's public vectors and counter, and the tests compare
// these afterwards. Pixel checks grab the widget behind the window handle and convert the colours
// before comparing.
constexpr COLORREF kRed = RGB(255, 0, 0);

class Popup : public CWnd {
public:
    std::vector<std::string> messages;
    std::vector<CPoint> releases;
    std::vector<UINT> keys;
    int paints = 0;
    bool swallowKeys = false;

    // Returning TRUE ends the handling of the message, so OnKeyDown does not run for it. The key
    // is logged before that choice, which means swallowed keys are logged too.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            messages.push_back("pretranslate key");
        return swallowKeys && msg->message == WM_KEYDOWN;
    }

protected:
    void OnPaint()
    {
        // The counter lets a test tell a real repaint from a picture shown again out of what was
        // already drawn.
        ++paints;
        CPaintDC dc(this);
        CBrush red(kRed);
        // Right and bottom are excluded, so the cell covers pixels 0 to 9 both ways: (5, 5) is red
        // while (50, 50) keeps the class background.
        const RECT cell = {0, 0, 10, 10};
        dc.FillRect(&cell, &red);
    }
    void OnLButtonUp(UINT, CPoint point) { releases.push_back(point); }
    void OnKeyDown(UINT key, UINT, UINT) { keys.push_back(key); }
    // Gives up the capture along with the focus, so any test that needs the capture must keep the
    // popup focused.
    void OnKillFocus(CWnd*)
    {
        messages.push_back("kill focus");
        ReleaseCapture();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Popup, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

QImage Picture(HWND hwnd)
{
    return WidgetOf(hwnd)->grab().toImage();
}

// Rebuilds the colour channel by channel because the two layouts differ: opaque red is 0xFFFF0000
// as a QRgb but 0x000000FF as a COLORREF.
COLORREF At(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

class CustomWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        // A system colour stands in for a brush as its index plus one, which keeps colour index 0
        // distinct from a null brush.
        LPCWSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                                                  reinterpret_cast<BrushObject*>(COLOR_WINDOW + 1));
        // Registering the same attributes again must yield the same class name; the comparison is
        // by text, not by pointer.
        EXPECT_EQ(CString(windowClass), CString(AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW,
                                                                    nullptr,
                                                                    reinterpret_cast<BrushObject*>(COLOR_WINDOW + 1))));
        ASSERT_TRUE(m_popup.CreateEx(0, windowClass, u"", WS_POPUP | WS_VISIBLE, 50, 60, 100, 80, nullptr, nullptr));
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(m_popup.m_hWnd)));
    }

    Popup m_popup;
};

TEST_F(CustomWindowTest, ItPaintsWhenMarkedOverItsClassBackground)
{
    RECT where;
    m_popup.GetWindowRect(&where);
    // Right is 50 + 100 and bottom is 60 + 80.
    EXPECT_EQ(CRect(where), CRect(50, 60, 150, 140));
    const QImage first = Picture(m_popup.m_hWnd);
    EXPECT_EQ(At(first, 5, 5), kRed);
    EXPECT_EQ(At(first, 50, 50), GetSysColor(COLOR_WINDOW));
    // Taken after the first picture, so the test does not depend on how many paints it took to
    // show the window.
    const int paints = m_popup.paints;
    // Showing it again needs no painting; marking it does, at once with UpdateWindow.
    Picture(m_popup.m_hWnd);
    EXPECT_EQ(m_popup.paints, paints);
    m_popup.Invalidate();
    m_popup.UpdateWindow();
    EXPECT_EQ(m_popup.paints, paints + 1);
}

TEST_F(CustomWindowTest, DrawingThroughAClientContextStays)
{
    {
        // The inner block ends the context before the picture is taken.
        CClientDC dc(&m_popup);
        dc.FillSolidRect(20, 20, 5, 5, RGB(0, 0, 255));
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), GetScreenResolution());
    }
    const QImage picture = Picture(m_popup.m_hWnd);
    EXPECT_EQ(At(picture, 22, 22), RGB(0, 0, 255));
    // The cell from OnPaint must still be there beside the new square.
    EXPECT_EQ(At(picture, 5, 5), kRed);
}

TEST_F(CustomWindowTest, UnderTheCaptureAReleaseOutsideCarriesPointsOutsideTheClientArea)
{
    QWidget* other = new QWidget;
    // If this window took the activation, the popup would lose the focus and its handler would
    // release the capture under test.
    other->setAttribute(Qt::WA_ShowWithoutActivating);
    other->setGeometry(300, 300, 50, 50);
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
    m_popup.SetCapture();
    // Through the windows, as the platform delivers them, so that the capture applies.
    QTest::mouseClick(other->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(WidgetOf(m_popup.m_hWnd)->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    ASSERT_EQ(m_popup.releases.size(), 2u);
    // The click lands at 300 + 10 on both screen axes; less the popup's origin that is (260, 250),
    // well beyond its 100 by 80 area.
    EXPECT_EQ(m_popup.releases[0], CPoint(310 - 50, 310 - 60));
    EXPECT_EQ(m_popup.releases[1], CPoint(30, 40));
    ReleaseCapture();
    delete other;
}

TEST_F(CustomWindowTest, KeysArriveAsVirtualKeysAfterPreTranslation)
{
    QWidget* widget = WidgetOf(m_popup.m_hWnd);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape,
                              Qt::Key_Space, Qt::Key_Tab, Qt::Key_A})
        QTest::keyClick(widget, key);
    const std::vector<UINT> expected = {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_TAB, 'A'};
    EXPECT_EQ(m_popup.keys, expected);
    // One log entry for each of the nine keys shows that pre-translation saw them all.
    EXPECT_EQ(m_popup.messages.size(), expected.size());
    m_popup.swallowKeys = true;
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(m_popup.keys.size(), expected.size());
}

TEST_F(CustomWindowTest, LosingTheFocusIsReported)
{
    // Gives the focus handler a capture to release, which the last check looks for.
    m_popup.SetCapture();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Comparing the whole vector also rules out a second report.
    EXPECT_EQ(m_popup.messages, std::vector<std::string>{"kill focus"});
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(CustomWindowTest, DestroyedItLeavesTheScreenAtOnceWithTheWindowsItOwns)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_popup));
    QWidget* widget = WidgetOf(m_popup.m_hWnd);
    QWidget* shown = WidgetOf(tip.m_hWnd);
    shown->show();
    ASSERT_TRUE(shown->isVisible());
    // From inside an event loop of its own, where the widgets outlive their windows.
    QEventLoop nested;
    // The timer fires once the nested loop runs, and the quit at its end is what lets exec return.
    QTimer::singleShot(0, [&] {
        m_popup.DestroyWindow();
        EXPECT_FALSE(shown->isVisible());
        EXPECT_FALSE(widget->isVisible());
        nested.quit();
    });
    nested.exec();
}

}  // namespace
