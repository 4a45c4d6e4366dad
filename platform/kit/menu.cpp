/*
 * Keeps menus as a tree of plain records and builds Qt widgets from it only when a window takes
 * one. An HMENU is a pointer to such a record, so a menu can be filled before any window exists.
 * SetMenu walks the tree once, so items appended afterwards don't appear in the bar. A chosen item
 * reaches the window as WM_COMMAND.
 */
#include "platform/kit/menu.h"

#include <memory>
#include <vector>

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "platform/kit/native_window.h"
#include "platform/qt/qt_text.h"

namespace {

struct MenuRecord {
    struct Item {
        UINT flags;
        UINT id;
        CString text;
        std::unique_ptr<MenuRecord> menu;
    };
    std::vector<Item> items;
};

MenuRecord* RecordOf(HMENU menu)
{
    return static_cast<MenuRecord*>(menu);
}

void AddItems(QMenu* shown, const MenuRecord& menu, HWND window)
{
    for (const MenuRecord::Item& item : menu.items) {
        if (item.flags & MF_SEPARATOR) {
            shown->addSeparator();
            continue;
        }
        // "&Save\tCtrl+S" gives "&Save" and "Ctrl+S"; text without a tab, even empty text, still
        // gives one part for first().
        const QStringList parts = ToQString(item.text).split(u'\t');
        if (item.menu) {
            AddItems(shown->addMenu(parts.first()), *item.menu, window);
            continue;
        }
        QAction* action = shown->addAction(parts.first());
        action->setEnabled(!(item.flags & MF_GRAYED));
        if (parts.size() > 1) {
            action->setShortcut(QKeySequence::fromString(parts[1], QKeySequence::PortableText));
            action->setShortcutContext(Qt::WindowShortcut);
            // The shortcut works while the menu is closed, so the window must know it too.
            WidgetOf(window)->addAction(action);
        }
        const UINT id = item.id;
        // The zero high word and zero lParam mark a menu command rather than a control's
        // notification.
        QObject::connect(action, &QAction::triggered, shown,
                         [window, id] { SendMessage(window, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0); });
    }
}

}  // namespace

HMENU CreateMenu()
{
    return new MenuRecord;
}

HMENU CreatePopupMenu()
{
    return new MenuRecord;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR text)
{
    MenuRecord* record = RecordOf(menu);
    if (!record)
        return FALSE;
    MenuRecord::Item item{flags, UINT(idOrMenu), CString(text), nullptr};
    // Here the argument is a pointer, so the truncated copy of it is cleared from the id.
    if (flags & MF_POPUP) {
        item.id = 0;
        item.menu.reset(RecordOf(reinterpret_cast<HMENU>(idOrMenu)));
    }
    record->items.push_back(std::move(item));
    return TRUE;
}

BOOL DestroyMenu(HMENU menu)
{
    if (!menu)
        return FALSE;
    delete RecordOf(menu);
    return TRUE;
}

BOOL SetMenu(HWND window, HMENU menu)
{
    NativeWindow* record = NativeWindow::Of(window);
    // Checked before anything changes, so on FALSE the caller still owns the menu.
    if (!record || !menu || record->menu || (record->windowStyle & WS_CHILD))
        return FALSE;
    QWidget* widget = record->Widget();
    auto* bar = new QMenuBar(widget);
    // In the window, as on the original platform, even where the desktop gathers menu bars.
    bar->setNativeMenuBar(false);
    for (const MenuRecord::Item& item : RecordOf(menu)->items) {
        if (item.menu)
            AddItems(bar->addMenu(ToQString(item.text)), *item.menu, window);
    }
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, widget->width(), height);
    // With a bar 22 high, a control at y 10 moves to y 32. Children that are windows themselves
    // have screen positions, so they stay.
    for (QObject* child : widget->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && control != bar && !control->isWindow())
            control->move(control->pos() + QPoint(0, height));
    const QSize grown(widget->width(), widget->height() + height);
    // Equal limits mean a fixed size, which resize() alone could not exceed.
    if (widget->minimumSize() == widget->maximumSize())
        widget->setFixedSize(grown);
    else
        widget->resize(grown);
    record->menu = menu;
    record->menuBarHeight = height;
    // The bar is a child of the window's widget, so the record is freed along with the window.
    QObject::connect(bar, &QObject::destroyed, [menu] { DestroyMenu(menu); });
    bar->show();
    return TRUE;
}

HMENU GetMenu(HWND window)
{
    const NativeWindow* record = NativeWindow::Of(window);
    return record ? record->menu : nullptr;
}
