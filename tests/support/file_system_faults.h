// Folders where writing fails as it does for users: a full disk, a read-only folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

// A file system of its own, `kibibytes` large, mounted on a fresh folder (a tmpfs), where the
// process may mount one, as root may. Unmounted, with everything on it, at the end.
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t kibibytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when mounted, else why not (for a test to skip with).
    const std::string& WhyNot() const { return m_whyNot; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::string m_whyNot;
};

// Makes a folder read-only for this process while it lives: a read-only bind mount of it for
// root, whom file modes do not stop, else its write permissions removed.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty when the folder is read-only, else why not.
    const std::string& WhyNot() const { return m_whyNot; }

private:
    std::filesystem::path m_folder;
    std::string m_whyNot;
    bool m_mounted = false;
};

// What a test may find where a file is to be written, none of it a regular file: a FIFO, a socket,
// a device (a character device as /dev/null is, which only root may make) and a folder, each as
// itself and behind a link.
struct NotRegularFile {
    enum Kind { Fifo, Socket, Device, Folder };
    Kind kind;
    bool behindLink;
    // Why writing refuses it.
    std::string reason;

    std::string Name() const;
    // Makes it at `path`, and what a link leads to beside it; empty, or why it cannot be made here.
    std::string MakeAt(const std::filesystem::path& path) const;
    // Whether it is still there at `path` as it was made.
    bool IsAt(const std::filesystem::path& path) const;
};
extern const NotRegularFile kNotRegularFiles[8];
// How a test names one, "a link to a FIFO".
void PrintTo(const NotRegularFile& kind, std::ostream* out);
