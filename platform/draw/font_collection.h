// Fonts for outlines, as GDI+ offers them: a private collection of font files, its font
// families, and fonts of a family at an em size in pixels.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/draw/font_style.h"

namespace Outline {

class FontFace;
class PrivateFontCollection;

// A family: the faces of one family name. A default-made family is invalid, as is one
// that a look-up did not find; copies share the faces.
class FontFamily {
public:
    FontFamily() = default;

    // The family of that name (compared without case) in the collection, else invalid.
    static FontFamily FromName(const CString& name, const PrivateFontCollection& collection);
    // The system's sans-serif family, found on first use and kept for the life of the
    // process; invalid when the system has no font for it.
    static const FontFamily& GenericSansSerif();

    bool IsValid() const { return !m_faces.empty(); }
    CString GetFamilyName() const { return m_name; }
    // The face of that style, else the regular face, else the first; null when invalid.
    std::shared_ptr<FontFace> GetFace(int style) const;

private:
    friend class PrivateFontCollection;

    CString m_name;
    std::vector<std::shared_ptr<FontFace>> m_faces;
};

class PrivateFontCollection {
public:
    // False, leaving the collection as it was, when the file is missing or holds no face
    // that can be read.
    bool AddFontFile(const char16_t* path);

    int GetFamilyCount() const { return int(m_families.size()); }
    // The families, in the order their first faces were added.
    const std::vector<FontFamily>& GetFamilies() const { return m_families; }

private:
    friend class FontFamily;

    std::vector<FontFamily> m_families;
};

// A font: a family at an em size in pixels and a style.
class Font {
public:
    // Invalid when the family is, or when the size is not a positive finite number.
    Font(const FontFamily& family, float emSize, int style = FontStyleRegular);

    bool IsValid() const { return m_valid; }
    const FontFamily& GetFamily() const { return m_family; }
    float GetSize() const { return m_emSize; }
    int GetStyle() const { return m_style; }

private:
    FontFamily m_family;
    float m_emSize;
    int m_style;
    bool m_valid;
};

}  // namespace Outline
