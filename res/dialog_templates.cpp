// The dialog templates, row by row in tab order: id, class, text, x, y, width, height (dialog
// units) and styles. Every control is a visible child window besides.
#include "res/dialog_templates.h"

#include "res/control_ids.h"

namespace {

// A page is a child window placed inside another one, and DS_CONTROL lets Tab move between its
// controls and those of the window around it. DS_SETFONT says that the template names its own
// font.
constexpr DWORD kPage = DS_SETFONT | DS_CONTROL | WS_CHILD | WS_CAPTION;
// An ordinary button, not the one Enter presses by default; the track editor's OK button spells
// out its own style for that.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// ES_AUTOHSCROLL lets the text grow longer than the box. ES_NUMBER is absent, so number fields
// also accept signs, points and letters, and whoever reads them must cope with that.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// No WS_TABSTOP, so Tab passes over labels.
constexpr DWORD kLabel = SS_LEFT;
// A group box is a button by class but only draws a titled frame. It does not own the controls
// inside it; they are siblings placed within its rectangle.
constexpr DWORD kGroup = BS_GROUPBOX;
// Every spin button attaches itself to the edit box before it and writes plain decimal text.
constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
// The user picks an entry and cannot type one. The height in a combo box's row includes the
// dropped list, which is why rows say 99 where the closed box looks about as tall as a 12-unit
// edit box.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Sorting places each added string alphabetically, so an entry's index depends on the others; find
// entries by text. The easing list must stay unsorted, or "ease" would move ahead of "linear" and
// the indexes would change.
constexpr DWORD kSortedList = kList | CBS_SORT;
// The box asks for each item's height and drawing through WM_MEASUREITEM and WM_DRAWITEM.
// CBS_HASSTRINGS makes it keep the item texts itself, so they can still be read back from it.
constexpr DWORD kIconList = kList | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
// The colour pickers are plain push buttons until the picker attaches.
constexpr DWORD kColorButton = kButton;

// LVS_SHOWSELALWAYS keeps the selected row marked while the focus is on a button, and
// LVS_NOSORTHEADER stops the headers from acting as sort buttons. The captions use the mnemonics
// A, E, R, M, U and D; a new button needs another letter. Buttons are 18 units apart (14 high plus
// a gap of 4), with a wider gap before the two that move a track.
constexpr DialogControl kTracksPageControls[] = {
    {IDC_TRACK_LIST, WC_LISTVIEW, u"", 6, 6, 278, 308,
        LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP},
    {IDC_ADD_TRACK, WC_BUTTON, u"&Add...", 293, 6, 50, 14, kButton},
    {IDC_EDIT_TRACK, WC_BUTTON, u"&Edit...", 293, 24, 50, 14, kButton},
    {IDC_REMOVE_TRACK, WC_BUTTON, u"&Remove", 293, 42, 50, 14, kButton},
    {IDC_REMOVE_ALL_TRACKS, WC_BUTTON, u"Re&move All", 293, 60, 50, 14, kButton},
    {IDC_MOVE_TRACK_UP, WC_BUTTON, u"Move &Up", 293, 97, 50, 14, kButton},
    {IDC_MOVE_TRACK_DOWN, WC_BUTTON, u"Move &Down", 293, 115, 50, 14, kButton},
};

// Labels sit left of their controls: the left column's from x 12, the right column's from
// x 166, two units below the control's top so that the texts share a baseline.
constexpr DialogControl kSettingsPageControls[] = {
    {IDC_STATIC, WC_BUTTON, u"General", 6, 4, 338, 82, kGroup},
    {IDC_STATIC, WC_STATIC, u"Border:", 12, 18, 64, 8, kLabel},
    {IDC_BORDER_COLOR, WC_BUTTON, u"Border", 79, 16, 80, 12, kColorButton},
    {IDC_STATIC, WC_STATIC, u"Border width:", 166, 18, 88, 8, kLabel},
    {IDC_BORDER_WIDTH, WC_EDIT, u"", 258, 16, 40, 12, kEdit},
    {IDC_BORDER_WIDTH_SPIN, UPDOWN_CLASS, u"", 298, 16, 10, 12, kSpin},
    {IDC_STATIC, WC_STATIC, u"Transition easing:", 12, 35, 64, 8, kLabel},
    {IDC_EASING, WC_COMBOBOX, u"", 79, 33, 80, 99, kList},
    {IDC_STATIC, WC_STATIC, u"Transition duration:", 166, 35, 88, 8, kLabel},
    {IDC_DURATION, WC_EDIT, u"", 258, 33, 40, 12, kEdit},
    {IDC_DURATION_SPIN, UPDOWN_CLASS, u"", 298, 33, 10, 12, kSpin},
    {IDC_STATIC, WC_STATIC, u"Angle (x, y z):", 12, 52, 64, 8, kLabel},
    {IDC_ANGLE_X, WC_EDIT, u"", 79, 50, 24, 12, kEdit},
    {IDC_ANGLE_X_SPIN, UPDOWN_CLASS, u"", 103, 50, 10, 12, kSpin},
    {IDC_ANGLE_Y, WC_EDIT, u"", 107, 50, 24, 12, kEdit},
    {IDC_ANGLE_Y_SPIN, UPDOWN_CLASS, u"", 131, 50, 10, 12, kSpin},
    {IDC_ANGLE_Z, WC_EDIT, u"", 135, 50, 24, 12, kEdit},
    {IDC_ANGLE_Z_SPIN, UPDOWN_CLASS, u"", 159, 50, 10, 12, kSpin},
    {IDC_STATIC, WC_STATIC, u"Perspective:", 166, 52, 88, 8, kLabel},
    {IDC_PERSPECTIVE, WC_EDIT, u"", 258, 50, 40, 12, kEdit},
    {IDC_STATIC, WC_STATIC, u"Scale:", 166, 69, 88, 8, kLabel},
    {IDC_SCALE, WC_EDIT, u"", 258, 67, 40, 12, kEdit},
    {IDC_STATIC, WC_STATIC, u"Opacity:", 12, 69, 64, 8, kLabel},
    {IDC_OPACITY, WC_EDIT, u"", 79, 67, 40, 12, kEdit},
    {IDC_OPACITY_SPIN, UPDOWN_CLASS, u"", 119, 67, 10, 12, kSpin},

    {IDC_STATIC, WC_BUTTON, u"Text", 6, 89, 338, 68, kGroup},
    {IDC_STATIC, WC_STATIC, u"Font name:", 12, 104, 64, 8, kLabel},
    {IDC_FONT_NAME, WC_COMBOBOX, u"", 79, 102, 80, 99, kSortedList},
    {IDC_STATIC, WC_STATIC, u"Font size:", 166, 104, 88, 8, kLabel},
    {IDC_FONT_SIZE, WC_COMBOBOX, u"", 258, 102, 40, 99, kList},
    {IDC_STATIC, WC_STATIC, u"Text:", 12, 121, 64, 8, kLabel},
    {IDC_TEXT_COLOR, WC_BUTTON, u"Text", 79, 119, 80, 12, kColorButton},
    {IDC_STATIC, WC_STATIC, u"Padding:", 166, 121, 88, 8, kLabel},
    {IDC_PADDING_H, WC_EDIT, u"", 258, 119, 38, 12, kEdit},
    {IDC_PADDING_H_SPIN, UPDOWN_CLASS, u"", 296, 119, 10, 12, kSpin},
    {IDC_PADDING_V, WC_EDIT, u"", 300, 119, 38, 12, kEdit},
    {IDC_PADDING_V_SPIN, UPDOWN_CLASS, u"", 338, 119, 10, 12, kSpin},
    {IDC_STATIC, WC_STATIC, u"Background:", 12, 138, 64, 8, kLabel},
    {IDC_BACKGROUND_COLOR, WC_BUTTON, u"Background", 79, 136, 80, 12, kColorButton},
    {IDC_STATIC, WC_STATIC, u"Alpha:", 166, 138, 88, 8, kLabel},
    {IDC_BACKGROUND_ALPHA, WC_EDIT, u"", 258, 136, 40, 12, kEdit},
    {IDC_BACKGROUND_ALPHA_SPIN, UPDOWN_CLASS, u"", 298, 136, 10, 12, kSpin},

    {IDC_STATIC, WC_BUTTON, u"Icons", 6, 161, 338, 82, kGroup},
    {250, WC_STATIC, u"Icon font:", 12, 175, 64, 8, kLabel},
    {IDC_ICON_FONT, WC_COMBOBOX, u"", 79, 173, 80, 49, kList},
    {IDC_STATIC, WC_STATIC, u"Icon size:", 166, 175, 88, 8, kLabel},
    {IDC_ICON_SIZE, WC_EDIT, u"", 258, 173, 40, 12, kEdit},
    {IDC_ICON_SIZE_SPIN, UPDOWN_CLASS, u"", 298, 173, 10, 12, kSpin},
    {251, WC_STATIC, u"Play icon:", 12, 192, 64, 8, kLabel},
    {IDC_PLAY_ICON, WC_COMBOBOX, u"", 79, 190, 80, 100, kIconList},
    {253, WC_STATIC, u"Previous icon:", 166, 192, 88, 8, kLabel},
    {IDC_PREV_ICON, WC_COMBOBOX, u"", 258, 190, 80, 100, kIconList},
    {252, WC_STATIC, u"Pause icon:", 12, 209, 64, 8, kLabel},
    {IDC_PAUSE_ICON, WC_COMBOBOX, u"", 79, 207, 80, 100, kIconList},
    {254, WC_STATIC, u"Next icon:", 166, 209, 88, 8, kLabel},
    {IDC_NEXT_ICON, WC_COMBOBOX, u"", 258, 207, 80, 100, kIconList},
    {IDC_STATIC, WC_STATIC, u"Icon color:", 12, 226, 64, 8, kLabel},
    {IDC_ICON_COLOR, WC_BUTTON, u"Icon", 79, 224, 80, 12, kColorButton},
    {IDC_STATIC, WC_STATIC, u"Controls offset:", 166, 226, 88, 8, kLabel},
    {IDC_CONTROLS_OFFSET, WC_EDIT, u"", 258, 224, 40, 12, kEdit},
    {IDC_CONTROLS_OFFSET_SPIN, UPDOWN_CLASS, u"", 298, 224, 10, 12, kSpin},

    {IDC_STATIC, WC_BUTTON, u"Box Shadow", 6, 247, 338, 68, kGroup},
    {IDC_STATIC, WC_STATIC, u"Shadow:", 12, 262, 64, 8, kLabel},
    {IDC_SHADOW_COLOR, WC_BUTTON, u"Shadow", 79, 260, 80, 12, kColorButton},
    {IDC_STATIC, WC_STATIC, u"Alpha:", 166, 262, 88, 8, kLabel},
    {IDC_SHADOW_ALPHA, WC_EDIT, u"", 258, 260, 40, 12, kEdit},
    {IDC_SHADOW_ALPHA_SPIN, UPDOWN_CLASS, u"", 298, 260, 10, 12, kSpin},
    {IDC_STATIC, WC_STATIC, u"Offset x:", 12, 279, 64, 8, kLabel},
    {IDC_SHADOW_OFFSET_X, WC_EDIT, u"", 79, 277, 40, 12, kEdit},
    {IDC_SHADOW_OFFSET_X_SPIN, UPDOWN_CLASS, u"", 119, 277, 10, 12, kSpin},
    {IDC_STATIC, WC_STATIC, u"Blur:", 166, 279, 88, 8, kLabel},
    {IDC_SHADOW_BLUR, WC_EDIT, u"", 258, 277, 40, 12, kEdit},
    {IDC_SHADOW_BLUR_SPIN, UPDOWN_CLASS, u"", 298, 277, 10, 12, kSpin},
    {IDC_STATIC, WC_STATIC, u"Offset y:", 12, 296, 64, 8, kLabel},
    {IDC_SHADOW_OFFSET_Y, WC_EDIT, u"", 79, 294, 40, 12, kEdit},
    {IDC_SHADOW_OFFSET_Y_SPIN, UPDOWN_CLASS, u"", 119, 294, 10, 12, kSpin},
};

// The easing list, index 0 to 12, and the icon font list's first entry.
constexpr DialogInitialString kSettingsPageStrings[] = {
    {IDC_EASING, u"linear"},
    {IDC_EASING, u"ease"},
    {IDC_EASING, u"ease-in"},
    {IDC_EASING, u"ease-out"},
    {IDC_EASING, u"ease-in-out"},
    {IDC_EASING, u"cubic-bezier 1"},
    {IDC_EASING, u"cubic-bezier 2"},
    {IDC_EASING, u"cubic-bezier 3"},
    {IDC_EASING, u"cubic-bezier 4"},
    {IDC_EASING, u"cubic-bezier 5"},
    {IDC_EASING, u"cubic-bezier 6"},
    {IDC_EASING, u"cubic-bezier 7"},
    {IDC_EASING, u"cubic-bezier 8"},
    {IDC_ICON_FONT, u"Font Awesome"},
};

// The right edges line up at 353: 303 + 50 for the Browse and Cancel buttons, 66 + 287 for the
// title and artist boxes. IDOK and IDCANCEL are the ids the dialog manager itself sends for Enter
// and Esc. The two Browse buttons share a caption, so only their ids tell them apart.
constexpr DialogControl kTrackEditorControls[] = {
    {IDC_STATIC, WC_STATIC, u"Filename:", 7, 8, 49, 12, kLabel},
    {IDC_TRACK_FILE, WC_EDIT, u"", 66, 8, 230, 12, kEdit},
    {IDC_BROWSE_TRACK_FILE, WC_BUTTON, u"Browse...", 303, 8, 50, 14, kButton},
    {IDC_STATIC, WC_STATIC, u"Image:", 7, 26, 53, 12, kLabel},
    {IDC_TRACK_IMAGE, WC_EDIT, u"", 66, 26, 230, 12, kEdit},
    {IDC_BROWSE_TRACK_IMAGE, WC_BUTTON, u"Browse...", 303, 26, 50, 14, kButton},
    {IDC_STATIC, WC_STATIC, u"Title:", 7, 44, 44, 12, kLabel},
    {IDC_TRACK_TITLE, WC_EDIT, u"", 66, 44, 287, 12, kEdit},
    {IDC_STATIC, WC_STATIC, u"Artist:", 7, 62, 53, 12, kLabel},
    {IDC_TRACK_ARTIST, WC_EDIT, u"", 66, 62, 287, 12, kEdit},
    {IDOK, WC_BUTTON, u"OK", 249, 90, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, WC_BUTTON, u"Cancel", 303, 90, 50, 14, kButton},
};

}  // namespace

// Both pages have the same size and font. Dialog units are derived from the font, so changing it
// rescales the whole layout. The empty last field means that no list starts with strings.
const DialogTemplate kTracksPageTemplate = {
    IDD_TRACKS_PAGE, kPage, u"Tracks", 350, 320, 8, u"MS Sans Serif", kTracksPageControls, {},
};

// Row order matters beyond Tab: a row inserted between an edit box and its spin button would
// become the spin's buddy. Some rectangles overlap on paper, such as the x angle's spin (103 to
// 113) and the y angle's edit box (from 107); UDS_ALIGNRIGHT moves the spin inside its own edit
// box's right edge, which clears this. Icon labels 250 to 254 have their own ids, so code can
// reach them, unlike those sharing IDC_STATIC. Only the easing and icon font lists get strings
// here; the other combo boxes start empty.
const DialogTemplate kSettingsPageTemplate = {
    IDD_SETTINGS_PAGE, kPage, u"Settings", 350, 320, 8, u"MS Sans Serif", kSettingsPageControls, kSettingsPageStrings,
};

// Unlike the pages, this is a popup with its own frame, caption and close box; closing it that way
// arrives as IDCANCEL, just like the Cancel button. The width of 360 leaves 7 units to the right
// of the controls, matching the labels' 7 on the left.
const DialogTemplate kTrackEditorTemplate = {
    IDD_TRACK_EDITOR,
    DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    u"'",
    360,
    110,
    8,
    u"MS Sans Serif",
    kTrackEditorControls,
    {},
};
