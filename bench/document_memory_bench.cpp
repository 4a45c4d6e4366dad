// The memory that loading a large document takes, as `marvane show`, `css` and `set` load it,
// against the bound the host holds documents to: four times the document's size plus 48 bytes
// for each stored text (host/document_memory.h). Documents of tens of megabytes: millions of
// empty tracks (in the 8-bit form of one byte each, and as the extension stores them), a few long
// texts, the 70,000-track playlist, and a breakpoint map of millions of entries. Counters:
// size_MiB and texts, the document's; extra_MiB, the peak resident memory of the run above that
// of the same command on a document of six empty tracks (the anchor); per_text, extra_MiB per stored text in
// bytes; ratio, extra_MiB against the bound. Each case runs once (a minute in all):
//   build/bench/document_memory_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/host_process.h"
#include "core/quorvel_extension.h"
#include "platform/base/archive.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Document {
    fs::path path;
    std::uint64_t texts = 0;
};

// Writes the object's stored form with its playlist and breakpoint map written by `tracks` and
// `breakpoints` instead, straight to the file; returns the texts it holds.
Document Write(const fs::path& path, const std::function<std::uint64_t(CArchive&)>& tracks,
    const std::function<std::uint64_t(CArchive&)>& breakpoints = {})
{
    CQuorvelExtension object;
    object.m_tracks.RemoveAll();
    object.m_breakpointData.RemoveAll();
    // The stored form ends with the empty playlist's count, the display mode and the empty map's
    // count: 2 + 4 + 2 bytes.
    const Bytes stored = StoreObject(object);
    CFile file;
    file.Open(Text(path.string()), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    archive.Write(stored.data(), stored.size() - 8);
    std::uint64_t texts = 7 + tracks(archive);
    archive << object.m_displayMode;
    if (breakpoints)
        texts += breakpoints(archive);
    else
        archive.WriteCount(0);
    file.Close();
    return { path, texts };
}

std::uint64_t EmptyTracks(CArchive& archive, DWORD count, bool eightBit)
{
    archive.WriteCount(count);
    for (DWORD i = 0; i < count; ++i) {
        if (eightBit)
            archive << BYTE(0);
        else
            archive << CString();
    }
    return count;
}

struct Documents {
    TempFolder folder;
    Document fresh, emptyEightBit, empty, longTexts, playlist, breakpoints;

    Documents()
    {
        fresh = Write(folder.path() / "fresh.mvn", [](CArchive& a) { return EmptyTracks(a, 6, false); });
        emptyEightBit
            = Write(folder.path() / "empty-8bit.mvn", [](CArchive& a) { return EmptyTracks(a, 20'000'000, true); });
        empty = Write(folder.path() / "empty.mvn", [](CArchive& a) { return EmptyTracks(a, 10'000'000, false); });
        longTexts = Write(folder.path() / "long.mvn", [](CArchive& a) {
            a.WriteCount(4);
            for (const char16_t letter : { u'a', u'b', u'c', u'd' })
                a << CString(letter, 8'000'000);
            return 4;
        });
        playlist = Write(folder.path() / "playlist.mvn", [](CArchive& a) {
            a.WriteCount(70'000);
            for (int i = 0; i < 70'000; ++i) {
                const std::string n = std::to_string(i);
                a << Text("/home/someone/Music/Albums/Album " + n + "/track" + n + ".mp3|Title " + n + "|Artist " + n
                    + "|https://example.com/covers/" + n + ".jpg");
            }
            return 70'000;
        });
        breakpoints = Write(
            folder.path() / "breakpoints.mvn", [](CArchive& a) { return EmptyTracks(a, 0, false); },
            [](CArchive& a) {
                a.WriteCount(3'000'000);
                for (int i = 0; i < 3'000'000; ++i)
                    a << Text(std::to_string(i)) << Text("10|20|20|24");
                return 6'000'000;
            });
    }
};

const Documents& GetDocuments()
{
    static const Documents documents;
    // What writing them took goes back to the system (host_process.h).
    ::malloc_trim(0);
    return documents;
}

// The arguments of the command on the document; `set` changes a copy.
std::vector<std::string> Command(const std::string& command, const fs::path& document)
{
    if (command == "set") {
        const fs::path copy = document.string() + ".set";
        fs::copy_file(document, copy, fs::copy_options::overwrite_existing);
        return { "set", copy.string(), "fontSize=12" };
    }
    return { command, document.string() };
}

void Load(benchmark::State& state, const Document Documents::*which, const std::string& command)
{
    const Documents& documents = GetDocuments();
    const Document& document = documents.*which;
    const double size = double(fs::file_size(document.path));
    HostProcess anchor, run;
    for (auto _ : state) {
        anchor = RunHostProcess(Command(command, documents.fresh.path));
        run = RunHostProcess(Command(command, document.path));
        if (!anchor.ok || !run.ok) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    const double extra = double(run.peakBytes) - double(anchor.peakBytes);
    const double bound = 4 * size + 48 * double(document.texts);
    state.counters["size_MiB"] = size / (1 << 20);
    state.counters["texts"] = double(document.texts);
    state.counters["extra_MiB"] = extra / (1 << 20);
    state.counters["per_text"] = extra / double(document.texts);
    state.counters["ratio"] = extra / bound;
}

void Register()
{
    const struct {
        const char* name;
        Document Documents::*document;
    } documents[] = {
        { "EmptyTracks8Bit", &Documents::emptyEightBit },
        { "EmptyTracks", &Documents::empty },
        { "LongTexts", &Documents::longTexts },
        { "Playlist70000", &Documents::playlist },
        { "Breakpoints", &Documents::breakpoints },
    };
    for (const auto& document : documents)
        for (const char* command : { "show", "css", "set" })
            benchmark::RegisterBenchmark((std::string(document.name) + "/" + command).c_str(),
                [document, command](benchmark::State& state) { Load(state, document.document, command); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
