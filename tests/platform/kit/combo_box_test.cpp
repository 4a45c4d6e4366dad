// Combo boxes: the searches with their start index and wrap-around, sorted lists keeping item
// data, the selection, item heights, owner-drawn entries and the selection-change
// notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QTest>
#include <QWidget>

#include "platform/kit/combo_box.h"
#include "platform/draw/device_context.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "platform/draw/system_metrics.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Stands in for the dialog that owns the controls and counts the selection changes reported by the
// control with ID 5. The combos made with ID 6 have no entry in its map.
class Parent : public CWnd {
public:
    int selectionChanges = 0;
    void OnSelChange() { ++selectionChanges; }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_CBN_SELCHANGE(5, OnSelChange)
END_MESSAGE_MAP()

// Records what the list asked of it and paints each entry's index in its top-left pixel.
class DrawnCombo : public CComboBox {
public:
    // Item IDs in the order they were asked for; UINT(-1) is the selection field, not an entry.
    std::vector<UINT> measured;
    // Copied by value, so that the tests can look at them after the paint that supplied them has
    // ended.
    std::vector<DRAWITEMSTRUCT> drawn;
    CString font;  // the face selected in the context it drew on
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        measured.push_back(item->itemID);
        // Every item gets a height of its own, 20 for the field, 24 for entry 0, 25 for entry 1,
        // so a height found later shows which item it came from.
        item->itemHeight = item->itemID == UINT(-1) ? 20 : 24 + item->itemID;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        drawn.push_back(*item);
        LOGFONT selected = {};
        GetObject(GetCurrentObject(item->hDC, OBJ_FONT), sizeof selected, &selected);
        font = selected.lfFaceName;
        // The pixel is read before anything is drawn: the item's background is expected to be
        // filled with the window colour by the time the owner is called.
        EXPECT_EQ(GetPixel(item->hDC, item->rcItem.left, item->rcItem.top), GetSysColor(COLOR_WINDOW));
    }
};

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application has to exist before the first window is made.
        EnsureGuiApplication();
        ASSERT_TRUE(CreateTestWindow(m_parent, 300, 300));
    }

    // Appends through AddString, so in an unsorted list the entries take the indexes 0, 1, 2 in
    // the order given.
    void Fill(CComboBox& combo, std::initializer_list<const char16_t*> entries)
    {
        for (const char16_t* entry : entries)
            combo.AddString(entry);
    }

    // Combos are locals of the test bodies and therefore go before this window, their parent,
    // does.
    Parent m_parent;
};

TEST_F(ComboBoxTest, SearchesBeginAfterTheStartWrapAroundAndIgnoreCase)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, {10, 10, 150, 200}, &m_parent, 5));
    Fill(combo, {u"Arial", u"Arial Black", u"Courier", u"arial narrow", u"Verdana"});
    // The search begins at the entry after the start and comes to the start itself last. "ARIAL"
    // from 1 passes Courier and finds 3, "arial" from 3 passes Verdana and wraps to 0, and
    // "Courier" from 2 goes all the way round to 2. A start of -1 or one past the end, such as 99,
    // begins at the top. Empty text is a prefix of every entry, so from 2 it gives 3. The exact
    // form needs the whole text, so "Aria" finds nothing.
    const struct {
        UINT message;
        int start;
        const char16_t* text;
        int expected;
    } cases[] = {
        {CB_FINDSTRING, -1, u"arial", 0},       {CB_FINDSTRING, 0, u"Arial", 1},      {CB_FINDSTRING, 1, u"ARIAL", 3},
        {CB_FINDSTRING, 3, u"arial", 0},        {CB_FINDSTRING, 4, u"Ver", 4},        {CB_FINDSTRING, 2, u"Courier", 2},
        {CB_FINDSTRING, 99, u"Arial", 0},       {CB_FINDSTRING, -1, u"Times", CB_ERR}, {CB_FINDSTRING, 2, u"", 3},
        {CB_FINDSTRINGEXACT, -1, u"arial", 0},  {CB_FINDSTRINGEXACT, 0, u"arial", 0}, {CB_FINDSTRINGEXACT, 0, u"ARIAL NARROW", 3},
        {CB_FINDSTRINGEXACT, -1, u"Aria", CB_ERR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(combo.SendMessage(c.message, WPARAM(c.start), LPARAM(c.text)), c.expected)
            << std::hex << c.message << std::dec << " from " << c.start << " for " << Utf8(c.text);

    // SelectString searches by prefix in the same way and selects what it finds; a search that
    // fails leaves the selection as it was.
    EXPECT_EQ(combo.SelectString(-1, u"cour"), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.SelectString(-1, u"Times"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.SelectString(0, u"arial"), 1);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "Arial Black");

    CComboBox empty;
    ASSERT_TRUE(empty.Create(CBS_DROPDOWNLIST, {10, 40, 150, 200}, &m_parent, 6));
    // Empty text matches any entry, but here there is none to match.
    EXPECT_EQ(empty.FindString(-1, u""), CB_ERR);
}

TEST_F(ComboBoxTest, ASortedListPlacesEntriesWithoutRegardToCaseAndKeepsTheirData)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_SORT | WS_VISIBLE, {10, 10, 150, 200}, &m_parent, 5));
    const char16_t* names[] = {u"Verdana", u"arial", u"Courier", u"Arial Black", u"Arial"};
    // AddString returns the place the entry was sorted into, and the data is set there at once.
    // Later additions move entries along, and the data has to move with them: Verdana gets 100 at
    // index 0 and ends with it at index 4.
    for (std::size_t i = 0; i < std::size(names); ++i)
        combo.SetItemData(combo.AddString(names[i]), DWORD_PTR(100 + i));
    // "arial" and "Arial" compare as equal, and the one added first stays first, so their data
    // reads 101 and then 104.
    const std::vector<std::string> expected = {"arial", "Arial", "Arial Black", "Courier", "Verdana"};
    const std::vector<DWORD_PTR> data = {101, 104, 103, 102, 100};
    ASSERT_EQ(combo.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        CString text;
        combo.GetLBText(i, text);
        EXPECT_EQ(Utf8(text), expected[std::size_t(i)]) << i;
        EXPECT_EQ(combo.GetItemData(i), data[std::size_t(i)]) << i;
        EXPECT_EQ(combo.GetLBTextLen(i), int(expected[std::size_t(i)].size()));
    }
    // An inserted entry goes where it is asked, sorted or not.
    EXPECT_EQ(combo.InsertString(0, u"Zapf"), 0);
    EXPECT_EQ(combo.GetItemData(1), DWORD_PTR(101));
    // The result is the number of entries left, five of six, not the index removed.
    EXPECT_EQ(combo.DeleteString(0), 5);
    EXPECT_EQ(combo.GetItemData(0), DWORD_PTR(101));
    // The data comes back as an unsigned DWORD_PTR, so it is narrowed to int before it is compared
    // with the negative CB_ERR.
    EXPECT_EQ(int(combo.GetItemData(9)), CB_ERR);
    EXPECT_EQ(combo.SetItemData(9, 1), CB_ERR);
    EXPECT_EQ(combo.GetLBTextLen(9), CB_ERR);
}

TEST_F(ComboBoxTest, TheSelectionIsWhatMessagesMakeItAndTheUserChangesAreNotified)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE | WS_TABSTOP, {10, 10, 150, 200}, &m_parent, 5));
    Fill(combo, {u"one", u"two", u"three"});
    // A QComboBox by itself makes the first item added to an empty list current, whereas this
    // control must stay without a selection until one is made.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    // An index past the end is an error, and it also clears the selection that was there.
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(2), 2);
    // Returns the two entries left. The deleted entry was the selected one, and its neighbour does
    // not take over the selection.
    EXPECT_EQ(combo.DeleteString(2), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // None of the changes made by messages so far, failed ones included, may reach the parent as a
    // notification.
    EXPECT_EQ(m_parent.selectionChanges, 0);

    combo.SetCurSel(0);
    QWidget* widget = WidgetOf(combo.m_hWnd);
    widget->setFocus();
    // The key acts as the user would, moving from entry 0 to entry 1, and this change is notified
    // exactly once.
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(m_parent.selectionChanges, 1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(ComboBoxTest, TheSelectionFieldSetsTheControlsHeight)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, {10, 10, 150, 200}, &m_parent, 5));
    const int field = combo.GetItemHeight(-1);
    EXPECT_GT(field, 8);
    // The control is the field's height plus 6 pixels, so a field of 30 below makes it 36. The 200
    // in the rectangle given to Create does not set this height.
    EXPECT_EQ(WidgetOf(combo.m_hWnd)->height(), field + 6);
    EXPECT_EQ(combo.SetItemHeight(-1, 30), CB_OKAY);
    EXPECT_EQ(combo.GetItemHeight(-1), 30);
    EXPECT_EQ(WidgetOf(combo.m_hWnd)->height(), 36);
    // A height of 300 is refused with an error.
    EXPECT_EQ(combo.SetItemHeight(-1, 300), CB_ERR);
    // Index -1 is the selection field, while 0 and up are entries, whose height is kept apart from
    // the field's.
    EXPECT_EQ(combo.SetItemHeight(0, 17), CB_OKAY);
    EXPECT_EQ(combo.GetItemHeight(0), 17);
}

TEST_F(ComboBoxTest, AnOwnerDrawnVariableListMeasuresAndDrawsThroughItsObject)
{
    DrawnCombo combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VISIBLE,
                             {10, 10, 150, 200}, &m_parent, 5));
    // The selection field is measured when the control is made, each entry when it is added.
    EXPECT_EQ(combo.measured, std::vector<UINT>{UINT(-1)});
    EXPECT_EQ(combo.GetItemHeight(-1), 20);
    Fill(combo, {u"(none)", u"play"});
    EXPECT_EQ(combo.measured, (std::vector<UINT>{UINT(-1), 0, 1}));
    EXPECT_EQ(combo.GetItemHeight(1), 25);
    // Only entries 0 and 1 exist, so asking for 5 is an error.
    EXPECT_EQ(combo.GetItemHeight(5), CB_ERR);

    QWidget* widget = WidgetOf(combo.m_hWnd);
    // Unlike update, repaint paints before it returns, so the calls to DrawItem are already
    // recorded on the next line.
    widget->repaint();
    ASSERT_FALSE(combo.drawn.empty());
    // Refers to an element of drawn, so it may be used only until the vector is cleared below.
    const DRAWITEMSTRUCT& field = combo.drawn.back();
    EXPECT_EQ(field.CtlType, UINT(ODT_COMBOBOX));
    EXPECT_EQ(field.CtlID, 5u);
    // Nothing is selected yet, so the field is drawn with no item, though its owner is still
    // called.
    EXPECT_EQ(field.itemID, UINT(-1));
    EXPECT_TRUE(field.itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(field.hwndItem, combo.m_hWnd);
    EXPECT_GT(field.rcItem.right - field.rcItem.left, 0);
    // The context carries the control's own font, as the list draws its entries with it.
    EXPECT_EQ(Utf8(combo.font), QFontInfo(widget->font()).family().toStdString());

    combo.drawn.clear();
    combo.SetCurSel(1);
    widget->repaint();
    ASSERT_FALSE(combo.drawn.empty());
    EXPECT_EQ(combo.drawn.back().itemID, 1u);

    // The dropped list draws each entry at its own height.
    combo.drawn.clear();
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    // Gives the event loop time to show and paint the dropped list.
    QTest::qWait(50);
    bool sawEntry = false;
    // The field may be painted in the same interval, so its records are passed over by their
    // ODS_COMBOBOXEDIT flag. Entry 1 was measured as 24 + 1 = 25.
    for (const DRAWITEMSTRUCT& item : combo.drawn)
        if (!(item.itemState & ODS_COMBOBOXEDIT) && item.itemID == 1) {
            sawEntry = true;
            EXPECT_EQ(item.rcItem.bottom - item.rcItem.top, 25);
        }
    EXPECT_TRUE(sawEntry);
    combo.ShowDropDown(FALSE);
}

// Reads, while each entry is measured, the list as its owner may.
class ReadingCombo : public CComboBox {
public:
    std::vector<std::string> seen;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        item->itemHeight = 24;
        // Neither the field, which has no entry to read, nor the odd entries are read, so
        // additions nobody looked at lie between two reads.
        if (item->itemID == UINT(-1) || item->itemID % 2)
            return;
        CString text;
        GetLBText(int(item->itemID), text);
        seen.push_back(Utf8(text) + "/" + std::to_string(GetCount()));
    }
    void DrawItem(LPDRAWITEMSTRUCT) override {}
};

TEST_F(ComboBoxTest, EntriesAddedAtTheEndAreThereForEveryReaderAtOnce)
{
    ReadingCombo combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VISIBLE,
                             {10, 10, 150, 200}, &m_parent, 5));
    // The owner reads the entry it measures, among the others.
    Fill(combo, {u"a", u"b", u"c", u"d", u"e"});
    // The count includes the entry being measured: "c" is read at index 2 when the list holds
    // three.
    EXPECT_EQ(combo.seen, (std::vector<std::string>{"a/1", "c/3", "e/5"}));
    // Additions at the end and elsewhere keep their order; every message sees them all.
    EXPECT_EQ(combo.AddString(u"f"), 5);
    EXPECT_EQ(combo.InsertString(0, u"first"), 0);
    EXPECT_EQ(combo.AddString(u"g"), 7);
    EXPECT_EQ(combo.AddString(u"h"), 8);
    // The order is now first, a, b, c, d, e, f, g, h, which is why "f" is found at 6 below,
    // although it was added at 5.
    EXPECT_EQ(combo.GetCount(), 9);
    EXPECT_EQ(combo.FindStringExact(-1, u"h"), 8);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    CString text;
    combo.GetLBText(6, text);
    EXPECT_EQ(Utf8(text), "f");

    // Qt's own widget has them once its loop runs, or an event reaches it, whichever is first.
    CComboBox plain;
    ASSERT_TRUE(plain.Create(CBS_DROPDOWNLIST | WS_VISIBLE, {10, 10, 150, 200}, &m_parent, 6));
    auto* plainWidget = qobject_cast<QComboBox*>(WidgetOf(plain.m_hWnd));
    // Lets events left over from making the control run out before the first addition.
    QTest::qWait(0);
    EXPECT_EQ(plain.AddString(u"i"), 0);
    QTest::qWait(0);
    EXPECT_EQ(plainWidget->count(), 1);
    EXPECT_EQ(plainWidget->itemText(0), "i");
    // The item reaches Qt's widget without becoming its current one.
    EXPECT_EQ(plainWidget->currentIndex(), -1);
    EXPECT_EQ(plain.AddString(u"j"), 1);
    // The event means nothing to the widget; its arrival alone has to bring the pending entry in,
    // without the loop running in between.
    QEvent nothing(QEvent::User);
    QCoreApplication::sendEvent(plainWidget, &nothing);
    EXPECT_EQ(plainWidget->count(), 2);
}

TEST_F(ComboBoxTest, TheListDropsBelowTheControlNoTallerThanItWasMade)
{
    DrawnCombo combo;
    // The rectangle is given by its edges, so the made height is 170 - 10 = 160, the figure used
    // in the limit at the end.
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL | WS_VISIBLE,
                             {10, 10, 150, 170}, &m_parent, 5));
    // Forty entries of 24 pixels and more are far taller than 160, so the list has to be cut short
    // and scroll.
    for (int i = 0; i < 40; ++i)
        combo.AddString(u"entry");
    // With an entry in the middle selected, a list that opened over the control to line that entry
    // up would fail the position check below.
    combo.SetCurSel(20);
    combo.ShowDropDown(TRUE);
    auto* widget = qobject_cast<QComboBox*>(WidgetOf(combo.m_hWnd));
    QWidget* list = widget->view()->window();
    ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }));
    // Both sides are in screen coordinates, and one pixel of overlap with the control's lower edge
    // is allowed.
    EXPECT_GE(list->geometry().top(), widget->mapToGlobal(QPoint(0, widget->height())).y() - 1);
    // Room for the entries the made height leaves below the field, the first entry's height each.
    EXPECT_LE(list->height(), 160 - widget->height() + 24 + 8);
    combo.ShowDropDown(FALSE);
}

}  // namespace
