// Icon map files of up to 8 MB made from small inputs, so that the fuzzer reaches the sizes where
// memory runs out: the first byte chooses the size (1 KB, doubled up to 13 times), and the rest,
// split at its first two zero bytes, gives a head, a unit repeated to that size and a tail. Reading
// the map as the icon map lookups do may hold at most 8 times its size, and a megabyte, at once.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "icons/block_cache.h"
#include "icons/icon_map_file.h"
#include "platform/base/code_page.h"
#include "tests/support/allocation_count.h"

namespace {

struct Folder {
    Folder()
        : path(std::filesystem::temp_directory_path() / ("marvane-shape-fuzz-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t bytes = std::size_t(1024) << (data[0] % 14);
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t first = rest.find('\0');
    const std::size_t second = first == std::string_view::npos ? first : rest.find('\0', first + 1);
    const std::string_view head = rest.substr(0, first);
    const std::string_view unit = first == std::string_view::npos ? rest : rest.substr(first + 1, second - first - 1);
    const std::string_view tail = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
    if (unit.empty())
        return 0;
    std::string map(head);
    while (map.size() + unit.size() + tail.size() <= bytes)
        map += unit;
    map += tail;

    static const Folder folder;
    const std::filesystem::path file = folder.path / "map.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << map;
    const CString path = FromUtf8(file.string());
    FreeCachedBlocks();
    const std::size_t before = LiveAllocatedBytes();
    ResetAllocationPeak();
    ReadIconMapFile(path);
    if (PeakAllocatedBytes() - before > 8 * map.size() + (std::size_t(1) << 20))
        __builtin_trap();
    return 0;
}
