// Placeholder until icon fonts can be found in the library.
#include "icons/icon_font_location.h"

#include "core/quorvel_extension.h"

bool IsFontAwesome(const CString& name) { return name == u"Font Awesome" || name == u"FontAwesome"; }
bool IsMaterialIcons(const CString& name) { return name == u"Material Icons"; }
CString CQuorvelExtension::GetIconFontFileName(const CString&) const { return CString(); }
CString CQuorvelExtension::GetFontAwesomeFileName() const { return m_fontAwesomeFolder + u"fontawesome-webfont.ttf"; }
CString CQuorvelExtension::GetFamilyName(const CString& fontName) const { return fontName; }
