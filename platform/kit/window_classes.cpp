/*
 * Builds a window from a creation record. The class name is looked up without regard to case in a
 * fixed table of controls, and other names go to the registered classes. The new widget's record
 * then carries the creation messages, and only a window that accepted them is shown.
 */
#include "platform/kit/window_classes.h"

#include <QWidget>

#include "platform/base/window_styles.h"

namespace {

struct WindowClass {
    const char16_t* name;
    QWidget* (*create)(const WindowCreation& creation);
};

constexpr WindowClass kWindowClasses[] = {
    {u"Button", CreateButtonWindow},
    {u"Edit", CreateEditWindow},
    {u"Static", CreateStaticWindow},
    {u"ComboBox", CreateComboBoxWindow},
    {u"SysListView32", CreateListViewWindow},
    {u"msctls_updown32", CreateUpDownWindow},
    {u"tooltips_class32", CreateToolTipWindow},
};

}  // namespace

void ApplyControlStyles(QWidget* widget, const WindowCreation& creation)
{
    // A control without WS_TABSTOP still takes the focus by a click.
    widget->setFocusPolicy((creation.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setEnabled(!(creation.style & WS_DISABLED));
    PlaceWindow(widget, creation.geometry);
    widget->hide();
}

QWidget* CreateWindowOfClass(const WindowCreation& creation, WindowObject* object, LPCREATESTRUCT createStruct)
{
    if ((creation.style & WS_CHILD) && !creation.parent)
        return nullptr;
    QWidget* widget = nullptr;
    for (const WindowClass& windowClass : kWindowClasses)
        if (creation.className.CompareNoCase(windowClass.name) == 0)
            widget = windowClass.create(creation);
    if (!widget)
        widget = CreateCustomWindow(creation);
    NativeWindow* record = NativeWindow::Of(widget);
    if (!record)
        return nullptr;
    // Attached before the first message, so the object's own handlers see the creation messages
    // with its handle already set.
    if (object) {
        record->attached = object;
        object->WindowAttached(record->Handle());
    }
    // WM_NCCREATE refuses with 0, and WM_CREATE is then not sent; WM_CREATE refuses with -1, so
    // its 0 means success.
    if (record->Dispatch(WM_NCCREATE, 0, LPARAM(createStruct)) == FALSE ||
        record->Dispatch(WM_CREATE, 0, LPARAM(createStruct)) == -1) {
        DestroyTree(widget);
        delete widget;
        return nullptr;
    }
    if (creation.style & WS_VISIBLE) {
        widget->show();
        if (widget->isWindow())
            BringToFront(widget);
    }
    return widget;
}
