#include "tests/support/file_system_faults.h"

#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder(const char* kind)
{
    static std::atomic<int> counter { 0 };
    const fs::path path = fs::temp_directory_path()
        / ("marvane-" + std::string(kind) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

} // namespace

SmallFileSystem::SmallFileSystem(std::size_t kibibytes)
    : m_path(FreshFolder("small-fs"))
{
    const std::string options = "size=" + std::to_string(kibibytes) + "k,mode=0755";
    if (::mount("marvane-test", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        m_whyNot = "cannot mount a small file system here (" + std::string(std::strerror(errno)) + ")";
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_whyNot.empty())
        ::umount2(m_path.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

ReadOnlyFolder::ReadOnlyFolder(const fs::path& folder)
    : m_folder(folder)
{
    if (::geteuid() != 0) {
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
            fs::perm_options::remove, error);
        if (error)
            m_whyNot = "cannot make " + folder.string() + " read-only (" + error.message() + ")";
        return;
    }
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        m_whyNot = "cannot bind-mount " + folder.string() + " (" + std::strerror(errno) + ")";
        return;
    }
    m_mounted = true;
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        m_whyNot = "cannot mount " + folder.string() + " read-only (" + std::strerror(errno) + ")";
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted) {
        ::umount2(m_folder.c_str(), MNT_DETACH);
    } else {
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_write, fs::perm_options::add, ignored);
    }
}
