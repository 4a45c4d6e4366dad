// Placeholder until the icon tables exist.
#include "icons/icon_map.h"

#include "core/quorvel_extension.h"

CString FindFontAwesomeGlyph(const CString&) { return CString(); }
char16_t FindMaterialIconCode(const CString&) { return 0xE88A; }
CString FindMaterialIconGlyph(const CString& iconName) { return CString(FindMaterialIconCode(iconName)); }
void CQuorvelExtension::GetIconFontMap(const CString&, CStringArray&) const {}
CString CQuorvelExtension::GetIconFontGlyph(const CString&, const CString&) { return CString(); }
CString CQuorvelExtension::GetIconSVGGlyph(const CString&) const { return CString(char16_t(0xF100)); }
