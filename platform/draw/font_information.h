// What a font file says about itself, read with FreeType: the stand-in for the system's
// font resource information.
#pragma once

#include "platform/base/cstring.h"

// The family name of the first face in the font file, as GDI would know the font: the
// Windows family name of the name table (US English preferred), else FreeType's family
// name. Empty when the file cannot be read as a font.
CString ReadFontFamilyName(const char16_t* path);

// One face of a font file, as the system's font enumeration describes it: the family name as
// above, and whether the face is symbol-encoded (it has the Microsoft symbol character map).
// valid is false when the file has no such face.
struct FontFaceInformation {
    bool valid = false;
    CString family;
    bool symbol = false;
};
FontFaceInformation ReadFontFaceInformation(const char16_t* path, int index);
