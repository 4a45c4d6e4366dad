#pragma once

#include "platform/cstring.h"

// The two icon fonts whose names the extension knows without a map file.
bool IsFontAwesome(const CString& name);     // exactly "Font Awesome" or "FontAwesome"
bool IsMaterialIcons(const CString& name);   // exactly "Material Icons"
