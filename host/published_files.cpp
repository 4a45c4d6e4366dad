#include "host/published_files.h"

#include <deque>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "host/host_error.h"
#include "platform/base/code_page.h"
#include "platform/base/file_system.h"
#include "platform/base/text_index.h"

namespace fs = std::filesystem;

namespace {

const FileContent kRuntimeScript { "<the runtime script>", "the runtime script" };

// What a folder text resolves to, with links in it followed.
fs::path ResolvedFolder(const fs::path& folder)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(folder.empty() ? fs::path(".") : folder, error);
    if (error)
        resolved = fs::absolute(folder, error);
    return resolved;
}

// The path of what a name in its folder stands for, with links in the folders resolved.
std::string Identity(const std::string& path)
{
    std::error_code error;
    const fs::path lexical(path);
    const fs::path name = lexical.filename();
    if (name.empty() || name == "." || name == "..")
        return fs::weakly_canonical(lexical, error).string();
    return (ResolvedFolder(lexical.parent_path()) / name).lexically_normal().string();
}

// Where the file finally is: every link followed.
std::string Target(const std::string& path)
{
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error);
    return error ? Identity(path) : target.string();
}

// Where a file is written: a folder, as the file system resolves it, and a name in it.
struct Place {
    std::size_t folder;
    std::u16string_view name;
};

// The places of the many files of few folders, found without a text made for each: a folder
// text is resolved once, and a file's name is the one its path gives whenever that name is the
// one the file system sees.
class Places {
public:
    static constexpr std::size_t npos = std::size_t(-1);

    // Where `path`, as an object names it, is written. The path must stay while this does.
    Place Of(const CString& path)
    {
        const std::u16string_view text = path.view();
        std::size_t slash = text.size();
        while (slash > 0 && !IsPathSeparator(text[slash - 1]))
            --slash;
        const std::u16string_view name = text.substr(slash);
        if (name.empty() || name == u"." || name == u"..")
            return Resolved(Identity(NativePath(path)));
        // The folder a path names depends on the text before its name alone; a file is most
        // often in the folder of the one before it.
        const std::u16string_view folderText = text.substr(0, slash);
        auto folder = m_last != m_folders.end() && m_last->first == folderText ? m_last : m_folders.find(folderText);
        if (folder == m_folders.end()) {
            const fs::path resolved = ResolvedFolder(fs::path(NativePath(path)).parent_path());
            const std::string native = resolved.string();
            // An absolute folder in normal form stays so with a name appended to it.
            const bool plain = !native.empty() && native.front() == '/' && (native == "/" || native.back() != '/')
                && resolved.lexically_normal() == resolved;
            const std::size_t id = plain ? Intern(native == "/" ? native : native + "/") : npos;
            folder = m_folders.emplace(folderText, Folder { resolved, id }).first;
        }
        m_last = folder;
        if (folder->second.id == npos)
            return Resolved((folder->second.resolved / NativePath(CString(name))).lexically_normal().string());
        return { folder->second.id, SeenName(name) };
    }

    // The place of `identity`, a path with its folder resolved (Identity(), Target()); its
    // folder is npos when no file asked about lies in that folder.
    Place OfIdentity(const std::string& identity)
    {
        const std::size_t slash = identity.rfind('/');
        const std::string folder = identity.substr(0, slash == std::string::npos ? 0 : slash + 1);
        const auto id = m_ids.find(folder);
        return { id == m_ids.end() ? npos : id->second, Keep(identity.substr(folder.size())) };
    }

    std::size_t FolderCount() const { return m_texts.size(); }
    // The folder's resolved text, with a separator at its end.
    const std::string& FolderText(std::size_t folder) const { return m_texts[folder]; }

private:
    struct Folder {
        fs::path resolved;
        std::size_t id; // npos: the folder with a name appended must be brought into normal form
    };

    Place Resolved(const std::string& identity)
    {
        const std::size_t slash = identity.rfind('/');
        const std::string folder = identity.substr(0, slash == std::string::npos ? 0 : slash + 1);
        return { Intern(folder), Keep(identity.substr(folder.size())) };
    }

    std::size_t Intern(const std::string& folder)
    {
        const auto [id, added] = m_ids.emplace(folder, m_texts.size());
        if (added)
            m_texts.push_back(folder);
        return id->second;
    }

    // The name as the file system sees it: a lone surrogate becomes U+FFFD there, so a name
    // holding any goes there and back.
    std::u16string_view SeenName(std::u16string_view name)
    {
        for (const char16_t ch : name)
            if (ch >= 0xD800 && ch < 0xE000)
                return Keep(ToUtf8(name));
        return name;
    }

    std::u16string_view Keep(std::string_view native) { return m_kept.emplace_back(FromUtf8(native).str()); }

    std::unordered_map<std::u16string_view, Folder> m_folders; // by the folder texts of the paths asked about
    std::unordered_map<std::u16string_view, Folder>::iterator m_last = m_folders.end();
    std::unordered_map<std::string, std::size_t> m_ids; // by FolderText
    std::vector<std::string> m_texts;
    std::deque<std::u16string> m_kept;
};

// How messages name the file.
std::string Describe(const PublishedFile& file)
{
    return file.trackOf ? "the track file " + ContentPath(file) + " of " + *file.trackOf : file.made->what;
}

const std::string& ContentOf(const PublishedFile& file, std::string& resolved)
{
    if (!file.trackOf)
        return file.made->content;
    resolved = Target(ContentPath(file));
    return resolved;
}

} // namespace

std::string ContentPath(const PublishedFile& file)
{
    return file.trackOf ? NativePath(*file.source) : file.made->content;
}

std::string DestinationPath(const PublishedFile& file) { return NativePath(*file.destination); }

void PublishedFiles::Add(const std::string& destination, FileContent content)
{
    auto& [path, made] = m_own.emplace_back(FromUtf8(destination), std::move(content));
    m_files.push_back({ &path, &made });
}

void PublishedFiles::AddFilesOfObject(ObjectSession& session, const std::string& folder)
{
    CopyList& list = m_copyLists.emplace_back();
    session.CopyList(FromUtf8(folder), list.sources, list.destinations);
    m_files.reserve(m_files.size() + std::size_t(list.destinations.GetSize()));
    for (int i = 0; i < list.destinations.GetSize(); ++i) {
        const CString& source = list.sources[i];
        if (source.IsEmpty())
            m_files.push_back({ &list.destinations[i], &kRuntimeScript });
        else
            m_files.push_back({ &list.destinations[i], nullptr, &session.Name(), &source });
    }
}

void RefuseCollisions(std::span<const PublishedFile> files, const std::vector<std::string>& documents)
{
    Places places;
    std::vector<Place> at; // where each file is written
    at.reserve(files.size());
    for (const PublishedFile& file : files)
        at.push_back(places.Of(*file.destination));
    // Each folder's names, each to the first of the files written there.
    const std::size_t folders = places.FolderCount();
    std::vector<std::size_t> counts(folders);
    for (const Place& place : at)
        ++counts[place.folder];
    std::vector<TextIndex<char16_t>> names;
    names.reserve(folders);
    for (const std::size_t count : counts)
        names.emplace_back(count);
    std::vector<std::size_t> earliest(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        earliest[i] = names[at[i].folder].Insert(at[i].name, i).first;
    auto fileAt = [&](const Place& place) {
        if (place.folder == Places::npos)
            return Places::npos;
        const std::size_t file = names[place.folder].Find(place.name);
        return file == TextIndex<char16_t>::npos ? Places::npos : file;
    };

    std::vector<std::pair<Place, const std::string*>> documentAt;
    for (const std::string& document : documents) {
        if (document.empty())
            continue; // a new object, stored nowhere
        for (const std::string& identity : { Identity(document), Target(document) })
            if (const Place place = places.OfIdentity(identity); place.folder != Places::npos)
                documentAt.emplace_back(place, &document);
    }
    std::string clashes;
    std::vector<std::size_t> firsts; // the first file of each folder, in order
    std::vector<bool> seen(folders);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const PublishedFile& file = files[i];
        for (const auto& [place, document] : documentAt)
            if (place.folder == at[i].folder && place.name == at[i].name) {
                clashes += "\n  " + Describe(file) + " would overwrite the document " + *document;
                break;
            }
        if (!seen[at[i].folder]) {
            seen[at[i].folder] = true;
            firsts.push_back(i);
        }
        const std::size_t earlier = earliest[i];
        std::string earlierContent, content;
        if (earlier != i && ContentOf(files[earlier], earlierContent) != ContentOf(file, content))
            clashes += "\n  " + Describe(files[earlier]) + " and " + Describe(file) + " would both be written as "
                + DestinationPath(file);
    }
    // A file where another needs a folder: each such file named once, with the first file that
    // needs it. Each folder's own folders are looked at once.
    std::unordered_set<std::string> named, looked;
    for (const std::size_t first : firsts) {
        std::string folder = places.FolderText(at[first].folder);
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back(); // the folder as a file of the folder it is in
            if (!looked.insert(folder).second)
                break;
            const std::size_t blocking = fileAt(places.OfIdentity(folder));
            if (blocking != Places::npos && named.insert(folder).second)
                clashes += "\n  " + Describe(files[first]) + " needs the folder " + DestinationPath(files[blocking])
                    + ", where " + Describe(files[blocking]) + " would be written";
            folder.erase(folder.rfind('/') + 1);
        }
    }
    if (!clashes.empty())
        throw HostError(HostError::kBadInput, "nothing published, since files would overwrite each other:" + clashes);
}
