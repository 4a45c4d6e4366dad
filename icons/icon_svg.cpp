// Placeholder until the glyph outline layer exists: no icon has an outline yet.
#include "core/quorvel_extension.h"

CString CQuorvelExtension::GetIconSVG(const CString&) const
{
    return CString();
}
