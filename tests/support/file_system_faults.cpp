/*
 * Sets up real file-system conditions for tests: a small tmpfs, a folder that refuses writes, and
 * things at a path that are not regular files. The first two last as long as their object, whose
 * destructor undoes them, while what MakeAt creates stays until somebody removes it. Where the
 * process lacks the rights or a call fails, the reason is kept or returned as text, and an empty
 * text means success.
 */
#include "tests/support/file_system_faults.h"

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// The process id keeps programs running side by side apart, and the counter keeps calls within one
// apart. A folder left by an earlier process with the same id is removed first.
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
    // The mount has to go before the folder, which cannot be removed while something is mounted on
    // it. MNT_DETACH works even while files in it are open.
    if (m_whyNot.empty())
        ::umount2(m_path.c_str(), MNT_DETACH);
    // The overload with an error code does not throw, which matters in a destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

ReadOnlyFolder::ReadOnlyFolder(const fs::path& folder)
    : m_folder(folder)
{
    // Root is not held back by permission bits, so taking them away works only for other users.
    // Root gets a read-only mount instead.
    if (::geteuid() != 0) {
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
            fs::perm_options::remove, error);
        if (error)
            m_whyNot = "cannot make " + folder.string() + " read-only (" + error.message() + ")";
        return;
    }
    // Mounts the folder onto itself, so that it alone can become read-only. The read-only flag
    // takes a second call because Linux ignores it while making a bind mount.
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        m_whyNot = "cannot bind-mount " + folder.string() + " (" + std::strerror(errno) + ")";
        return;
    }
    // Set before the second call, so that the destructor unmounts the folder even when making it
    // read-only fails.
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

namespace {

// Indexed by the kind, so the order must match the values of that enumeration.
const char* const kKindNames[] = { "a FIFO", "a socket", "a device", "a folder" };

// Where a link of a test leads: a name beside it.
fs::path TargetOf(const fs::path& path) { return path.string() + ".target"; }

std::string Failure(const char* what, const fs::path& path)
{
    return std::string("cannot make ") + what + " at " + path.string() + " (" + std::strerror(errno) + ")";
}

} // namespace

// The four kinds stand first at the path itself and then behind a link. The text is the same for
// both, since it speaks of what the link leads to.
const NotRegularFile kNotRegularFiles[8] = {
    { NotRegularFile::Fifo, false, "it is a FIFO, not a regular file" },
    { NotRegularFile::Socket, false, "it is a socket, not a regular file" },
    { NotRegularFile::Device, false, "it is a device, not a regular file" },
    { NotRegularFile::Folder, false, "it is a folder" },
    { NotRegularFile::Fifo, true, "it is a FIFO, not a regular file" },
    { NotRegularFile::Socket, true, "it is a socket, not a regular file" },
    { NotRegularFile::Device, true, "it is a device, not a regular file" },
    { NotRegularFile::Folder, true, "it is a folder" },
};

std::string NotRegularFile::Name() const { return (behindLink ? "a link to " : "") + std::string(kKindNames[kind]); }

// GoogleTest finds this function by its argument and uses it to print such a value in messages.
void PrintTo(const NotRegularFile& kind, std::ostream* out) { *out << kind.Name(); }

std::string NotRegularFile::MakeAt(const fs::path& path) const
{
    // With a link, the thing is made beside the path and the link itself comes last, so it points
    // to something that exists.
    const fs::path at = behindLink ? TargetOf(path) : path;
    switch (kind) {
    case Fifo:
        if (::mkfifo(at.c_str(), 0600) != 0)
            return Failure("a FIFO", at);
        break;
    case Socket: {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The field has a fixed size and needs room for the ending zero, so a path exactly as long
        // as the field is refused. This check is what lets strcpy fit.
        if (at.string().size() >= sizeof address.sun_path)
            return "the path is too long for a socket: " + at.string();
        std::strcpy(address.sun_path, at.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        // Built before the close, which could change errno. Closing the descriptor does not remove
        // the socket from the folder.
        const std::string why = bound ? std::string() : Failure("a socket", at);
        if (fd >= 0)
            ::close(fd);
        if (!bound)
            return why;
        break;
    }
    case Device:
        // The device /dev/null is, so that a fault writes nowhere.
        if (::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
            return Failure("a device", at);
        break;
    case Folder:
        if (::mkdir(at.c_str(), 0700) != 0)
            return Failure("a folder", at);
        break;
    }
    if (behindLink && ::symlink(at.c_str(), path.c_str()) != 0)
        return Failure("a link", path);
    return {};
}

bool NotRegularFile::IsAt(const fs::path& path) const
{
    struct stat status;
    if (behindLink) {
        std::error_code error;
        // Compares the text stored in the link, without resolving it, so a link to the same thing
        // by another path does not pass.
        if (!fs::is_symlink(path, error) || fs::read_symlink(path, error) != TargetOf(path))
            return false;
    }
    // lstat does not follow links, so a link put in the place of the thing is not taken for it.
    if (::lstat((behindLink ? TargetOf(path) : path).c_str(), &status) != 0)
        return false;
    switch (kind) {
    case Fifo:
        return S_ISFIFO(status.st_mode);
    case Socket:
        return S_ISSOCK(status.st_mode);
    case Device:
        // The device numbers must match those used by MakeAt, so another character device does not
        // pass.
        return S_ISCHR(status.st_mode) && status.st_rdev == ::makedev(1, 3);
    case Folder:
        return S_ISDIR(status.st_mode);
    }
    return false;
}
