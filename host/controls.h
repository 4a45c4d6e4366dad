// The property sheet's controls where a user meets them, to try them or to picture them.
#pragma once

#include "host/options.h"

// marvane controls [--screenshot DIR] [--dpi N]: a new object's property sheet, from the loaded
// library over a host window, open on its Settings page (the border's picker holding
// Firebrick), with the font library's fonts registered. With --screenshot the sheet is
// pictured - as the page opens, with the border picker's palette open (a cell highlighted, its
// tooltip shown), with the play icon list dropped for Font Awesome and again for Material
// Icons, and with the font list dropped - into DIR (made when missing) and cancelled; each
// file's path is printed. Without it the sheet stays until it is closed, which needs a display;
// nothing is stored either way. Throws HostError.
int Controls(const Options& options);
