// The object's markup. Not built yet: the page carries no markup of the object until it is.
#include "core/quorvel_extension.h"

CString CQuorvelExtension::GetHtml(const char16_t*)
{
    return CString();
}
