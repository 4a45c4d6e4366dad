// Menus: a window's menu bar and the drop-down menus it opens, as the original platform's menu
// functions make them.
//
// Choosing an item, with the mouse or the keyboard (Alt and the "&" letter of a menu, then the
// arrow keys or an item's letter), sends WM_COMMAND with the item's id to the window. The text
// after a tab in an item ("&Save\tCtrl+S") is its shortcut: shown beside the item, and
// choosing it while the window is active, as an accelerator table would.
#pragma once

#include "platform/kit/window.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

// A menu bar, and a drop-down menu; free one that no window holds with DestroyMenu.
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Appends an item with its text and id; with MF_POPUP the item opens the drop-down menu
// `idOrMenu`, which this menu owns from then on; MF_SEPARATOR appends a line, MF_GRAYED a
// disabled item. FALSE for a null menu.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR text);
BOOL DestroyMenu(HMENU menu);

// Gives a top-level window the menu bar as it stands: the window owns it from then on, and
// grows by the bar's height, so that its client area - where its controls stay - begins below
// the bar. FALSE for a child window, a window that has a menu already, or a null menu.
BOOL SetMenu(HWND window, HMENU menu);
// The menu bar given with SetMenu, or null.
HMENU GetMenu(HWND window);
