// Icon fonts in the font library: one sub-folder per font, named exactly like the font.
#include "icons/icon_font_location.h"

#include "icons/known_icon_fonts.h"
#include "platform/base/file_find.h"
#include "platform/base/file_system.h"
#include "platform/draw/font_information.h"

namespace {

// The font name comes from a document, and it is joined into a path.
bool IsFontFolderName(const CString& name)
{
    if (name == u"." || name == u"..")
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (IsPathSeparator(name[i]))
            return false;
    return true;
}

}  // namespace

bool IsFontAwesome(const CString& name)
{
    return name == u"Font Awesome" || name == u"FontAwesome";
}

bool IsMaterialIcons(const CString& name)
{
    return name == u"Material Icons";
}

FontFolderMatch FindInFontFolder(const CString& libraryFolder, const CString& fontName, const char16_t* wildcard)
{
    FontFolderMatch match;
    // Without a library the pattern would be relative to whatever the current folder is.
    if (libraryFolder.IsEmpty() || !IsFontFolderName(fontName))
        return match;
    CFileFind finder;
    bool more = finder.FindFile(libraryFolder + fontName + u"\\" + wildcard);
    match.matched = more;
    while (more) {
        more = finder.FindNextFile();
        if (match.first.IsEmpty())
            match.first = finder.GetFilePath();
        if (!finder.IsDirectory()) {
            match.path = finder.GetFilePath();
            break;
        }
    }
    return match;
}

CString GetIconFontFileName(const CString& libraryFolder, const CString& fontName)
{
    return FindInFontFolder(libraryFolder, fontName, u"*.ttf").path;
}

CString GetFontAwesomeFileName(const CString& fontAwesomeFolder)
{
    return fontAwesomeFolder + u"fontawesome-webfont.ttf";
}

CString GetFamilyName(const CString& libraryFolder, const CString& fontName)
{
    for (const KnownIconFont& font : KnownIconFonts)
        if (fontName == font.name)
            return font.familyName;
    const CString file = GetIconFontFileName(libraryFolder, fontName);
    if (file.IsEmpty())
        return fontName;
    const CString family = ReadFontFamilyName(file);
    return family.IsEmpty() ? fontName : family;
}
