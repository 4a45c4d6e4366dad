// The visual-styles library "UxTheme.dll": what it exports and the parts and states it draws.
// The extension never links it; it finds the library by name at run time (module.h) and
// resolves these functions by their names. The library is a small module of the platform
// (platform/visual_styles/) that draws through the current Qt style.
#pragma once

#include "platform/draw/device_context.h"
#include "platform/base/win_types.h"

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_HANDLE = HRESULT(0x80070006);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);

// Theme data of one window class list, as OpenThemeData hands it out.
struct ThemeRecord;
using HTHEME = ThemeRecord*;

// Combo box parts and states.
constexpr int CP_DROPDOWNBUTTON = 1;
constexpr int CBXS_NORMAL = 1;
constexpr int CBXS_HOT = 2;
constexpr int CBXS_PRESSED = 3;
constexpr int CBXS_DISABLED = 4;

// The exports, by name.
//
// IsAppThemed: TRUE while the application draws with visual styles, that is while its Qt
// style is not the classic "Windows" one (QT_STYLE_OVERRIDE=windows turns themes off).
//
// OpenThemeData: theme data for the first class of the ";"-separated list that the library
// draws ("COMBOBOX", without regard to case), or null - also while the application is not
// themed. The window may be null or gone. Every handle must be given back with
// CloseThemeData.
//
// CloseThemeData: S_OK, or E_HANDLE for a handle that is not open.
//
// DrawThemeBackground: draws the part in the state into the rectangle of the device context,
// within the clipping rectangle when one is given. E_HANDLE for a handle that is not open,
// E_INVALIDARG for a missing context or rectangle or a part or state the class does not
// have.
using IsAppThemedFunction = BOOL (*)();
using OpenThemeDataFunction = HTHEME (*)(HWND window, LPCWSTR classList);
using CloseThemeDataFunction = HRESULT (*)(HTHEME theme);
using DrawThemeBackgroundFunction
    = HRESULT (*)(HTHEME theme, HDC hdc, int partId, int stateId, const RECT* rect, const RECT* clip);

// The library's own count of the handles it has handed out and not had back, and of every
// handle it ever opened; for tests that a user of the library leaks none.
using GetThemeHandleCountsFunction = void (*)(long* open, long* opened);
