// Dialog templates as data: a dialog's caption, size, styles and font, one row per control in
// tab order (which is creation order) with its position in dialog units, and the entries its
// combo boxes start with. A template is kept as an RT_DIALOG resource whose bytes are the
// DialogTemplate record, so that dialogs find it by id as on the original platform.
#pragma once

#include <span>

#include "platform/base/window_styles.h"

// Standard command ids of dialog buttons, and what MessageBoxW returns.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 9;
constexpr int IDC_STATIC = -1;

// Window class names of the standard controls.
inline constexpr const char16_t* WC_BUTTON = u"Button";
inline constexpr const char16_t* WC_EDIT = u"Edit";
inline constexpr const char16_t* WC_STATIC = u"Static";
inline constexpr const char16_t* WC_COMBOBOX = u"ComboBox";
inline constexpr const char16_t* WC_LISTVIEW = u"SysListView32";
inline constexpr const char16_t* UPDOWN_CLASS = u"msctls_updown32";

struct DialogControl {
    int id;  // IDC_STATIC (-1) for a label or group box nothing refers to
    const char16_t* kind;  // the window class
    const char16_t* text;
    short x, y, cx, cy;  // dialog units
    DWORD style;         // besides WS_CHILD | WS_VISIBLE, which every control has
    DWORD exStyle = 0;
};

// A string for a combo box, added (CB_ADDSTRING) when the dialog initialises.
struct DialogInitialString {
    int id;
    const char16_t* text;
};

struct DialogTemplate {
    int id;
    DWORD style;  // DS_CONTROL | WS_CHILD for a property page, DS_MODALFRAME | WS_CAPTION ... for a dialog
    const char16_t* caption;
    short cx, cy;  // the client area, dialog units
    short pointSize;
    const char16_t* face;
    std::span<const DialogControl> controls;
    std::span<const DialogInitialString> initialStrings;
};

// The template of that id among the resources of every registered module; null when none.
const DialogTemplate* FindDialogTemplate(int id);
