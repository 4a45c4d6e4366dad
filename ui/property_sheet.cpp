// The property sheet. Not built yet: Properties leaves the object unchanged.
#include "core/quorvel_extension.h"

void CQuorvelExtension::Properties(HWND) {}
