#pragma once

#include <vector>

#include "platform/resources.h"

// Every resource the extension carries, for registration when the module is loaded.
std::vector<EmbeddedResource> ExtensionResources();
