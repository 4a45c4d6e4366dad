#include "platform/base/file_reuse.h"

#include <sys/stat.h>

#include <ctime>

std::optional<FileIdentity> RegularFileIdentity(const std::string& nativePath)
{
    struct stat status;
    if (::stat(nativePath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    auto nanoseconds = [](const timespec& time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; };
    return FileIdentity { std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
        nanoseconds(status.st_mtim), nanoseconds(status.st_ctim) };
}

std::int64_t FileClockNow()
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
