// The most memory held at once while a map file is read, over the file's size, for each shape a
// map can take (generated_icon_map.h), at 32 MB and, for arrays of names, near the largest map
// read (16.7 million names): the icon map lookups' reading (ReadIconMapFile, the file's bytes
// included) against the anchor of 8 times the file, and the map document's tree
// (CIconMapDocument::LoadFile) beside it. Counters: peak_x_file, the peak over the file's size;
// x_anchor, that over 8. Run:
//   build/bench/icon_map_memory_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <vector>
#include <string>

#include "icons/block_cache.h"
#include "icons/icon_map_document.h"
#include "icons/icon_map_entries.h"
#include "icons/icon_map_file.h"
#include "tests/support/allocation_count.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/test_support.h"

namespace {

constexpr double kAnchor = 8.0;
constexpr std::size_t kMapBytes = std::size_t(32) << 20;

struct MapCase {
    const IconMapShape* shape;
    std::size_t bytes;
};

const std::filesystem::path& MapFile(const MapCase& map)
{
    static TempFolder folder;
    static std::map<std::string, std::filesystem::path> written;
    const std::string name = map.shape->name + std::to_string(map.bytes) + ".json";
    std::filesystem::path& file = written[name];
    if (file.empty())
        file = folder.Write(name, map.shape->Make(map.bytes));
    return file;
}

// The peak of one run of `read`, from an empty block cache, over the file's size.
template <class Read> void Measure(benchmark::State& state, const MapCase& map, Read read)
{
    const std::filesystem::path& file = MapFile(map);
    const double size = double(std::filesystem::file_size(file));
    const CString path = Text(file.string());
    double peak = 0;
    for (auto _ : state) {
        FreeCachedBlocks();
        const std::size_t before = LiveAllocatedBytes();
        ResetAllocationPeak();
        if (!read(file, path)) {
            state.SkipWithError("the map did not parse");
            return;
        }
        peak = double(PeakAllocatedBytes() - before);
    }
    state.counters["peak_x_file"] = peak / size;
    state.counters["x_anchor"] = peak / size / kAnchor;
}

void ReadMap(benchmark::State& state, MapCase map)
{
    Measure(state, map, [](const std::filesystem::path& file, const CString& path) {
        // A file just touched is read afresh, not handed out again from the reuse cache.
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
        return ReadIconMapFile(path) != nullptr;
    });
}

void LoadTree(benchmark::State& state, MapCase map)
{
    Measure(state, map, [](const std::filesystem::path&, const CString& path) {
        CIconMapDocument document;
        return document.LoadFile(path) == CIconMapDocument::kOk;
    });
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<MapCase> maps;
    for (const IconMapShape& shape : IconMapShapes())
        maps.push_back({ &shape, kMapBytes });
    maps.push_back({ &IconMapShapes().front(), kMaxIconMapFileSize - 1024 });
    for (const MapCase& map : maps) {
        const std::string name = map.shape->name + "/" + std::to_string(map.bytes >> 20) + "MB";
        benchmark::RegisterBenchmark(("ReadIconMapFile/" + name).c_str(), ReadMap, map)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("LoadFile/" + name).c_str(), LoadTree, map)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
