// A published page holding objects: their style sheets, scripts and markup.
#pragma once

#include <string>
#include <vector>

#include "host/object_session.h"

// What a page says above its objects: a heading (also the page's title) and a line under it,
// HTML text; without a heading the page holds the objects alone, titled "Marvane", and the
// objects start at the first one's place.
struct PageIntro {
    std::string heading;
    std::string line;
};

// Publishes the objects into `folder` (ending with a separator) as `pageName`, an HTML page
// with a language, a viewport for phones and a main landmark holding the objects left to right,
// wrapping onto new rows on a narrow screen (centred under the intro when there is one); returns
// the page's path. Throws HostError(kBadInput), before anything is written, when the page's
// path is not UTF-8, when a publish sub-folder is no relative name inside `folder`, or when published files would overwrite each
// other or a document, or one would lie where another needs a folder; HostError(kFileError) when
// a file cannot be written (after writing all it can: the page stays). Missing track files are
// warned about.
std::string PublishPage(const std::vector<ObjectSession*>& sessions, const std::string& folder,
    const std::string& pageName, const PageIntro& intro = {});
// The same, telling `report` what was written and what was not instead of warning; it throws as
// the other does, with the report filled as far as the publish came.
class PublishReport;
std::string PublishPage(const std::vector<ObjectSession*>& sessions, const std::string& folder,
    const std::string& pageName, PublishReport& report, const PageIntro& intro = {});
