// The help document: a PDF file beside the extension's own file, with the same base name.
#pragma once

#include "platform/base/cstring.h"

// The help document of the module file at `modulePath`: in the file's name, every ".qvx64",
// then every ".qvx", then every ".uqvx" becomes ".pdf" (case-sensitive). Empty when the name
// holds none of them, so that the module itself is never handed to the desktop; the folders
// are left as they are, whatever their names hold.
CString HelpDocumentPath(const CString& modulePath);

// Opens the help document of the extension's module with the desktop's default program for
// it. A missing document, or one nothing opens, is passed over silently.
void OpenHelpDocument();
