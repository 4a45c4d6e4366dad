// For the host and the tests, which work with Qt directly, and for the kit itself: the widget
// behind a window handle and the handle of a widget (the table of native_window.h). The widget
// is null for null and for a handle whose widget is gone; a widget's handle stays the same for
// as long as the widget lives. The extension's code never includes this header.
#pragma once

#include "platform/base/win_types.h"

class QWidget;

QWidget* WidgetOf(HWND hwnd);
HWND HandleOf(const QWidget* widget);
