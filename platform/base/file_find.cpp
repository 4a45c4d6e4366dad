#include "platform/base/file_find.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/base/code_page.h"
#include "platform/base/file_reuse.h"
#include "platform/base/file_system.h"
#include "platform/base/wildcard.h"

namespace {

// The searches of the folders in use: a few icon fonts' folders, each looked in for a font and a
// map on every icon drawn.
constexpr std::size_t kKeptSearches = 16;
constexpr std::size_t kKeptSearchBytes = std::size_t(4) << 20;

// A match of a search, with the type the folder gives it (DT_LNK or DT_UNKNOWN when the folder
// cannot tell).
struct Match {
    CString name;
    unsigned char type;
};
using Matches = std::vector<Match>;

FileReuseCache<Matches, FolderIdentity>::Made ListMatches(const std::string& folder, const CString& wildcard)
{
    auto matches = std::make_shared<Matches>();
    std::size_t bytes = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const CString name = FromUtf8(entry->d_name);
            if (!WildcardMatch(wildcard.view(), name.view()))
                continue;
            matches->push_back({ name, entry->d_type });
            bytes += sizeof(Match) + std::size_t(name.GetLength()) * sizeof(char16_t);
        }
        ::closedir(dir);
    }
    return { matches, bytes };
}

// A link counts by its target, as stat sees it; where the link points may change without the
// folder changing, so that is looked at every time.
bool IsFolder(const Match& match, const std::string& folder)
{
    if (match.type != DT_LNK && match.type != DT_UNKNOWN)
        return match.type == DT_DIR;
    struct stat info;
    return ::stat((folder + ToUtf8(match.name.view())).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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
    // While the folder stays the same, so do its names and what they are, links aside.
    thread_local FileReuseCache<Matches, FolderIdentity> kept(kKeptSearches, kKeptSearchBytes);
    const std::shared_ptr<const Matches> matches = kept.Get(
        folder, [&] { return ListMatches(folder, wildcard); }, ToUtf8(wildcard.view()));
    for (const Match& match : *matches)
        m_entries.push_back({ match.name, IsFolder(match, m_folder.IsEmpty() ? std::string() : folder) });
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

CString CFileFind::GetFileName() const { return m_current >= 0 ? m_entries[std::size_t(m_current)].name : CString(); }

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

bool CFileFind::IsDirectory() const { return m_current >= 0 && m_entries[std::size_t(m_current)].directory; }

bool CFileFind::IsDots() const
{
    const CString name = GetFileName();
    return IsDirectory() && (name == u"." || name == u"..");
}
