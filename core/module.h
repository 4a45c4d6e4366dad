#pragma once

#include "platform/base/module.h"

// The extension's own module, from which its resources and its file path are read.
HMODULE ExtensionModule();
