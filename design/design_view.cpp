// The design-view preview. Not built yet: the host's editor shows nothing for the object.
#include "core/quorvel_extension.h"

void CQuorvelExtension::Draw(HDC, const RECT*) {}
