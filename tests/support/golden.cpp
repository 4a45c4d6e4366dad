/*
 * Compares a text with its stored golden file, or rewrites that file when the environment asks for
 * it.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/test_support.h"

void ExpectGolden(const std::string& name, const std::string& actual)
{
    const std::filesystem::path file = SourceFolder() / "tests/fixtures/golden" / name;
    // Only the exact value 1 rewrites, and nothing is compared then.
    if (const char* update = std::getenv("MARVANE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "no golden text " << file;
    const std::string expected = ReadFile(file);
    if (expected == actual)
        return;
    // When one text is the beginning of the other, this stops at the shorter length, where substr
    // still gives an empty string.
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    ADD_FAILURE() << name << " differs from byte " << at << " on:\n  expected: " << expected.substr(at, 80)
                  << "\n  actual:   " << actual.substr(at, 80);
}
