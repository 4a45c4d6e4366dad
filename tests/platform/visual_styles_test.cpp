// The visual-styles library as its users load it: theme data for the combo box while the
// application is themed, the drop-down button drawn through the Qt style into its user's
// device context within the rectangle and the clip, every handle counted until given back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>

#include "platform/draw/gui_application.h"
#include "platform/base/module.h"
#include "platform/draw/uxtheme.h"
#include "tests/support/ink.h"
#include "tests/support/test_support.h"

namespace {

// Pixels of any other colour count as drawn. This rests on CreateImageDC handing out a white
// image.
constexpr COLORREF kWhite = RGB(255, 255, 255);

class VisualStylesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        // The style belongs to the whole application and one test changes it, so it is set again
        // for each test. QApplication takes ownership of it.
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        m_library = LoadLibraryW(Text((BuildFolder() / "uxtheme.so").string()));
        // When this fails, SetUp returns at once and the test body is skipped, but TearDown still
        // runs, which is why it checks for null.
        ASSERT_NE(m_library, nullptr);
        // These pointers lead into the library and are good only until TearDown frees it.
        isAppThemed = Resolve<IsAppThemedFunction>("IsAppThemed");
        openThemeData = Resolve<OpenThemeDataFunction>("OpenThemeData");
        closeThemeData = Resolve<CloseThemeDataFunction>("CloseThemeData");
        drawThemeBackground = Resolve<DrawThemeBackgroundFunction>("DrawThemeBackground");
        getThemeHandleCounts = Resolve<GetThemeHandleCountsFunction>("GetThemeHandleCounts");
    }
    void TearDown() override
    {
        if (m_library) {
            EXPECT_TRUE(FreeLibrary(m_library));
        }
    }

    // Uses EXPECT because ASSERT needs a function that returns nothing. A missing export is
    // reported by its name and comes back as null.
    template <class Function> Function Resolve(const char* name)
    {
        auto function = reinterpret_cast<Function>(GetProcAddress(m_library, name));
        EXPECT_NE(function, nullptr) << name;
        return function;
    }

    long OpenHandles()
    {
        // Starts at -1 so that a call that writes nothing is not taken for a count of zero. Either
        // counter may be left out by passing null.
        long open = -1;
        getThemeHandleCounts(&open, nullptr);
        return open;
    }

    IsAppThemedFunction isAppThemed = nullptr;
    OpenThemeDataFunction openThemeData = nullptr;
    CloseThemeDataFunction closeThemeData = nullptr;
    DrawThemeBackgroundFunction drawThemeBackground = nullptr;
    GetThemeHandleCountsFunction getThemeHandleCounts = nullptr;

private:
    HMODULE m_library = nullptr;
};

TEST_F(VisualStylesTest, ItOpensTheComboBoxThemeAndCountsEveryHandle)
{
    EXPECT_TRUE(isAppThemed());
    struct Case {
        const char16_t* classList;
        bool opens;
    };
    // The class list is split at semicolons, and case and surrounding spaces do not matter, so
    // "Edit; combobox " opens by its second name. A name must match as a whole: COMBOBOXEX does
    // not.
    const Case cases[] = {
        { u"COMBOBOX", true },
        { u"ComboBox", true },
        { u"Edit; combobox ", true },
        { u"Edit", false },
        { u"", false },
        { u"COMBOBOXEX", false },
    };
    long opened = 0;
    for (const Case& c : cases) {
        const HTHEME theme = openThemeData(nullptr, c.classList);
        EXPECT_EQ(theme != nullptr, c.opens) << Utf8(c.classList);
        if (!theme)
            continue;
        ++opened;
        EXPECT_EQ(OpenHandles(), 1);
        EXPECT_EQ(closeThemeData(theme), S_OK);
        // A second close of one handle is refused and must not lower the count again, which the
        // next check would show as -1.
        EXPECT_EQ(closeThemeData(theme), E_HANDLE);
        EXPECT_EQ(OpenHandles(), 0);
    }
    EXPECT_EQ(openThemeData(nullptr, nullptr), nullptr);
    long ever = 0;
    getThemeHandleCounts(nullptr, &ever);
    // Only successful opens count: three of the six cases, and not the null list. The total must
    // have begun at 0 when SetUp loaded the library.
    EXPECT_EQ(ever, opened);
}

TEST_F(VisualStylesTest, TheClassicStyleIsNotThemed)
{
    QApplication::setStyle(QStyleFactory::create("Windows"));
    EXPECT_FALSE(isAppThemed());
    EXPECT_EQ(openThemeData(nullptr, u"COMBOBOX"), nullptr);
    // The answer follows the style in force at each call, so changing back makes the application
    // themed again without reloading the library.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    EXPECT_TRUE(isAppThemed());
}

TEST_F(VisualStylesTest, TheDropDownButtonIsDrawnWithinItsRectangleAndTheClip)
{
    const HTHEME theme = openThemeData(nullptr, u"COMBOBOX");
    ASSERT_NE(theme, nullptr);
    const auto notWhite = [](COLORREF pixel) { return pixel != kWhite; };
    const RECT whole = { 0, 0, 60, 40 };
    // Right and bottom lie outside the rectangle, so its last column is 26 and its last row 21.
    // Ink reports the last drawn pixel itself, hence the limits below.
    const RECT button = { 10, 5, 27, 22 };

    Context normal(CreateImageDC(60, 40));
    EXPECT_EQ(drawThemeBackground(theme, normal.get(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &button, nullptr), S_OK);
    const InkBox drawn = Ink(normal.get(), whole, notWhite);
    // The rectangle holds 17 by 17, or 289 pixels, so more than 100 of them shows more than a
    // stray line.
    EXPECT_GT(drawn.count, 100);
    EXPECT_GE(drawn.left, 10);
    EXPECT_GE(drawn.top, 5);
    EXPECT_LE(drawn.right, 26);
    EXPECT_LE(drawn.bottom, 21);

    Context pressed(CreateImageDC(60, 40));
    // The clip equals the rectangle here, so it takes nothing away and the two pictures can be
    // compared pixel by pixel.
    EXPECT_EQ(drawThemeBackground(theme, pressed.get(), CP_DROPDOWNBUTTON, CBXS_PRESSED, &button, &button), S_OK);
    int differing = 0;
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x)
            differing += GetPixel(normal.get(), x, y) != GetPixel(pressed.get(), x, y);
    EXPECT_GT(differing, 0) << "pressed looks like normal";

    // Logical coordinates through the viewport, and nothing beyond the clip.
    Context clipped(CreateImageDC(60, 40));
    // Moves logical (0, 0) to pixel (20, 10), so the button's corner at (10, 5) lands on pixel
    // (30, 15). Drawing that took the rectangle for pixels would miss it.
    SetViewportOrgEx(clipped.get(), 20, 10, nullptr);
    // Keeps columns 10 to 17 of the button's 10 to 26, at full height.
    const RECT clip = { 10, 5, 18, 22 };
    EXPECT_EQ(drawThemeBackground(theme, clipped.get(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &button, &clip), S_OK);
    // In the moved coordinates this is the whole 60 by 40 image, so ink outside the clip would be
    // found too.
    const InkBox inClip = Ink(clipped.get(), { -20, -10, 40, 30 }, notWhite);
    EXPECT_GT(inClip.count, 0);
    EXPECT_GE(inClip.left, 10);
    EXPECT_LE(inClip.right, 17);
    EXPECT_GE(inClip.top, 5);
    EXPECT_LE(inClip.bottom, 21);
    EXPECT_EQ(closeThemeData(theme), S_OK);
}

TEST_F(VisualStylesTest, DrawingRefusesWhatItCannotDraw)
{
    const HTHEME theme = openThemeData(nullptr, u"COMBOBOX");
    ASSERT_NE(theme, nullptr);
    Context hdc(CreateImageDC(20, 20));
    const RECT rect = { 0, 0, 17, 17 };
    // Each call spoils one argument of an otherwise valid one, so the error can come from that
    // argument alone.
    EXPECT_EQ(drawThemeBackground(theme, nullptr, CP_DROPDOWNBUTTON, CBXS_NORMAL, &rect, nullptr), E_INVALIDARG);
    EXPECT_EQ(drawThemeBackground(theme, hdc.get(), CP_DROPDOWNBUTTON, CBXS_NORMAL, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(drawThemeBackground(theme, hdc.get(), 2, CBXS_NORMAL, &rect, nullptr), E_INVALIDARG);
    EXPECT_EQ(drawThemeBackground(theme, hdc.get(), CP_DROPDOWNBUTTON, 5, &rect, nullptr), E_INVALIDARG);
    EXPECT_EQ(closeThemeData(theme), S_OK);
    // A closed handle is refused with the same code as null, even though the other arguments are
    // valid.
    EXPECT_EQ(drawThemeBackground(theme, hdc.get(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &rect, nullptr), E_HANDLE);
    EXPECT_EQ(drawThemeBackground(nullptr, hdc.get(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &rect, nullptr), E_HANDLE);
    // One image served for these calls, so a single look shows that no refused call left a pixel
    // behind.
    EXPECT_EQ(Ink(hdc.get(), { 0, 0, 20, 20 }, [](COLORREF pixel) { return pixel != kWhite; }).count, 0);
}

} // namespace
