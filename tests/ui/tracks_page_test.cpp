// The Tracks page in the object's property sheet, worked with the mouse and the keyboard: the
// rows a playlist gives, moving, removing, editing and adding tracks, and the playlist OK
// makes from the rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "core/quorvel_extension.h"
#include "core/default_playlist.h"
#include "output/formatting.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/list_view.h"
#include "platform/kit/modal_hook.h"
#include "platform/kit/qt_window.h"
#include "platform/draw/system_metrics.h"
#include "res/control_ids.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Opens the property sheet of a whole extension object and works its track list. Each playlist
// entry is a text with bars between filename, title, artist and image; the page splits it into the
// four columns of a row, and OK joins the rows back into entries in the object. The tests look at
// the rows while the sheet is open and at Playlist once Properties has returned, since it blocks
// until the callback ends the sheet. The same list is reached in two ways: List for its texts and
// states, View for clicks and keys.
class TracksPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // Shows the object's property sheet; `act` works it and must end it.
    void Properties(const std::function<void(QWidget* sheet)>& act)
    {
        WithModal([&] { m_object.Properties(nullptr); }, act);
    }

    static CListCtrl& List(QWidget* sheet)
    {
        // Neither this cast nor the one in View is checked: both rely on the control with this id
        // being the list and its widget a tree view.
        return *static_cast<CListCtrl*>(CWnd::FromHandle(FindControl(HandleOf(sheet), IDC_TRACK_LIST)));
    }
    static QTreeView* View(QWidget* sheet) { return static_cast<QTreeView*>(FindControl(sheet, IDC_TRACK_LIST)); }

    // Clicks the rows: the first alone, the others with Ctrl.
    static void Select(QWidget* sheet, const std::vector<int>& rows)
    {
        // The first click replaces any earlier selection and each Ctrl+click toggles one more row,
        // so a row named twice would end up unselected. The clicks use viewport coordinates, so
        // the rows must be in view. An empty list clicks nothing and leaves the selection alone.
        QTreeView* view = View(sheet);
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              view->visualRect(view->model()->index(rows[i], 0)).center());
    }

    static void Press(QWidget* window, int id) { QTest::mouseClick(FindControl(window, id), Qt::LeftButton); }

    static std::vector<std::string> Column(QWidget* sheet, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < List(sheet).GetItemCount(); ++row)
            texts.push_back(Utf8(List(sheet).GetItemText(row, column)));
        return texts;
    }

    static std::vector<int> RowsWith(QWidget* sheet, UINT state)
    {
        std::vector<int> rows;
        // The search starts after the row it is given, so -1 begins at the first row, and a
        // negative answer ends it. The rows therefore come out in ascending order, whatever order
        // they were clicked in.
        for (int row = List(sheet).GetNextItem(-1, state); row >= 0; row = List(sheet).GetNextItem(row, state))
            rows.push_back(row);
        return rows;
    }

    // Turns indices into the default playlist into the titles expected in the list. Field 1 is the
    // title, as the fields count from 0 with the filename first.
    static std::vector<std::string> DefaultTitles(const std::vector<int>& order)
    {
        std::vector<std::string> titles;
        for (int index : order)
            titles.push_back(Utf8(ExtractField(kDefaultPlaylist[index], 1, u'|')));
        return titles;
    }

    static QLineEdit* Edit(QWidget* dialog, int id) { return qobject_cast<QLineEdit*>(FindControl(dialog, id)); }

    std::vector<std::string> Playlist() const
    {
        std::vector<std::string> entries;
        for (const CString& entry : m_object.m_tracks)
            entries.push_back(Utf8(entry));
        return entries;
    }

    // Each test gets its own fixture and so a new object, which starts with the six default
    // tracks.
    CQuorvelExtension m_object;
};

TEST_F(TracksPageTest, ANewObjectShowsItsSixTracksWithTheImageColumnHidden)
{
    Properties([&](QWidget* sheet) {
        CListCtrl& list = List(sheet);
        EXPECT_EQ(Column(sheet, 1), DefaultTitles({0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(Utf8(list.GetItemText(2, 2)), "Northbound Trio");
        EXPECT_EQ(Utf8(list.GetItemText(2, 3)), "https://media.example.com/marvane/covers/03.jpg");
        EXPECT_EQ(Utf8(list.GetItemText(2, 0)), "https://media.example.com/marvane/audio/03.mp3");
        RECT client;
        list.GetClientRect(&client);
        // The three visible columns share the width left after four borders. With a border of 1
        // and a client width of 304, each gets (304 - 4) / 3 = 100; the division rounds down, so
        // together they never exceed that width.
        const int third = (client.right - 4 * GetSystemMetrics(SM_CXBORDER)) / 3;
        EXPECT_EQ(list.GetColumnWidth(0), third);
        EXPECT_EQ(list.GetColumnWidth(1), third);
        EXPECT_EQ(list.GetColumnWidth(2), third);
        // A width of zero hides the column, but the row still holds the image text, as the check
        // of column 3 above shows, and OK needs it to rebuild the entry.
        EXPECT_EQ(list.GetColumnWidth(3), 0);
        QHeaderView* header = View(sheet)->header();
        const QStringList headings = {"Filename", "Title", "Artist", "Image"};
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(header->model()->headerData(column, Qt::Horizontal).toString(), headings[column]);
        EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
        EXPECT_EQ(QApplication::focusWidget(), View(sheet));
        SaveScreenshot(sheet, "tracks_page");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
}

TEST_F(TracksPageTest, TheColumnsMakeRoomForAVerticalScrollBarSoThatNoHorizontalOneShows)
{
    // Six rows fit without scrolling; 40 and 10,000 do not.
    for (int rows : { 6, 40, 10000 }) {
        m_object.m_tracks.RemoveAll();
        for (int i = 0; i < rows; ++i)
            m_object.m_tracks.Add(Text("track" + std::to_string(i) + ".mp3|A long title of a track|Artist|"));
        Properties([&](QWidget* sheet) {
            QTreeView* view = View(sheet);
            ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
            // The scroll bars appear and the columns settle only once the pending layout events
            // have run.
            QApplication::processEvents();
            EXPECT_EQ(view->verticalScrollBar()->isVisible(), rows > 6) << rows;
            EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << rows;
            int columns = 0;
            for (int column = 0; column < 4; ++column)
                columns += List(sheet).GetColumnWidth(column);
            // The viewport is what remains beside the vertical bar, so columns sized for the full
            // width would fail here.
            EXPECT_LE(columns, view->viewport()->width()) << rows;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    }
}

TEST_F(TracksPageTest, MovingTakesTheFirstSelectedRowOnePlaceAndOkKeepsTheOrder)
{
    // The descriptions count rows from 1, the numbers from 0. In the last case rows 3 and 5 are
    // selected and the button is "up": row 3 changes places with row 2, which gives 0, 1, 3, 2, 4,
    // 5, and the selection becomes 2 and 5, because the second selected row stays where it was.
    const struct {
        const char* what;
        std::vector<int> selected;
        int button;
        std::vector<int> order;
        std::vector<int> selectedAfter;
        // -2 means the focus is not checked; -1 would not do, as it is what GetNextItem answers
        // when no row matches.
        int focusedAfter;
    } cases[] = {
        {"up from the first row", {0}, IDC_MOVE_TRACK_UP, {0, 1, 2, 3, 4, 5}, {0}, 0},
        {"down from the last row", {5}, IDC_MOVE_TRACK_DOWN, {0, 1, 2, 3, 4, 5}, {5}, 5},
        {"up with nothing selected", {}, IDC_MOVE_TRACK_UP, {0, 1, 2, 3, 4, 5}, {}, -2},
        {"down with nothing selected", {}, IDC_MOVE_TRACK_DOWN, {0, 1, 2, 3, 4, 5}, {}, -2},
        {"down from row 2", {1}, IDC_MOVE_TRACK_DOWN, {0, 2, 1, 3, 4, 5}, {2}, 2},
        {"up from row 4 with row 6 selected too", {3, 5}, IDC_MOVE_TRACK_UP, {0, 1, 3, 2, 4, 5}, {2, 5}, 2},
    };
    for (const auto& c : cases) {
        // OK in the previous case wrote its order into the object, so each case starts again from
        // the default playlist.
        CQuorvelExtension fresh;
        m_object.m_tracks.Copy(fresh.m_tracks);
        Properties([&](QWidget* sheet) {
            Select(sheet, c.selected);
            Press(sheet, c.button);
            EXPECT_EQ(Column(sheet, 1), DefaultTitles(c.order)) << c.what;
            EXPECT_EQ(RowsWith(sheet, LVNI_SELECTED), c.selectedAfter) << c.what;
            if (c.focusedAfter != -2) {
                EXPECT_EQ(List(sheet).GetNextItem(-1, LVNI_FOCUSED), c.focusedAfter) << c.what;
            }
            Press(sheet, IDOK);
        });
        // Whole entries are compared, not just titles, so a move that left the hidden image behind
        // would be noticed.
        std::vector<std::string> expected;
        for (int index : c.order)
            expected.push_back(Utf8(kDefaultPlaylist[index]));
        EXPECT_EQ(Playlist(), expected) << c.what;
    }
}

TEST_F(TracksPageTest, RemoveDeletesEverySelectedRowAndRemoveAllEmptiesThePlaylist)
{
    // Deleting a row moves the later ones up, so neighbours such as 1 and 2 show whether a row
    // gets skipped. The pair 5, 0 is clicked from the bottom up, and with nothing selected nothing
    // may go.
    const struct {
        std::vector<int> selected;
        std::vector<int> kept;
    } cases[] = {
        { {}, { 0, 1, 2, 3, 4, 5 } },
        { { 0, 2 }, { 1, 3, 4, 5 } },
        { { 5, 0 }, { 1, 2, 3, 4 } },
        { { 1, 2, 4 }, { 0, 3, 5 } },
        { { 0, 1, 2, 3, 4, 5 }, {} },
    };
    for (const auto& c : cases) {
        CQuorvelExtension fresh;
        m_object.m_tracks.Copy(fresh.m_tracks);
        Properties([&](QWidget* sheet) {
            Select(sheet, c.selected);
            // The focus is put back on the list first, as the shortcut is sent to that widget.
            View(sheet)->setFocus();
            QTest::keyClick(View(sheet), Qt::Key_R, Qt::AltModifier);
            EXPECT_EQ(Column(sheet, 1), DefaultTitles(c.kept)) << c.selected.size();
            // The selection must not pass to the rows that move into the gaps, or a second press
            // would delete them too.
            EXPECT_EQ(RowsWith(sheet, LVNI_SELECTED), std::vector<int> {}) << c.selected.size();
            Press(sheet, IDOK);
        });
        std::vector<std::string> expected;
        for (int index : c.kept)
            expected.push_back(Utf8(kDefaultPlaylist[index]));
        EXPECT_EQ(Playlist(), expected) << c.selected.size();
    }

    // Ten thousand rows, all selected with Ctrl+A, go with one press.
    m_object.m_tracks.RemoveAll();
    for (int i = 0; i < 10000; ++i)
        m_object.m_tracks.Add(Text("track" + std::to_string(i) + ".mp3|Title|Artist|"));
    Properties([&](QWidget* sheet) {
        View(sheet)->setFocus();
        QTest::keyClick(View(sheet), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(List(sheet).GetSelectedCount(), 10000u);
        QTest::keyClick(View(sheet), Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(List(sheet).GetItemCount(), 0);
        Press(sheet, IDOK);
    });
    EXPECT_TRUE(m_object.m_tracks.IsEmpty());

    // Opens the sheet again on a playlist that is already empty: the shortcut has nothing to
    // remove, and Return in the empty list must still end the sheet.
    Properties([&](QWidget* sheet) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(List(sheet).GetItemCount(), 0);
        View(sheet)->setFocus();
        QTest::keyClick(View(sheet), Qt::Key_Return);
    });
    EXPECT_TRUE(m_object.m_tracks.IsEmpty());
    // The asset count follows the playlist: 0 here, and 7 in the test that adds a seventh track.
    EXPECT_EQ(m_object.GetAssetCount(), 0);
}

TEST_F(TracksPageTest, EditOpensTheFirstSelectedRowAndWritesTheEditorsFieldsBack)
{
    Properties([&](QWidget* sheet) {
        // With nothing selected, nothing opens.
        bool opened = false;
        // Should an editor open after all, this closes it at once, so that the test fails on the
        // flag and does not hang in a modal loop.
        WhenModalShown([&](HWND modal) {
            opened = true;
            SendMessage(modal, WM_CLOSE);
        });
        Press(sheet, IDC_EDIT_TRACK);
        EXPECT_FALSE(opened);
        // The action was never used and is still waiting; left in place, it would close the editor
        // opened next.
        ForgetModalActions();

        // Two rows are selected, and the editor must show the upper one: row 1, "Paper Lanterns".
        Select(sheet, {1, 4});
        WithModal([&] { Press(sheet, IDC_EDIT_TRACK); },
                  [&](QWidget* editor) {
                      EXPECT_EQ(Edit(editor, IDC_TRACK_TITLE)->text(), QString("Paper Lanterns"));
                      EXPECT_EQ(Edit(editor, IDC_TRACK_ARTIST)->text(), QString("Iris Vale"));
                      EXPECT_EQ(Edit(editor, IDC_TRACK_FILE)->text(),
                                QString("https://media.example.com/marvane/audio/02.mp3"));
                      EXPECT_EQ(Edit(editor, IDC_TRACK_IMAGE)->text(),
                                QString("https://media.example.com/marvane/covers/02.jpg"));
                      Edit(editor, IDC_TRACK_TITLE)->selectAll();
                      QTest::keyClicks(Edit(editor, IDC_TRACK_TITLE), "Lanterns");
                      Edit(editor, IDC_TRACK_IMAGE)->clear();
                      QTest::keyClick(Edit(editor, IDC_TRACK_TITLE), Qt::Key_Return);
                  });
        EXPECT_EQ(Column(sheet, 1), (std::vector<std::string>{"Morning Tide", "Lanterns", "Copper Skies",
                                                               "Slow Orbit", "Glass Garden", "Last Light Home"}));
        EXPECT_EQ(Utf8(List(sheet).GetItemText(1, 3)), "");

        // A double-click on a row edits it; Escape changes nothing.
        QTreeView* view = View(sheet);
        WithModal(
            [&] {
                // The click lands on the artist cell of row 2, so editing does not depend on
                // hitting the first column.
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                   view->visualRect(view->model()->index(2, 2)).center());
            },
            [&](QWidget* editor) {
                EXPECT_EQ(Edit(editor, IDC_TRACK_TITLE)->text(), QString("Copper Skies"));
                QTest::keyClicks(Edit(editor, IDC_TRACK_ARTIST), " and friends");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
        EXPECT_EQ(Utf8(List(sheet).GetItemText(2, 2)), "Northbound Trio");
        Press(sheet, IDOK);
    });
    // The emptied image leaves its bar behind: four fields always give three bars, so the entry
    // ends in one.
    EXPECT_EQ(Utf8(m_object.m_tracks[1]), "https://media.example.com/marvane/audio/02.mp3|Lanterns|Iris Vale|");
}

TEST_F(TracksPageTest, AltAAddsATrackEvenWithEveryFieldEmpty)
{
    Properties([&](QWidget* sheet) {
        // With row 0 selected, the checks below can tell that the editor opens empty instead of
        // showing that row, and that the added row does not take over the selection.
        Select(sheet, {0});
        WithModal([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier); },
                  [&](QWidget* editor) {
                      EXPECT_EQ(editor->windowTitle(), QString("'"));
                      for (int id : {IDC_TRACK_FILE, IDC_TRACK_TITLE, IDC_TRACK_ARTIST, IDC_TRACK_IMAGE})
                          EXPECT_TRUE(Edit(editor, id)->text().isEmpty());
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                  });
        EXPECT_EQ(List(sheet).GetItemCount(), 7);
        EXPECT_EQ(RowsWith(sheet, LVNI_SELECTED), std::vector<int>{0});
        // Cancelled, the editor adds nothing.
        WithModal([&] { Press(sheet, IDC_ADD_TRACK); },
                  [&](QWidget* editor) {
                      QTest::keyClicks(Edit(editor, IDC_TRACK_FILE), "unwanted.mp3");
                      Press(editor, IDCANCEL);
                  });
        EXPECT_EQ(List(sheet).GetItemCount(), 7);
        Press(sheet, IDOK);
    });
    ASSERT_EQ(m_object.m_tracks.GetSize(), 7);
    // Four empty fields joined by three bars. The entry is kept, and it counts as an asset like
    // the others.
    EXPECT_EQ(Utf8(m_object.m_tracks[6]), "|||");
    EXPECT_EQ(m_object.GetAssetCount(), 7);
}

TEST_F(TracksPageTest, ABarInATitleSplitsTheEntryWhenItIsReadBack)
{
    m_object.m_tracks.RemoveAll();
    // Fields are taken by position: "Either" becomes the title, "Or" the artist and "The Artist"
    // the image. The fifth field, "a.jpg", has no column and is gone once OK rebuilds the entry.
    m_object.m_tracks.Add(u"a.mp3|Either|Or|The Artist|a.jpg");
    Properties([&](QWidget* sheet) {
        EXPECT_EQ(Column(sheet, 1), std::vector<std::string>{"Either"});
        EXPECT_EQ(Column(sheet, 2), std::vector<std::string>{"Or"});
        EXPECT_EQ(Column(sheet, 3), std::vector<std::string>{"The Artist"});
        WithModal([&] { Press(sheet, IDC_ADD_TRACK); },
                  [&](QWidget* editor) {
                      QTest::keyClicks(Edit(editor, IDC_TRACK_FILE), "b.mp3");
                      QTest::keyClicks(Edit(editor, IDC_TRACK_TITLE), "This|That");
                      QTest::keyClicks(Edit(editor, IDC_TRACK_ARTIST), "Someone");
                      Press(editor, IDOK);
                  });
        // In the row the title is still whole; it splits only after OK has joined it into an entry
        // and the sheet reads that entry again.
        EXPECT_EQ(Utf8(List(sheet).GetItemText(1, 1)), "This|That");
        Press(sheet, IDOK);
    });
    // Only the three fields the row showed come back from the first entry.
    EXPECT_EQ(Playlist(), (std::vector<std::string>{"a.mp3|Either|Or|The Artist", "b.mp3|This|That|Someone|"}));

    // "b.mp3|This|That|Someone|" now reads as title "This", artist "That" and image "Someone",
    // each field after the extra bar having moved one column on.
    Properties([&](QWidget* sheet) {
        EXPECT_EQ(Utf8(List(sheet).GetItemText(1, 1)), "This");
        EXPECT_EQ(Utf8(List(sheet).GetItemText(1, 2)), "That");
        EXPECT_EQ(Utf8(List(sheet).GetItemText(1, 3)), "Someone");
        Press(sheet, IDCANCEL);
    });
}

TEST_F(TracksPageTest, TabGoesFromTheListThroughTheButtonsInTheTemplatesOrderAndEachIsNamed)
{
    Properties([&](QWidget* sheet) {
        // The list has the focus when the sheet opens, so the first Tab already leaves it for the
        // Add button. The page's six buttons come before the sheet's own OK, Cancel and Help, and
        // FindControl reaches both kinds from the sheet.
        for (int id : {IDC_ADD_TRACK, IDC_EDIT_TRACK, IDC_REMOVE_TRACK, IDC_REMOVE_ALL_TRACKS, IDC_MOVE_TRACK_UP,
                       IDC_MOVE_TRACK_DOWN, IDOK, IDCANCEL, IDHELP}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), FindControl(sheet, id)) << id;
        }
        EXPECT_EQ(View(sheet)->accessibleName(), QString("Tracks"));
        EXPECT_EQ(FindControl(sheet, IDC_REMOVE_ALL_TRACKS)->accessibleName(), QString("Remove All"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
}

}  // namespace
