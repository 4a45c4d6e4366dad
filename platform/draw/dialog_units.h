// Dialog units: a quarter of the average character width and an eighth of the character
// height of the dialog's font, measured the way the original platform measures them.
//
// The original desktop's dialog fonts ("MS Sans Serif", "MS Shell Dlg", "Microsoft Sans
// Serif", "Tahoma") are not installed here; they are drawn in Liberation Sans, which set-up
// installs (fonts-liberation2) and which keeps the proportions of those faces (it is metric
// compatible with Arial, whose widths match MS Sans Serif's closely), so that labels fit the
// space the templates give them. DejaVu Sans, though usually present, is wider and taller.
#pragma once

#include "platform/base/cstring.h"
#include "platform/draw/gdi_objects.h"
#include "platform/base/geometry.h"

// The installed face that draws a template's face.
CString DialogFace(const char16_t* templateFace);
// The logical font of a template's face at its point size on a device of `dpi`.
LOGFONT DialogLogFont(const char16_t* templateFace, int pointSize, int dpi);

struct DialogBaseUnits {
    int cx;  // average width of the 52 letters A-Z a-z, rounded to the nearest pixel
    int cy;  // the font's height (ascent plus descent)
};
DialogBaseUnits MeasureDialogBaseUnits(const LOGFONT& font);

// Each coordinate alone: x and widths by cx / 4, y and heights by cy / 8, rounded.
int DialogUnitsToPixelsX(const DialogBaseUnits& units, int x);
int DialogUnitsToPixelsY(const DialogBaseUnits& units, int y);
// Left, top, right and bottom each mapped alone (MapDialogRect).
RECT MapDialogRect(const DialogBaseUnits& units, const RECT& rect);
