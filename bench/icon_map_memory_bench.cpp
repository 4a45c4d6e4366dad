// The most memory held at once while a map file of tens of megabytes is read, over the file's
// size, for each shape a map can take: the icon map lookups' reading (ReadIconMapFile, the file's
// bytes included) against the anchor of 8 times the file, and the map document's tree
// (CIconMapDocument::LoadFile) beside it. Counters: peak_x_file, the peak over the file's size;
// x_anchor, that over 8. Run:
//   build/bench/icon_map_memory_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "icons/block_cache.h"
#include "icons/icon_map_document.h"
#include "icons/icon_map_entries.h"
#include "icons/icon_map_file.h"
#include "tests/support/test_support.h"

namespace {

std::size_t g_liveBytes = 0;
std::size_t g_peakBytes = 0;

void* Counted(void* block)
{
    if (!block)
        return nullptr;
    g_liveBytes += malloc_usable_size(block);
    g_peakBytes = std::max(g_peakBytes, g_liveBytes);
    return block;
}

void* CountedNew(std::size_t bytes)
{
    if (void* block = Counted(std::malloc(bytes ? bytes : 1)))
        return block;
    throw std::bad_alloc();
}

void* CountedNew(std::size_t bytes, std::align_val_t alignment)
{
    const std::size_t align = std::size_t(alignment);
    if (void* block = Counted(std::aligned_alloc(align, (bytes + align - 1) / align * align)))
        return block;
    throw std::bad_alloc();
}

void CountedDelete(void* block)
{
    if (block)
        g_liveBytes -= malloc_usable_size(block);
    std::free(block);
}

} // namespace

void* operator new(std::size_t bytes) { return CountedNew(bytes); }
void* operator new[](std::size_t bytes) { return CountedNew(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return Counted(std::malloc(bytes ? bytes : 1));
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return Counted(std::malloc(bytes ? bytes : 1));
}
void* operator new(std::size_t bytes, std::align_val_t alignment) { return CountedNew(bytes, alignment); }
void* operator new[](std::size_t bytes, std::align_val_t alignment) { return CountedNew(bytes, alignment); }
void operator delete(void* block) noexcept { CountedDelete(block); }
void operator delete[](void* block) noexcept { CountedDelete(block); }
void operator delete(void* block, std::size_t) noexcept { CountedDelete(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedDelete(block); }
void operator delete(void* block, std::align_val_t) noexcept { CountedDelete(block); }
void operator delete[](void* block, std::align_val_t) noexcept { CountedDelete(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { CountedDelete(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { CountedDelete(block); }

namespace {

constexpr double kAnchor = 8.0;
constexpr std::size_t kMapBytes = std::size_t(32) << 20;

// `unit` repeated between `head` and `tail` to about kMapBytes.
std::string Repeated(const std::string& head, const std::string& unit, const std::string& tail)
{
    std::string map = head;
    map.reserve(kMapBytes + unit.size() + tail.size());
    while (map.size() + unit.size() + tail.size() <= kMapBytes)
        map += unit;
    return map + tail;
}

struct Shape {
    const char* name;
    std::string (*make)();
};

const Shape kShapes[] = {
    { "ArrayOfNames", [] { return Repeated(R"({"icons":{"e000":{"n":[)", R"("a",)", R"("a"]}}})"); } },
    { "ArrayOfWords", [] { return Repeated(R"({"icons":{"e000":{"n":[)", "1,", "1]}}}"); } },
    { "IconsOfOneName", [] { return Repeated(R"({"icons":{)", R"("e000":{"n":"a"},)", R"("e000":{"n":"a"}}})"); } },
    { "NamesOfOneIcon", [] { return Repeated(R"({"icons":{"e000":{)", R"("":1,)", R"("":1}}})"); } },
    { "DeepObjects",
        [] {
            std::string deep;
            for (int level = 0; level < 500; ++level)
                deep += R"({"":)";
            deep += "1" + std::string(500, '}');
            return Repeated(R"({"icons":[)", deep + ",", deep + "]}");
        } },
    { "NestedArrays", [] { return Repeated(R"({"icons":{"e000":[)", "[],", "[]]}}"); } },
    { "ColonChains", [] { return Repeated(R"({"icons":{"e000":{"n":)", R"("":)", R"(1}}})"); } },
    { "OneLongString", [] { return Repeated(R"({"icons":{"e000":{"name":")", "abcdefgh", R"("}}})"); } },
    { "OneLongStringOfReferences", [] { return Repeated(R"({"icons":{"e000":{"name":")", "&amp;", R"("}}})"); } },
};

const std::filesystem::path& MapFile(const Shape& shape)
{
    static TempFolder folder;
    static std::filesystem::path written[std::size(kShapes)];
    std::filesystem::path& file = written[std::size_t(&shape - kShapes)];
    if (file.empty())
        file = folder.Write(std::string(shape.name) + ".json", shape.make());
    return file;
}

// The peak of one run of `read`, from an empty block cache, over the file's size.
template <class Read> void Measure(benchmark::State& state, const Shape& shape, Read read)
{
    const std::filesystem::path& file = MapFile(shape);
    const double size = double(std::filesystem::file_size(file));
    const CString path = Text(file.string());
    double peak = 0;
    for (auto _ : state) {
        FreeCachedBlocks();
        const std::size_t before = g_liveBytes;
        g_peakBytes = g_liveBytes;
        if (!read(path)) {
            state.SkipWithError("the map did not parse");
            return;
        }
        peak = double(g_peakBytes - before);
    }
    state.counters["peak_x_file"] = peak / size;
    state.counters["x_anchor"] = peak / size / kAnchor;
}

void ReadMap(benchmark::State& state, const Shape* shape)
{
    const std::filesystem::path& file = MapFile(*shape);
    Measure(state, *shape, [&file](const CString& path) {
        // A file just touched is read afresh, not handed out again from the reuse cache.
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
        return ReadIconMapFile(path) != nullptr;
    });
}

void LoadTree(benchmark::State& state, const Shape* shape)
{
    Measure(state, *shape, [](const CString& path) {
        CIconMapDocument document;
        return document.LoadFile(path) == CIconMapDocument::kOk;
    });
}

} // namespace

int main(int argc, char** argv)
{
    for (const Shape& shape : kShapes) {
        benchmark::RegisterBenchmark((std::string("ReadIconMapFile/") + shape.name).c_str(), ReadMap, &shape)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((std::string("LoadFile/") + shape.name).c_str(), LoadTree, &shape)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
