#include "host/published_files.h"

#include <deque>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "host/host_error.h"
#include "platform/base/code_page.h"
#include "platform/base/file_system.h"
#include "platform/base/text_index.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRuntimeScript[] = "<the runtime script>";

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

// Identity() of the many files of few folders: each folder is resolved once.
class Identities {
public:
    // The identity of `path`: `path` itself when it is its own identity, else a text kept here.
    // The path must stay while this does.
    std::string_view Of(const std::string& path)
    {
        const std::size_t slash = path.rfind('/');
        const std::string_view name
            = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
        if (name.empty() || name == "." || name == "..")
            return Keep(Identity(path));
        // The folder a path names depends on the text before its name alone.
        const std::string_view text = std::string_view(path).substr(0, slash + 1);
        auto folder = m_folders.find(text);
        if (folder == m_folders.end()) {
            Folder made { ResolvedFolder(fs::path(path).parent_path()), {}, false };
            const std::string resolved = made.resolved.string();
            // An absolute folder in normal form stays so with a name appended to it.
            made.plain = !resolved.empty() && resolved.front() == '/' && (resolved == "/" || resolved.back() != '/')
                && made.resolved.lexically_normal() == made.resolved;
            made.text = resolved == "/" ? resolved : resolved + "/";
            folder = m_folders.emplace(text, std::move(made)).first;
        }
        if (!folder->second.plain)
            return Keep((folder->second.resolved / name).lexically_normal().string());
        if (folder->second.text == text)
            return path;
        return Keep(folder->second.text + std::string(name));
    }

private:
    struct Folder {
        fs::path resolved;
        std::string text; // resolved, with a separator at its end
        bool plain;
    };
    std::string_view Keep(std::string identity) { return m_kept.emplace_back(std::move(identity)); }

    std::unordered_map<std::string_view, Folder> m_folders; // by the texts of the paths asked about
    std::deque<std::string> m_kept;
};

// How messages name the file.
std::string Describe(const PublishedFile& file)
{
    return file.trackOf ? "the track file " + ContentPath(file) + " of " + *file.trackOf : file.what;
}

const std::string& ContentOf(const PublishedFile& file, std::string& resolved)
{
    if (!file.trackOf)
        return file.content;
    resolved = Target(ContentPath(file));
    return resolved;
}

} // namespace

std::string ContentPath(const PublishedFile& file) { return file.trackOf ? NativePath(file.source) : file.content; }

void AddFilesOfObject(ObjectSession& session, const std::string& folder, std::vector<PublishedFile>& files)
{
    CStringArray sources, destinations;
    session.CopyList(FromUtf8(folder), sources, destinations);
    files.reserve(files.size() + std::size_t(destinations.GetSize()));
    for (int i = 0; i < destinations.GetSize(); ++i) {
        std::string destination = NativePath(destinations[i]);
        if (sources[i].IsEmpty())
            files.push_back({ std::move(destination), kRuntimeScript, "the runtime script" });
        else
            files.push_back({ std::move(destination), {}, {}, &session.Name(), std::move(sources.ElementAt(i)) });
    }
}

void RefuseCollisions(const std::vector<PublishedFile>& files, const std::vector<std::string>& documents)
{
    std::map<std::string, std::string, std::less<>> documentAt;
    for (const std::string& document : documents) {
        if (document.empty())
            continue; // a new object, stored nowhere
        documentAt.emplace(Identity(document), document);
        documentAt.emplace(Target(document), document);
    }
    std::string clashes;
    Identities identities;
    std::vector<std::string_view> ats; // where each file is written
    ats.reserve(files.size());
    for (const PublishedFile& file : files)
        ats.push_back(identities.Of(file.destination));
    TextIndex<char> written; // each identity to the first of files written there
    const std::vector<std::size_t> earliest = written.InsertAll(ats);
    std::vector<std::pair<std::string_view, const PublishedFile*>> destinations; // each once, in order
    for (std::size_t i = 0; i < files.size(); ++i) {
        const PublishedFile& file = files[i];
        const std::string_view at = ats[i];
        if (const auto document = documentAt.find(at); document != documentAt.end())
            clashes += "\n  " + Describe(file) + " would overwrite the document " + document->second;
        const std::size_t earlier = earliest[i];
        std::string earlierContent, content;
        if (earlier == i)
            destinations.emplace_back(at, &file);
        else if (ContentOf(files[earlier], earlierContent) != ContentOf(file, content))
            clashes += "\n  " + Describe(files[earlier]) + " and " + Describe(file) + " would both be written as "
                + file.destination;
    }
    // A file where another needs a folder: each such file named once. The files lie in few
    // folders, and each folder's own folders are looked at once.
    std::unordered_set<std::string_view> named, looked;
    for (const auto& [at, file] : destinations) {
        for (std::size_t slash = at.rfind('/'); slash != std::string_view::npos && slash > 0;
             slash = at.rfind('/', slash - 1)) {
            const std::string_view folder = at.substr(0, slash);
            if (!looked.insert(folder).second)
                break;
            const std::size_t blocking = written.Find(folder);
            if (blocking != written.npos && named.insert(folder).second)
                clashes += "\n  " + Describe(*file) + " needs the folder " + files[blocking].destination + ", where "
                    + Describe(files[blocking]) + " would be written";
        }
    }
    if (!clashes.empty())
        throw HostError(HostError::kBadInput, "nothing published, since files would overwrite each other:" + clashes);
}
