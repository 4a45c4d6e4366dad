/*
 * Turns JSON text, from a file or from memory, into a tree of nodes that live in the document's
 * own storage. Every load ends in ParseText, which hands BuildJsonTree a TreeSink; the builder
 * reports names, values and children to it, and the sink stores them in the document. A parse that
 * fails leaves the document empty. Node pointers last only until the next parse or Clear.
 */
#include "icons/icon_map_document.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "icons/json_tree.h"
#include "platform/base/regular_file.h"

static_assert(std::is_trivially_destructible_v<CIconMapNode>, "storage frees nodes without destroying them");

// The tree sink of json_tree_builder.h: every node, stored in the document.
template <class Char> class CIconMapDocument::TreeSink {
public:
    using Node = CIconMapNode*;
    using Name = CIconMapText;

    TreeSink(CIconMapDocument& document, std::basic_string_view<Char> text)
        : m_document(document)
        , m_text(text)
    {
    }

    Name ElementName(std::basic_string_view<Char> key) { return Store(key); }
    // Stored once for every unnamed array.
    Name UnknownName()
    {
        if (m_unknown.IsEmpty())
            m_unknown = m_document.m_storage.Store(u"unknown");
        return m_unknown;
    }
    Node NewChild(Node parent, Name name) { return m_document.NewChild(parent, name); }
    // The root, named "JSON", and storage sized for the text.
    void Restart()
    {
        // The storage is reset before the root's name goes into it, and m_unknown is emptied so
        // that UnknownName stores its text afresh.
        m_document.Clear();
        m_document.m_storage.Reset(m_text.size());
        m_document.m_root.m_name = m_document.m_storage.Store(u"JSON");
        m_unknown = CIconMapText();
    }
    void SetName(Node node, std::basic_string_view<Char> text) { node->m_name = Store(text); }
    void SetValue(Node node, std::basic_string_view<Char> text) { node->m_value = Store(text); }
    void End(Node) { }

private:
    CIconMapText Store(std::basic_string_view<Char> text)
    {
        // Counts from the start of `text` to the end of the whole source, so it can exceed
        // text.size(). `text` must be a view into m_text, or the pointer subtraction has no
        // meaning.
        const std::size_t readable = std::size_t(m_text.data() + m_text.size() - text.data());
        if constexpr (std::is_same_v<Char, char16_t>)
            return m_document.m_storage.Store(text, readable);
        else
            return m_document.m_storage.StoreAnsi(text, readable);
    }

    CIconMapDocument& m_document;
    std::basic_string_view<Char> m_text;
    CIconMapText m_unknown;
};

// The stored value keeps its references; they are decoded anew on each call.
CString CIconMapNode::GetValue() const { return DecodeEntities(m_value.view()); }

// Walks the whole list, so the cost grows with the number of children.
std::size_t CIconMapChildren::size() const
{
    std::size_t count = 0;
    for (auto child = begin(); child != end(); ++child)
        ++count;
    return count;
}

int CIconMapDocument::LoadFile(const char16_t* path)
{
    std::vector<std::uint8_t> bytes;
    try {
        if (!ReadRegularFile(path, kMaxIconMapFileSize, bytes))
            return kInvalid;
    } catch (const std::bad_alloc&) {
        return kInvalid;
    }
    return ParseAnsi(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int CIconMapDocument::Parse(const CString& text) { return ParseText(text.view()); }

// The text ends at the first zero byte. Without one, find returns npos and substr keeps
// everything.
int CIconMapDocument::ParseAnsi(std::string_view bytes) { return ParseText(bytes.substr(0, bytes.find('\0'))); }

template <class Char> int CIconMapDocument::ParseText(std::basic_string_view<Char> text)
{
    try {
        TreeSink<Char> sink(*this, text);
        // Inside the try block because sizing the storage and storing the root's name can already
        // run out of memory.
        sink.Restart();
        CJsonTokenList tokens;
        const JsonResult result = BuildJsonTree(text, sink, &m_root, tokens);
        if (result == kJsonOk)
            return kOk;
        // Drops the nodes built before the error, so callers never see half a tree.
        Clear();
        return result;
    } catch (const std::bad_alloc&) {
    }
    Clear();
    return kInvalid;
}

void CIconMapDocument::Clear()
{
    // The root is a member of the document, not a node in the storage, so resetting the storage
    // does not empty it and its fields are cleared here.
    m_root.m_children = CIconMapChildren();
    m_root.m_cursor = nullptr;
    m_root.m_name = CIconMapText();
    m_root.m_value = CIconMapText();
    m_storage.Reset(0);
}

CIconMapNode* CIconMapDocument::AddChild(CIconMapNode* parent, const CString& name)
{
    if (!parent)
        return nullptr;
    // The name is trimmed before it is stored, and the new node belongs to the document, not to
    // the caller.
    return NewChild(parent, m_storage.Store(TrimmedJsonText(name.view())));
}
