/*
 * Drives kit windows through the Qt widgets behind them, going between the two with HandleOf and
 * WidgetOf. WithModal queues an action and then opens the window, so that the action runs inside
 * the modal loop while the opening call is still waiting. Lookups and waits hand their result back
 * to the caller.
 */
#include "tests/support/dialog_driver.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "platform/draw/gui_application.h"
#include "platform/kit/image_file.h"
#include "platform/kit/modal_hook.h"
#include "platform/base/resources.h"
#include "platform/kit/wnd.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/window.h"
#include "tests/support/test_support.h"

void RegisterTemplates(std::initializer_list<const DialogTemplate*> templates)
{
    // Each registration needs a module of its own; an address of ours serves as its handle.
    static std::deque<std::vector<EmbeddedResource>> registered;
    // A deque does not move its elements when it grows at the end, so each address stays a valid
    // module handle. In a vector, the next registration could move the earlier ones.
    std::vector<EmbeddedResource>& resources = registered.emplace_back();
    // The entry points at the template itself, so the template must outlive its registration.
    for (const DialogTemplate* dialog : templates)
        resources.push_back({RT_DIALOG, dialog->id, reinterpret_cast<const std::uint8_t*>(dialog), sizeof *dialog});
    RegisterResources(reinterpret_cast<HMODULE>(&resources), resources);
}

bool CreateTestWindow(CWnd& window, int width, int height, int x, int y)
{
    EnsureGuiApplication();
    return window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr,
                           nullptr) &&
           QTest::qWaitForWindowExposed(WidgetOf(window.m_hWnd));
}

void WithModal(const std::function<void()>& open, const std::function<void(QWidget* modal)>& act)
{
    bool shown = false;
    WhenModalShown([&](HWND modal) {
        shown = true;
        // Turns null if the action deletes the window, so the checks after it do not touch a dead
        // widget.
        QPointer<QWidget> window = WidgetOf(modal);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // A window opened from a shortcut (a mnemonic) is active a little later than Qt says.
        EXPECT_TRUE(WaitFor([&] { return !window || QApplication::activeWindow() == window; }));
        act(window);
        // A failed check may leave the window open; the test must still come back.
        if (window && window->isVisible()) {
            ADD_FAILURE() << "the modal window was left open";
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
            else
                window->close();
        }
    });
    // Returns only after the window has closed, so by then the action has run if it was going to.
    open();
    EXPECT_TRUE(shown) << "no modal window was shown";
    // Drops an action that was not used. It refers to locals of this call and must not run for a
    // later modal window.
    ForgetModalActions();
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that comes true during the last wait still
    // counts, and one that holds at once needs no wait.
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(10);
    }
    return true;
}

std::vector<QAccessibleInterface*> AccessibleTree(QWidget* window)
{
    std::vector<QAccessibleInterface*> reached;
    std::vector<QAccessibleInterface*> pending = { QAccessible::queryAccessibleInterface(window) };
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        reached.push_back(node);
        // The last child is pushed first, so the first child is popped next and its whole branch
        // is done before its sibling: for children A and B, A and all below it come before B.
        for (int i = node->childCount() - 1; i >= 0; --i)
            pending.push_back(node->child(i));
    }
    return reached;
}

QAccessibleInterface* ReachedInterface(QWidget* window, QWidget* widget)
{
    for (QAccessibleInterface* node : AccessibleTree(window))
        if (node->object() == widget)
            return node;
    ADD_FAILURE() << "no interface reached from the window for a " << widget->metaObject()->className();
    return nullptr;
}

QWidget* FindControl(QWidget* root, int id)
{
    if (!root)
        return nullptr;
    QWidget* hidden = nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const HWND hwnd = HandleOf(widget);
        // A window without a parent does not count, even where its id compares equal.
        if (!IsWindow(hwnd) || GetDlgCtrlID(hwnd) != id || GetParent(hwnd) == nullptr)
            continue;
        // Only kit windows have ids; a plain widget answers 0.
        if (widget->isVisible())
            return widget;
        // Keeps the first hidden match and goes on, as a shown one may follow.
        hidden = hidden ? hidden : widget;
    }
    return hidden;
}

HWND FindControl(HWND root, int id)
{
    return HandleOf(FindControl(WidgetOf(root), id));
}

std::filesystem::path SaveScreenshot(QWidget* window, const std::string& name)
{
    const std::filesystem::path folder = BuildFolder() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".png");
    // Goes up to the top-level window, so a control passed in gives a picture of its whole window.
    // The path is returned even when saving failed.
    EXPECT_TRUE(SaveWindowAsPng(HandleOf(window->window()), Text(path.string()))) << path;
    return path;
}
