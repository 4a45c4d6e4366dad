// Icon map files read from disk: arbitrary bytes as the map file of an icon font in a font
// library, read by the map document and by the icon map lookup. A bad file may only give no
// map; the lookups' reading gives the entries of the document's tree; every entry of a map that
// loads names an icon and its code.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/quorvel_extension.h"
#include "icons/icon_map_document.h"
#include "icons/icon_map_entries.h"
#include "icons/icon_map_file.h"
#include "platform/base/code_page.h"
#include "tests/support/reference_icon_map.h"

namespace {

// One font library for the whole run, removed when the fuzzer exits.
struct Library {
    Library()
        : folder(std::filesystem::temp_directory_path() / ("marvane-map-fuzz-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder / "Fuzz Icons");
    }
    ~Library()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

const Library& TheLibrary()
{
    static const Library library;
    return library;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path map = TheLibrary().folder / "Fuzz Icons" / "icons.json";
    std::ofstream(map, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    CIconMapDocument document;
    const int result = document.LoadFile(FromUtf8(map.string()));
    if (result != CIconMapDocument::kOk && result != CIconMapDocument::kInvalid
        && result != CIconMapDocument::kUnterminated)
        std::abort();
    if (result != CIconMapDocument::kOk && !document.m_root.m_children.empty())
        std::abort();
    // The lookups read the file without a tree, into the entries the tree holds.
    const std::vector<std::u16string> expected
        = result == CIconMapDocument::kOk ? EntriesOfTree(document) : std::vector<std::u16string>();
    const std::shared_ptr<const CIconMapEntries> read = ReadIconMapFile(FromUtf8(map.string()));
    if (read->GetSize() != expected.size())
        std::abort();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (read->GetAt(i) != expected[i])
            std::abort();

    CQuorvelExtension object;
    object.SetFontLibraryFolder(FromUtf8(TheLibrary().folder.string() + "/"), u"/nonexistent-marvane-fonts/");
    CStringArray entries;
    object.GetIconFontMap(u"Fuzz Icons", entries);
    for (const CString& entry : entries)
        if (entry.Find(u'|') < 0)
            std::abort();
    object.GetIconFontGlyph(u"Fuzz Icons", u"play");
    return 0;
}
