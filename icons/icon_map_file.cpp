#include "icons/icon_map_file.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "icons/entity_decoder.h"
#include "icons/icon_map_document.h"
#include "icons/json_tree.h"
#include "icons/text_scan.h"
#include "platform/base/code_page.h"
#include "platform/base/file_reuse.h"
#include "platform/base/file_system.h"
#include "platform/base/regular_file.h"

namespace {

// The maps of the fonts in use, each a little larger than its file.
constexpr std::size_t kKeptMaps = 4;
constexpr std::size_t kKeptMapBytes = std::size_t(32) << 20;

// The sink of json_tree_builder.h that keeps only the entries of a map's tree, as they are built:
// for each child of the root named "icons" (without regard to case), each icon in it and each
// member of the icon, the member's value decoded and the icon's name. A node's name and value are
// known only once nothing more comes to it, so an icon's code is written when the icon ends, and
// the entries of a child of the root are dropped when it ends under another name. Nodes below
// the members of icons are counted, not kept.
class EntrySink {
public:
    // A node by its depth below the root; -1 for no node.
    struct Node {
        int depth = -1;
        explicit operator bool() const { return depth >= 0; }
    };
    using Name = std::string_view;

    explicit EntrySink(CIconMapEntries& entries)
        : m_entries(entries)
    {
    }

    Node Root() const { return { 0 }; }
    void Restart()
    {
        m_entries = CIconMapEntries();
        m_member = {};
        m_memberName = m_code = m_value = {};
    }

    Name ElementName(std::string_view key) const { return key; }
    Name UnknownName() const { return "unknown"; }

    Node NewChild(Node parent, Name name)
    {
        if (!parent)
            return {};
        const Node child { parent.depth + 1 };
        switch (child.depth) {
        case 1:
            m_member = m_entries.End();
            m_memberName = name;
            break;
        case 2:
            m_entries.BeginIcon();
            m_code = name;
            break;
        case 3:
            m_value = {};
            break;
        }
        return child;
    }

    void SetName(Node node, std::string_view text)
    {
        if (node.depth == 1)
            m_memberName = text;
        else if (node.depth == 2)
            m_code = text;
    }

    void SetValue(Node node, std::string_view text)
    {
        if (node.depth == 3)
            m_value = text;
    }

    void End(Node node)
    {
        switch (node.depth) {
        case 1:
            if (CompareNoCase(AnsiToUnicode(m_memberName).view(), u"icons") != 0)
                m_entries.Truncate(m_member);
            break;
        case 2:
            m_entries.EndIcon(AnsiToUnicode(m_code).view());
            break;
        case 3:
            AppendValue();
            m_entries.EndName();
            break;
        }
    }

private:
    // Character references are decoded from the text the bytes stand for.
    void AppendValue()
    {
        std::u16string& names = m_entries.Building();
        if (m_value.find('&') == std::string_view::npos) {
            const std::size_t at = names.size();
            names.resize(at + m_value.size());
            WidenAnsi(m_value, names.data() + at);
            return;
        }
        m_decoding.resize(m_value.size());
        WidenAnsi(m_value, m_decoding.data());
        AppendDecodedEntities(names, m_decoding);
    }

    CIconMapEntries& m_entries;
    CIconMapEntries::Mark m_member {};
    std::string_view m_memberName;
    std::string_view m_code;
    std::string_view m_value;
    std::u16string m_decoding;
};

// Read as CIconMapDocument::LoadFile reads it, the tree built only as far as the entries go.
std::shared_ptr<const CIconMapEntries> ParseIconMapFile(const CString& path)
{
    auto entries = std::make_shared<CIconMapEntries>();
    try {
        std::vector<std::uint8_t> bytes;
        if (!ReadRegularFile(path, kMaxIconMapFileSize, bytes))
            return entries;
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        text = text.substr(0, text.find('\0'));
        CJsonTokenList tokens;
        tokens.ReleaseToTheAllocator();
        EntrySink sink(*entries);
        if (BuildJsonTree(text, sink, sink.Root(), tokens) == kJsonOk)
            return entries;
    } catch (const std::bad_alloc&) {
    }
    return std::make_shared<CIconMapEntries>();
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
