// Message boxes, as the original platform and the class library show them: a modal Qt
// message box with the text, an icon and the buttons the type asks for.
#pragma once

#include "platform/base/dialog_template.h"
#include "platform/kit/window.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFMASK = 0x0F00;

// Modal over `owner` (or the active window when null); returns the button pressed (IDOK,
// IDCANCEL, IDYES, ...). Escape presses Cancel, or OK in a plain OK box. The default button is
// the first unless MB_DEFBUTTON2 or 3 says otherwise. caption null is "Error", as on the
// original platform.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The class library's message box: captioned with the application's display name, owned by
// the active modal window (else the active or main window), with the exclamation icon for OK
// and OK/Cancel boxes and the question icon for Yes/No boxes when the type names no icon.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
