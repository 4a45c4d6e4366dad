// The icon lists: every entry as high as the resolution makes 24 pixels, each icon's glyph in
// its font before its name - the entries' geometry at 96 and 120 dpi, the three kinds of icon
// font, "(none)", a name without a glyph - and the same in the dropped list and the selection
// field.
#include <gtest/gtest.h>

#include <filesystem>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QTest>

#include "core/quorvel_extension.h"
#include "icons/icon_map.h"
#include "platform/draw/font_registry.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "platform/draw/system_metrics.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/ink.h"
#include "tests/support/test_support.h"
#include "ui/icon_combo_box.h"

namespace {

constexpr int kPlayIcon = 277;

CString Library() { return Text((BuildFolder() / "fonts" / "library").string() + "/"); }

// What one call of DrawItem left behind: the texts in drawing order, so a glyph stands before its
// name, and the colour of a pixel near the right edge.
struct Drawn {
    std::vector<DrawnText> texts; // those with text
    COLORREF background;
};

class IconComboBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The font files are registered once, before any list draws with them.
        EnsureGuiApplication();
        const std::filesystem::path fonts = BuildFolder() / "fonts";
        for (const auto& file : { fonts / "fontawesome" / "fontawesome-webfont.ttf",
                 fonts / "library" / "Material Icons" / "MaterialIcons-Regular.ttf" })
            ASSERT_TRUE(RegisterFontFile(Text(file.string()))) << file;
    }
    void SetUp() override { ASSERT_TRUE(CreateTestWindow(m_parent, 300, 320)); }
    // A resolution set by one test would otherwise reach the next, whose pixel numbers hold for 96
    // dpi.
    void TearDown() override { SetScreenResolution(0); }

    // The page's icon list, attached before its entries are added as the page does.
    void Attach(CIconComboBox& list, const CString& family, std::initializer_list<const char16_t*> names)
    {
        // With variable owner drawing the height is asked for as each entry is added, so the list
        // must be attached before the first AddString to answer. CBS_HASSTRINGS makes the control
        // keep the names itself.
        const HWND window = CreateWindowExW(0, u"ComboBox", u"",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 10, 10, 160,
            200, m_parent.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(kPlayIcon)));
        ASSERT_TRUE(list.SubclassWindow(window));
        list.SetFamily(family);
        list.SetFolder(Library());
        for (const char16_t* name : names)
            list.AddString(name);
    }

    // What drawing the entry puts into a context of its size.
    static Drawn Draw(CIconComboBox& list, int index, UINT state = 0)
    {
        // Index -1 would ask for the selection field's height, so a negative index borrows that of
        // entry 0.
        const int height = list.GetItemHeight(index < 0 ? 0 : index);
        Context hdc(CreateImageDC(160, height));
        // DrawItem is called directly with a filled-in structure, so what is recorded comes from
        // this one entry, without any painting by the control.
        DRAWITEMSTRUCT item = { ODT_COMBOBOX, UINT(kPlayIcon), UINT(index), ODA_DRAWENTIRE, state, list.m_hWnd,
            hdc.get(), { 0, 0, 160, height }, 0 };
        list.DrawItem(&item);
        // Taken at the far right, clear of the glyph and of short names, so it shows the fill and
        // not the text.
        Drawn drawn { {}, GetPixel(hdc.get(), 159, 1) };
        for (const DrawnText& text : GetDrawnTexts(hdc.get()))
            if (!text.text.IsEmpty())
                drawn.texts.push_back(text);
        return drawn;
    }

    CWnd m_parent;
};

TEST_F(IconComboBoxTest, EntriesAndTheirGlyphAndNameBoxesFollowTheResolution)
{
    struct Case {
        int dpi;
        int height;
        int glyphLeft;
        // Fits left edge plus scaled width, each rounded by itself: at 120 dpi 2 becomes 3 and the
        // width of 18 becomes 23, so 3 + 23 = 26, while scaling 20 directly would give 25.
        int glyphRight;
        int nameLeft;
        // Negative, so it sets the height of the characters and not of the whole line: 16 * 120 /
        // 96 = 20.
        int fontHeight;
    };
    for (const Case c : { Case { 96, 24, 2, 20, 24, -16 }, Case { 120, 30, 3, 26, 30, -20 } }) {
        SetScreenResolution(c.dpi);
        CIconComboBox list;
        Attach(list, u"Font Awesome", { u"(none)", u"play", u"pause" });
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list.GetItemHeight(i), c.height) << c.dpi << " dpi, entry " << i;

        const Drawn play = Draw(list, 1);
        ASSERT_EQ(play.texts.size(), 2u) << c.dpi;
        const DrawnText& glyph = play.texts[0];
        EXPECT_EQ(glyph.text, FindFontAwesomeGlyph(u"play"));
        EXPECT_EQ(CRect(glyph.rect), CRect(c.glyphLeft, 0, c.glyphRight, c.height)) << c.dpi;
        EXPECT_EQ(glyph.format, UINT(DT_LEFT | DT_SINGLELINE | DT_VCENTER));
        EXPECT_EQ(CString(glyph.font.lfFaceName), u"FontAwesome");
        EXPECT_EQ(glyph.font.lfHeight, c.fontHeight) << c.dpi;
        EXPECT_EQ(glyph.font.lfWeight, FW_NORMAL);
        const DrawnText& name = play.texts[1];
        EXPECT_EQ(name.text, u"play");
        // The name's box is the entry moved right and not narrowed, so at 96 dpi it runs from 24
        // to 184, past the entry's 160.
        EXPECT_EQ(CRect(name.rect), CRect(c.nameLeft, 0, 160 + c.nameLeft, c.height)) << c.dpi;
        EXPECT_EQ(name.format, UINT(DT_SINGLELINE | DT_VCENTER));
        EXPECT_NE(CString(name.font.lfFaceName), u"FontAwesome");

        // "(none)" has its name alone, moved over as far.
        const Drawn none = Draw(list, 0);
        ASSERT_EQ(none.texts.size(), 1u);
        EXPECT_EQ(none.texts[0].text, u"(none)");
        EXPECT_EQ(none.texts[0].rect.left, c.nameLeft);
    }
}

TEST_F(IconComboBoxTest, EachKindOfIconFontGivesItsGlyph)
{
    CQuorvelExtension extension;
    extension.m_fontLibraryFolder = Library();
    CStringArray glyphicons;
    extension.GetIconFontMap(u"Glyphicons Halflings", glyphicons);
    ASSERT_GT(glyphicons.GetSize(), 0);
    CString glyphiconName, glyphiconCode;
    // Takes whichever entry the map lists first, so the test needs no fixed Glyphicons name. The
    // check above makes sure there is one.
    SplitIconMapEntry(glyphicons[0], glyphiconName, glyphiconCode);

    struct Case {
        CString family;
        CString name;
        // The fonts differ for an unknown name: Font Awesome draws the name alone, while Material
        // Icons puts a stand-by glyph, U+E88A, before it.
        CString glyph; // empty: none drawn
        CString face;
    };
    const Case cases[] = {
        { u"Font Awesome", u"pause", FindFontAwesomeGlyph(u"pause"), u"FontAwesome" },
        { u"Font Awesome", u"no-such-icon", u"", u"" },
        { u"Material Icons", u"play arrow", FindMaterialIconGlyph(u"play arrow"), u"Material Icons" },
        { u"Material Icons", u"no-such-icon", CString(char16_t(0xE88A)), u"Material Icons" },
        { u"Glyphicons Halflings", glyphiconName, GlyphFromCode(glyphiconCode), u"GLYPHICONS Halflings" },
    };
    for (const Case& c : cases) {
        CIconComboBox list;
        Attach(list, c.family, { u"(none)", c.name });
        const Drawn drawn = Draw(list, 1);
        ASSERT_EQ(drawn.texts.size(), c.glyph.IsEmpty() ? 1u : 2u) << Utf8(c.family) << " " << Utf8(c.name);
        // The name is drawn last, so back() finds it with or without a glyph.
        EXPECT_EQ(drawn.texts.back().text, c.name);
        if (c.glyph.IsEmpty())
            continue;
        EXPECT_EQ(drawn.texts[0].text, c.glyph) << Utf8(c.family);
        EXPECT_EQ(CString(drawn.texts[0].font.lfFaceName), c.face);
    }
}

TEST_F(IconComboBoxTest, ASelectedEntryIsHighlightedAndNoEntryIsAFocusRectangle)
{
    CIconComboBox list;
    Attach(list, u"Font Awesome", { u"(none)", u"play" });
    const Drawn selected = Draw(list, 1, ODS_SELECTED);
    EXPECT_EQ(selected.background, GetSysColor(COLOR_HIGHLIGHT));
    for (const DrawnText& text : selected.texts)
        EXPECT_EQ(text.color, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const Drawn plain = Draw(list, 1);
    EXPECT_EQ(plain.background, GetSysColor(COLOR_WINDOW));
    for (const DrawnText& text : plain.texts)
        EXPECT_EQ(text.color, GetSysColor(COLOR_WINDOWTEXT));

    const int height = list.GetItemHeight(0);
    Context hdc(CreateImageDC(160, height));
    // An itemID of -1 means that no entry is chosen, as when the selection field is drawn empty.
    DRAWITEMSTRUCT nothing = { ODT_COMBOBOX, UINT(kPlayIcon), UINT(-1), ODA_DRAWENTIRE, ODS_COMBOBOXEDIT, list.m_hWnd,
        hdc.get(), { 0, 0, 160, height }, 0 };
    list.DrawItem(&nothing);
    EXPECT_TRUE(GetDrawnTexts(hdc.get()).empty());
    // No text may be drawn, but the corner must differ from the plain window colour, since the
    // focus rectangle starts there.
    EXPECT_NE(GetPixel(hdc.get(), 0, 0), GetSysColor(COLOR_WINDOW));
}

TEST_F(IconComboBoxTest, TheDroppedListAndTheSelectionFieldShowTheGlyphs)
{
    CIconComboBox list;
    Attach(list, u"Font Awesome", { u"(none)", u"play", u"pause", u"step-forward" });
    // Index -1 sets the selection field's height, making it as high as the 24 rows examined below.
    list.SetItemHeight(-1, 24);
    list.SetCurSel(1);
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(list.m_hWnd));
    ASSERT_NE(combo, nullptr);
    // Counts dark pixels in columns 2 to 19 only, the glyph's box at 96 dpi. Names start at column
    // 24, so their letters never count.
    const auto glyphInk = [](const QImage& image, int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 2; x < 20; ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    // The field lies inside the control's frame.
    const QImage field = combo->grab().toImage();
    // Cutting 3 pixels off the left and top removes the frame, so the glyph's columns are the same
    // as in a list entry.
    EXPECT_GT(glyphInk(field.copy(3, 3, 40, 24), 0, 24), 10);

    list.ShowDropDown(TRUE);
    QAbstractItemView* view = combo->view();
    // The popup is shown through the event loop, and its rows can only be grabbed once it is
    // visible.
    ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
    const QImage dropped = view->viewport()->grab().toImage();
    EXPECT_EQ(view->visualRect(view->model()->index(2, 0)).height(), 24);
    // Entry 0 fills rows 0 to 23 of the view, so any ink there would be a glyph drawn for
    // "(none)".
    EXPECT_EQ(glyphInk(dropped, 0, 24), 0) << "(none) has no glyph";
    for (const int row : { 1, 2, 3 }) {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // QRect's bottom() is the last row inside, so the loop stops one row short of the entry's
        // end and never reaches into the next entry.
        EXPECT_GT(glyphInk(dropped, rect.top(), rect.bottom()), 10) << row;
    }
    list.ShowDropDown(FALSE);
}

} // namespace
