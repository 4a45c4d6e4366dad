// Preloaded into a program by a test: writes to the file MARVANE_SYNC_LOG names, one a line and
// in the order they were made, the calls that decide whether a file is durable before its name:
// "write PATH" (a write or a copy into it), "fsync PATH", "syncfs PATH", "rename FROM TO". Paths are as the system
// names them.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex g_log;

std::string PathOf(int fd)
{
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

std::string Absolute(int folder, const char* path)
{
    if (path[0] == '/')
        return path;
    char here[4096];
    return (folder == AT_FDCWD ? std::string(::getcwd(here, sizeof here) ? here : "") : PathOf(folder)) + "/" + path;
}

void Note(const std::string& line)
{
    static const int log = [] {
        const char* name = std::getenv("MARVANE_SYNC_LOG");
        return name ? int(::syscall(SYS_openat, AT_FDCWD, name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) : -1;
    }();
    if (log < 0)
        return;
    const std::string text = line + "\n";
    const std::lock_guard<std::mutex> hold(g_log);
    ::syscall(SYS_write, log, text.data(), text.size());
}

// Writes to files only: not to terminals, pipes or sockets.
void NoteWrite(int fd)
{
    const std::string path = PathOf(fd);
    if (!path.empty() && path[0] == '/' && path.compare(0, 5, "/dev/") != 0)
        Note("write " + path);
}

template <class Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    NoteWrite(fd);
    return next(fd, data, size);
}

extern "C" ssize_t copy_file_range(
    int from, off64_t* fromOffset, int to, off64_t* toOffset, size_t size, unsigned flags)
{
    static const auto next = Next<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned)>("copy_file_range");
    NoteWrite(to);
    return next(from, fromOffset, to, toOffset, size, flags);
}

extern "C" int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    Note("fsync " + PathOf(fd));
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = Next<int (*)(int)>("fdatasync");
    Note("fsync " + PathOf(fd));
    return next(fd);
}

extern "C" int syncfs(int fd)
{
    static const auto next = Next<int (*)(int)>("syncfs");
    Note("syncfs " + PathOf(fd));
    return next(fd);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    const int renamed = next(from, to);
    if (renamed == 0)
        Note("rename " + Absolute(AT_FDCWD, from) + " " + Absolute(AT_FDCWD, to));
    return renamed;
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    const int renamed = next(fromFolder, from, toFolder, to);
    if (renamed == 0)
        Note("rename " + Absolute(fromFolder, from) + " " + Absolute(toFolder, to));
    return renamed;
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const int renamed = next(fromFolder, from, toFolder, to, flags);
    if (renamed == 0)
        Note("rename " + Absolute(fromFolder, from) + " " + Absolute(toFolder, to));
    return renamed;
}
