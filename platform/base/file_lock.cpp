/*
 * Takes an advisory exclusive flock on a regular file and holds it for as long as the descriptor
 * in m_fd stays open. Acquire checks, opens and locks in a loop, starting over when the path has
 * come to name another file. MoveTo passes the hold to another descriptor, and the destructor ends
 * it.
 */
#include "platform/base/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/base/regular_file.h"

namespace {

constexpr auto kPoll = std::chrono::milliseconds(5);

} // namespace

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileLock::Outcome FileLock::Acquire(const std::string& nativePath, std::chrono::milliseconds wait, std::string& reason)
{
    // Set once, so starting over does not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // A device is not even opened: opening some does something.
        struct stat named;
        if (::stat(nativePath.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
            reason = WhyNotRegular(named.st_mode);
            return Outcome::Refused;
        }
        // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
        const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                return Outcome::Missing;
            reason = std::strerror(errno);
            return Outcome::Refused;
        }
        struct stat locked;
        // Asked again of the open file, since the path may have changed after the stat above.
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            reason = ::fstat(fd, &locked) != 0 ? std::strerror(errno) : WhyNotRegular(locked.st_mode);
            ::close(fd);
            return Outcome::Refused;
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            const bool busy = errno == EWOULDBLOCK;
            // Checked after a failed try, so a zero wait still tries once; 12 ms tries at about 0,
            // 5, 10 and 15 ms.
            if (!busy || std::chrono::steady_clock::now() >= deadline) {
                reason = busy ? "another program is changing it" : std::strerror(errno);
                ::close(fd);
                return busy ? Outcome::Busy : Outcome::Refused;
            }
            std::this_thread::sleep_for(kPoll);
        }
        // The holder may have replaced the file meanwhile: then the lock is on one no longer there.
        if (::stat(nativePath.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
            // An earlier lock is let go only here, so a failed Acquire leaves it held.
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = fd;
            return Outcome::Locked;
        }
        ::close(fd);
    }
}

// Takes ownership of `fd`, which must already carry the lock: none is taken here.
void FileLock::MoveTo(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}
