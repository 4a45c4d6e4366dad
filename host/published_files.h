// The files one publish writes, gathered before anything is written, so that none of them
// overwrites another or a document being published.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/object_session.h"
#include "platform/base/cstring.h"
#include "platform/base/string_array.h"

// What the host writes, or the extension's runtime script: what goes there and how messages name it.
struct FileContent {
    // The path of the file copied there, or for text that the host or the extension makes, a
    // name of that text in angle brackets.
    std::string content;
    std::string what;
};

// One file of a publish, pointing into what PublishedFiles holds.
struct PublishedFile {
    // As the object names it (the host's own files in UTF-16), which NativePath turns into what
    // the operating system takes; a large playlist has many, converted only where needed.
    const CString* destination;
    const FileContent* made = nullptr; // what goes there, unless it is a track file
    // For a track file, how messages name the document that holds it.
    const std::string* trackOf = nullptr;
    // For a track file, its path as the object names it, which counts as the file its links
    // lead to.
    const CString* source = nullptr;
};

// The path of the file copied to `file` (or its content's name) as the operating system takes it.
std::string ContentPath(const PublishedFile& file);
// Where `file` is written, as the operating system takes it.
std::string DestinationPath(const PublishedFile& file);

// The files of one publish, in the order they are added. Each object's copy list is held as the
// object gave it, its many paths once.
class PublishedFiles {
public:
    // A file the host writes, at `destination` as the operating system takes it.
    void Add(const std::string& destination, FileContent content);
    // Those the object's CopyFiles(folder) will write: its local track files, then the runtime
    // script.
    void AddFilesOfObject(ObjectSession& session, const std::string& folder);

    std::span<const PublishedFile> Files() const { return m_files; }
    std::size_t Size() const { return m_files.size(); }

private:
    struct CopyList {
        CStringArray sources, destinations;
    };
    std::deque<std::pair<CString, FileContent>> m_own; // the host's files
    std::deque<CopyList> m_copyLists;
    std::vector<PublishedFile> m_files;
};

// Throws HostError(kBadInput), naming every clash, when a destination is one of `documents` (or
// the file a document's link leads to), when two files of different content share a
// destination, or when a file would be written where another needs a folder. Paths are compared as the file system
// resolves their folders; a link at a destination counts as itself, since publishing replaces it. Each folder is
// resolved once, and a track file's links are followed only when another file shares its destination.
void RefuseCollisions(std::span<const PublishedFile> files, const std::vector<std::string>& documents);
