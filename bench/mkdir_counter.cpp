// Preloaded into a program by publish_bench: counts its mkdir calls and the folders they made,
// and writes both, one a line, to the file MARVANE_MKDIR_COUNTS names when the program ends.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace {

unsigned long g_calls = 0;
unsigned long g_made = 0;

template <class Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int Counted(int result)
{
    ++g_calls;
    if (result == 0)
        ++g_made;
    return result;
}

struct Report {
    ~Report()
    {
        if (const char* path = std::getenv("MARVANE_MKDIR_COUNTS"))
            if (FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lu\n%lu\n", g_calls, g_made);
                std::fclose(file);
            }
    }
} g_report;

} // namespace

extern "C" int mkdir(const char* path, mode_t mode)
{
    static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
    return Counted(next(path, mode));
}

extern "C" int mkdirat(int folder, const char* path, mode_t mode)
{
    static const auto next = Next<int (*)(int, const char*, mode_t)>("mkdirat");
    return Counted(next(folder, path, mode));
}
