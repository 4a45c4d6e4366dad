#include "platform/base/file_find.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/base/code_page.h"
#include "platform/base/file_system.h"
#include "platform/base/wildcard.h"

namespace {

// The entry's own type where the folder tells it; a link counts by its target, as stat sees it.
bool IsFolder(const dirent& entry, const std::string& folder)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat info;
    return ::stat((folder + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool CFileFind::FindFile(const char16_t* pattern)
{
    Close();
    const CString text(pattern);
    int split = -1;
    for (int i = 0; i < text.GetLength(); ++i)
        if (IsPathSeparator(text[i]))
            split = i;
    m_folder = text.Left(split + 1);
    const CString wildcard = text.Mid(split + 1);

    const std::string folder = m_folder.IsEmpty() ? std::string(".") : NativePath(m_folder);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const CString name = FromUtf8(entry->d_name);
        if (!WildcardMatch(wildcard.view(), name.view()))
            continue;
        m_entries.push_back({ name, IsFolder(*entry, m_folder.IsEmpty() ? std::string() : folder) });
    }
    ::closedir(dir);
    return !m_entries.empty();
}

bool CFileFind::FindNextFile()
{
    if (m_current + 1 < int(m_entries.size()))
        ++m_current;
    return m_current + 1 < int(m_entries.size());
}

void CFileFind::Close()
{
    m_folder.Empty();
    m_entries.clear();
    m_current = -1;
}

CString CFileFind::GetFileName() const
{
    return m_current >= 0 ? m_entries[std::size_t(m_current)].name : CString();
}

CString CFileFind::GetFilePath() const
{
    return m_current >= 0 ? m_folder + m_entries[std::size_t(m_current)].name : CString();
}

CString CFileFind::GetFileTitle() const
{
    const CString name = GetFileName();
    const std::size_t dot = name.view().rfind(u'.');
    return dot == std::u16string_view::npos ? name : name.Left(int(dot));
}

bool CFileFind::IsDirectory() const
{
    return m_current >= 0 && m_entries[std::size_t(m_current)].directory;
}

bool CFileFind::IsDots() const
{
    const CString name = GetFileName();
    return IsDirectory() && (name == u"." || name == u"..");
}
