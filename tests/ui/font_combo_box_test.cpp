// The font list: filled once it is attached, with TrueType faces only and no symbol fonts,
// each entry keeping its own record through the sorting, every record freed with the window
// (the sanitizer run reports any left).
#include <gtest/gtest.h>

#include <set>

#include "platform/draw/font_enumeration.h"
#include "platform/draw/gui_application.h"
#include "platform/draw/system_metrics.h"
#include "tests/support/test_font.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"
#include "ui/font_combo_box.h"

namespace {

constexpr int kFontList = 5043;

class FontComboBoxTest : public ::testing::Test {
protected:
    // The faces are registered before any list exists, because a list fills itself when it is
    // attached. Each of the last two fails one filter: one has cubic outlines, the other is a
    // symbol font.
    static void SetUpTestSuite()
    {
        EnsureGuiApplication();
        ASSERT_TRUE(TestFont::Register("outline.ttf", TestFont::OneLetter("Picker TrueType")));
        ASSERT_TRUE(TestFont::Register("cubic.otf", TestFont::OneLetter("Picker Cubic", true)));
        ASSERT_TRUE(TestFont::Register("symbol.ttf", TestFont::OneLetter("Picker Symbol", false, true)));
    }
    void SetUp() override { ASSERT_TRUE(CreateTestWindow(m_parent, 300, 200)); }

    // The dialog's sorted drop-down list, not yet attached.
    HWND MakeList()
    {
        // With CBS_SORT an entry's place differs from the order in which it was added, so a record
        // has to be set at the index the insertion returned.
        return CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT,
            10, 10, 160, 150, m_parent.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(kFontList)));
    }

    CWnd m_parent;
};

TEST_F(FontComboBoxTest, AttachedItListsTheTrueTypeFacesThatAreNoSymbolFontsSorted)
{
    CFontComboBox list;
    ASSERT_TRUE(list.SubclassWindow(MakeList()));
    std::set<std::string> names;
    // Starts empty, which sorts before every name, so the first comparison holds by itself.
    CString previous;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString name;
        list.GetLBText(i, name);
        EXPECT_LE(previous.CompareNoCase(name), 0) << Utf8(previous) << " before " << Utf8(name);
        previous = name;
        names.insert(Utf8(name));
        const auto* record = static_cast<const LOGFONTW*>(list.GetItemDataPtr(i));
        ASSERT_NE(record, nullptr) << Utf8(name);
        // A record attached to the wrong row would carry another face name than the row's text.
        EXPECT_EQ(CString(record->lfFaceName), name);
        EXPECT_NE(record->lfCharSet, SYMBOL_CHARSET);
    }
    EXPECT_EQ(names.count("Picker TrueType"), 1u);
    EXPECT_EQ(names.count("Liberation Sans"), 1u);
    EXPECT_EQ(names.count("Picker Cubic"), 0u);
    EXPECT_EQ(names.count("Picker Symbol"), 0u);
    // Filling the list must not choose an entry.
    EXPECT_EQ(list.GetCurSel(), CB_ERR);
}

TEST_F(FontComboBoxTest, EveryRecordGoesWithTheWindowOrWithTheObject)
{
    {
        CFontComboBox list;
        ASSERT_TRUE(list.SubclassWindow(MakeList()));
        ASSERT_GT(list.GetCount(), 0);
        // The window goes first here, with the parent. The object is destroyed afterwards without
        // a window and must not free the records again.
        m_parent.DestroyWindow();
        EXPECT_EQ(list.m_hWnd, nullptr);
    }
    ASSERT_TRUE(CreateTestWindow(m_parent, 300, 200));
    const HWND window = MakeList();
    {
        CFontComboBox list;
        ASSERT_TRUE(list.SubclassWindow(window));
        ASSERT_GT(list.GetCount(), 0);
    }
    // The other order: the object's end takes the window with it, so the handle was kept outside
    // the block.
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
