// Where an icon font lives in the host's font library, and what it is called.
#pragma once

#include "platform/base/cstring.h"

// The two icon fonts whose names the extension knows without a map file.
bool IsFontAwesome(const CString& name);     // exactly "Font Awesome" or "FontAwesome"
bool IsMaterialIcons(const CString& name);   // exactly "Material Icons"

// A search in the sub-folder of one icon font: libraryFolder + fontName + "\" + wildcard.
// `path` is the first match that is not a directory, in file-system order; `matched` tells
// whether anything matched at all, directories included, and `first` is the first match. An
// unset library, and a font name that could lead out of the library (a path separator, "." or
// ".."), match nothing.
struct FontFolderMatch {
    CString path;
    bool matched = false;
    CString first;
};
FontFolderMatch FindInFontFolder(const CString& libraryFolder, const CString& fontName, const char16_t* wildcard);

// The font file of an icon font in the library (its first .ttf file), or empty. A name holding
// a path separator, or "." or "..", finds nothing: a document cannot reach outside the library.
CString GetIconFontFileName(const CString& libraryFolder, const CString& fontName);
// The host's own Font Awesome file in its folder.
CString GetFontAwesomeFileName(const CString& fontAwesomeFolder);
// The family name drawing finds the font by: the known fonts' own, else the one in the font
// file, else the font name itself.
CString GetFamilyName(const CString& libraryFolder, const CString& fontName);
