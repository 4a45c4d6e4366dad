#pragma once

// A length in pixels at 96 dpi scaled to the resolution: itself at exactly 96 dpi, unchanged
// below 10 % more than that (100 dpi keeps 18 at 18), else scaled and rounded (120 dpi makes
// 18 into 23).
int ScaleByDpi(int dpi, int length);
