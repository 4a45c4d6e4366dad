/*
 * Gives tests scratch folders on disk, UTF-8 conversions, file reading and listing, and the paths
 * of the build and source trees. A TempFolder creates its folder when constructed and deletes it
 * when destroyed, so a path returned by Write is good only while the object lives. SourceFolder
 * falls back on BuildFolder, which falls back on the location of the running module.
 * WaitUntilKeepable belongs after the last write to a folder.
 */
#include "tests/support/test_support.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/base/code_page.h"
#include "platform/base/file_reuse.h"
#include "platform/base/module.h"

TempFolder::TempFolder()
{
    // The process id separates concurrent programs and the counter separates folders within one;
    // leftovers under a reused id are deleted first.
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("marvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    // The overload taking an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

CString TempFolder::Text() const
{
    return FromUtf8(m_path.string() + "/");
}

std::filesystem::path TempFolder::Write(const std::string& relative, const std::string& content) const
{
    const auto file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string Utf8(const CString& text)
{
    return ToUtf8(text.view());
}

CString Text(const std::string& utf8)
{
    return FromUtf8(utf8);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path BuildFolder()
{
    if (const char* folder = std::getenv("MARVANE_BUILD_DIR"))
        return folder;
    // Test and benchmark programs live in BUILD/tests and BUILD/bench.
    static const char anchor = 0;
    // The anchor's address identifies this module: BUILD/tests/program becomes BUILD/tests, then
    // BUILD.
    return std::filesystem::path(Utf8(GetModuleFileName(ModuleFromAddress(&anchor)))).parent_path().parent_path();
}

std::filesystem::path SourceFolder()
{
    const char* folder = std::getenv("MARVANE_SOURCE_DIR");
    return folder ? std::filesystem::path(folder) : BuildFolder() / "..";
}

void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << Utf8(text) << '"';
}

void WaitUntilKeepable(const std::filesystem::path& folder)
{
    std::int64_t newest = 0;
    auto include = [&newest](const std::filesystem::path& path) {
        // Paths that are neither a regular file nor a folder add nothing to the newest time.
        std::optional<FileIdentity> identity = RegularFileIdentity(path.string());
        if (!identity)
            identity = FolderIdentity(path.string());
        if (identity)
            newest = std::max(newest, identity->changed);
    };
    include(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        include(entry.path());
    // The newest time is fixed by now, so changes made during the wait are not covered.
    while (FileClockNow() < newest + kFileTimeGranularity)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
