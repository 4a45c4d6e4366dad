/*
 * Describes the program's windows to assistive technology through Qt. Qt asks KitInterface for an
 * interface to a widget; a window with registered AccessibleItems is shown as a list, any other
 * NativeWindow supplies its own. The list makes an interface for an item when it is first asked
 * for, and both read the items afresh through the window's record. Setting other items discards
 * the interface Qt holds, so that the choice is made again.
 */
#include "platform/kit/accessibility.h"

#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "platform/kit/native_window.h"
#include "platform/qt/qt_rect.h"
#include "platform/qt/qt_text.h"

namespace {

AccessibleItems* ItemsOf(const QWidget* widget)
{
    // A window's items may go with its object once the window has ended.
    const NativeWindow* record = NativeWindow::Of(widget);
    return record && !record->Ended() ? record->accessibleItems : nullptr;
}

class ItemListInterface;

// One item of a window's list; it asks the window for everything each time, so that it is never
// stale, and is invalid once the window no longer has that item.
class ItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Keeps a plain pointer to the list, which therefore has to outlive its items; the list's
    // destructor sees to that.
    ItemInterface(ItemListInterface* list, int item)
        : m_list(list)
        , m_item(item)
    {
    }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    // Qt reaches the action part only through this call. The cast is needed because the second
    // base class lies at another address than the object's start.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ItemListInterface* m_list;
    int m_item;
};

// A window that draws its items itself, shown as a list of them.
class ItemListInterface : public QAccessibleWidget {
public:
    explicit ItemListInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::List)
    {
    }
    // The items are registered with Qt, so they are deleted through their ids. An id of 0 is a
    // place whose item was never asked for.
    ~ItemListInterface() override
    {
        for (QAccessible::Id id : m_children)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    AccessibleItems* Items() const { return ItemsOf(widget()); }
    QWidget* Widget() const { return widget(); }

    int childCount() const override { return Items() ? Items()->ItemCount() : 0; }
    // Makes the item on first request and returns the same one afterwards. Asking for item 3 first
    // makes the list four long, with 0 in the first three places. When the window later has fewer
    // items, the surplus interfaces stay but report themselves invalid.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (std::size_t(index) >= m_children.size())
            m_children.resize(std::size_t(index) + 1, 0);
        QAccessible::Id& id = m_children[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new ItemInterface(const_cast<ItemListInterface*>(this), index));
        return QAccessible::accessibleInterface(id);
    }
    // Finds only items that child() has already made, as no other interface can belong to this
    // list.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_children.size(); ++i)
            if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child)
                return int(i);
        return -1;
    }
    // Takes screen coordinates, which is what the items' rect() returns. Where items overlap, the
    // first one wins.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }
    // A focused index outside the list, such as -1, gives null through the range check in child().
    QAccessibleInterface* focusChild() const override { return Items() ? child(Items()->FocusedItem()) : nullptr; }

private:
    // Ids by item index; mutable because the const child() fills it.
    mutable std::vector<QAccessible::Id> m_children;
};

// Needs no check for a negative index, since child() makes none. The other methods ask this first,
// as the items may have gone since the interface was handed out.
bool ItemInterface::isValid() const { return m_list->Items() && m_item < m_list->Items()->ItemCount(); }

QWindow* ItemInterface::window() const { return m_list->window(); }

QAccessibleInterface* ItemInterface::parent() const { return m_list; }

QString ItemInterface::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? ToQString(m_list->Items()->ItemName(m_item)) : QString();
}

// ItemRect is relative to the widget, while Qt expects screen coordinates; only the corner is
// mapped, the size stays.
QRect ItemInterface::rect() const
{
    if (!isValid())
        return QRect();
    const QRect local = ToQRect(m_list->Items()->ItemRect(m_item));
    return QRect(m_list->Widget()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ItemInterface::state() const
{
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    if (isValid()) {
        state.focused = m_list->Items()->FocusedItem() == m_item;
        state.selected = m_list->Items()->IsItemChosen(m_item);
    }
    return state;
}

void ItemInterface::doAction(const QString& action)
{
    if (action == pressAction() && isValid())
        m_list->Items()->PressItem(m_item);
}

// Null means that this factory does not know the object, so Qt goes on to its other ones.
// Registered items come before the window's own interface.
QAccessibleInterface* KitInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    NativeWindow* record = NativeWindow::Of(widget);
    if (!record)
        return nullptr;
    if (record->accessibleItems)
        return new ItemListInterface(widget);
    return record->MakeAccessible();
}

QWidget* WidgetOfWindow(HWND window)
{
    const NativeWindow* record = NativeWindow::Of(window);
    return record ? record->Widget() : nullptr;
}

} // namespace

// The static's initializer runs once, so repeated calls install nothing more.
void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(KitInterface);
        return true;
    }();
    (void)installed;
}

void SetAccessibleName(HWND window, const CString& name)
{
    QWidget* widget = WidgetOfWindow(window);
    // An unchanged name is not set again, which spares a needless announcement.
    if (!widget || widget->accessibleName() == ToQString(name))
        return;
    // Qt tells assistive technology of the change.
    widget->setAccessibleName(ToQString(name));
}

// Only the pointer is kept, so the items must stay alive until they are replaced, set to null or
// the window has ended.
void SetAccessibleItems(HWND window, AccessibleItems* items)
{
    NativeWindow* record = NativeWindow::Of(window);
    if (!record || record->accessibleItems == items)
        return;
    record->accessibleItems = items;
    // Whatever was told of the window before is told again, as a list or no longer as one.
    if (QAccessibleInterface* told = QAccessible::queryAccessibleInterface(record->Widget()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
}

void NotifyItemFocus(HWND window, int item)
{
    QWidget* widget = WidgetOfWindow(window);
    QAccessibleInterface* list = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    // An index outside the list is ignored, so no event is sent for an item that has no interface.
    if (!list || item < 0 || item >= list->childCount())
        return;
    QAccessibleEvent focus(list->child(item), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
