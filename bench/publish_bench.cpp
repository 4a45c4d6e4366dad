// `marvane publish` of a document of 70,000 tracks, against `marvane show` of the same document,
// each run as a user runs the program. The tracks' audio files are absent (publishing only finds
// that out), or present as 70,000 small files (publishing copies them); their covers are web
// addresses. The copies alone are measured too, made the way publishing makes them (beside their
// place, synced, renamed in) and as a plain copy. Counters: mkdirs, the mkdir calls of one run,
// and folders, the folders it made. Run for medians (the runs with files present take a while):
//   build/bench/publish_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/quorvel_extension.h"
#include "platform/file_replacement.h"
#include "tests/support/test_support.h"

extern char** environ;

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

// Runs the host with its output thrown away; `counts`, when given, receives what the mkdir
// counter preloaded into it wrote.
bool RunHost(const std::vector<std::string>& args, const fs::path* counts = nullptr)
{
    std::vector<std::string> words = { (BuildFolder() / "marvane").string() };
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    if (counts) {
        environment.push_back("LD_PRELOAD=" + (BuildFolder() / "bench/mkdir_counter.so").string());
        environment.push_back("MARVANE_MKDIR_COUNTS=" + counts->string());
    }
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Show(benchmark::State& state)
{
    const Playlist& playlist = GetPlaylist();
    for (auto _ : state) {
        if (!RunHost({ "show", playlist.absent.string() })) {
            state.SkipWithError("show failed");
            break;
        }
    }
}

// One run under the mkdir counter, outside the timing, for the counters.
void CountFolders(benchmark::State& state, const std::vector<std::string>& args, const fs::path& out)
{
    const fs::path counts = fs::path(out.string() + ".counts");
    fs::remove_all(out);
    if (!RunHost(args, &counts)) {
        state.SkipWithError("the counted run failed");
        return;
    }
    double mkdirs = 0, made = 0;
    std::ifstream(counts) >> mkdirs >> made;
    fs::remove(counts);
    state.counters["mkdirs"] = mkdirs;
    state.counters["folders"] = made;
}

// `deep`: an output folder six folders below an existing one, all made by the run.
void Publish(benchmark::State& state, bool present, bool deep)
{
    const Playlist& playlist = GetPlaylist();
    const fs::path top = playlist.folder.path() / (present ? "site-present" : "site-absent");
    const fs::path out = deep ? top / "a/b/c/d/e/site" : top;
    const std::vector<std::string> args
        = { "publish", (present ? playlist.present : playlist.absent).string(), "--out", out.string() };
    CountFolders(state, args, top);
    for (auto _ : state) {
        // A publish into a fresh folder, as the counted run was.
        state.PauseTiming();
        fs::remove_all(top);
        state.ResumeTiming();
        if (!RunHost(args)) {
            state.SkipWithError("publish failed");
            break;
        }
    }
}

// The 70,000 copies alone, into a fresh folder.
template <bool (*Copy)(const std::string&, const std::string&)> void CopyTracks(benchmark::State& state)
{
    const Playlist& playlist = GetPlaylist();
    const fs::path out = playlist.folder.path() / "copies";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        for (int i = 0; i < kTracks; ++i) {
            if (!Copy((playlist.tracks / TrackName(i)).string(), (out / TrackName(i)).string())) {
                state.SkipWithError("a copy failed");
                return;
            }
        }
    }
}

bool ReplacingCopy(const std::string& from, const std::string& to)
{
    std::string reason;
    return CopyFileReplacing(from, to, reason);
}

bool PlainCopy(const std::string& from, const std::string& to)
{
    std::error_code error;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

} // namespace

BENCHMARK(Show)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(Publish, Absent, false, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(Publish, AbsentDeepOut, false, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(Publish, Present, true, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CopyTracks<ReplacingCopy>)
    ->Name("CopyTracks/Replacing")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(CopyTracks<PlainCopy>)->Name("CopyTracks/Plain")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
