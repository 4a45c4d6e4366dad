// The desktop's metrics, colours and fonts: classic sizes scaled with the resolution, colours
// from the Qt palette, the non-client fonts and a resolution set for the whole process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QScreen>

#include "platform/draw/gui_application.h"
#include "platform/draw/system_metrics.h"
#include "platform/kit/window_dc.h"
#include "tests/support/test_support.h"

namespace {

class SystemMetricsTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }
    // The resolution belongs to the process, not to the fixture, so a value left set would reach
    // the next test. Zero brings back the default of 96.
    void TearDown() override { SetScreenResolution(0); }
};

TEST_F(SystemMetricsTest, SizesAreTheClassicDesktopsScaledWithTheResolution)
{
    // Sizes grow by 120 / 96 = 1.25 and are rounded to the nearest: 17 gives 21.25, so 21, and 19
    // gives 23.75, so 24. Borders and edges keep their width at both resolutions, and an unknown
    // index gives 0.
    const struct {
        int index;
        int at96;
        int at120;
    } cases[] = {
        {SM_CXBORDER, 1, 1},    {SM_CYBORDER, 1, 1},    {SM_CXEDGE, 2, 2},      {SM_CYEDGE, 2, 2},
        {SM_CXHTHUMB, 17, 21},  {SM_CYVTHUMB, 17, 21},  {SM_CXVSCROLL, 17, 21}, {SM_CYCAPTION, 19, 24},
        {SM_CXICON, 32, 40},    {12345, 0, 0},
    };
    for (const auto& c : cases) {
        SetScreenResolution(96);
        EXPECT_EQ(GetSystemMetrics(c.index), c.at96) << c.index;
        SetScreenResolution(120);
        EXPECT_EQ(GetSystemMetrics(c.index), c.at120) << c.index;
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height());
}

TEST_F(SystemMetricsTest, ASetResolutionIsWhatNewContextsReport)
{
    // Holds only while no earlier test leaves a resolution set, which TearDown sees to.
    EXPECT_EQ(GetScreenResolution(), 96);
    SetScreenResolution(120);
    // The context is obtained after the resolution is set, since the test is about what new
    // contexts report.
    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 120);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    ReleaseDC(nullptr, screen);
    SetScreenResolution(0);
    EXPECT_EQ(GetScreenResolution(), 96);
}

TEST_F(SystemMetricsTest, SystemColoursComeFromThePaletteAndTheirBrushesAreShared)
{
    const QPalette palette = QApplication::palette();
    const QColor face = palette.color(QPalette::Button);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(face.red(), face.green(), face.blue()));
    const QColor window = palette.color(QPalette::Base);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(window.red(), window.green(), window.blue()));
    const QColor highlight = palette.color(QPalette::Highlight);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(highlight.red(), highlight.green(), highlight.blue()));
    // An index that names no colour gives 0, which is also black, so the result alone cannot tell
    // the two apart.
    EXPECT_EQ(GetSysColor(99), 0u);

    const HBRUSH brush = GetSysColorBrush(COLOR_BTNSHADOW);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->color, GetSysColor(COLOR_BTNSHADOW));
    // Deleting the shared brush reports success, yet the next call must hand out the same one, as
    // other holders may still be using it.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNSHADOW), brush);
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
}

TEST_F(SystemMetricsTest, TheMessageFontIsTheDialogFontAtEightPoints)
{
    NONCLIENTMETRICSW metrics = {};
    // Two structure sizes are accepted, 500 and the full one, while 344 is refused.
    metrics.cbSize = 500;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0));
    EXPECT_EQ(Utf8(metrics.lfMessageFont.lfFaceName), "Liberation Sans");
    // Eight points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus
    // sign marks a character height rather than a cell height.
    EXPECT_EQ(metrics.lfMessageFont.lfHeight, -11);
    EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(metrics.iScrollWidth, 17);
    metrics.cbSize = sizeof metrics;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    metrics.cbSize = 344;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 344, &metrics, 0));
    RECT area;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_GT(area.right, area.left);
}

}  // namespace
