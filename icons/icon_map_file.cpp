#include "icons/icon_map_file.h"

#include "icons/entity_decoder.h"
#include "icons/icon_map_document.h"
#include "platform/code_page.h"
#include "platform/file_reuse.h"
#include "platform/file_system.h"
#include "platform/regular_file.h"

namespace {

// The maps of the fonts in use, each a little larger than its file.
constexpr std::size_t kKeptMaps = 4;
constexpr std::size_t kKeptMapBytes = std::size_t(32) << 20;

// Calls `visit` with each icon node and each of its name nodes, in the map's order.
template <class Visit> void ForEachIconName(CIconMapDocument& document, Visit visit)
{
    CIconMapNode* root = document.GetRoot();
    for (CIconMapNode* icons = document.GetFirstChild(root); icons; icons = document.GetNextChild(root)) {
        if (icons->m_name.CompareNoCase(u"icons") != 0)
            continue;
        for (CIconMapNode* icon = document.GetFirstChild(icons); icon; icon = document.GetNextChild(icons))
            for (CIconMapNode* name = document.GetFirstChild(icon); name; name = document.GetNextChild(icon))
                visit(*icon, *name);
    }
}

std::shared_ptr<const CIconMapEntries> ParseIconMapFile(const CString& path)
{
    auto entries = std::make_shared<CIconMapEntries>();
    CIconMapDocument document;
    if (document.LoadFile(path) != CIconMapDocument::kOk)
        return entries;
    // Room for every entry at once, so that the text is not moved as it grows: decoding character
    // references only ever shortens a name.
    std::size_t count = 0, characters = 0;
    ForEachIconName(document, [&](const CIconMapNode& icon, const CIconMapNode& name) {
        ++count;
        characters += std::size_t(name.m_value.GetLength()) + 1 + std::size_t(icon.m_name.GetLength());
    });
    entries->Reserve(count, characters);
    ForEachIconName(document, [&entries](const CIconMapNode& icon, const CIconMapNode& name) {
        std::u16string& text = entries->Building();
        AppendDecodedEntities(text, name.m_value.view());
        text += u'|';
        text.append(icon.m_name.view());
        entries->EndEntry();
    });
    entries->ShrinkToFit();
    return entries;
}

} // namespace

CString IconMapFileRefusal(const CString& path)
{
    return FromUtf8(RegularFileRefusal(NativePath(path), kMaxIconMapFileSize));
}

std::shared_ptr<const CIconMapEntries> ReadIconMapFile(const CString& path)
{
    thread_local FileReuseCache<CIconMapEntries> kept(kKeptMaps, kKeptMapBytes);
    return kept.Get(NativePath(path), [&path] {
        std::shared_ptr<const CIconMapEntries> entries = ParseIconMapFile(path);
        return FileReuseCache<CIconMapEntries>::Made(entries, entries->Bytes());
    });
}
