// The window classes the kit knows, one creation function each. Private to the platform
// layer. Each creates its widget under creation.parent (a top-level window when it has none or
// the style has WS_POPUP), placed at creation.geometry, hidden; CreateWindowOfClass shows it.
#pragma once

#include "platform/kit/native_window.h"

// Creates the window of the creation's class (see CreateWindowExW), with `object` attached
// before WM_CREATE; null when the class is unknown, creation fails or WM_CREATE answers -1.
QWidget* CreateWindowOfClass(const WindowCreation& creation, WindowObject* object, LPCREATESTRUCT createStruct);

QWidget* CreateButtonWindow(const WindowCreation& creation);
QWidget* CreateEditWindow(const WindowCreation& creation);
QWidget* CreateStaticWindow(const WindowCreation& creation);
QWidget* CreateComboBoxWindow(const WindowCreation& creation);
QWidget* CreateListViewWindow(const WindowCreation& creation);
QWidget* CreateUpDownWindow(const WindowCreation& creation);
QWidget* CreateToolTipWindow(const WindowCreation& creation);
// Null unless the class was registered with AfxRegisterWndClass.
QWidget* CreateCustomWindow(const WindowCreation& creation);

// The label's mnemonic leads to the control (labels made by CreateStaticWindow).
void SetLabelBuddy(QWidget* label, QWidget* control);

// What every control takes from its styles: WS_TABSTOP lets Tab reach it, WS_DISABLED.
void ApplyControlStyles(QWidget* widget, const WindowCreation& creation);
