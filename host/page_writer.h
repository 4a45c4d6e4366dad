// A published page holding one object: its style sheet, scripts and markup.
#pragma once

#include <string>

#include "host/object_session.h"

// Publishes into `folder` (ending with a separator) as `pageName`; returns the page's path.
// Throws HostError when a file cannot be written.
std::string PublishPage(ObjectSession& session, const std::string& folder, const std::string& pageName);
