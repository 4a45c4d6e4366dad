#pragma once

#include <vector>

#include "platform/base/resources.h"

// Every resource the extension carries, for registration when the module is loaded.
std::vector<EmbeddedResource> ExtensionResources();
