// marvane edit: the designer window a user works in. The object's design view at its place on
// the page, redrawn after every change; a breakpoint selector; Properties (a button, the Object
// menu and a double-click on the object); Publish..., which publishes the page into a folder
// as `publish` does and reports what it wrote or what failed; Save (Ctrl+S); and a question
// before closing with unsaved changes.
#pragma once

#include "host/options.h"

// marvane edit FILE [--breakpoints LIST] [--screenshot PNG]: the breakpoints offered besides
// the desktop (-1) are LIST (default 768,480) and any --breakpoint given. With --screenshot the
// window is saved as a PNG file once it shows, and closed. Throws HostError.
int Edit(const Options& options);
