// The screen that drawing is for: its resolution and its area.
#pragma once

#include "platform/base/win_types.h"

// Logical pixels per inch of the screen: the primary screen's, unless a resolution was set
// for the whole process (tests).
int GetScreenResolution();
// 0 goes back to the screen's own.
void SetScreenResolution(int dpi);

// The primary screen's rectangle in pixels, or the part of it left free for windows when
// `available`; empty when there is no screen.
RECT GetScreenArea(bool available);
