#include "platform/base/memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr std::uint64_t kUnlimited = UINT64_MAX;

std::uint64_t Left(std::uint64_t limit, std::uint64_t used) { return limit > used ? limit - used : 0; }

// The first number in the file, or kUnlimited when there is none ("max").
std::uint64_t NumberIn(const std::string& path)
{
    std::ifstream file(path);
    std::uint64_t value;
    return file >> value ? value : kUnlimited;
}

// The value of a "name value" line of a control group's memory.stat, or 0.
std::uint64_t StatOf(const std::string& path, const std::string& name)
{
    std::ifstream file(path);
    std::string key;
    for (std::uint64_t value; file >> key >> value;)
        if (key == name)
            return value;
    return 0;
}

// The value of a "Name: value kB" line of /proc/meminfo or /proc/self/status, in bytes.
std::uint64_t FieldOf(const std::string& path, const std::string& name)
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(name + ":", 0) != 0)
            continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::uint64_t kibibytes;
        return fields >> kibibytes ? kibibytes * 1024 : kUnlimited;
    }
    return kUnlimited;
}

std::uint64_t UnderLimit(int resource, const char* usedField)
{
    struct rlimit limit;
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnlimited;
    const std::uint64_t used = FieldOf("/proc/self/status", usedField);
    return used == kUnlimited ? kUnlimited : Left(limit.rlim_cur, used);
}

// The files of one version of control groups: where its groups are, and what they hold.
struct ControlGroupFiles {
    const char* roots[2];
    const char* limit;
    const char* used;
    const char* reclaimable; // in memory.stat: file pages the kernel takes back before it fails
};
constexpr ControlGroupFiles kUnified
    = { { "/sys/fs/cgroup", "/sys/fs/cgroup/unified" }, "memory.max", "memory.current", "inactive_file" };
constexpr ControlGroupFiles kFirstVersion
    = { { "/sys/fs/cgroup/memory", nullptr }, "memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file" };

// What the memory limits of the process's control group and of the groups above it leave, in
// either version of control groups.
std::uint64_t UnderControlGroups()
{
    std::uint64_t left = kUnlimited;
    std::ifstream groups("/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);) {
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string group = line.substr(second + 1);
        const bool unified = line.compare(0, first, "0") == 0 && controllers.empty();
        bool memory = false;
        std::istringstream names(controllers);
        for (std::string name; std::getline(names, name, ',');)
            memory = memory || name == "memory";
        if (!unified && !memory)
            continue;
        const ControlGroupFiles& files = unified ? kUnified : kFirstVersion;
        for (;;) {
            for (const char* root : files.roots) {
                if (!root)
                    continue;
                const std::string folder = root + (group == "/" ? std::string() : group) + "/";
                const std::uint64_t limit = NumberIn(folder + files.limit);
                const std::uint64_t used = NumberIn(folder + files.used);
                if (limit != kUnlimited && used != kUnlimited)
                    left = std::min(left, Left(limit, Left(used, StatOf(folder + "memory.stat", files.reclaimable))));
            }
            if (group.empty() || group == "/")
                break;
            group = group.substr(0, std::max<std::size_t>(group.rfind('/'), 1));
        }
    }
    return left;
}

} // namespace

std::uint64_t AvailableMemory()
{
    std::uint64_t system = FieldOf("/proc/meminfo", "MemAvailable");
    const std::uint64_t swap = FieldOf("/proc/meminfo", "SwapFree");
    if (system != kUnlimited && swap != kUnlimited)
        system += swap;
    return std::min(
        { system, UnderLimit(RLIMIT_AS, "VmSize"), UnderLimit(RLIMIT_DATA, "VmData"), UnderControlGroups() });
}
