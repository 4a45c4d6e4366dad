// Storing and loading an object: the defaults, and a playlist of 70,000 entries.
#include <benchmark/benchmark.h>

#include "core/quorvel_extension.h"
#include "tests/support/test_support.h"

namespace {

void Fill(CQuorvelExtension& object, int tracks)
{
    // Returning before RemoveAll is what leaves a new object's own entries in place for the zero
    // case.
    if (tracks == 0)
        return;
    // Without this the default entries would stay in front and be counted on top of `tracks`.
    object.m_tracks.RemoveAll();
    for (int i = 0; i < tracks; ++i)
        object.m_tracks.Add(Text("/home/user/Music/Album/Track " + std::to_string(i) +
                                 ".mp3|Title " + std::to_string(i) + "|Artist|/home/user/Covers/" +
                                 std::to_string(i) + ".jpg"));
}

void Store(benchmark::State& state)
{
    CQuorvelExtension object;
    Fill(object, int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Bytes stored = StoreObject(object);
        bytes = stored.size();
        benchmark::DoNotOptimize(stored.data());
    }
    // The object doesn't change between iterations, so the last size stands for each of them.
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["bytes"] = double(bytes);
}

void Load(benchmark::State& state)
{
    CQuorvelExtension source;
    Fill(source, int(state.range(0)));
    // Stored once, ahead of the loop, so that only loading is timed.
    const Bytes stored = StoreObject(source);
    for (auto _ : state) {
        // A new object each time keeps one load's tracks out of the next; its construction and
        // destruction are part of the measured time.
        CQuorvelExtension object;
        LoadObject(object, stored);
        benchmark::DoNotOptimize(object.m_tracks.GetSize());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * stored.size()));
}

}  // namespace

// 0 keeps the six default entries.
BENCHMARK(Store)->Arg(0)->Arg(70000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Load)->Arg(0)->Arg(70000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
