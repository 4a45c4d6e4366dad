// Listing the installed fonts as the original platform's EnumFontsW does, through fontconfig:
// the system's fonts and those the process registered (font_registry.h).
#pragma once

#include "platform/draw/device_context.h"
#include "platform/draw/gdi_objects.h"
#include "platform/base/win_types.h"

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE SYMBOL_CHARSET = 2;

constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;

using FONTENUMPROCW = int (*)(const LOGFONT* logFont, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);

// Calls `callback` once per typeface (its regular face where it has one) when face is null,
// else once per face of that typeface, in the order of the face names; stops when the callback
// returns 0 and returns the callback's last answer (1 when nothing was listed). The type is
// TRUETYPE_FONTTYPE for TrueType outlines (TrueType and OpenType fonts with "glyf" outlines),
// RASTER_FONTTYPE for bitmap fonts and 0 for other outlines (OpenType with CFF, Type 1); a
// face with a symbol character map has SYMBOL_CHARSET in lfCharSet and tmCharSet, every other
// ANSI_CHARSET. The face name is the font's Windows family name.
int EnumFontsW(HDC hdc, const char16_t* face, FONTENUMPROCW callback, LPARAM data);
