// A published page holding objects: their style sheets, scripts and markup.
#pragma once

#include <string>
#include <vector>

#include "host/object_session.h"

// Publishes the objects, laid out left to right, into `folder` (ending with a separator) as
// `pageName`; returns the page's path. Throws HostError(kBadInput), before anything is
// written, when a publish sub-folder is no relative name inside `folder`, or when published
// files would overwrite each other or a document, or one would lie where another needs a
// folder; HostError(kFileError) when a file cannot be written (after writing all it can: the
// page stays). Missing track files are warned about.
std::string PublishPage(
    const std::vector<ObjectSession*>& sessions, const std::string& folder, const std::string& pageName);
// The same, telling `report` what was written and what was not instead of warning; it throws as
// the other does, with the report filled as far as the publish came.
class PublishReport;
std::string PublishPage(const std::vector<ObjectSession*>& sessions, const std::string& folder,
                        const std::string& pageName, PublishReport& report);
