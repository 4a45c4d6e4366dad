// Reading icon map documents, against two well-known JSON parsers built into the same program:
// simdjson's DOM (one parser for every parse, as its users keep one) and RapidJSON's Document,
// each building its tree of the same map and walking it, reading every name and value decoded as
// its format has them decoded (simdjson and RapidJSON translate escapes while they parse; a map
// document decodes character references when a value is read, so its walk decodes every value,
// into one buffer, as the icon map lookups do). The maps are the Material Icons map beside its
// font and generated maps of its shape from 1,000 to 1,000,000 icons. Counters: per_icon, the
// time per icon; x_simdjson and x_rapidjson (Parse and ParseAnsi), the time over the baseline's
// on the same map in the same iterations; x_parse (ParseDeclined, the map followed by a word, which
// the well-formed reading gives up at its end), the time over Parse's on the map alone in the same
// iterations; peak_x_file, the most memory held at once during one parse (the text excluded) over
// the file's size; faults, fresh pages touched per iteration. Run for medians:
//   build/bench/icon_map_parse_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <simdjson.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "icons/block_cache.h"
#include "icons/entity_decoder.h"
#include "icons/icon_map_document.h"
#include "platform/base/code_page.h"
#include "tests/support/allocation_count.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/test_support.h"

namespace {

// RapidJSON allocates with malloc, not new.
struct CountingAllocator {
    static const bool kNeedFree = true;
    void* Malloc(std::size_t bytes) { return bytes ? CountAllocation(std::malloc(bytes)) : nullptr; }
    void* Realloc(void* block, std::size_t, std::size_t bytes)
    {
        UncountAllocation(block);
        if (bytes == 0) {
            std::free(block);
            return nullptr;
        }
        return CountAllocation(std::realloc(block, bytes));
    }
    static void Free(void* block)
    {
        UncountAllocation(block);
        std::free(block);
    }
};
using RapidDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<CountingAllocator>,
    CountingAllocator>;

long PageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A map as a file holds it (ASCII, so also UTF-8), as text in memory, and as the file itself.
struct Map {
    int icons = 0;
    std::string bytes;
    CString text;
    std::unique_ptr<simdjson::padded_string> padded;
    std::filesystem::path file;
};

// 0 icons: the Material Icons map.
const Map& GetMap(int icons)
{
    static std::map<int, Map> maps;
    static const TempFolder folder;
    Map& map = maps[icons];
    if (map.bytes.empty()) {
        map.bytes = icons ? GenerateIconMap(icons) : ReadFile(MaterialIconsMapPath());
        map.icons = icons ? icons : 932;
        map.text = AnsiToUnicode(map.bytes);
        map.padded = std::make_unique<simdjson::padded_string>(map.bytes);
        map.file
            = icons ? folder.Write("generated" + std::to_string(icons) + ".ijmap", map.bytes) : MaterialIconsMapPath();
    }
    return map;
}

std::size_t Walk(CIconMapDocument& document, CIconMapNode* node, std::u16string& decoded)
{
    decoded.clear();
    AppendDecodedEntities(decoded, node->m_value.view());
    std::size_t characters = std::size_t(node->m_name.GetLength()) + decoded.size();
    for (CIconMapNode* child = document.GetFirstChild(node); child; child = document.GetNextChild(node))
        characters += Walk(document, child, decoded);
    return characters;
}

// The characters of a document's tree, 0 when `result` says it did not parse.
std::size_t Walked(CIconMapDocument& document, int result)
{
    std::u16string decoded;
    return result == CIconMapDocument::kOk ? Walk(document, document.GetRoot(), decoded) : 0;
}

std::size_t Walk(simdjson::dom::element element)
{
    std::size_t characters = 0;
    if (element.is_object()) {
        for (const simdjson::dom::key_value_pair member : simdjson::dom::object(element))
            characters += member.key.size() + Walk(member.value);
    } else if (element.is_array()) {
        for (const simdjson::dom::element item : simdjson::dom::array(element))
            characters += Walk(item);
    } else if (element.is_string()) {
        characters += std::string_view(element).size();
    }
    return characters;
}

template <class Value> std::size_t Walk(const Value& value)
{
    std::size_t characters = 0;
    if (value.IsObject()) {
        for (const auto& member : value.GetObject())
            characters += member.name.GetStringLength() + Walk(member.value);
    } else if (value.IsArray()) {
        for (const auto& item : value.GetArray())
            characters += Walk(item);
    } else if (value.IsString()) {
        characters += value.GetStringLength();
    }
    return characters;
}

template <class Work> double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baselines' work on a map: simdjson's, with one parser kept for every parse, and RapidJSON's.
struct Baselines {
    explicit Baselines(const Map& map)
        : map(map)
    {
    }

    std::size_t Simdjson()
    {
        simdjson::dom::element root;
        return parser.parse(*map.padded).get(root) == simdjson::SUCCESS ? Walk(root) : 0;
    }

    std::size_t RapidJson() const
    {
        RapidDocument document;
        document.Parse(map.bytes.data(), map.bytes.size());
        return document.HasParseError() ? 0 : Walk(document);
    }

    const Map& map;
    simdjson::dom::parser parser;
};

// Runs the benchmark's work once outside the timing, from an empty block cache, for its peak.
// `compared`: the baselines run in the same iterations, for the ratios to them; `anchor`, when
// given, too, for the ratio x_parse.
template <class Work>
void Measure(benchmark::State& state, const Map& map, Work work, bool compared = false,
    const std::function<std::size_t()>& anchor = nullptr)
{
    FreeCachedBlocks();
    const std::size_t before = LiveAllocatedBytes();
    ResetAllocationPeak();
    if (!work()) {
        state.SkipWithError("the map did not parse");
        return;
    }
    const double peak = double(PeakAllocatedBytes() - before);
    Baselines baselines(map);
    double ours = 0, simdjson = 0, rapidjson = 0, anchored = 0;
    const long faults = PageFaults();
    for (auto _ : state) {
        const double seconds = Seconds(work);
        ours += seconds;
        if (compared) {
            simdjson += Seconds([&] { return baselines.Simdjson(); });
            rapidjson += Seconds([&] { return baselines.RapidJson(); });
        }
        if (anchor)
            anchored += Seconds(anchor);
        state.SetIterationTime(seconds);
    }
    if (compared) {
        state.counters["x_simdjson"] = ours / simdjson;
        state.counters["x_rapidjson"] = ours / rapidjson;
    }
    if (anchor)
        state.counters["x_parse"] = ours / anchored;
    state.counters["faults"] = benchmark::Counter(double(PageFaults() - faults), benchmark::Counter::kAvgIterations);
    state.counters["peak_x_file"] = peak / double(map.bytes.size());
    state.counters["per_icon"] = benchmark::Counter(
        double(map.icons), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(state.iterations() * std::int64_t(map.bytes.size()));
}

void Parse(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    Measure(
        state, map,
        [&] {
            CIconMapDocument document;
            return Walked(document, document.Parse(map.text));
        },
        true);
}

void ParseAnsi(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    Measure(
        state, map,
        [&] {
            CIconMapDocument document;
            return Walked(document, document.ParseAnsi(map.bytes));
        },
        true);
}

// The map followed by a word: the well-formed reading goes to the map's end before it gives up
// and the tokens build the tree again, the most a text that needs them costs beyond them. Its
// anchor is Parse of the map alone.
void ParseDeclined(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    const CString text = map.text + u" x";
    const auto parse = [](const CString& text) {
        CIconMapDocument document;
        return Walked(document, document.Parse(text));
    };
    Measure(
        state, map, [&] { return parse(text); }, false, [&] { return parse(map.text); });
}

void Tokenize(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    Measure(state, map, [&] {
        CJsonTokenList tokens;
        return TokenizeJson(map.text.view(), tokens) == kJsonOk ? tokens.size() : 0;
    });
}

void Simdjson(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    Baselines baselines(map);
    Measure(state, map, [&] { return baselines.Simdjson(); });
}

void RapidJson(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    const Baselines baselines(map);
    Measure(state, map, [&] { return baselines.RapidJson(); });
}

void LoadFile(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    const CString path = Text(map.file.string());
    Measure(state, map, [&] {
        CIconMapDocument document;
        return Walked(document, document.LoadFile(path));
    });
}

// What LoadFile stands for: the file's bytes read, decoded and parsed.
void ReadAndParse(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    Measure(state, map, [&] {
        CIconMapDocument document;
        return Walked(document, document.Parse(AnsiToUnicode(ReadFile(map.file))));
    });
}

void ReadFileOnly(benchmark::State& state, int icons)
{
    const Map& map = GetMap(icons);
    Measure(state, map, [&] { return ReadFile(map.file).size(); });
}

struct Reader {
    const char* name;
    void (*benchmark)(benchmark::State&, int);
};

constexpr Reader kParsers[] = { { "Parse", Parse }, { "ParseAnsi", ParseAnsi }, { "Simdjson", Simdjson },
    { "RapidJson", RapidJson }, { "ParseDeclined", ParseDeclined }, { "Tokenize", Tokenize } };
constexpr Reader kFileReaders[]
    = { { "LoadFile", LoadFile }, { "ReadAndParse", ReadAndParse }, { "ReadFile", ReadFileOnly } };

template <std::size_t N> void Register(const Reader (&readers)[N], const std::string& map, int icons)
{
    for (const Reader& reader : readers)
        benchmark::RegisterBenchmark((std::string(reader.name) + "/" + map).c_str(), reader.benchmark, icons)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
}

} // namespace

// Neighbours in the run are measured alike: each map's readers one after another.
int main(int argc, char** argv)
{
    Register(kParsers, "MaterialIcons", 0);
    Register(kFileReaders, "MaterialIcons", 0);
    for (const int icons : { 1000, 10000, 50000, 100000, 1000000 }) {
        Register(kParsers, "Generated" + std::to_string(icons), icons);
        if (icons == 50000 || icons == 1000000)
            Register(kFileReaders, "Generated" + std::to_string(icons), icons);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
