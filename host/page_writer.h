// A published page holding one object: its style sheet, scripts and markup.
#pragma once

#include <string>

#include "host/object_session.h"

// Publishes into `folder` (ending with a separator) as `pageName`; returns the page's path.
// Throws HostError(kBadInput), before anything is written, when published files would
// overwrite each other or the document; HostError(kFileError) when a file cannot be written
// (after writing all it can: the page stays). Missing track files are warned about.
std::string PublishPage(ObjectSession& session, const std::string& folder, const std::string& pageName);
