/*
 * Finds the sub-folder listed for a path's extension. The constructor splits the
 * "extension|sub-folder" entries into pairs once, and each lookup searches those pairs, so later
 * changes to the list go unseen.
 */
#include "output/publish_folder_table.h"

#include "output/formatting.h"
#include "platform/base/file_system.h"

std::optional<std::u16string_view> PublishExtensionOf(std::u16string_view path)
{
    // `i` stays one past the character looked at, so the unsigned index cannot wrap. A separator
    // met before a dot ends the search: "a.b\c" has no extension.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1]))
            return std::nullopt;
        if (path[i - 1] == u'.')
            return path.substr(i);
    }
    return std::nullopt;
}

CPublishFolderTable::CPublishFolderTable(CStringArray& folders)
{
    for (int i = 0; i < folders.GetSize(); ++i) {
        CString& entry = folders.ElementAt(i);
        // `entry` refers into the caller's list, so this changes that list, sub-folder field
        // included.
        entry.MakeLower();
        m_entries.emplace_back(ExtractField(entry, 0, u'|'), ExtractField(entry, 1, u'|'));
    }
}

CString CPublishFolderTable::SubFolderOf(std::u16string_view path) const
{
    const std::optional<std::u16string_view> extension = PublishExtensionOf(path);
    if (!extension)
        return CString();
    auto matches = [&extension](const CString& lower) {
        if (std::size_t(lower.GetLength()) != extension->size())
            return false;
        // Only the path's side needs folding here; the stored side was lowered on construction.
        for (std::size_t i = 0; i < extension->size(); ++i)
            if (ToLowerAscii((*extension)[i]) != lower.view()[i])
                return false;
        return true;
    };
    // The last entry of the extension holds.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
        if (matches(entry->first))
            return entry->second;
    return CString();
}
