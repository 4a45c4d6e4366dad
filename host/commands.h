#pragma once

#include "host/options.h"

// Runs the command; returns the exit status, or throws HostError.
int RunCommand(const Options& options);
