/*
 * Groups opened font faces into families by name and picks a face by style. Families hold their
 * faces through shared pointers, so a family or Font copied out of a collection outlives it. A
 * failed look-up gives a family without faces, and a Font made from that is invalid.
 */
#include "platform/draw/font_collection.h"

#include <cmath>

#include "platform/draw/font_face.h"

namespace Outline {

FontFamily FontFamily::FromName(const CString& name, const PrivateFontCollection& collection)
{
    for (const FontFamily& family : collection.m_families) {
        if (CompareNoCase(family.m_name.view(), name.view()) == 0)
            return family;
    }
    return FontFamily();
}

const FontFamily& FontFamily::GenericSansSerif()
{
    // Set up once, even with several threads asking; a failed match is kept as well and not tried
    // again.
    static const FontFamily family = [] {
        FontFamily found;
        if (std::shared_ptr<FontFace> face = FontFace::MatchSystemFont("sans-serif")) {
            found.m_name = face->FamilyName();
            found.m_faces.push_back(std::move(face));
        }
        return found;
    }();
    return family;
}

std::shared_ptr<FontFace> FontFamily::GetFace(int style) const
{
    // The style must match as a whole: bold italic does not settle for a bold face but falls back
    // to the regular one.
    for (const auto& face : m_faces) {
        if (face->Style() == style)
            return face;
    }
    for (const auto& face : m_faces) {
        if (face->Style() == FontStyleRegular)
            return face;
    }
    return m_faces.empty() ? nullptr : m_faces.front();
}

bool PrivateFontCollection::AddFontFile(const char16_t* path)
{
    std::vector<std::shared_ptr<FontFace>> faces = FontFace::OpenFile(path);
    if (faces.empty())
        return false;
    for (auto& face : faces) {
        // Looked up anew for every face, because adding a family may move the vector's elements
        // and leave an older pointer dangling.
        FontFamily* family = nullptr;
        for (FontFamily& known : m_families) {
            if (CompareNoCase(known.m_name.view(), face->FamilyName().view()) == 0)
                family = &known;
        }
        if (!family) {
            m_families.emplace_back();
            family = &m_families.back();
            family->m_name = face->FamilyName();
        }
        family->m_faces.push_back(std::move(face));
    }
    return true;
}

Font::Font(const FontFamily& family, float emSize, int style)
    : m_family(family), m_emSize(emSize), m_style(style),
      m_valid(family.IsValid() && std::isfinite(emSize) && emSize > 0)
{
}

}  // namespace Outline
