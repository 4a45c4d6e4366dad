// Helpers for publishing: file references, folders and the script file.
#pragma once

#include "platform/base/cstring.h"

// True when a lower-cased copy holds "http:" or "https:" anywhere.
bool IsUrl(const char16_t* text);
// The text after the last path separator ("\" or "/"), or the whole text.
CString FileNameFromPath(const char16_t* path);
// Creates every folder along `path`, then `path` itself; failures are ignored.
void CreateFolderChain(const char16_t* path);
// Writes the extension's resource `name` of `type` as `folder` + "\" + `name`. The name is
// written in lower case; the folder is left as the host gave it, since the file system
// here tells letter cases apart. The file is written beside its place and renamed into it, so
// a failure leaves no partial file. False, with why in `reason` when given, on failure.
bool WriteResourceToFile(const char16_t* name, const char16_t* type, const char16_t* folder, CString* reason = nullptr);
// Where WriteResourceToFile writes: `folder` without its trailing separators, "\", the name in
// lower case.
CString ResourceFilePath(const char16_t* name, const char16_t* folder);
