// The control ids of the dialog templates (dialog_templates.cpp), by what each control is.
#pragma once

// The Tracks page.
constexpr int IDC_TRACK_LIST = 287;
// The ids follow no numeric order, so code cannot step through a page's controls as a range; the
// tab order comes from the template's rows.
constexpr int IDC_ADD_TRACK = 1239;
constexpr int IDC_EDIT_TRACK = 1240;
constexpr int IDC_REMOVE_TRACK = 1347;
constexpr int IDC_REMOVE_ALL_TRACKS = 303;
constexpr int IDC_MOVE_TRACK_UP = 291;
constexpr int IDC_MOVE_TRACK_DOWN = 292;

// The track editor.
constexpr int IDC_TRACK_FILE = 5022;
constexpr int IDC_BROWSE_TRACK_FILE = 5023;
constexpr int IDC_TRACK_TITLE = 5024;
constexpr int IDC_TRACK_IMAGE = 5025;
constexpr int IDC_BROWSE_TRACK_IMAGE = 5026;
constexpr int IDC_TRACK_ARTIST = 5027;

// The Settings page: General.
constexpr int IDC_BORDER_COLOR = 157;
constexpr int IDC_BORDER_WIDTH = 5088;
// A spin button's id has no fixed distance from its edit box's: here 5089 follows 5088, yet
// IDC_ANGLE_X_SPIN is 5072 and its edit box 5094. Name both instead of computing one from the
// other.
constexpr int IDC_BORDER_WIDTH_SPIN = 5089;
constexpr int IDC_EASING = 5044;
constexpr int IDC_DURATION = 5098;
constexpr int IDC_DURATION_SPIN = 5099;
constexpr int IDC_ANGLE_X = 5094;
constexpr int IDC_ANGLE_X_SPIN = 5072;
constexpr int IDC_ANGLE_Y = 5095;
constexpr int IDC_ANGLE_Y_SPIN = 5073;
constexpr int IDC_ANGLE_Z = 5096;
constexpr int IDC_ANGLE_Z_SPIN = 5074;
// Perspective and scale are edit boxes without a spin button, so no _SPIN id goes with them.
constexpr int IDC_PERSPECTIVE = 5100;
constexpr int IDC_SCALE = 5101;
constexpr int IDC_OPACITY = 5070;
constexpr int IDC_OPACITY_SPIN = 5071;

// Text.
constexpr int IDC_FONT_NAME = 5043;
constexpr int IDC_FONT_SIZE = 5042;
constexpr int IDC_TEXT_COLOR = 155;
constexpr int IDC_PADDING_H = 5062;
constexpr int IDC_PADDING_H_SPIN = 5065;
constexpr int IDC_PADDING_V = 5068;
constexpr int IDC_PADDING_V_SPIN = 5069;
constexpr int IDC_BACKGROUND_COLOR = 151;
constexpr int IDC_BACKGROUND_ALPHA = 5090;
constexpr int IDC_BACKGROUND_ALPHA_SPIN = 5091;

// Icons.
constexpr int IDC_ICON_FONT = 276;
constexpr int IDC_ICON_SIZE = 5034;
constexpr int IDC_ICON_SIZE_SPIN = 5035;
// 277 to 280 run play, pause, previous, next, while the template's tab order puts previous before
// pause.
constexpr int IDC_PLAY_ICON = 277;
constexpr int IDC_PAUSE_ICON = 278;
constexpr int IDC_PREV_ICON = 279;
constexpr int IDC_NEXT_ICON = 280;
constexpr int IDC_ICON_COLOR = 164;
constexpr int IDC_CONTROLS_OFFSET = 5092;
constexpr int IDC_CONTROLS_OFFSET_SPIN = 5093;

// Box Shadow.
constexpr int IDC_SHADOW_COLOR = 153;
constexpr int IDC_SHADOW_ALPHA = 1006;
constexpr int IDC_SHADOW_ALPHA_SPIN = 615;
// The offsets' spin buttons are two above their edit boxes: 609 with 611, and 610 with 612.
constexpr int IDC_SHADOW_OFFSET_X = 609;
constexpr int IDC_SHADOW_OFFSET_X_SPIN = 611;
constexpr int IDC_SHADOW_BLUR = 1005;
constexpr int IDC_SHADOW_BLUR_SPIN = 614;
constexpr int IDC_SHADOW_OFFSET_Y = 610;
constexpr int IDC_SHADOW_OFFSET_Y_SPIN = 612;
