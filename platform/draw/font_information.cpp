/*
 * Finds the family name and symbol encoding of one face in a font file. The path is opened through
 * FontFace, the face is picked by index, and its name table is searched for a Windows family name,
 * with FreeType's own name as the fallback. The name-only call is the same lookup for face 0.
 */
#include "platform/draw/font_information.h"

#include <ft2build.h>
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include "platform/draw/font_face.h"

namespace {

CString FromUtf16BigEndian(const FT_Byte* bytes, FT_UInt length)
{
    CString text;
    // Two bytes make one unit, high byte first: 0x00 0x41 gives U+0041. An odd last byte is
    // dropped.
    for (FT_UInt i = 0; i + 1 < length; i += 2)
        text += char16_t((bytes[i] << 8) | bytes[i + 1]);
    return text;
}

// Symbol-encoded fonts (many icon fonts) carry their Windows names in UTF-16 as well.
CString WindowsFamilyName(FT_Face face)
{
    CString found;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.platform_id != TT_PLATFORM_MICROSOFT
            || name.name_id != TT_NAME_ID_FONT_FAMILY
            || (name.encoding_id != TT_MS_ID_UNICODE_CS && name.encoding_id != TT_MS_ID_SYMBOL_CS))
            continue;
        const CString text = FromUtf16BigEndian(name.string, name.string_len);
        if (text.IsEmpty())
            continue;
        if (name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES)
            return text;
        // The first usable name in another language is kept while the search goes on for a US
        // English one.
        if (found.IsEmpty())
            found = text;
    }
    return found;
}

}  // namespace

CString ReadFontFamilyName(const char16_t* path)
{
    return ReadFontFaceInformation(path, 0).family;
}

FontFaceInformation ReadFontFaceInformation(const char16_t* path, int index)
{
    const auto faces = Outline::FontFace::OpenFile(path);
    if (index < 0 || std::size_t(index) >= faces.size())
        return {};
    // The handle is borrowed, so faces has to outlive its last use below.
    const FT_Face face = faces[std::size_t(index)]->Handle();
    FontFaceInformation information;
    information.valid = true;
    information.family = WindowsFamilyName(face);
    if (information.family.IsEmpty())
        information.family = faces[std::size_t(index)]->FamilyName();
    for (FT_Int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL)
            information.symbol = true;
    return information;
}
