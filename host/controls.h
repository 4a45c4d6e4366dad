// The property sheet's controls on a window of their own, to try them or to picture them.
#pragma once

#include "host/options.h"

// marvane controls [--screenshot DIR] [--dpi N]: a colour picker, the play icon lists of
// Font Awesome and of Material Icons, and the font list, with the font library's fonts
// registered. With --screenshot the window is pictured - as it opens, with the picker's
// palette open (a cell highlighted, its tooltip shown), with each icon list dropped and with
// the font list dropped - into DIR (made when missing) and closed again; each file's path is
// printed. Without it the window stays until it is closed, which needs a display. Throws
// HostError.
int Controls(const Options& options);
