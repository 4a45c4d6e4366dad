// FontFace: one face of a font file, opened with FreeType. Only the outline layer includes
// this header; the rest of the system sees fonts through font_collection.h.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/draw/font_style.h"
#include "platform/base/regular_file.h"

namespace Outline {

class FontFace {
public:
    // Every face the file holds, in file order; empty when the file is missing, no regular file
    // (a FIFO or a device is never waited on), larger than 256 MiB or no font. The faces of a
    // few files are kept for the next call on the same thread, while each file stays the same
    // (file_reuse.h): the same faces are handed out again.
    static std::vector<std::shared_ptr<FontFace>> OpenFile(const char16_t* path);
    // The face that the system's font configuration matches for a generic family name such
    // as "sans-serif"; null when it matches nothing that can be opened.
    static std::shared_ptr<FontFace> MatchSystemFont(const char* genericName);

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // The face belongs to the caller's thread for as long as it holds the FontFace.
    FT_Face Handle() const { return m_face; }
    const CString& FamilyName() const { return m_familyName; }
    int Style() const { return m_style; }

private:
    using FileBytes = std::shared_ptr<const MappedFile>;

    FontFace(FT_Face face, FileBytes bytes);
    static FileBytes ReadFontFile(const std::string& nativePath);
    static std::vector<std::shared_ptr<FontFace>> OpenFaces(const FileBytes& bytes);
    static std::shared_ptr<FontFace> Open(const FileBytes& bytes, FT_Long index);

    FT_Face m_face;
    // FreeType reads the face from these bytes for as long as it is open.
    FileBytes m_bytes;
    CString m_familyName;
    int m_style;
};

}  // namespace Outline
