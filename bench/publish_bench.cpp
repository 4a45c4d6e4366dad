// `marvane publish`, run as a user runs the program, against what a user would compare it with,
// in the same run, one after the other in each iteration:
// - Absent: 70,000 tracks whose audio files and covers are absent (publishing only finds that
//   out), against `marvane show` of the same document; AbsentDeepOut the same into an output
//   folder six folders below an existing one, all made by the run. Counters: mkdirs, the mkdir
//   calls of one run, and folders, the folders it made.
// - Present: 70,000 audio files of 1 kB, against `cp -a` of their folder on the same disk.
// - Large: 100 audio files of 5 MB, against `cp -a` followed by `sync -f`, since publishing
//   makes its files durable.
// ratio is publish over its anchor in time, processor_ratio in the processor time the two used.
// Run for medians (a repetition of Present takes a few tens of seconds):
//   build/bench/publish_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/host_process.h"
#include "core/quorvel_extension.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTracks = 70000;
constexpr int kLargeTracks = 100;
constexpr std::size_t kLargeSize = 5 * 1024 * 1024;

std::string TrackName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "track%05d.mp3", i);
    return name;
}

// A document of `count` tracks whose audio files are named in `tracks`, and their covers in
// `covers` when it is given.
void WriteDocument(const fs::path& document, int count, const fs::path& tracks, const fs::path& covers = {})
{
    CQuorvelExtension object;
    object.m_tracks.RemoveAll();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string cover = covers.empty() ? std::string() : (covers / ("cover" + n + ".jpg")).string();
        object.m_tracks.Add(Text((tracks / TrackName(i)).string() + "|Title " + n + "|Artist " + n + "|" + cover));
    }
    const Bytes bytes = StoreObject(object);
    std::ofstream(document, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteTracks(const fs::path& folder, int count, std::size_t size)
{
    fs::create_directories(folder);
    const std::string content(size, 'a');
    for (int i = 0; i < count; ++i)
        std::ofstream(folder / TrackName(i), std::ios::binary) << content;
}

struct Playlists {
    TempFolder folder;
    fs::path absent = folder.path() / "absent.mvn";
    fs::path present = folder.path() / "present.mvn";
    fs::path large = folder.path() / "large.mvn";
    fs::path tracks = folder.path() / "tracks";
    fs::path largeTracks = folder.path() / "large";

    Playlists()
    {
        WriteDocument(absent, kTracks, folder.path() / "nowhere", folder.path() / "nowhere");
        WriteDocument(present, kTracks, tracks);
        WriteDocument(large, kLargeTracks, largeTracks);
        WriteTracks(tracks, kTracks, 1024);
        WriteTracks(largeTracks, kLargeTracks, kLargeSize);
    }
};

const Playlists& GetPlaylists()
{
    static const Playlists playlists;
    return playlists;
}

// One run under the mkdir counter, outside the timing, for the counters.
void CountFolders(benchmark::State& state, const std::vector<std::string>& args, const fs::path& out)
{
    const fs::path counts = fs::path(out.string() + ".counts");
    fs::remove_all(out);
    const HostProcess run = RunHostProcess(args,
        { "LD_PRELOAD=" + (BuildFolder() / "bench/mkdir_counter.so").string(),
            "MARVANE_MKDIR_COUNTS=" + counts.string() });
    if (!run.ok) {
        state.SkipWithError("the counted run failed");
        return;
    }
    double mkdirs = 0, made = 0;
    std::ifstream(counts) >> mkdirs >> made;
    fs::remove(counts);
    state.counters["mkdirs"] = mkdirs;
    state.counters["folders"] = made;
}

// The anchor of a publish: what it runs, into a folder made fresh before each run.
using Anchor
    = std::vector<std::vector<std::string>> (*)(const Playlists&, const fs::path& document, const fs::path& out);

std::vector<std::vector<std::string>> Show(const Playlists&, const fs::path& document, const fs::path&)
{
    return { { (BuildFolder() / "marvane").string(), "show", document.string() } };
}

std::vector<std::vector<std::string>> PlainCopy(
    const Playlists& playlists, const fs::path& document, const fs::path& out)
{
    const fs::path& tracks = document == playlists.large ? playlists.largeTracks : playlists.tracks;
    return { { "cp", "-a", tracks.string(), (out / "media").string() } };
}

std::vector<std::vector<std::string>> DurableCopy(
    const Playlists& playlists, const fs::path& document, const fs::path& out)
{
    std::vector<std::vector<std::string>> runs = PlainCopy(playlists, document, out);
    runs.push_back({ "sync", "-f", (out / "media").string() });
    return runs;
}

// Each iteration runs the anchor and then `marvane publish` of the same document, each into a
// fresh folder, so that their ratio comes from the same moment of a shared machine. The time is
// the publish's.
void Publish(benchmark::State& state, const fs::path Playlists::*document, bool deep, Anchor anchor)
{
    const Playlists& playlists = GetPlaylists();
    const fs::path& file = playlists.*document;
    const fs::path top = playlists.folder.path() / "site";
    const fs::path out = deep ? top / "a/b/c/d/e/site" : top;
    const fs::path anchorOut = playlists.folder.path() / "anchor";
    const std::vector<std::string> args = { "publish", file.string(), "--out", out.string() };
    CountFolders(state, args, top);
    HostProcess anchored, published;
    // Each run starts from a file system with nothing left to write: a sync makes the system
    // write now what it would write later, and the one of the run after would wait for it (the
    // files removed, whose blocks it also discards, and what the run before left unwritten).
    const std::vector<std::string> settle = { "sync", "-f", playlists.folder.path().string() };
    for (auto _ : state) {
        fs::remove_all(top);
        fs::remove_all(anchorOut);
        fs::create_directories(anchorOut);
        bool ok = RunProcess(settle).ok;
        for (const std::vector<std::string>& words : anchor(playlists, file, anchorOut)) {
            const HostProcess run = RunProcess(words);
            ok = ok && run.ok;
            anchored.seconds += run.seconds;
            anchored.processor += run.processor;
        }
        ok = ok && RunProcess(settle).ok;
        const HostProcess run = RunHostProcess(args);
        if (!ok || !run.ok) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        published.seconds += run.seconds;
        published.processor += run.processor;
    }
    fs::remove_all(top);
    fs::remove_all(anchorOut);
    state.counters["anchor_ms"] = benchmark::Counter(anchored.seconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = published.seconds / anchored.seconds;
    state.counters["processor_ratio"] = published.processor / anchored.processor;
}

} // namespace

BENCHMARK_CAPTURE(Publish, Absent, &Playlists::absent, false, Show)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Publish, AbsentDeepOut, &Playlists::absent, true, Show)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Publish, Present, &Playlists::present, false, PlainCopy)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(Publish, Large, &Playlists::large, false, DurableCopy)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_MAIN();
