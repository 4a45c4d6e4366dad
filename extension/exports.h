// The library's plain exports, as the host finds them by name.
#pragma once

#include "platform/draw/bitmap.h"

class CQuorvelExtension;

extern "C" {
// Copy the text with lstrcpyn semantics and return min(full length, maxLength).
AFX_EXT_API int GetToolbarText(char16_t* text, unsigned maxLength);
AFX_EXT_API int GetDescription(char16_t* text, unsigned maxLength);
// A new 16 x 16 bitmap, owned by the caller (DeleteObject).
AFX_EXT_API HBITMAP GetToolbarBitmap();
// Null when the object cannot be allocated.
AFX_EXT_API CQuorvelExtension* CreateExtensionObject();
// Null is ignored.
AFX_EXT_API void DeleteExtensionObject(CQuorvelExtension* object);
}

using GetTextFunction = int (*)(char16_t*, unsigned);
using GetToolbarBitmapFunction = HBITMAP (*)();
using CreateExtensionObjectFunction = CQuorvelExtension* (*)();
using DeleteExtensionObjectFunction = void (*)(CQuorvelExtension*);
