// The demo command: a page whose six tracks are tones and covers made on the spot.
#pragma once

#include "host/options.h"

// Publishes the demo page into options.out ("marvane-demo/" when empty) and prints its
// path and how to open it. Throws HostError.
int Demo(const Options& options);
