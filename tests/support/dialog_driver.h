// Driving real dialogs in tests: acting once a modal window runs, finding controls by id, and
// keeping screenshots in the build folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/dialog_template.h"
#include "platform/base/win_types.h"

class CWnd;
class QAccessibleInterface;
class QWidget;

// Makes templates of the test's own findable as the extension's are (RT_DIALOG resources).
void RegisterTemplates(std::initializer_list<const DialogTemplate*> templates);

// Creates and shows a plain top-level window of that size at (x, y), for controls to live in;
// false when it could not be made or shown.
bool CreateTestWindow(CWnd& window, int width, int height, int x = 0, int y = 0);

// Runs `open`, which shows a modal window and returns once it is closed, and calls `act` with
// that window as soon as it is shown, active and running. `act` must close it. Fails the test
// when no modal window was shown.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget* modal)>& act);

// Lets the event loop run until the condition holds, for at most `milliseconds`; whether it
// came to hold. (QTest's QTRY_ macros report to QTest, not to GoogleTest.)
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000);

// The kit window with that control id under root (a sheet's pages included): a shown one
// first, else any. Null when there is none.
QWidget* FindControl(QWidget* root, int id);
HWND FindControl(HWND root, int id);

// What assistive technology reaches from the window's own interface, walking down the
// children: the window first, then every descendant, depth first.
std::vector<QAccessibleInterface*> AccessibleTree(QWidget* window);
// The interface of the widget, which must be among those reached from the window.
QAccessibleInterface* ReachedInterface(QWidget* window, QWidget* widget);

// Saves a picture of the window, with the windows above it (popups, tooltips) where the
// platform can show them, as BuildFolder()/screenshots/NAME.png; returns the path.
std::filesystem::path SaveScreenshot(QWidget* window, const std::string& name);
