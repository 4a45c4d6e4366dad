// The word a command gives when an icon font's map file is there but is not read.
#pragma once

#include <string>

#include "host/extension_library.h"
#include "platform/base/cstring.h"

// "marvane: warning: ..." naming the map file of the icon font, as the object finds it, and why it
// is not read, with a line end; empty when the font's map is read or it has none.
std::string IconMapWarning(const ExtensionLibrary& library, CQuorvelExtension* object, const CString& fontName);
