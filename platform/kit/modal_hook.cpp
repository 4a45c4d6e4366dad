/*
 * Queues actions and runs one for each modal window through an event filter on the application
 * object: the Show event of a modal top-level widget takes the front action and leaves it to the
 * event loop. The queue lives in a single watcher, made and installed on first use.
 */
#include "platform/kit/modal_hook.h"

#include <deque>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"

namespace {

class ModalWatcher : public QObject {
public:
    std::deque<std::function<void(HWND)>> actions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || actions.empty())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || !widget->isModal())
            return false;
        std::function<void(HWND)> action = std::move(actions.front());
        actions.pop_front();
        const HWND modal = HandleOf(widget);
        // The zero timer holds the action back until the event loop runs again, after this show
        // has finished. The widget is the timer's context, so the action is dropped if the widget
        // is destroyed first.
        QTimer::singleShot(0, widget, [action = std::move(action), modal] { action(modal); });
        return false;
    }
};

ModalWatcher& Watcher()
{
    static ModalWatcher* watcher = [] {
        EnsureGuiApplication();
        auto* made = new ModalWatcher;
        qApp->installEventFilter(made);
        return made;
    }();
    return *watcher;
}

}  // namespace

void WhenModalShown(std::function<void(HWND)> action)
{
    Watcher().actions.push_back(std::move(action));
}

void ForgetModalActions()
{
    Watcher().actions.clear();
}
