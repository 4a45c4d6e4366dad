// The files one publish writes, gathered before anything is written, so that none of them
// overwrites another or a document being published.
#pragma once

#include <string>
#include <vector>

#include "host/object_session.h"
#include "platform/base/cstring.h"

struct PublishedFile {
    // As the object names it, which NativePath turns into what the operating system takes; a
    // large playlist has many, converted only where they are needed.
    CString destination;
    // What goes there, unless it is a track file: the path of the file copied there, or for
    // text that the host or the extension makes, a name of that text in angle brackets.
    std::string content;
    std::string what; // how messages name it, unless it is a track file
    // For a track file, how messages name the document that holds it.
    const std::string* trackOf = nullptr;
    // For a track file, its path as the object names it, which counts as the file its links
    // lead to.
    CString source {};
};

// The path of the file copied to `file` (or its content's name) as the operating system takes it.
std::string ContentPath(const PublishedFile& file);
// Where `file` is written, as the operating system takes it.
std::string DestinationPath(const PublishedFile& file);

// Adds to `files` those the object's CopyFiles(folder) will write: its local track files, then
// the runtime script.
void AddFilesOfObject(ObjectSession& session, const std::string& folder, std::vector<PublishedFile>& files);

// Throws HostError(kBadInput), naming every clash, when a destination is one of `documents` (or
// the file a document's link leads to), when two files of different content share a
// destination, or when a file would be written where another needs a folder. Paths are compared as the file system
// resolves their folders; a link at a destination counts as itself, since publishing replaces it. Each folder is
// resolved once, and a track file's links are followed only when another file shares its destination.
void RefuseCollisions(const std::vector<PublishedFile>& files, const std::vector<std::string>& documents);
