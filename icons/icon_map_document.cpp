#include "icons/icon_map_document.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/regular_file.h"

namespace {

constexpr std::u16string_view kWhiteSpace = u" \t\r\n\v\f";
// No icon map comes near this; a larger file is taken for something else.
constexpr std::size_t kMaxMapFileSize = 64 * 1024 * 1024;
// Node blocks: 32 nodes, then twice as many each time, up to 8192.
constexpr std::size_t kFirstBlockNodes = 32;
constexpr std::size_t kBlockDoublings = 8;

// Turns tokens into nodes. Text that tokenizes but is no well-formed JSON leaves the sizes out of
// step with the tokens that follow, so every step checks that its token exists and that it has a
// node to fill; it only ever moves forward, one token at a time.
class TreeBuilder {
public:
    TreeBuilder(CIconMapDocument& document, const CString& text, const std::vector<CJsonToken>& tokens)
        : m_document(document), m_text(text.view()), m_tokens(tokens), m_count(int(tokens.size()))
    {
    }

    // False when the tokens nest deeper than kMaxJsonDepth; a chain of colons after closed
    // containers nests them here although the text does not.
    bool Run(CIconMapNode* root)
    {
        Build(0, root, 0);
        return !m_tooDeep;
    }

private:
    // The number of tokens consumed from `index` on.
    int Build(int index, CIconMapNode* node, int depth)
    {
        if (index >= m_count || m_tooDeep)
            return 0;
        const CJsonToken& token = m_tokens[std::size_t(index)];
        switch (token.type) {
        case CJsonToken::kPrimitive:
            if (token.size == 0 && node)
                node->m_value = Text(token);
            return 1;
        case CJsonToken::kString:
            if (node)
                (token.size ? node->m_name : node->m_value) = Text(token);
            return 1;
        case CJsonToken::kObject:
            if (depth == kMaxJsonDepth) {
                m_tooDeep = true;
                return 0;
            }
            return 1 + BuildMembers(index, node, depth + 1);
        case CJsonToken::kArray:
            if (depth == kMaxJsonDepth) {
                m_tooDeep = true;
                return 0;
            }
            return 1 + BuildElements(index, node, depth + 1);
        default:
            return 0;
        }
    }

    int BuildMembers(int index, CIconMapNode* node, int depth)
    {
        const int members = m_tokens[std::size_t(index)].size;
        int consumed = 0;
        for (int member = 0; member < members; ++member) {
            const int key = index + 1 + consumed;
            if (key >= m_count)
                break;
            // An array's elements join the object's own node, named after the key.
            if (key + 1 < m_count && m_tokens[std::size_t(key) + 1].type == CJsonToken::kArray) {
                consumed += Build(key, nullptr, depth);
                consumed += Build(index + 1 + consumed, node, depth);
            } else {
                CIconMapNode* child = m_document.AddChild(node, CString());
                consumed += Build(key, child, depth);
                consumed += Build(index + 1 + consumed, child, depth);
            }
        }
        return consumed;
    }

    int BuildElements(int index, CIconMapNode* node, int depth)
    {
        const CJsonToken& array = m_tokens[std::size_t(index)];
        const bool keyed = array.parent != -1 && m_tokens[std::size_t(array.parent)].type == CJsonToken::kString;
        const CString name = keyed ? Text(m_tokens[std::size_t(array.parent)]) : CString(u"unknown");
        int consumed = 0;
        for (int element = 0; element < array.size; ++element) {
            const int next = index + 1 + consumed;
            if (next >= m_count)
                break;
            consumed += Build(next, m_document.AddChild(node, name), depth);
        }
        return consumed;
    }

    CString Text(const CJsonToken& token) const
    {
        return CString(m_text.substr(std::size_t(token.start), std::size_t(token.end - token.start)));
    }

    CIconMapDocument& m_document;
    std::u16string_view m_text;
    const std::vector<CJsonToken>& m_tokens;
    int m_count;
    bool m_tooDeep = false;
};

}  // namespace

// Nodes are constructed in place as they are needed, in blocks that double in size.
struct CIconMapDocument::NodeBlock {
    explicit NodeBlock(std::size_t capacity)
        : m_nodes(std::allocator<CIconMapNode>().allocate(capacity)), m_capacity(capacity)
    {
    }
    NodeBlock(const NodeBlock&) = delete;
    NodeBlock& operator=(const NodeBlock&) = delete;
    ~NodeBlock()
    {
        std::destroy_n(m_nodes, m_used);
        std::allocator<CIconMapNode>().deallocate(m_nodes, m_capacity);
    }

    CIconMapNode* m_nodes;
    std::size_t m_capacity;
    std::size_t m_used = 0;
};

CIconMapNode::~CIconMapNode() = default;

CString CIconMapNode::GetValue() const
{
    return DecodeEntities(m_value);
}

CIconMapDocument::CIconMapDocument() = default;
CIconMapDocument::~CIconMapDocument() = default;

int CIconMapDocument::LoadFile(const char16_t* path)
{
    std::vector<std::uint8_t> bytes;
    try {
        if (!ReadRegularFile(path, kMaxMapFileSize, bytes))
            return kInvalid;
    } catch (const std::bad_alloc&) {
        return kInvalid;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Parse(AnsiToUnicode(text.substr(0, text.find('\0'))));
}

int CIconMapDocument::Parse(const CString& text)
{
    Clear();
    try {
        std::vector<CJsonToken> tokens;
        const JsonResult result = TokenizeJson(text.view(), tokens);
        if (result != kJsonOk)
            return result;
        m_root.m_name = u"JSON";
        if (TreeBuilder(*this, text, tokens).Run(&m_root))
            return kOk;
    } catch (const std::bad_alloc&) {
    }
    Clear();
    return kInvalid;
}

void CIconMapDocument::Clear()
{
    m_root.m_children = CIconMapChildren();
    m_root.m_cursor = nullptr;
    m_root.m_name.Empty();
    m_root.m_value.Empty();
    m_blocks.clear();
}

CIconMapNode* CIconMapDocument::NewNode()
{
    if (m_blocks.empty() || m_blocks.back()->m_used == m_blocks.back()->m_capacity) {
        const std::size_t doublings = std::min(m_blocks.size(), kBlockDoublings);
        m_blocks.push_back(std::make_unique<NodeBlock>(kFirstBlockNodes << doublings));
    }
    NodeBlock& block = *m_blocks.back();
    CIconMapNode* node = new (block.m_nodes + block.m_used) CIconMapNode;
    ++block.m_used;
    return node;
}

CIconMapNode* CIconMapDocument::AddChild(CIconMapNode* parent, const CString& name)
{
    if (!parent)
        return nullptr;
    std::u16string_view trimmed = name.view();
    trimmed.remove_prefix(std::min(trimmed.find_first_not_of(kWhiteSpace), trimmed.size()));
    trimmed.remove_suffix(trimmed.size() - (trimmed.find_last_not_of(kWhiteSpace) + 1));
    CIconMapNode* child = NewNode();
    child->m_name = CString(trimmed);
    CIconMapChildren& children = parent->m_children;
    (children.m_last ? children.m_last->m_nextSibling : children.m_first) = child;
    children.m_last = child;
    ++children.m_count;
    return child;
}

CIconMapNode* CIconMapDocument::GetFirstChild(CIconMapNode* node)
{
    if (!node)
        return nullptr;
    node->m_cursor = node->m_children.front();
    return GetNextChild(node);
}

CIconMapNode* CIconMapDocument::GetNextChild(CIconMapNode* node)
{
    if (!node || !node->m_cursor)
        return nullptr;
    CIconMapNode* child = node->m_cursor;
    node->m_cursor = child->m_nextSibling;
    return child;
}
