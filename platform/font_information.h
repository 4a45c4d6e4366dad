// What a font file says about itself, read with FreeType: the stand-in for the system's
// font resource information.
#pragma once

#include "cstring.h"

// The family name of the first face in the font file, as GDI would know the font: the
// Windows family name of the name table (US English preferred), else FreeType's family
// name. Empty when the file cannot be read as a font.
CString ReadFontFamilyName(const char16_t* path);
