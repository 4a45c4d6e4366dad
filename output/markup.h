// The object's markup: the root, the cube with one face per track (at most six) and the
// control bar whose icons are inline SVG paths. The runtime script finds them by class.
#pragma once

#include <functional>

#include "core/extension_settings.h"
#include "icons/icon_svg.h"
#include "platform/base/cstring.h"

// How the page refers to a track's file (its audio or image field): a web address as it is, a
// local file where publishing puts it.
using FileReference = std::function<CString(const CString& file)>;

// The four icons all come from `icons`, one reading of the icon font and its map.
CString GetMarkup(const ExtensionSettings& settings, const FileReference& reference, const CIconSvgSource& icons);
