// The native combo box window.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

#include "platform/kit/combo_box.h"
#include "platform/kit/item_context.h"
#include "platform/qt/qt_rect.h"
#include "platform/qt/qt_text.h"
#include "platform/draw/system_metrics.h"
#include "platform/kit/window_classes.h"

namespace {

// Both roles are private to this file: EntryModel answers them, and the window and delegate read
// item data and heights through them.
constexpr int kDataRole = Qt::UserRole;
constexpr int kHeightRole = Qt::UserRole + 1;
// The frame around the selection field, above and below.
constexpr int kFrame = 3;
// Item heights are bytes on the original platform.
constexpr int kLargestItemHeight = 255;

// Declared ahead because the delegate keeps a pointer to the window, while the window's
// constructor makes the delegate.
class ComboBoxWindow;

// The entries of a list, side by side: each its text, the value a program keeps with it and,
// in a list of entries of their own heights, its height where it is not the usual one (0).
// Lighter than an item object per entry, and filled many at once.
class EntryModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // A valid parent has no rows, which keeps the model a flat list.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!Holds(index))
            return {};
        const Entry& entry = m_entries[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return entry.text;
        case kDataRole:
            return QVariant::fromValue(entry.data);
        case kHeightRole:
            // A height of 0 is answered with an invalid value, which ComboBoxWindow::ItemHeight
            // takes as the sign to use the common height.
            return entry.height ? QVariant(entry.height) : QVariant();
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!Holds(index))
            return false;
        Entry& entry = m_entries[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            entry.text = value.toString();
            break;
        case kDataRole:
            entry.data = value.toULongLong();
            break;
        case kHeightRole:
            entry.height = value.toInt();
            break;
        default:
            return false;
        }
        // Names just the changed role, so views need not treat a new data value as a new text.
        emit dataChanged(index, index, {role});
        return true;
    }
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override
    {
        // A row equal to the count is allowed and adds at the end. Inserting 3 rows at row 2
        // announces rows 2 to 4, and the change must lie between the begin and end calls, or views
        // and the current index lose step with the entries.
        if (parent.isValid() || row < 0 || row > rowCount() || count <= 0)
            return false;
        beginInsertRows({}, row, row + count - 1);
        m_entries.insert(m_entries.begin() + row, std::size_t(count), Entry{});
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        m_entries.erase(m_entries.begin() + row, m_entries.begin() + row + count);
        endRemoveRows();
        return true;
    }

    // Unchecked, so the row must be in range. The reference spares searches a QVariant per entry
    // and holds only until the entries change.
    const QString& Text(int row) const { return m_entries[std::size_t(row)].text; }

    // Entries at the end, told to the views once; heights, where given, one an entry.
    void Append(QStringList texts, const std::vector<int>& heights)
    {
        // The texts must not be empty, or the last row announced would lie before the first; Flush
        // sees to that. With 5 entries and 3 texts, rows 5 to 7 are announced.
        const int first = rowCount();
        beginInsertRows({}, first, first + int(texts.size()) - 1);
        m_entries.reserve(m_entries.size() + std::size_t(texts.size()));
        // Heights may be fewer than texts; an entry without one gets 0, the common height.
        for (qsizetype i = 0; i < texts.size(); ++i)
            m_entries.push_back({std::move(texts[i]), 0, std::size_t(i) < heights.size() ? heights[std::size_t(i)] : 0});
        endInsertRows();
    }

private:
    struct Entry {
        QString text;
        qulonglong data = 0;
        int height = 0;
    };

    bool Holds(const QModelIndex& index) const
    {
        return index.isValid() && !index.parent().isValid() && index.row() < rowCount() && index.column() == 0;
    }

    std::vector<Entry> m_entries;
};

// A combo box named by its label, as everywhere else, rather than by its current entry as Qt
// does on this platform; the entry is its value, and its list its one child.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the widgets behind the interfaces, not the interface pointers, so it agrees
        // with child for the list view.
        return child && child->object() == Combo()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return { showMenuAction() }; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            Combo()->showPopup();
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// Paints and sizes the entries of the dropped list for an owner-drawn combo box by asking the
// combo's parent through ComboBoxWindow. The selection field is not drawn here but in
// ComboBoxWindow::paintEvent.
class OwnerDrawDelegate : public QAbstractItemDelegate {
public:
    explicit OwnerDrawDelegate(ComboBoxWindow* combo);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Not owned: the combo is this delegate's Qt parent and deletes it.
    ComboBoxWindow* m_combo;
};

// The combo box as a Qt widget and a native window at once. Messages arrive in Procedure and work
// on EntryModel through QComboBox, while user actions come back from Qt's signals as notifications
// to the parent. Entries added at the end of an unsorted list are held in m_pending first, so
// count() and the model are complete only after Flush; code that reads them must run behind it, or
// allow for the pending entries as Append does.
class ComboBoxWindow : public QComboBox, public NativeWindow {
public:
    explicit ComboBoxWindow(const WindowCreation& creation)
        : QComboBox(creation.parent), NativeWindow(this, creation), m_droppedHeight(creation.geometry.height())
    {
        // The low two bits hold the kind as a number, not as separate flags, so they are compared
        // whole.
        const DWORD kind = creation.style & 0x03;
        setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
        // Without this, Enter in the edit field would add the typed text to the list.
        setInsertPolicy(QComboBox::NoInsert);
        // The list drops below the control, as high as it was made, in every style; some would
        // lay it over the control as tall as the screen.
        setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        m_entries = new EntryModel(this);
        setModel(m_entries);
        const QFontMetrics metrics(font());
        m_itemHeight = metrics.height();
        m_fieldHeight = m_itemHeight + 2;
        if (OwnerDrawn()) {
            setItemDelegate(new OwnerDrawDelegate(this));
            // With uniform sizes the view measures one entry and uses it for all, which is right
            // only when entries cannot differ in height.
            if (auto* list = qobject_cast<QListView*>(view()))
                list->setUniformItemSizes(!(creation.style & CBS_OWNERDRAWVARIABLE));
        }
        ApplyControlStyles(this, creation);
        FitHeight();
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // CB_SETCURSEL sends no CBN_SELCHANGE. In the same way textEdited below leaves out
        // SetText.
        connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Command(CBN_SELCHANGE); });
        if (lineEdit())
            connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Command(CBN_EDITCHANGE); });
    }
    ~ComboBoxWindow() override { EndLifeNow(); }

    QAccessibleInterface* MakeAccessible() override { return new AccessibleComboBox(this); }

    bool OwnerDrawn() const { return windowStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }
    bool HasStrings() const { return !OwnerDrawn() || (windowStyle & CBS_HASSTRINGS); }
    int ItemHeight(int row) const
    {
        const QVariant height = model()->index(row, 0).data(kHeightRole);
        // The order is the entry's own height, then the usual measured height, then the list's
        // common one. A row outside the list has no height of its own and falls through to the
        // others.
        return height.isValid() ? height.toInt() : m_usualHeight ? m_usualHeight : m_itemHeight;
    }

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The one message that does not flush, so a run of additions stays one batch. Sorted lists
        // need the entries in place to find a position, and lists without strings must store
        // lParam as data, so both go through Insert.
        if (message == CB_ADDSTRING && !(windowStyle & CBS_SORT) && HasStrings())
            return Append(lParam);
        Flush();
        // Callers pass -1 widened to WPARAM; narrowing it back restores -1 for the selection
        // field, the end of the list or a search from the start.
        const int index = int(wParam);
        switch (message) {
        case WM_CREATE:
            MeasureField();
            return 0;
        case CB_ADDSTRING:
            return Insert((windowStyle & CBS_SORT) ? SortedPosition(lParam) : count(), lParam);
        case CB_INSERTSTRING:
            // Position -1 and position count() both mean the end; anything beyond is refused. The
            // sort style is not consulted here.
            return index < -1 || index > count() ? CB_ERR : Insert(index < 0 ? count() : index, lParam);
        case CB_DELETESTRING: {
            if (!Valid(index))
                return CB_ERR;
            // Read before the removal, because Qt adjusts the current index while the row goes.
            const int selected = currentIndex();
            removeItem(index);
            // The selection goes with its entry; Qt would move it to a neighbour.
            if (index == selected)
                setCurrentIndex(-1);
            return count();
        }
        case CB_RESETCONTENT:
            clear();
            return CB_OKAY;
        case CB_GETCOUNT:
            return count();
        case CB_GETCURSEL:
            return currentIndex() < 0 ? CB_ERR : currentIndex();
        case CB_SETCURSEL:
            // An index outside the list, -1 included, clears the selection and answers CB_ERR.
            setCurrentIndex(Valid(index) ? index : -1);
            return Valid(index) ? index : CB_ERR;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return Find(index, lParam, message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            const int found = Find(index, lParam, false);
            if (found != CB_ERR)
                setCurrentIndex(found);
            return found;
        }
        case CB_GETLBTEXT: {
            if (!Valid(index))
                return CB_ERR;
            const QString text = itemText(index);
            // The caller's buffer must hold the length from CB_GETLBTEXTLEN plus one unit for the
            // zero. With a null buffer nothing is copied and the length is still returned.
            if (auto* out = reinterpret_cast<char16_t*>(lParam)) {
                std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), out);
                out[text.size()] = 0;
            }
            return text.size();
        }
        case CB_GETLBTEXTLEN:
            return Valid(index) ? LRESULT(itemText(index).size()) : LRESULT(CB_ERR);
        case CB_SETITEMDATA:
            if (!Valid(index))
                return CB_ERR;
            setItemData(index, QVariant::fromValue(qulonglong(lParam)), kDataRole);
            return CB_OKAY;
        case CB_GETITEMDATA:
            return Valid(index) ? LRESULT(itemData(index, kDataRole).toULongLong()) : LRESULT(CB_ERR);
        case CB_SETITEMHEIGHT:
            return SetItemHeight(index, int(lParam));
        case CB_GETITEMHEIGHT:
            if (index == -1)
                return m_fieldHeight;
            // Only a variable list needs a valid index; in the others each entry has the same
            // height, so the index does not matter.
            if ((windowStyle & CBS_OWNERDRAWVARIABLE) && !Valid(index))
                return CB_ERR;
            return ItemHeight(index);
        case CB_SHOWDROPDOWN:
            if (wParam)
                showPopup();
            else
                hidePopup();
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return view()->isVisible();
        case WM_SETTEXT:
            // A drop-down list has no edit field whose text could be set; with one, the message
            // goes on to NativeWindow.
            if (!lineEdit())
                return CB_ERR;
            break;
        default:
            break;
        }
        return NativeWindow::Procedure(message, wParam, lParam);
    }

    CString Text() const override
    {
        if (lineEdit())
            return FromQString(lineEdit()->text());
        return currentIndex() < 0 ? CString() : FromQString(itemText(currentIndex()));
    }
    void SetText(const CString& text) override
    {
        if (lineEdit())
            lineEdit()->setText(ToQString(text));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // With an edit field, or in a plain list, Qt paints the whole control; only the closed
        // field of an owner-drawn list is handed to the parent.
        if (!OwnerDrawn() || lineEdit()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Text and icon are cleared so that the style draws only the control's frame and arrow,
        // and the field's content is left to the parent.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const ItemContext hdc(this, field, GetSysColor(COLOR_WINDOW));
        if (!hdc.Handle())
            return;
        const int row = currentIndex();
        DRAWITEMSTRUCT item = {};
        item.itemID = UINT(row);
        item.itemAction = ODA_DRAWENTIRE;
        // The field looks selected only while the focus is on it and the list is closed; once the
        // list drops, the highlight belongs to the entry there.
        item.itemState = ODS_COMBOBOXEDIT | (hasFocus() && !view()->isVisible() ? UINT(ODS_SELECTED | ODS_FOCUS) : 0u) |
                         (isEnabled() ? 0u : UINT(ODS_DISABLED));
        item.hDC = hdc.Handle();
        item.rcItem = ToRect(field);
        item.itemData = row < 0 ? 0 : ULONG_PTR(itemData(row, kDataRole).toULongLong());
        DrawItem(item, ODT_COMBOBOX);
        hdc.PaintOn(painter);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QComboBox::focusInEvent(event);
        Command(CBN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QComboBox::focusOutEvent(event);
        Command(CBN_KILLFOCUS);
    }
    bool event(QEvent* event) override
    {
        // Painting, keys and mouse all pass here, so none of them sees a list that still lacks its
        // pending entries.
        Flush();
        return QComboBox::event(event);
    }
    void showPopup() override
    {
        Flush();
        Command(CBN_DROPDOWN);
        // As many entries as fit the dropped height the template gives.
        const int entry = (windowStyle & CBS_OWNERDRAWVARIABLE) && count() > 0 ? ItemHeight(0) : m_itemHeight;
        // The room is the given dropped height less the control itself, but at least one entry.
        // With 120 given, a control of 24 and entries of 16, 96 pixels remain and 6 entries show.
        // A variable list is reckoned by the height of its first entry.
        const int room = std::max(m_droppedHeight - height(), entry);
        setMaxVisibleItems(std::max(1, room / std::max(entry, 1)));
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        Command(CBN_CLOSEUP);
    }

private:
    bool Valid(int index) const { return index >= 0 && index < count(); }

    static QString TextOf(LPARAM lParam)
    {
        const auto* text = reinterpret_cast<const char16_t*>(lParam);
        // A null text counts as empty, which in a prefix search matches the first entry looked at.
        return text ? QString::fromUtf16(text) : QString();
    }

    // An owner-drawn list's selection field is measured once, when the control is made.
    void MeasureField()
    {
        if (!OwnerDrawn())
            return;
        // The parent is offered the present field height and may change it. An answer of 0 or
        // above 255 is ignored. With 20 the field is 20 and the control 26 high, and in a
        // fixed-height list the entries become 20 high too.
        MEASUREITEMSTRUCT item = {};
        item.itemID = UINT(-1);
        item.itemHeight = UINT(m_fieldHeight);
        MeasureItem(item, ODT_COMBOBOX);
        if (item.itemHeight > 0 && item.itemHeight <= UINT(kLargestItemHeight))
            m_fieldHeight = int(item.itemHeight);
        if (!(windowStyle & CBS_OWNERDRAWVARIABLE))
            m_itemHeight = m_fieldHeight;
        FitHeight();
    }

    int SortedPosition(LPARAM lParam) const
    {
        // A binary search for the first entry that compares greater, so equal texts keep their
        // order of arrival. Adding "BEAR" to Apple, bear, Cat looks at 1 (equal, low becomes 2),
        // then at 2 (greater, high becomes 2) and returns 2. The entries must already be in order
        // for this to hold.
        const QString text = HasStrings() ? TextOf(lParam) : QString();
        int low = 0;
        int high = count();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (QString::compare(m_entries->Text(middle), text, Qt::CaseInsensitive) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    // Entries added at the end wait here and go into the list together, as a Qt program fills
    // one, before anything else reaches the control: any other message, any event, and the
    // return to the event loop. Each is measured when added, as on the original platform.
    int Append(LPARAM lParam)
    {
        // The index the entry will have after the flush: with 10 in the list and 3 waiting it is
        // 13, so the caller can use it at once.
        const int position = count() + int(m_pending.size());
        // Only the first entry of a batch starts the timer; the rest go in with it.
        if (m_pending.isEmpty())
            QTimer::singleShot(0, this, [this] { Flush(); });
        m_pending.append(TextOf(lParam));
        if (windowStyle & CBS_OWNERDRAWVARIABLE) {
            const int height = Measure(position, 0);
            // The owner may have looked at the list while measuring, which put the entry in.
            if (position < count()) {
                SetMeasuredHeight(position, height);
            } else {
                // Fills in 0 for waiting entries that have no height yet, so the new height lands
                // at the same place as its text.
                m_pendingHeights.resize(m_pending.size() - 1, 0);
                m_pendingHeights.push_back(KeptHeight(height));
            }
        }
        return position;
    }

    void Flush()
    {
        if (m_pending.isEmpty())
            return;
        // Taken before the entries go in, since Qt selects the first entry of a list that was
        // empty and that must be undone below.
        const bool wasEmpty = count() == 0;
        // Both lists are emptied before the model tells its views, so a Flush reached from those
        // signals finds nothing left and cannot add the entries twice.
        m_entries->Append(std::exchange(m_pending, {}), std::exchange(m_pendingHeights, {}));
        if (wasEmpty)
            setCurrentIndex(-1);
    }

    int Measure(int position, ULONG_PTR data)
    {
        MEASUREITEMSTRUCT item = {};
        item.itemID = UINT(position);
        item.itemHeight = UINT(m_itemHeight);
        item.itemData = data;
        MeasureItem(item, ODT_COMBOBOX);
        // Keeps the answer within 1 to 255: 0 becomes 1 and 300 becomes 255, so no entry vanishes
        // or outgrows the limit.
        return std::clamp(int(item.itemHeight), 1, kLargestItemHeight);
    }

    // The first entry measured gives the usual height; only another is kept with its entry.
    int KeptHeight(int height)
    {
        // If the first entry measures 20, the usual height is 20 and 0 is kept; a later 32 is kept
        // as 32, and another 20 again as 0. Entries of the usual height thus cost no model change
        // when SetMeasuredHeight is called.
        if (!m_usualHeight)
            m_usualHeight = height;
        return height == m_usualHeight ? 0 : height;
    }
    void SetMeasuredHeight(int position, int height)
    {
        if (const int kept = KeptHeight(height))
            setItemData(position, kept, kHeightRole);
    }

    int Insert(int position, LPARAM lParam)
    {
        // Adding to an empty list selects nothing; Qt would select the first entry.
        const bool wasEmpty = count() == 0;
        if (HasStrings()) {
            insertItem(position, TextOf(lParam));
        } else {
            // In a list without strings lParam is the item data itself, not a pointer to text, so
            // it must never be read as one.
            insertItem(position, QString());
            setItemData(position, QVariant::fromValue(qulonglong(lParam)), kDataRole);
        }
        // Measured only once the entry and its data are in the list, so a parent that looks the
        // entry up while answering finds it.
        if (windowStyle & CBS_OWNERDRAWVARIABLE)
            SetMeasuredHeight(position, Measure(position, ULONG_PTR(itemData(position, kDataRole).toULongLong())));
        if (wasEmpty)
            setCurrentIndex(-1);
        return position;
    }

    int Find(int start, LPARAM lParam, bool exact) const
    {
        const int total = count();
        if (total == 0)
            return CB_ERR;
        const QString text = TextOf(lParam);
        // The search starts one after the given index and wraps by the remainder: with 4 entries,
        // start 1 visits 2, 3, 0, 1, and start 3 visits 0, 1, 2, 3. Each entry is tried once, the
        // start entry last.
        const int first = start >= 0 && start < total ? start + 1 : 0;
        for (int step = 0; step < total; ++step) {
            const int index = (first + step) % total;
            const QString& entry = m_entries->Text(index);
            if (exact ? QString::compare(entry, text, Qt::CaseInsensitive) == 0
                      : entry.startsWith(text, Qt::CaseInsensitive))
                return index;
        }
        return CB_ERR;
    }

    LRESULT SetItemHeight(int index, int height)
    {
        if (height <= 0 || height > kLargestItemHeight)
            return CB_ERR;
        if (index == -1) {
            m_fieldHeight = height;
            FitHeight();
            return CB_OKAY;
        }
        if (windowStyle & CBS_OWNERDRAWVARIABLE) {
            if (!Valid(index))
                return CB_ERR;
            // Stored as given, without KeptHeight, so a height set by message does not become the
            // usual one for the others.
            setItemData(index, height, kHeightRole);
        } else {
            m_itemHeight = height;
        }
        // The view keeps the positions it worked out from the old heights, so it has to lay out
        // its entries again.
        view()->doItemsLayout();
        return CB_OKAY;
    }

    // With a font height of 16 the field starts at 18 and the control is 24 high. Needed after
    // each change of m_fieldHeight.
    void FitHeight() { resize(width(), m_fieldHeight + 2 * kFrame); }

    // Taken from the creation geometry before FitHeight shrinks the control; afterwards that
    // height could not be had from the widget.
    int m_droppedHeight;
    EntryModel* m_entries = nullptr;
    // The height of each entry in a plain or fixed-height list, and the one offered to the parent
    // when an entry is measured.
    int m_itemHeight = 0;
    // A list of entries of their own heights: that of most of them.
    int m_usualHeight = 0;
    // Texts already given an index but not yet in the model, so count() does not include them.
    QStringList m_pending;
    // Matches m_pending by position and may be shorter; it is filled only in variable-height
    // lists.
    std::vector<int> m_pendingHeights;
    int m_fieldHeight = 0;
};

OwnerDrawDelegate::OwnerDrawDelegate(ComboBoxWindow* combo) : QAbstractItemDelegate(combo), m_combo(combo) {}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The context covers the entry's rectangle, the same one given as rcItem, so the parent draws
    // at the coordinates where PaintOn puts the result.
    const ItemContext hdc(m_combo, option.rect, GetSysColor(COLOR_WINDOW));
    if (!hdc.Handle())
        return;
    DRAWITEMSTRUCT item = {};
    item.itemID = UINT(index.row());
    item.itemAction = ODA_DRAWENTIRE;
    // ODS_COMBOBOXEDIT is absent here, which lets a parent tell an entry in the list from the
    // selection field.
    item.itemState = ((option.state & QStyle::State_Selected) ? UINT(ODS_SELECTED) : 0u) |
                     ((option.state & QStyle::State_HasFocus) ? UINT(ODS_FOCUS) : 0u);
    item.hDC = hdc.Handle();
    item.rcItem = ToRect(option.rect);
    item.itemData = ULONG_PTR(index.data(kDataRole).toULongLong());
    m_combo->DrawItem(item, ODT_COMBOBOX);
    hdc.PaintOn(*painter);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Asks the combo for each row, so a height set by message or measured on insertion takes
    // effect at the next layout.
    return QSize(option.rect.width(), m_combo->ItemHeight(index.row()));
}

}  // namespace

QWidget* CreateComboBoxWindow(const WindowCreation& creation)
{
    return new ComboBoxWindow(creation);
}
