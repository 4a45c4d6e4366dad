// List views in report mode: rows and their texts, selection and focus states, several
// selected rows, hidden columns the user drags open, the double-click notification and the
// client area.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include "platform/draw/gui_application.h"
#include "platform/kit/list_view.h"
#include "platform/kit/qt_window.h"
#include "platform/draw/system_metrics.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Exercises a list control in report mode, both through its window-style calls and through mouse
// events sent to the Qt view behind it. The fixture creates a parent window, then the list as its
// child, and keeps the view pointer for finding rows and the header. Rows and columns are added by
// each test as it needs them. Double-clicks travel back as notifications to the parent, which
// records the row numbers for comparison.
class Parent : public CWnd {
public:
    std::vector<int> doubleClicks;
    void OnDblclk(NMHDR* header, LRESULT* result)
    {
        doubleClicks.push_back(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
        *result = 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// The id must equal the one given to the list in Create, or the notification finds no handler.
BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_NOTIFY(NM_DBLCLK, 287, OnDblclk)
END_MESSAGE_MAP()

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        ASSERT_TRUE(CreateTestWindow(m_parent, 400, 300));
        // LVS_SINGLESEL is left out, which is what permits several selected rows. The rectangle
        // makes the list 300 pixels wide and 240 high.
        ASSERT_TRUE(m_list.Create(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
                                  {10, 10, 310, 250}, &m_parent, 287));
        m_view = static_cast<QTreeView*>(WidgetOf(m_list.m_hWnd));
    }

    // Names are built by adding the index to the character '0', so the count must not exceed 10.
    void AddRows(int count)
    {
        m_list.InsertColumn(0, u"Filename", LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, u"Title", LVCFMT_LEFT, 100);
        for (int i = 0; i < count; ++i) {
            const CString name = CString(u"file") + char16_t(u'0' + i);
            EXPECT_EQ(m_list.InsertItem(i, name), i);
            m_list.SetItemText(i, 1, CString(u"title") + char16_t(u'0' + i));
        }
    }

    // The point is in viewport coordinates, so clicks using it must be sent to the viewport and
    // not to the view.
    QPoint RowCentre(int row) const
    {
        return m_view->visualRect(m_view->model()->index(row, 0)).center();
    }

    Parent m_parent;
    CListCtrl m_list;
    QTreeView* m_view = nullptr;
};

TEST_F(ListViewTest, RowsHoldTextsPerColumnAndInsertingPastTheEndAppends)
{
    AddRows(3);
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(Utf8(m_list.GetItemText(1, 0)), "file1");
    EXPECT_EQ(Utf8(m_list.GetItemText(1, 1)), "title1");
    // There are just two columns; asking for a third gives empty text.
    EXPECT_EQ(Utf8(m_list.GetItemText(1, 2)), "");
    // Position 99 is past the end, so the row lands at 3, and the returned index tells the caller
    // where.
    EXPECT_EQ(m_list.InsertItem(99, u"last"), 3);
    EXPECT_EQ(m_list.InsertItem(0, u"first"), 0);
    EXPECT_EQ(Utf8(m_list.GetItemText(1, 0)), "file0");
    EXPECT_TRUE(m_list.DeleteItem(0));
    // Four rows remain here: file0, file1, file2 and last. Row 9 does not exist, so nothing is
    // deleted and "last" stays at 3.
    EXPECT_FALSE(m_list.DeleteItem(9));
    EXPECT_EQ(Utf8(m_list.GetItemText(3, 0)), "last");
    // Text longer than the buffer is cut to fit with its terminator.
    char16_t small[4];
    // The count leaves out the terminator: "file0" in a buffer of four gives three characters.
    EXPECT_EQ(m_list.GetItemText(0, 0, small, 4), 3);
    EXPECT_EQ(CString(small), CString(u"fil"));
    EXPECT_TRUE(m_list.DeleteAllItems());
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ListViewTest, SelectionAndFocusAreStatesThatNextItemFinds)
{
    AddRows(6);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
    m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    m_list.SetItemState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 1);
    // The search begins after the given row, so feeding each result back in walks through the
    // selection until -1.
    EXPECT_EQ(m_list.GetNextItem(1, LVNI_SELECTED), 4);
    EXPECT_EQ(m_list.GetNextItem(4, LVNI_SELECTED), -1);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 4);
    EXPECT_EQ(m_list.GetItemState(4, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(m_list.GetItemState(1, LVIS_FOCUSED), 0u);
    EXPECT_EQ(m_list.GetSelectedCount(), 2u);
    // Deleting a selected row leaves the others selected.
    m_list.DeleteItem(1);
    // The row selected at 4 moved up by one when row 1 went.
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 3);
    // Row -1 means every row. The mask names only the selection, so the focus state is not
    // addressed.
    m_list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(m_list.GetSelectedCount(), 0u);
}

TEST_F(ListViewTest, TheMouseSelectsSeveralRowsAndADoubleClickAnywhereNotifies)
{
    AddRows(5);
    QWidget* viewport = m_view->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, RowCentre(1));
    // Control adds to the selection instead of replacing it, and the focus moves to the row
    // clicked last.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowCentre(3));
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(m_list.GetNextItem(1, LVNI_SELECTED), 3);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 3);

    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, RowCentre(2));
    // Five rows do not reach the bottom of the view, so this point is on empty space and is
    // reported as row -1.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(20, viewport->height() - 5));
    EXPECT_EQ(m_parent.doubleClicks, (std::vector<int>{2, -1}));
}

TEST_F(ListViewTest, AColumnOfWidthZeroIsDraggedOpenFromTheEdgeBeforeIt)
{
    RECT client;
    m_list.GetClientRect(&client);
    const int width = client.right - 4 * GetSystemMetrics(SM_CXBORDER);
    for (int i = 0; i < 3; ++i)
        m_list.InsertColumn(i, u"Column", LVCFMT_LEFT, width / 3);
    m_list.InsertColumn(3, u"Image", LVCFMT_LEFT, 0);
    EXPECT_EQ(m_list.GetColumnWidth(3), 0);
    // Both sides drop the remainder of the division: a width of 290 gives columns of 96 and a
    // total of 288.
    EXPECT_EQ(width / 3 * 3, m_list.GetColumnWidth(0) * 3);

    QHeaderView* header = m_view->header();
    // The hidden column has no width, so its position is also the right edge of column 2.
    const int edge = header->sectionViewportPosition(3);
    const int y = header->height() / 2;
    // Pressing just right of the edge takes hold of the hidden column; the left side would belong
    // to column 2.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge + 1, y));
    // The event states that the left button is held during the move, which makes the header treat
    // it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 41, y), header->viewport()->mapToGlobal(QPointF(edge + 41, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge + 41, y));
    // From edge + 1 to edge + 41 is 40 pixels, all given to the hidden column.
    EXPECT_EQ(m_list.GetColumnWidth(3), 40);
    EXPECT_EQ(m_list.GetColumnWidth(2), width / 3);
}

TEST_F(ListViewTest, TheClientAreaIsInsideTheBorderAndExtendedStylesKeepEachOther)
{
    RECT client;
    m_list.GetClientRect(&client);
    // The list is 300 pixels wide, so the border must take something, but less than 10 in total.
    EXPECT_LT(client.right, 300);
    EXPECT_GT(client.right, 290);
    EXPECT_EQ(m_list.GetExtendedStyle(), 0u);
    // A mask of 0 means the value replaces the whole set of extended styles.
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES);
    const DWORD old = m_list.GetExtendedStyle();
    m_list.SetExtendedStyle(old | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(m_list.GetExtendedStyle(), DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
    // Here the mask limits the change to the grid lines, so clearing them keeps full-row
    // selection.
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0);
    EXPECT_EQ(m_list.GetExtendedStyle(), DWORD(LVS_EX_FULLROWSELECT));
}

}  // namespace
