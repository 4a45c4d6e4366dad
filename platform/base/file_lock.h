// An exclusive lock that programs changing a file hold from reading it to writing it back, so
// that no change made meanwhile by another is lost.
#pragma once

#include <chrono>
#include <string>

class FileLock {
public:
    enum class Outcome {
        Locked,
        Missing, // nothing is at the path: there is nothing to lock
        Busy, // another holds the lock still when the wait ends
        Refused, // it is no regular file, or cannot be opened; why is in `reason`
    };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Releases the lock.
    ~FileLock();

    // Locks the regular file at `nativePath` (links followed), waiting up to `wait` while another
    // program holds it. A file replaced while it was waited for is locked as it is now, so the
    // lock is always on what the path names once it is held.
    Outcome Acquire(const std::string& nativePath, std::chrono::milliseconds wait, std::string& reason);
    bool Held() const { return m_fd >= 0; }
    // The locked file, open for reading.
    int Descriptor() const { return m_fd; }
    // Goes on holding the lock through `fd`, an open descriptor of the locked file that has
    // replaced the one locked (FileReplacement::Commit keeps one), and lets go of the old one.
    void MoveTo(int fd);

private:
    int m_fd = -1;
};
