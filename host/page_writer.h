// A published page holding objects: their style sheets, scripts and markup.
#pragma once

#include <string>
#include <vector>

#include "host/object_session.h"

// Publishes the objects, laid out left to right, into `folder` (ending with a separator) as
// `pageName`; returns the page's path. Throws HostError when a file cannot be written.
std::string PublishPage(
    const std::vector<ObjectSession*>& sessions, const std::string& folder, const std::string& pageName);
