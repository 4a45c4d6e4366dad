// The entries of an icon map file.
#pragma once

#include <memory>

#include "icons/icon_map_entries.h"
#include "platform/base/cstring.h"

// For each member of the root named "icons" (without regard to case), each icon in it and each
// member of the icon, in order: the member's value with its character references decoded, "|",
// and the icon's name. Empty when the file cannot be read or parsed (CIconMapDocument::LoadFile).
// The file is read as the map document reads it, but the tree is built only as far as the entries
// go, so that reading a map holds at most 8 times the file's size at once (5 times for a map of
// short words, the worst shape), however it is shaped. The entries of a few files are kept for
// the next call on the same thread while each file stays the same (platform/base/file_reuse.h), so a
// map is parsed again only when it changed.
std::shared_ptr<const CIconMapEntries> ReadIconMapFile(const CString& path);
// Why the file at `path` is not read as a map (it is no regular file, it is larger than
// kMaxIconMapFileSize, it cannot be opened), or empty when it is.
CString IconMapFileRefusal(const CString& path);
