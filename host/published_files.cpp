#include "host/published_files.h"

#include <filesystem>
#include <map>

#include "host/host_error.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRuntimeScript[] = "<the runtime script>";

// The path of what a name in its folder stands for, with links in the folders resolved.
std::string Identity(const std::string& path)
{
    std::error_code error;
    const fs::path lexical(path);
    const fs::path name = lexical.filename();
    if (name.empty() || name == "." || name == "..")
        return fs::weakly_canonical(lexical, error).string();
    fs::path folder
        = fs::weakly_canonical(lexical.parent_path().empty() ? fs::path(".") : lexical.parent_path(), error);
    if (error)
        folder = fs::absolute(lexical.parent_path(), error);
    return (folder / name).lexically_normal().string();
}

// Where the file finally is: every link followed.
std::string Target(const std::string& path)
{
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error);
    return error ? Identity(path) : target.string();
}

} // namespace

std::vector<PublishedFile> FilesOfObject(ObjectSession& session, const std::string& folder)
{
    CStringArray sources, destinations;
    session.CopyList(FromUtf8(folder), sources, destinations);
    std::vector<PublishedFile> files;
    for (int i = 0; i < destinations.GetSize(); ++i) {
        const std::string destination = NativePath(destinations[i]);
        if (sources[i].IsEmpty()) {
            files.push_back({ destination, kRuntimeScript, "the runtime script" });
        } else {
            const std::string source = NativePath(sources[i]);
            files.push_back({ destination, Target(source), "the track file " + source + " of " + session.Name() });
        }
    }
    return files;
}

void RefuseCollisions(const std::vector<PublishedFile>& files, const std::vector<std::string>& documents)
{
    std::map<std::string, std::string> documentAt;
    for (const std::string& document : documents) {
        if (document.empty())
            continue; // a new object, stored nowhere
        documentAt.emplace(Identity(document), document);
        documentAt.emplace(Target(document), document);
    }
    std::string clashes;
    std::map<std::string, const PublishedFile*> written;
    for (const PublishedFile& file : files) {
        const std::string at = Identity(file.destination);
        if (const auto document = documentAt.find(at); document != documentAt.end())
            clashes += "\n  " + file.what + " would overwrite the document " + document->second;
        const auto [earlier, first] = written.emplace(at, &file);
        if (!first && earlier->second->content != file.content)
            clashes += "\n  " + earlier->second->what + " and " + file.what + " would both be written as "
                + file.destination;
    }
    if (!clashes.empty())
        throw HostError(HostError::kBadInput, "nothing published, since files would overwrite each other:" + clashes);
}
