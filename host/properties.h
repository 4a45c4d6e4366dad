// marvane properties: the object's property sheet over a window of the host's.
#pragma once

#include "host/options.h"

// marvane properties FILE [--screenshot DIR]: shows the sheet with a host window as parent;
// prints "stored FILE" when OK changed the object (which is then saved as `set` saves), else
// "unchanged FILE". With --screenshot the Tracks page, the track editor opened by Add, the
// Settings page and the Settings page with the Material Icons family chosen are saved into DIR
// as PNG files, and the sheet ends as Cancel. Throws HostError.
int ShowProperties(const Options& options);
