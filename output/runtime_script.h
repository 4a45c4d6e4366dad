#pragma once

#include "res/runtime_script.h"

// The runtime script as published; the resource that carries it is in res/runtime_script.h.
inline constexpr char16_t kScriptFileName[] = u"marvane.min.js";
// Only its extension matters: it asks for the publish sub-folder of script files.
inline constexpr char16_t kScriptProbe[] = u"x.js";
