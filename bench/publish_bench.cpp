// `marvane publish` of a document of 70,000 tracks, against `marvane show` of the same document,
// each run as a user runs the program. The tracks' audio files are absent (publishing only finds
// that out), or present as 70,000 small files (publishing copies them); their covers are web
// addresses. The copies alone are measured too, made the way publishing makes them (beside their
// place, synced, renamed in) and as a plain copy. Counters: mkdirs, the mkdir calls of one run,
// and folders, the folders it made; the others are described at Publish. Run for medians (a
// repetition with files present takes a minute or two):
//   build/bench/publish_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/host_process.h"
#include "core/quorvel_extension.h"
#include "platform/base/file_replacement.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTracks = 70000;

std::string TrackName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "track%05d.mp3", i);
    return name;
}

// A document of kTracks tracks whose audio files are named in `tracks`.
void WriteDocument(const fs::path& document, const fs::path& tracks)
{
    CQuorvelExtension object;
    object.m_tracks.RemoveAll();
    for (int i = 0; i < kTracks; ++i) {
        const std::string n = std::to_string(i);
        object.m_tracks.Add(Text((tracks / TrackName(i)).string() + "|Title " + n + "|Artist " + n
            + "|https://example.com/covers/" + n + ".jpg"));
    }
    const Bytes bytes = StoreObject(object);
    std::ofstream(document, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

struct Playlist {
    TempFolder folder;
    fs::path absent = folder.path() / "absent.mvn";
    fs::path present = folder.path() / "present.mvn";
    fs::path tracks = folder.path() / "tracks";

    Playlist()
    {
        WriteDocument(absent, folder.path() / "nowhere");
        WriteDocument(present, tracks);
        fs::create_directories(tracks);
        const std::string content(1024, 'a');
        for (int i = 0; i < kTracks; ++i)
            std::ofstream(tracks / TrackName(i), std::ios::binary) << content;
    }
};

const Playlist& GetPlaylist()
{
    static const Playlist playlist;
    return playlist;
}

// Runs the host; `counts`, when given, receives what the mkdir counter preloaded into it wrote.
HostProcess RunHost(const std::vector<std::string>& args, const fs::path* counts = nullptr)
{
    if (!counts)
        return RunHostProcess(args);
    return RunHostProcess(args,
        { "LD_PRELOAD=" + (BuildFolder() / "bench/mkdir_counter.so").string(),
            "MARVANE_MKDIR_COUNTS=" + counts->string() });
}

// One run under the mkdir counter, outside the timing, for the counters.
void CountFolders(benchmark::State& state, const std::vector<std::string>& args, const fs::path& out)
{
    const fs::path counts = fs::path(out.string() + ".counts");
    fs::remove_all(out);
    if (!RunHost(args, &counts).ok) {
        state.SkipWithError("the counted run failed");
        return;
    }
    double mkdirs = 0, made = 0;
    std::ifstream(counts) >> mkdirs >> made;
    fs::remove(counts);
    state.counters["mkdirs"] = mkdirs;
    state.counters["folders"] = made;
}

// The 70,000 copies alone, into a fresh folder, as publishing makes them; the seconds taken.
double CopyTracks(const Playlist& playlist, bool replacing)
{
    const fs::path out = playlist.folder.path() / "copies";
    fs::remove_all(out);
    fs::create_directories(out);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTracks; ++i) {
        const std::string from = (playlist.tracks / TrackName(i)).string(), to = (out / TrackName(i)).string();
        std::string reason;
        std::error_code error;
        if (replacing ? !CopyFileReplacing(from, to, reason)
                      : !fs::copy_file(from, to, fs::copy_options::overwrite_existing, error))
            return -1;
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    fs::remove_all(out);
    return taken.count();
}

// Each iteration runs `marvane show` and then `marvane publish` of the same document into a fresh
// folder, and with files present also copies the 70,000 files alone, so that their ratios come
// from the same moment of a shared machine. The time is the publish's. ratio is publish / show in
// time, processor_ratio in the processor time the two used; with files present,
// ratio_to_show_and_copy is publish / (show + copy). `deep`: an output folder six folders below
// an existing one, all made by the run.
void Publish(benchmark::State& state, bool present, bool deep)
{
    const Playlist& playlist = GetPlaylist();
    const fs::path document = present ? playlist.present : playlist.absent;
    const fs::path top = playlist.folder.path() / (present ? "site-present" : "site-absent");
    const fs::path out = deep ? top / "a/b/c/d/e/site" : top;
    const std::vector<std::string> args = { "publish", document.string(), "--out", out.string() };
    CountFolders(state, args, top);
    HostProcess show, publish;
    double copy = 0;
    for (auto _ : state) {
        fs::remove_all(top);
        const HostProcess shown = RunHost({ "show", document.string() });
        const HostProcess published = RunHost(args);
        const double copied = present ? CopyTracks(playlist, true) : 0;
        if (!shown.ok || !published.ok || copied < 0) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime(published.seconds);
        show.seconds += shown.seconds;
        show.processor += shown.processor;
        publish.seconds += published.seconds;
        publish.processor += published.processor;
        copy += copied;
    }
    state.counters["show_ms"] = benchmark::Counter(show.seconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = publish.seconds / show.seconds;
    state.counters["processor_ratio"] = publish.processor / show.processor;
    if (present) {
        state.counters["copy_ms"] = benchmark::Counter(copy * 1000, benchmark::Counter::kAvgIterations);
        state.counters["ratio_to_show_and_copy"] = publish.seconds / (show.seconds + copy);
    }
}

// Copying the 70,000 small files as a plain copy does, without syncing or renaming.
void PlainCopy(benchmark::State& state)
{
    const Playlist& playlist = GetPlaylist();
    for (auto _ : state) {
        const double taken = CopyTracks(playlist, false);
        if (taken < 0) {
            state.SkipWithError("a copy failed");
            break;
        }
        state.SetIterationTime(taken);
    }
}

} // namespace

BENCHMARK_CAPTURE(Publish, Absent, false, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(Publish, AbsentDeepOut, false, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(Publish, Present, true, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(PlainCopy)->Name("CopyTracks/Plain")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_MAIN();
