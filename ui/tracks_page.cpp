/*
 * Turns playlist texts into list rows, lets the buttons change those rows, and turns them back
 * into texts. Changes live only in the list control until OnOK rewrites m_playlist from it. Adding
 * and editing pass the four fields through CTrackDialog, while removing and moving work on the
 * list alone. Whole rows travel as Row values, in which field number equals column number.
 */
#include "ui/tracks_page.h"

#include <vector>

#include "output/formatting.h"
#include "platform/kit/data_exchange.h"
#include "platform/draw/system_metrics.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "ui/help_document.h"
#include "ui/track_editor.h"

namespace {

// Must match the size of Row::fields, since the field loops run to this count over that array.
constexpr int kColumnCount = 4;
constexpr const char16_t* kColumnHeadings[kColumnCount] = {u"Filename", u"Title", u"Artist", u"Image"};

}  // namespace

IMPLEMENT_DYNCREATE(CMarvaneDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CMarvaneDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_ADD_TRACK, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE_TRACK, OnRemove)
    ON_BN_CLICKED(IDC_REMOVE_ALL_TRACKS, OnRemoveAll)
    ON_BN_CLICKED(IDC_MOVE_TRACK_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_MOVE_TRACK_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_EDIT_TRACK, OnEdit)
    ON_NOTIFY(NM_DBLCLK, IDC_TRACK_LIST, OnDblclkTrackList)
END_MESSAGE_MAP()

CMarvaneDlg::CMarvaneDlg() : CPropertyPage(IDD_TRACKS_PAGE) {}

CMarvaneDlg::~CMarvaneDlg() = default;

BOOL CMarvaneDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (reinterpret_cast<const NMHDR*>(lParam)->code == PSN_HELP)
        OpenHelpDocument();
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

void CMarvaneDlg::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_TRACK_LIST, m_trackList);
}

BOOL CMarvaneDlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which attaches m_trackList to its
    // control; the list calls below need that window.
    CPropertyPage::OnInitDialog();

    RECT client;
    m_trackList.GetClientRect(&client);
    // For a width of 300 the first three columns get 100 each; with a scroll bar 17 wide they are
    // cut to (300 - 17) / 3 = 94.
    const int width = client.right - client.left - 4 * GetSystemMetrics(SM_CXBORDER);
    for (int column = 0; column < kColumnCount; ++column)
        m_trackList.InsertColumn(column, kColumnHeadings[column], LVCFMT_LEFT,
                                 column == kColumnCount - 1 ? 0 : width / 3);
    m_trackList.SetExtendedStyle(m_trackList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

    for (int i = 0; i < m_playlist.GetSize(); ++i) {
        Row row;
        for (int field = 0; field < kColumnCount; ++field)
            row.fields[field] = ExtractField(m_playlist[i], field, u'|');
        InsertRow(i, row);
    }
    // More rows than the list shows bring the vertical scroll bar: the columns make room for
    // it, so that no horizontal one is needed.
    if (m_trackList.GetItemCount() > m_trackList.GetCountPerPage())
        for (int column = 0; column < kColumnCount - 1; ++column)
            m_trackList.SetColumnWidth(column, (width - GetSystemMetrics(SM_CXVSCROLL)) / 3);
    return TRUE;
}

void CMarvaneDlg::OnOK()
{
    // The array is rebuilt from nothing, and the three separators are written even for empty
    // fields: a track with only the file a.mp3 becomes "a.mp3|||", which keeps each field in its
    // position.
    m_playlist.RemoveAll();
    for (int i = 0; i < m_trackList.GetItemCount(); ++i) {
        const Row row = ReadRow(i);
        m_playlist.Add(row.fields[0] + u"|" + row.fields[1] + u"|" + row.fields[2] + u"|" + row.fields[3]);
    }
    CPropertyPage::OnOK();
}

void CMarvaneDlg::OnAdd()
{
    CTrackDialog editor(this);
    if (editor.DoModal() != IDOK)
        return;
    InsertRow(m_trackList.GetItemCount(), {{editor.m_fileName, editor.m_title, editor.m_artist, editor.m_image}});
}

void CMarvaneDlg::OnEdit()
{
    const int index = m_trackList.GetNextItem(-1, LVNI_SELECTED);
    if (index < 0)
        return;
    const Row row = ReadRow(index);
    CTrackDialog editor(this);
    editor.m_fileName = row.fields[0];
    editor.m_title = row.fields[1];
    editor.m_artist = row.fields[2];
    editor.m_image = row.fields[3];
    if (editor.DoModal() != IDOK)
        return;
    WriteRow(index, {{editor.m_fileName, editor.m_title, editor.m_artist, editor.m_image}});
}

void CMarvaneDlg::OnDblclkTrackList(NMHDR*, LRESULT* result)
{
    OnEdit();
    *result = 0;
}

void CMarvaneDlg::OnRemove()
{
    // The selected rows are found in one pass, unselected at once and removed from the last
    // up: taking the first selected row again and again moved every row after it and remade
    // the selection each time, which took seconds for thousands of rows.
    std::vector<int> selected;
    for (int index = m_trackList.GetNextItem(-1, LVNI_SELECTED); index >= 0;
         index = m_trackList.GetNextItem(index, LVNI_SELECTED))
        selected.push_back(index);
    if (selected.empty())
        return;
    m_trackList.SetItemState(-1, 0, LVIS_SELECTED);
    // Removing a row moves the rows after it. When that would move more rows than the list
    // holds, the rows kept are written again instead, which takes as long as the list is long.
    const int count = m_trackList.GetItemCount();
    // Sums the rows that each deletion would shift, working from the last selected row up; `after`
    // counts the rows already gone below. With 10 rows, selecting 0 and 1 gives 8 + 8 = 16, more
    // than 10, so the list is rebuilt; selecting 8 and 9 gives 0, so they are deleted singly. The
    // sum can reach a quarter of the count squared, 2.5 billion for 100,000 rows, too much for a
    // 32-bit int.
    long long moved = 0;
    for (std::size_t after = 0; after < selected.size(); ++after)
        moved += count - 1 - selected[selected.size() - 1 - after] - int(after);
    if (moved <= count) {
        // Going from the last up leaves the smaller indices, still to be used, unchanged.
        for (auto index = selected.rbegin(); index != selected.rend(); ++index)
            m_trackList.DeleteItem(*index);
        return;
    }
    std::vector<Row> kept;
    kept.reserve(std::size_t(count) - selected.size());
    // `selected` is in ascending order, so one cursor is enough: with rows 1 and 3 of 5 selected,
    // rows 0, 2 and 4 are kept.
    for (int row = 0, next = 0; row < count; ++row) {
        if (next < int(selected.size()) && selected[std::size_t(next)] == row)
            ++next;
        else
            kept.push_back(ReadRow(row));
    }
    m_trackList.DeleteAllItems();
    for (int row = 0; row < int(kept.size()); ++row)
        InsertRow(row, kept[std::size_t(row)]);
}

void CMarvaneDlg::OnRemoveAll()
{
    m_trackList.DeleteAllItems();
}

void CMarvaneDlg::OnMoveUp()
{
    MoveSelectedRow(-1);
}

void CMarvaneDlg::OnMoveDown()
{
    MoveSelectedRow(1);
}

void CMarvaneDlg::MoveSelectedRow(int step)
{
    const int index = m_trackList.GetNextItem(-1, LVNI_SELECTED);
    // `target` is an index into the list after the deletion: moving row 2 down deletes it, old row
    // 3 slides to 2, and inserting at 3 lands behind it.
    const int target = index + step;
    // With nothing selected, index is -1 and a step of 1 gives target 0, so testing target alone
    // would not be enough.
    if (index < 0 || target < 0 || target >= m_trackList.GetItemCount())
        return;
    const Row row = ReadRow(index);
    m_trackList.DeleteItem(index);
    InsertRow(target, row);
    m_trackList.SetItemState(target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

CMarvaneDlg::Row CMarvaneDlg::ReadRow(int index) const
{
    Row row;
    for (int field = 0; field < kColumnCount; ++field)
        row.fields[field] = m_trackList.GetItemText(index, field);
    return row;
}

void CMarvaneDlg::InsertRow(int index, const Row& row)
{
    const int inserted = m_trackList.InsertItem(index, row.fields[0]);
    for (int field = 1; field < kColumnCount; ++field)
        m_trackList.SetItemText(inserted, field, row.fields[field]);
}

void CMarvaneDlg::WriteRow(int index, const Row& row)
{
    for (int field = 0; field < kColumnCount; ++field)
        m_trackList.SetItemText(index, field, row.fields[field]);
}
