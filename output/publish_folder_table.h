// The host's publish folder list read once for many lookups.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/string_array.h"

// The extension of `path` as the path splitter gives it, after its "." (the last of the last
// component), as it stands: "MP3" for "C:\Music\Song.MP3", empty for "Song."; none when the last
// component holds no ".".
std::optional<std::u16string_view> PublishExtensionOf(std::u16string_view path);

// Lower-cases the stored entries as a lookup of GetPublishSubFolder always has, then answers
// lookups from the fields it read: the second field of the last entry whose first field is the
// path's extension in lower case, else empty.
class CPublishFolderTable {
public:
    explicit CPublishFolderTable(CStringArray& folders);
    CString SubFolderOf(std::u16string_view path) const;

private:
    std::vector<std::pair<CString, CString>> m_entries; // extension, sub-folder
};
