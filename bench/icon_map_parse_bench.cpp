// Parsing icon map documents: the Material Icons map beside its font, and a generated map of
// 50,000 icons in the same shape, each against a plain pass over the same text that counts its
// double quotes. The tokenizer alone shows how the time divides between the two passes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "icons/icon_map_document.h"
#include "platform/code_page.h"
#include "platform/module.h"
#include "tests/support/test_support.h"

namespace {

std::filesystem::path MaterialIconsMapPath()
{
    const std::filesystem::path relative = "fonts/library/Material Icons/MaterialIcons-Regular.ijmap";
    // The program lives in BUILD/bench; MARVANE_BUILD_DIR or the working folder may say otherwise.
    static const char anchor = 0;
    const std::filesystem::path program = Utf8(GetModuleFileName(ModuleFromAddress(&anchor)));
    const std::filesystem::path beside = program.parent_path().parent_path() / relative;
    return std::filesystem::exists(beside) ? beside : BuildFolder() / relative;
}

const CString& MaterialIconsMap()
{
    static const CString text = AnsiToUnicode(ReadFile(MaterialIconsMapPath()));
    return text;
}

// The Material Icons names again and again, under new codes.
const CString& GeneratedMap()
{
    static const CString text = [] {
        std::u16string names[932];
        int count = 0;
        CIconMapDocument document;
        if (document.Parse(MaterialIconsMap()) == CIconMapDocument::kOk && !document.m_root.m_children.empty())
            for (const auto& icon : document.m_root.m_children.front()->m_children)
                if (count < 932 && !icon->m_children.empty())
                    names[count++] = icon->m_children.front()->m_value.str();
        std::u16string map = u"{\"icons\":{";
        for (int i = 0; i < 50000; ++i) {
            char code[8];
            std::snprintf(code, sizeof code, "%04x", (0xE000 + i) & 0xFFFF);
            const std::u16string& name = names[i % (count ? count : 1)];
            map += (i ? u",\"" : u"\"") + Text(code).str() + u"\":{\"name\":\"" + name + u"\"}";
        }
        return CString(map + u"}}");
    }();
    return text;
}

void Parse(benchmark::State& state, const CString& (*map)())
{
    const CString& text = map();
    if (text.IsEmpty())
        state.SkipWithError("no map text");
    for (auto _ : state) {
        CIconMapDocument document;
        benchmark::DoNotOptimize(document.Parse(text));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * text.GetLength());  // the file's bytes: one per character
}

void Tokenize(benchmark::State& state, const CString& (*map)())
{
    const CString& text = map();
    for (auto _ : state) {
        std::vector<CJsonToken> tokens;
        benchmark::DoNotOptimize(TokenizeJson(text.view(), tokens));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * text.GetLength());
}

void CountQuotes(benchmark::State& state, const CString& (*map)())
{
    const CString& text = map();
    for (auto _ : state) {
        int quotes = 0;
        for (const char16_t ch : text.view())
            quotes += ch == u'"';
        benchmark::DoNotOptimize(quotes);
    }
    state.SetBytesProcessed(state.iterations() * text.GetLength());  // the file's bytes: one per character
}

// The whole of reading a map file, against reading the same file and counting its quotes.
const std::filesystem::path& GeneratedMapPath()
{
    static const TempFolder folder;
    static const std::filesystem::path path = folder.Write("generated.ijmap", UnicodeToAnsi(GeneratedMap().view()));
    return path;
}

const std::filesystem::path& MaterialIconsFile()
{
    static const std::filesystem::path path = MaterialIconsMapPath();
    return path;
}

void LoadFile(benchmark::State& state, const std::filesystem::path& (*file)())
{
    const CString path = Text(file().string());
    for (auto _ : state) {
        CIconMapDocument document;
        benchmark::DoNotOptimize(document.LoadFile(path));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(file())));
}

void ReadAndCountQuotes(benchmark::State& state, const std::filesystem::path& (*file)())
{
    for (auto _ : state) {
        const std::string bytes = ReadFile(file());
        int quotes = 0;
        for (const char byte : bytes)
            quotes += byte == '"';
        benchmark::DoNotOptimize(quotes);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(file())));
}

}  // namespace

BENCHMARK_CAPTURE(LoadFile, MaterialIcons, MaterialIconsFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadAndCountQuotes, MaterialIcons, MaterialIconsFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadFile, Generated50000, GeneratedMapPath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadAndCountQuotes, Generated50000, GeneratedMapPath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Parse, MaterialIcons, MaterialIconsMap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tokenize, MaterialIcons, MaterialIconsMap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CountQuotes, MaterialIcons, MaterialIconsMap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Parse, Generated50000, GeneratedMap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tokenize, Generated50000, GeneratedMap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CountQuotes, Generated50000, GeneratedMap)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
