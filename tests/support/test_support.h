// Small helpers the tests share: temporary folders, archive bytes, readable text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/cstring.h"

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder as the host hands folders in: with a trailing separator.
    CString Text() const;
    // Writes a file below the folder (creating its folders) and returns its full path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path m_path;
};

// What Serialize stores of the object (anything with Serialize(CArchive&)), and loading it.
template <class Object> Bytes StoreObject(Object& object)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    object.Serialize(archive);
    return file.data();
}

template <class Object> void LoadObject(Object& object, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    object.Serialize(archive);
}

std::string Utf8(const CString& text);
CString Text(const std::string& utf8);
std::string ReadFile(const std::filesystem::path& path);
// The names of what the folder holds, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);
// Failures show the text rather than the object's bytes.
void PrintTo(const CString& text, std::ostream* out);

// Waits until `folder` and every file and folder below it changed long enough ago for what is read from it to be
// kept (platform/base/file_reuse.h), so that a test or benchmark meets the kept values too.
void WaitUntilKeepable(const std::filesystem::path& folder);

// The folder the build wrote its outputs to (the library, the host, the font library):
// MARVANE_BUILD_DIR, else the one that holds the running program's folder.
std::filesystem::path BuildFolder();
// The repository: MARVANE_SOURCE_DIR, else the folder that holds the build folder.
std::filesystem::path SourceFolder();
