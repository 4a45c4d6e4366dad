// Folders where writing fails as it does for users: a full disk, a read-only folder.
#pragma once

#include <cstddef>
#include <filesystem>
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
