// Image files: a window's picture as a PNG file.
#include "platform/kit/image_file.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/draw/drawing.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/window_dc.h"
#include "platform/kit/wnd.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Fills a rectangle on a test window, saves the window as a PNG file and reads that file back to
// compare size and colours, then checks that saving fails once the window is destroyed.
TEST(ImageFile, AWindowsPictureShowsWhatWasDrawnOnIt)
{
    EnsureGuiApplication();
    CWnd window;
    ASSERT_TRUE(CreateTestWindow(window, 60, 40));
    const HDC hdc = GetDC(window.m_hWnd);
    const HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    // Right and bottom are excluded, so red covers x 10 to 29 and y 10 to 19; (5, 5) stays white.
    const RECT area = {10, 10, 30, 20};
    FillRect(hdc, &area, red);
    DeleteObject(red);
    ReleaseDC(window.m_hWnd, hdc);

    TempFolder folder;
    const auto path = folder.path() / "window.png";
    ASSERT_TRUE(SaveWindowAsPng(window.m_hWnd, Text(path.string())));
    const QImage picture(QString::fromStdString(path.string()));
    ASSERT_EQ(picture.size(), QSize(60, 40));
    EXPECT_EQ(picture.pixelColor(15, 15), QColor(200, 0, 0));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::white));

    window.DestroyWindow();
    EXPECT_FALSE(SaveWindowAsPng(window.m_hWnd, Text((folder.path() / "gone.png").string())));
    // A failed save must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "gone.png"));
}

}  // namespace
