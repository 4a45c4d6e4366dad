#include "icons/icon_map_document.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/regular_file.h"

static_assert(std::is_trivially_destructible_v<CIconMapNode>, "storage frees nodes without destroying them");

namespace {

template <class Char> bool IsWhiteSpace(Char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

template <class Char> std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

// Turns tokens into nodes. Text that tokenizes but is no well-formed JSON leaves the sizes out of
// step with the tokens that follow, so every step checks that its token exists and that it has a
// node to fill; it only ever moves forward, and gives back the tokens' blocks behind it.
template <class Char> class CIconMapDocument::TreeBuilder {
public:
    TreeBuilder(CIconMapDocument& document, std::basic_string_view<Char> text, CJsonTokenList& tokens)
        : m_document(document)
        , m_text(text)
        , m_tokens(tokens)
        , m_count(int(tokens.size()))
    {
    }

    // False when the tokens nest deeper than kMaxJsonDepth; a chain of colons after closed
    // containers nests them here although the text does not.
    bool Run(CIconMapNode* root)
    {
        Step(0, root, 0);
        return !m_tooDeep;
    }

private:
    // The number of tokens consumed from `index` on. Strings and words, most of a map, are built
    // here; containers by Build.
    [[gnu::always_inline]] int Step(int index, CIconMapNode* node, int depth)
    {
        if (index >= m_count || m_tooDeep)
            return 0;
        m_tokens.ReleaseBefore(std::size_t(index));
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
        default:
            return Build(token, index, node, depth);
        }
    }

    [[gnu::always_inline]] int Build(const CJsonToken& token, int index, CIconMapNode* node, int depth)
    {
        if (token.type != CJsonToken::kObject && token.type != CJsonToken::kArray)
            return 0;
        if (depth == kMaxJsonDepth) {
            m_tooDeep = true;
            return 0;
        }
        return 1
            + (token.type == CJsonToken::kObject ? BuildMembers(index, node, depth + 1)
                                                 : BuildElements(index, node, depth + 1));
    }

    int BuildMembers(int index, CIconMapNode* node, int depth)
    {
        const int members = m_tokens[std::size_t(index)].size;
        int consumed = 0;
        for (int member = 0; member < members && !m_tooDeep; ++member) {
            const int key = index + 1 + consumed;
            if (key >= m_count)
                break;
            // An array's elements join the object's own node, named after the key.
            if (key + 1 < m_count && m_tokens[std::size_t(key) + 1].type == CJsonToken::kArray) {
                consumed += Step(key, nullptr, depth);
                consumed += Step(index + 1 + consumed, node, depth);
            } else {
                CIconMapNode* child = m_document.NewChild(node, CIconMapText());
                consumed += Step(key, child, depth);
                consumed += Step(index + 1 + consumed, child, depth);
            }
        }
        return consumed;
    }

    int BuildElements(int index, CIconMapNode* node, int depth)
    {
        const CJsonToken& array = m_tokens[std::size_t(index)];
        const int elements = array.size;
        CIconMapText name;
        if (elements > 0 && node) {
            const bool keyed = array.parent != -1 && m_tokens[std::size_t(array.parent)].type == CJsonToken::kString;
            name = keyed ? Store(Trimmed(Source(m_tokens[std::size_t(array.parent)]))) : Unknown();
        }
        int consumed = 0;
        for (int element = 0; element < elements && !m_tooDeep; ++element) {
            const int next = index + 1 + consumed;
            if (next >= m_count)
                break;
            consumed += Step(next, m_document.NewChild(node, name), depth);
        }
        return consumed;
    }

    // Tokens lie within the text.
    std::basic_string_view<Char> Source(const CJsonToken& token) const
    {
        return { m_text.data() + token.start, std::size_t(token.end - token.start) };
    }

    CIconMapText Store(std::basic_string_view<Char> text)
    {
        const std::size_t readable = std::size_t(m_text.data() + m_text.size() - text.data());
        if constexpr (std::is_same_v<Char, char16_t>)
            return m_document.m_storage.Store(text, readable);
        else
            return m_document.m_storage.StoreAnsi(text, readable);
    }

    CIconMapText Text(const CJsonToken& token) { return Store(Source(token)); }

    // Stored once for every unnamed array.
    CIconMapText Unknown()
    {
        if (m_unknown.IsEmpty())
            m_unknown = m_document.m_storage.Store(u"unknown");
        return m_unknown;
    }

    CIconMapDocument& m_document;
    std::basic_string_view<Char> m_text;
    CJsonTokenList& m_tokens;
    int m_count;
    bool m_tooDeep = false;
    CIconMapText m_unknown;
};

CString CIconMapNode::GetValue() const { return DecodeEntities(m_value.view()); }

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

int CIconMapDocument::ParseAnsi(std::string_view bytes) { return ParseText(bytes.substr(0, bytes.find('\0'))); }

template <class Char> int CIconMapDocument::ParseText(std::basic_string_view<Char> text)
{
    Clear();
    try {
        m_storage.Reset(text.size());
        CJsonTokenList tokens;
        const JsonResult result = TokenizeJson(text, tokens);
        if (result != kJsonOk)
            return result;
        m_root.m_name = m_storage.Store(u"JSON");
        if (TreeBuilder<Char>(*this, text, tokens).Run(&m_root))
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
    m_root.m_name = CIconMapText();
    m_root.m_value = CIconMapText();
    m_storage.Reset(0);
}

CIconMapNode* CIconMapDocument::AddChild(CIconMapNode* parent, const CString& name)
{
    if (!parent)
        return nullptr;
    return NewChild(parent, m_storage.Store(Trimmed(name.view())));
}
