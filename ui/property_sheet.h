// The object's property sheet: the Tracks page and the Settings page on copies of the
// settings, which only OK brings back.
#pragma once

#include "core/extension_settings.h"
#include "platform/base/win_types.h"

// Shows the sheet modally over `parent`, the Settings page offering the icon fonts of the font
// library. True, with the pages' values copied back into `settings`, when it ends with OK;
// false, and `settings` as they were, otherwise.
bool EditSettings(HWND parent, ExtensionSettings& settings, const CString& fontLibraryFolder);
