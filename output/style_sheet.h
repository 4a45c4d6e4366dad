// The object's style sheet: seventeen CSS rules addressed to "#$ID$" and the host's wrapper
// "#qv_$ID$", made from the settings as they are stored.
#pragma once

#include "core/extension_settings.h"
#include "platform/base/cstring.h"

CString GetStyleSheet(const ExtensionSettings& settings);
// The CSS timing function of an easing index, empty for an index outside the table.
CString GetEasing(int easing);
