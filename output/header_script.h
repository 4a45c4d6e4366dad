#pragma once

#include "core/extension_settings.h"
#include "platform/base/string_array.h"

// The script element of the runtime script, in the publish sub-folder of script files (none
// when empty).
CString GetScriptElement(const CString& scriptSubFolder);
// The statement that starts the player on "#$ID$" with the three rotation angles.
CString GetDocumentReadyScript(const ExtensionSettings& settings);
// Adds the libraries the page needs to the host's list, each once: jQuery 1.12.4.
void IncludeLibraries(CStringArray& resources);
// Appends `text` unless the list already holds it (exact, case-sensitive comparison).
void AddUnique(CStringArray& list, const CString& text);
