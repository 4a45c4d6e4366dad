// The native list view window, in report mode.
#include <algorithm>
#include <vector>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include "platform/kit/list_view.h"
#include "platform/qt/qt_text.h"
#include "platform/kit/window_classes.h"

namespace {

// Rows of texts, one per column (sub-item); each row also keeps its item data.
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(QObject* parent) : QAbstractTableModel(parent) {}

    struct Row {
        // May be shorter than the number of columns; Text() reads the missing ones as empty.
        std::vector<QString> texts;
        LPARAM data = 0;
        // Kept with the row as the selection changes, so that asking is one look: the selection
        // model would search its ranges for every row asked about.
        bool selected = false;
    };
    struct Column {
        QString heading;
        int format = LVCFMT_LEFT;
    };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent means the view asks for the children of a row. Answering anything but 0
        // would make the tree view look for rows inside rows.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        // The tooltip repeats the text because the view elides what does not fit its column.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return Text(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return int(Alignment(index.column()));
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_columns[std::size_t(section)].heading;
        if (role == Qt::TextAlignmentRole)
            return int(Alignment(section));
        return QVariant();
    }

    QString Text(int row, int column) const
    {
        // The row is not checked here or in SetText, Data and Selected: callers pass one that
        // exists.
        const Row& r = m_rows[std::size_t(row)];
        return column >= 0 && std::size_t(column) < r.texts.size() ? r.texts[std::size_t(column)] : QString();
    }
    void SetText(int row, int column, const QString& text)
    {
        Row& r = m_rows[std::size_t(row)];
        // Fills the gap with empty texts: a row with one text that is set at column 3 then has
        // four, of which 1 and 2 are empty.
        if (r.texts.size() <= std::size_t(column))
            r.texts.resize(std::size_t(column) + 1);
        r.texts[std::size_t(column)] = text;
        emit dataChanged(index(row, column), index(row, column));
    }
    // The reference holds until rows are inserted or removed. No change is signalled, as item data
    // is not displayed.
    LPARAM& Data(int row) { return m_rows[std::size_t(row)].data; }
    bool Selected(int row) const { return m_rows[std::size_t(row)].selected; }
    // The rows of the ranges that are still in the list.
    void MarkSelected(const QItemSelection& selection, bool selected)
    {
        for (const QItemSelectionRange& range : selection) {
            // A range of rows 3 to 9 in a list of five marks rows 3 and 4.
            const int top = std::max(range.top(), 0);
            const int bottom = std::min(range.bottom(), rowCount() - 1);
            for (int row = top; row <= bottom; ++row)
                m_rows[std::size_t(row)].selected = selected;
        }
    }

    int InsertRow(int row, const QString& text, LPARAM data)
    {
        // An index past the end appends: 99 in a list of three rows becomes 3. The view must be
        // told the clamped index, and before the vector changes.
        row = std::clamp(row, 0, rowCount());
        beginInsertRows(QModelIndex(), row, row);
        m_rows.insert(m_rows.begin() + row, Row{{text}, data});
        endInsertRows();
        return row;
    }
    void RemoveRow(int row)
    {
        // The selection model drops the row during this call and reports it as deselected. The row
        // is still in the vector then, so the numbers MarkSelected receives fit; erasing first
        // would clear the flag of the wrong row.
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
    }
    void RemoveAll()
    {
        // A reset empties the selection without a selectionChanged signal; the flags need no
        // clearing because they go with the rows.
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    int InsertColumn(int column, const QString& heading, int format)
    {
        column = std::clamp(column, 0, columnCount());
        beginInsertColumns(QModelIndex(), column, column);
        m_columns.insert(m_columns.begin() + column, Column{heading, format});
        // Moves the texts along with their columns: a, b, c with a new column at 1 become a,
        // empty, b, c. A row whose texts end before the new column has nothing to move.
        for (Row& r : m_rows)
            if (std::size_t(column) < r.texts.size())
                r.texts.insert(r.texts.begin() + column, QString());
        endInsertColumns();
        return column;
    }
    void RemoveColumn(int column)
    {
        // Expects an existing column; LVM_DELETECOLUMN checks the index before calling.
        beginRemoveColumns(QModelIndex(), column, column);
        m_columns.erase(m_columns.begin() + column);
        for (Row& r : m_rows)
            if (std::size_t(column) < r.texts.size())
                r.texts.erase(r.texts.begin() + column);
        endRemoveColumns();
    }
    Column& ColumnAt(int column) { return m_columns[std::size_t(column)]; }

private:
    Qt::Alignment Alignment(int column) const
    {
        // The two low bits hold the alignment; other format bits are ignored, and the value 3
        // falls back to left.
        const int format = m_columns[std::size_t(column)].format & 0x03;
        const Qt::Alignment horizontal =
            format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
        return horizontal | Qt::AlignVCenter;
    }

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
};

// A header whose zero-width columns the user can drag open: the few pixels just right of a
// column's edge belong to the hidden columns after it.
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // Without a minimum of 0 Qt would not let a column shrink to nothing, and a width of 0 is
        // how a column is hidden.
        setMinimumSectionSize(0);
        // A stretched last column would not keep the width the program set.
        setStretchLastSection(false);
        setSectionsMovable(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // mouseMoveEvent needs the moves made without a button, to show the split cursor over a
        // grip.
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const int hidden = HiddenAt(event->position().toPoint().x());
        if (event->button() == Qt::LeftButton && hidden >= 0) {
            // The press is kept from the base class, which would otherwise start resizing the
            // visible column at the same edge.
            m_opening = hidden;
            m_pressed = event->position().toPoint().x();
            return;
        }
        QHeaderView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const int x = event->position().toPoint().x();
        if (m_opening >= 0) {
            // The width is the distance dragged to the right: pressed at 100 and moved to 140
            // gives 40. Left of the press it stays 0, so the column stays hidden.
            resizeSection(m_opening, std::max(0, x - m_pressed));
            return;
        }
        if (event->buttons() == Qt::NoButton && HiddenAt(x) >= 0) {
            setCursor(Qt::SplitHCursor);
            return;
        }
        QHeaderView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_opening >= 0) {
            m_opening = -1;
            return;
        }
        QHeaderView::mouseReleaseEvent(event);
    }

private:
    // The zero-width column whose opening grip holds x, or -1.
    int HiddenAt(int x) const
    {
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        // Column 0 has no edge before it and so no grip. Hidden columns in a row share one edge,
        // and the first wins: with widths 80, 0, 0, 60 and a grip of 4, x from 80 to 83 opens
        // column 1. Sections cannot be moved, so their index is also their order on screen.
        for (int section = 1; section < count(); ++section) {
            if (sectionSize(section) != 0)
                continue;
            const int edge = sectionViewportPosition(section);
            if (x >= edge && x < edge + std::max(grip, 2))
                return section;
        }
        return -1;
    }

    // The column being dragged open, or -1 when there is no such drag; m_pressed has a meaning
    // only during one.
    int m_opening = -1;
    int m_pressed = 0;
};

// A tree view used as a flat table. Messages arrive in Procedure, which unpacks their structures
// and changes the model, the header or the selection model. Selection has one direction of flow:
// messages and the mouse change Qt's selection model, its signal updates the flags in the model's
// rows, and State() reads those flags. Writing a flag directly would leave the view showing
// something else. The focused row is not stored apart: it is the view's current index.
class ListViewWindow : public QTreeView, public NativeWindow {
public:
    explicit ListViewWindow(const WindowCreation& creation) : QTreeView(creation.parent), NativeWindow(this, creation)
    {
        // Comes before the header settings further down, which would otherwise go to the header
        // this one replaces.
        setHeader(new ListHeader(this));
        setModel(m_model);
        // setModel() creates the selection model, so the connection has to follow it; setting a
        // model again would need a new connection.
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                m_model->MarkSelected(deselected, false);
                m_model->MarkSelected(selected, true);
            });
        setRootIsDecorated(false);
        setItemsExpandable(false);
        // Lets the view measure one row and use its height for all, which keeps long lists quick.
        setUniformRowHeights(true);
        setAllColumnsShowFocus(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setTextElideMode(Qt::ElideRight);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode((creation.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                          : QAbstractItemView::ExtendedSelection);
        setHeaderHidden(creation.style & LVS_NOCOLUMNHEADER);
        header()->setSectionsClickable(!(creation.style & LVS_NOSORTHEADER));
        if (!(creation.style & WS_BORDER) && !(creation.exStyle & WS_EX_CLIENTEDGE))
            setFrameShape(QFrame::NoFrame);
        ApplyControlStyles(this, creation);
    }
    ~ListViewWindow() override { EndLifeNow(); }

    QRect ClientArea() const override
    {
        // Inside the border and left of the scroll bar, header included; worked out from the
        // frame so that it holds before the window is first shown.
        QRect area = contentsRect();
        // isVisibleTo() tells whether the bar would show once the list does; isVisible() is false
        // for everything in a list not shown yet.
        if (verticalScrollBar()->isVisibleTo(this))
            area.setRight(area.right() - verticalScrollBar()->width());
        if (horizontalScrollBar()->isVisibleTo(this))
            area.setBottom(area.bottom() - horizontalScrollBar()->height());
        return area;
    }

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The column messages pass a column in the same place. The cast turns WPARAM(-1) back into
        // -1, which LVM_SETITEMSTATE and LVM_GETNEXTITEM give a meaning of their own.
        const int row = int(wParam);
        switch (message) {
        case LVM_GETITEMCOUNT:
            return m_model->rowCount();
        case LVM_GETCOUNTPERPAGE:
            return CountPerPage();
        case LVM_INSERTITEMW:
            return InsertItem(reinterpret_cast<const LVITEMW*>(lParam));
        case LVM_DELETEITEM:
            if (!Valid(row))
                return FALSE;
            m_model->RemoveRow(row);
            return TRUE;
        case LVM_DELETEALLITEMS:
            m_model->RemoveAll();
            return TRUE;
        case LVM_SETITEMTEXTW:
            return SetItemText(row, reinterpret_cast<const LVITEMW*>(lParam));
        case LVM_GETITEMTEXTW:
            return GetItemText(row, reinterpret_cast<LVITEMW*>(lParam));
        case LVM_SETITEMW:
            return SetItem(reinterpret_cast<const LVITEMW*>(lParam));
        case LVM_GETITEMW:
            return GetItem(reinterpret_cast<LVITEMW*>(lParam));
        case LVM_SETITEMSTATE:
            return SetItemState(row, reinterpret_cast<const LVITEMW*>(lParam));
        case LVM_GETITEMSTATE:
            return Valid(row) ? LRESULT(State(row) & UINT(lParam)) : 0;
        case LVM_GETNEXTITEM:
            return NextItem(row, UINT(lParam));
        case LVM_GETSELECTEDCOUNT:
            return selectionModel()->selectedRows().size();
        case LVM_ENSUREVISIBLE:
            if (!Valid(row))
                return FALSE;
            scrollTo(m_model->index(row, 0));
            return TRUE;
        case LVM_INSERTCOLUMNW:
            return InsertColumn(row, reinterpret_cast<const LVCOLUMNW*>(lParam));
        case LVM_DELETECOLUMN:
            if (row < 0 || row >= m_model->columnCount())
                return FALSE;
            m_model->RemoveColumn(row);
            return TRUE;
        case LVM_SETCOLUMNW:
            return SetColumn(row, reinterpret_cast<const LVCOLUMNW*>(lParam));
        case LVM_GETCOLUMNWIDTH:
            return row >= 0 && row < m_model->columnCount() ? header()->sectionSize(row) : 0;
        case LVM_SETCOLUMNWIDTH:
            return SetColumnWidth(row, int(lParam));
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            const DWORD old = m_extendedStyle;
            // wParam selects the bits to change, and 0 stands for all of them. From 0x21, the mask
            // 0x20 with the value 0 leaves 0x01; with the mask 0 the value replaces everything.
            const DWORD mask = wParam ? DWORD(wParam) : ~DWORD(0);
            m_extendedStyle = (m_extendedStyle & ~mask) | (DWORD(lParam) & mask);
            setAllColumnsShowFocus(m_extendedStyle & LVS_EX_FULLROWSELECT);
            viewport()->update();
            return LRESULT(old);
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return LRESULT(m_extendedStyle);
        default:
            return NativeWindow::Procedure(message, wParam, lParam);
        }
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The base class goes first, so the parent's handler finds the selection as the click left
        // it.
        QTreeView::mouseDoubleClickEvent(event);
        NotifyActivation(NM_DBLCLK, event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTreeView::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            NotifyActivation(NM_CLICK, event->position().toPoint());
    }

private:
    bool Valid(int row) const { return row >= 0 && row < m_model->rowCount(); }

    int CountPerPage() const
    {
        // The size hint is usable before the header has been laid out. A client height of 200, a
        // header of 24 and rows of 17 give 176 / 17 = 10 whole rows.
        const int heading = isHeaderHidden() ? 0 : header()->sizeHint().height();
        // An empty list has no row to measure, so the font's height stands in.
        const int row = m_model->rowCount() > 0 ? sizeHintForRow(0) : fontMetrics().height();
        return row > 0 ? std::max(ClientArea().height() - heading, 0) / row : 0;
    }

    void NotifyActivation(UINT code, QPoint point)
    {
        NMITEMACTIVATE activation = {};
        const QModelIndex index = indexAt(point);
        activation.iItem = index.isValid() ? index.row() : -1;
        activation.iSubItem = index.isValid() ? index.column() : 0;
        // Mouse positions are relative to the viewport, which begins below the header, while the
        // client area includes the header: with a header of 24, y = 10 in the viewport is reported
        // as 34.
        const QPoint client = viewport()->mapTo(this, point) - ClientArea().topLeft();
        activation.ptAction = {client.x(), client.y()};
        // `hdr` is the first member, so the parent can cast the NMHDR pointer it gets back to
        // NMITEMACTIVATE. The structure is a local variable; a handler that needs it later must
        // copy it.
        Notify(activation.hdr, code);
    }

    static QString TextOf(LPCWSTR text) { return text ? ToQString(CString(text)) : QString(); }

    LRESULT InsertItem(const LVITEMW* item)
    {
        // A row is created through its first column; the other texts follow with LVM_SETITEMTEXTW.
        if (!item || item->iSubItem != 0)
            return -1;
        const QString text = (item->mask & LVIF_TEXT) ? TextOf(item->pszText) : QString();
        const int row = m_model->InsertRow(item->iItem, text, (item->mask & LVIF_PARAM) ? item->lParam : 0);
        // Uses the row the model returned, since iItem may have been past the end and clamped.
        if (item->mask & LVIF_STATE)
            ApplyState(row, item->state, item->stateMask);
        return row;
    }

    LRESULT SetItemText(int row, const LVITEMW* item)
    {
        // The maximum allows sub-item 0 while the list has no columns yet, as inserting a row
        // does.
        if (!item || !Valid(row) || item->iSubItem < 0 || item->iSubItem >= std::max(m_model->columnCount(), 1))
            return FALSE;
        m_model->SetText(row, item->iSubItem, TextOf(item->pszText));
        return TRUE;
    }

    LRESULT GetItemText(int row, LVITEMW* item) const
    {
        if (!item || !item->pszText || item->cchTextMax <= 0)
            return 0;
        const QString text = Valid(row) ? m_model->Text(row, item->iSubItem) : QString();
        // Leaves room for the terminator: "Hello" with cchTextMax 4 gives "Hel" and returns 3. A
        // result of cchTextMax - 1 therefore may mean a cut text, which CListCtrl::GetItemText
        // relies on. A row that does not exist reads as empty.
        const int count = std::min(int(text.size()), item->cchTextMax - 1);
        std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), count, item->pszText);
        item->pszText[count] = 0;
        return count;
    }

    LRESULT SetItem(const LVITEMW* item)
    {
        if (!item || !Valid(item->iItem))
            return FALSE;
        // The text comes first because it alone can fail here; on FALSE nothing of the item has
        // changed.
        if ((item->mask & LVIF_TEXT) && !SetItemText(item->iItem, item))
            return FALSE;
        // Item data belongs to the whole row, so it is taken with sub-item 0 and ignored with
        // others.
        if ((item->mask & LVIF_PARAM) && item->iSubItem == 0)
            m_model->Data(item->iItem) = item->lParam;
        if (item->mask & LVIF_STATE)
            ApplyState(item->iItem, item->state, item->stateMask);
        return TRUE;
    }

    LRESULT GetItem(LVITEMW* item)
    {
        if (!item || !Valid(item->iItem))
            return FALSE;
        // The caller provides pszText and cchTextMax for the text, and stateMask for the state:
        // bits outside that mask come back as 0.
        if (item->mask & LVIF_TEXT)
            GetItemText(item->iItem, item);
        if (item->mask & LVIF_PARAM)
            item->lParam = m_model->Data(item->iItem);
        if (item->mask & LVIF_STATE)
            item->state = State(item->iItem) & item->stateMask;
        return TRUE;
    }

    LRESULT SetItemState(int row, const LVITEMW* item)
    {
        if (!item)
            return FALSE;
        if (row == -1) {
            // Every row's selection in one change, rather than a change of the selection's
            // ranges for each row.
            if ((item->stateMask & LVIS_SELECTED) && m_model->rowCount() > 0) {
                if (item->state & LVIS_SELECTED)
                    selectionModel()->select(
                        QItemSelection(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 0)),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
                else
                    selectionModel()->clearSelection();
            }
            // There is one current index, so focusing every row ends with the last one focused.
            // Clearing takes the focus from whichever row has it.
            if (item->stateMask & LVIS_FOCUSED)
                for (int r = 0; r < m_model->rowCount(); ++r)
                    ApplyState(r, item->state, LVIS_FOCUSED);
            return TRUE;
        }
        if (!Valid(row))
            return FALSE;
        ApplyState(row, item->state, item->stateMask);
        return TRUE;
    }

    UINT State(int row) const
    {
        UINT state = 0;
        if (m_model->Selected(row))
            state |= LVIS_SELECTED;
        if (currentIndex().isValid() && currentIndex().row() == row)
            state |= LVIS_FOCUSED;
        return state;
    }

    // Changes just the bits in `mask`. With both bits in the mask and LVIS_SELECTED alone in
    // `state`, the row is selected and loses the focus if it had it.
    void ApplyState(int row, UINT state, UINT mask)
    {
        const QModelIndex index = m_model->index(row, 0);
        if (mask & LVIS_SELECTED) {
            const auto command = (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
            // Rows widens the change from column 0 to the whole row; without Clear in the command,
            // other rows keep their selection.
            selectionModel()->select(index, command | QItemSelectionModel::Rows);
        }
        // NoUpdate moves the current row and leaves the selection as it is; the view's own
        // setCurrentIndex() would select the row too.
        if (mask & LVIS_FOCUSED) {
            if (state & LVIS_FOCUSED)
                selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            else if (currentIndex().row() == row)
                selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }

    LRESULT NextItem(int start, UINT flags) const
    {
        // With neither flag set `wanted` is 0 and the next row matches whatever its state. Callers
        // walk the list by passing each result back: with rows 2 and 5 selected, -1 gives 2, 2
        // gives 5 and 5 gives -1.
        const UINT wanted = ((flags & LVNI_SELECTED) ? UINT(LVIS_SELECTED) : 0u) | ((flags & LVNI_FOCUSED) ? UINT(LVIS_FOCUSED) : 0u);
        for (int row = std::max(start + 1, 0); row < m_model->rowCount(); ++row)
            if ((State(row) & wanted) == wanted)
                return row;
        return -1;
    }

    LRESULT InsertColumn(int column, const LVCOLUMNW* info)
    {
        // A negative index is refused, while one past the end is clamped by the model and appends
        // the column.
        if (!info || column < 0)
            return -1;
        const QString heading = (info->mask & LVCF_TEXT) ? TextOf(info->pszText) : QString();
        const int format = (info->mask & LVCF_FMT) ? info->fmt : LVCFMT_LEFT;
        const int inserted = m_model->InsertColumn(column, heading, format);
        // The header has a section for the column only once the model has inserted it. A negative
        // width becomes 0 and so hides the column.
        if (info->mask & LVCF_WIDTH)
            header()->resizeSection(inserted, std::max(info->cx, 0));
        return inserted;
    }

    LRESULT SetColumn(int column, const LVCOLUMNW* info)
    {
        if (!info || column < 0 || column >= m_model->columnCount())
            return FALSE;
        ListModel::Column& target = m_model->ColumnAt(column);
        if (info->mask & LVCF_TEXT)
            target.heading = TextOf(info->pszText);
        if (info->mask & LVCF_FMT)
            target.format = info->fmt;
        if (info->mask & LVCF_WIDTH)
            header()->resizeSection(column, std::max(info->cx, 0));
        // The fields were written straight into the model, so the header has to be told to read
        // them again.
        emit m_model->headerDataChanged(Qt::Horizontal, column, column);
        return TRUE;
    }

    LRESULT SetColumnWidth(int column, int width)
    {
        if (column < 0 || column >= m_model->columnCount())
            return FALSE;
        // Any negative width fits the column to its contents, unlike the column structure's cx,
        // where it counts as 0.
        if (width < 0)
            resizeColumnToContents(column);
        else
            header()->resizeSection(column, width);
        return TRUE;
    }

    // Initialized after the base classes and before the constructor's body, which already uses it.
    // The list owns the model as its Qt parent.
    ListModel* const m_model = new ListModel(this);
    DWORD m_extendedStyle = 0;
};

}  // namespace

QWidget* CreateListViewWindow(const WindowCreation& creation)
{
    // The Qt parent given in `creation` owns the list and deletes it.
    return new ListViewWindow(creation);
}
