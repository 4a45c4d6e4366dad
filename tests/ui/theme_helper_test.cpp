// The theme binding with the visual-styles library present, absent and missing a function:
// who loads and frees it, when a theme handle is reused, and that every handle is given back,
// its window gone or never there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>

#include "platform/kit/combo_box.h"
#include "platform/draw/gui_application.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/ink.h"
#include "tests/support/test_support.h"
#include "ui/theme_helper.h"

namespace {

// Runs the real CThemeHelper against a visual-styles library that it finds by name in the folder
// set through UseLibraryIn. The folder and the Qt style are process-wide and a test sets them
// before it builds the helper, since the module is already loaded once the constructor has run;
// TearDown undoes both for the next test. HandleCounts asks the library itself how many handles
// are open and how many were ever opened, so it may be called only while the library is loaded.
const char16_t kName[] = u"UxTheme.dll";

struct Counts {
    long open = 0;
    long opened = 0;
};

// What the loaded library says of its handles.
Counts HandleCounts()
{
    Counts counts;
    // Looked up on each call, since the library is loaded and freed along with the helpers and an
    // address kept from an earlier load could be stale.
    const auto get = reinterpret_cast<GetThemeHandleCountsFunction>(
        GetProcAddress(GetModuleHandleW(kName), "GetThemeHandleCounts"));
    EXPECT_NE(get, nullptr);
    if (get)
        get(&counts.open, &counts.opened);
    return counts;
}

class ThemeHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }
    void TearDown() override
    {
        // Without this reset the library would still be found by the next test, and the one that
        // expects no theming would fail.
        SetDllDirectoryW(nullptr);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }

    static void UseLibraryIn(const std::filesystem::path& folder) { SetDllDirectoryW(Text(folder.string())); }
};

TEST_F(ThemeHelperTest, WithoutTheLibraryNothingIsThemedAndNothingHappens)
{
    CThemeHelper theme;
    EXPECT_FALSE(theme.IsThemed());
    EXPECT_EQ(theme.OpenTheme(nullptr, u"COMBOBOX"), nullptr);
    Context hdc(CreateImageDC(20, 20));
    const RECT rect = { 0, 0, 17, 17 };
    // The answer is 1 when nothing could be drawn; the test with the drawing function missing
    // expects the same value.
    EXPECT_EQ(theme.DrawThemePart(hdc.get(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &rect, &rect), 1);
    EXPECT_EQ(theme.CloseTheme(FALSE), 0);
}

TEST_F(ThemeHelperTest, ALibraryItLoadedIsFreedWithIt)
{
    UseLibraryIn(BuildFolder());
    {
        CThemeHelper theme;
        EXPECT_TRUE(theme.IsThemed());
        EXPECT_NE(GetModuleHandleW(kName), nullptr);
    }
    // The inner scope has destroyed the helper, so a null module handle means its reference was
    // the last one.
    EXPECT_EQ(GetModuleHandleW(kName), nullptr);
}

TEST_F(ThemeHelperTest, ALibraryTheProcessHadStaysLoaded)
{
    // The test holds a reference of its own here, so the helper's destructor must not take the
    // module away.
    const HMODULE library = LoadLibraryW(Text((BuildFolder() / "uxtheme.so").string()));
    ASSERT_NE(library, nullptr);
    {
        CThemeHelper theme;
        EXPECT_TRUE(theme.IsThemed());
    }
    EXPECT_EQ(GetModuleHandleW(kName), library);
    // Gives back the test's own reference, which would otherwise keep the library loaded for the
    // tests that follow.
    EXPECT_TRUE(FreeLibrary(library));
}

TEST_F(ThemeHelperTest, TheClassicStyleIsNotThemedThoughTheLibraryIsThere)
{
    UseLibraryIn(BuildFolder());
    QApplication::setStyle(QStyleFactory::create("Windows"));
    CThemeHelper theme;
    EXPECT_NE(GetModuleHandleW(kName), nullptr);
    EXPECT_FALSE(theme.IsThemed());
}

TEST_F(ThemeHelperTest, AHandleIsReusedForItsWindowAndAClassListItBegins)
{
    UseLibraryIn(BuildFolder());
    CWnd window;
    ASSERT_TRUE(CreateTestWindow(window, 100, 50));
    CWnd other;
    ASSERT_TRUE(CreateTestWindow(other, 100, 50, 200));
    CThemeHelper theme;
    // The opened count is a running total, so later checks compare against this start, read once
    // the helper has loaded the library.
    const long before = HandleCounts().opened;

    const HTHEME first = theme.OpenTheme(window, u"COMBOBOX");
    ASSERT_NE(first, nullptr);
    // TRUE leaves the handle open for reuse, and the next request for the same window gets it
    // back.
    EXPECT_EQ(theme.CloseTheme(TRUE), 0);
    EXPECT_EQ(theme.OpenTheme(window, u"COMBOBOX"), first);
    // "combo" begins the held "COMBOBOX" when case is ignored, so three requests have cost one
    // opening.
    EXPECT_EQ(theme.OpenTheme(window, u"combo"), first);
    EXPECT_EQ(HandleCounts().opened, before + 1);

    // A longer list, another window: a new handle each, the old one given back.
    EXPECT_NE(theme.OpenTheme(window, u"COMBOBOX;EDIT"), nullptr);
    EXPECT_NE(theme.OpenTheme(other, u"COMBOBOX"), nullptr);
    // One opening for the first list, one for the longer list and one for the other window make 3,
    // with only the last still open.
    EXPECT_EQ(HandleCounts().opened, before + 3);
    EXPECT_EQ(HandleCounts().open, 1);
    EXPECT_EQ(theme.CloseTheme(FALSE), S_OK);
    EXPECT_EQ(HandleCounts().open, 0);
}

TEST_F(ThemeHelperTest, AnEmptyClassListTakesTheWindowsClass)
{
    UseLibraryIn(BuildFolder());
    CWnd window;
    ASSERT_TRUE(CreateTestWindow(window, 200, 100));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 105, 100), &window, 10));
    CThemeHelper theme;
    EXPECT_NE(theme.OpenTheme(combo, u""), nullptr);
    EXPECT_NE(theme.OpenTheme(combo, nullptr), nullptr);
    // Here the class asked for is the plain test window's own, and no theme comes back for it.
    EXPECT_EQ(theme.OpenTheme(window, u""), nullptr);
}

TEST_F(ThemeHelperTest, EveryHandleIsGivenBackWhetherItsWindowIsGoneOrWasNeverThere)
{
    UseLibraryIn(BuildFolder());
    CThemeHelper theme;
    // With no window the handle is never reused: each request gives the last one back.
    for (int paint = 0; paint < 3; ++paint) {
        ASSERT_NE(theme.OpenTheme(nullptr, u"COMBOBOX"), nullptr);
        theme.CloseTheme(TRUE);
        EXPECT_EQ(HandleCounts().open, 1);
    }
    EXPECT_EQ(theme.CloseTheme(FALSE), S_OK);
    EXPECT_EQ(HandleCounts().open, 0);

    CWnd window;
    ASSERT_TRUE(CreateTestWindow(window, 100, 50));
    ASSERT_NE(theme.OpenTheme(window, u"COMBOBOX"), nullptr);
    // The window goes first, so the handle has to be closed without it.
    window.DestroyWindow();
    EXPECT_EQ(theme.CloseTheme(FALSE), S_OK);
    EXPECT_EQ(HandleCounts().open, 0);

    {
        CThemeHelper another;
        ASSERT_NE(another.OpenTheme(nullptr, u"COMBOBOX"), nullptr);
        // The handle is left open for reuse, so it is the destructor at the end of this scope that
        // must close it. The outer helper keeps the library loaded, which lets the count be read
        // afterwards.
        another.CloseTheme(TRUE);
    }
    EXPECT_EQ(HandleCounts().open, 0);
}

TEST_F(ThemeHelperTest, WithoutItsDrawingFunctionTheLibraryDrawsNothing)
{
    UseLibraryIn(BuildFolder() / "tests" / "uxtheme-without-drawing");
    CThemeHelper theme;
    EXPECT_TRUE(theme.IsThemed());
    ASSERT_NE(theme.OpenTheme(nullptr, u"COMBOBOX"), nullptr);
    Context hdc(CreateImageDC(20, 20));
    const RECT rect = { 0, 0, 17, 17 };
    EXPECT_EQ(theme.DrawThemePart(hdc.get(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &rect, &rect), 1);
    // Counts the pixels that are not white: 0 means the failed call left the canvas untouched.
    EXPECT_EQ(Ink(hdc.get(), rect, [](COLORREF pixel) { return pixel != RGB(255, 255, 255); }).count, 0);
    EXPECT_EQ(theme.CloseTheme(FALSE), S_OK);
}

} // namespace
