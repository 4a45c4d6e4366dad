// For the host and the tests, which work with Qt directly: the widget behind a window handle
// and the handle of a widget (see window.h). The extension's code never includes this header.
#pragma once

#include "platform/base/win_types.h"

class QWidget;

inline QWidget* WidgetOf(HWND hwnd)
{
    return reinterpret_cast<QWidget*>(hwnd);
}

inline HWND HandleOf(const QWidget* widget)
{
    return reinterpret_cast<HWND>(const_cast<QWidget*>(widget));
}
