/*
 * Parses an icon map and writes the resulting tree as text, to be compared with the tree of a
 * CIconMapDocument. ParseWithReference runs the Tokenizer, which turns the text into a flat list
 * of tokens linked by parent index. If that gives kJsonOk, the TreeBuilder walks the list in order
 * and hangs nodes under a root, which Describe writes out. DescribeTree uses the same notation for
 * a CIconMapDocument, and EntriesOfTree lists what its "icons" members hold.
 */
#include "tests/support/reference_icon_map.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr std::u16string_view kWhiteSpace = u" \t\r\n\v\f";

// Covers the characters from start up to, but not including, end, which stays -1 while a container
// is open. size counts direct children, and parent is an index into the token list, -1 at the top
// level. A key is the parent of its value.
struct Token {
    int type = CJsonToken::kUndefined;
    int start = -1;
    int end = -1;
    int size = 0;
    int parent = -1;
};

struct Node {
    std::u16string name;
    std::u16string value;
    std::vector<std::unique_ptr<Node>> children;
};

bool IsHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f');
}

class Tokenizer {
public:
    Tokenizer(std::u16string_view text, std::vector<Token>& tokens)
        : m_text(text)
        , m_tokens(tokens)
    {
    }

    int Run()
    {
        const int length = int(m_text.size());
        for (int pos = 0; pos < length; ++pos) {
            const char16_t ch = m_text[std::size_t(pos)];
            switch (ch) {
            case u'{':
            case u'[':
                if (!Open(ch == u'{' ? CJsonToken::kObject : CJsonToken::kArray, pos))
                    return kJsonInvalid;
                break;
            case u'}':
            case u']':
                if (!Close(ch == u'}' ? CJsonToken::kObject : CJsonToken::kArray, pos))
                    return kJsonInvalid;
                break;
            case u'"':
                if (!String(pos))
                    return kJsonInvalid;
                break;
            case u'\t':
            case u'\r':
            case u'\n':
            case u' ':
                break;
            case u':':
                // The key just added becomes the container, so the value counts as its child: in
                // {"a":1} both the object and "a" have size 1. With no token yet this gives -1, no
                // container.
                m_container = int(m_tokens.size()) - 1;
                break;
            case u',':
                // After a value the container is still its key, and the comma steps back to what
                // holds the key. In an array the container is the array itself and stays.
                if (m_container != -1 && At(m_container).type != CJsonToken::kObject
                    && At(m_container).type != CJsonToken::kArray)
                    m_container = At(m_container).parent;
                break;
            case u'/':
                // A single slash is enough to start a comment. The loop stops just before the line
                // end, and the increment after it lands there.
                while (
                    pos + 1 < length && m_text[std::size_t(pos) + 1] != u'\r' && m_text[std::size_t(pos) + 1] != u'\n')
                    ++pos;
                ++pos;
                break;
            default:
                if (!Primitive(pos))
                    return kJsonInvalid;
                break;
            }
        }
        return m_open.empty() ? kJsonOk : kJsonUnterminated;
    }

private:
    Token& At(int index) { return m_tokens[std::size_t(index)]; }

    int Add(int type, int start, int end)
    {
        m_tokens.push_back({ type, start, end, 0, m_container });
        if (m_container != -1)
            ++At(m_container).size;
        else
            m_lastRoot = int(m_tokens.size()) - 1;
        return int(m_tokens.size()) - 1;
    }

    bool Open(int type, int pos)
    {
        if (m_open.size() == std::size_t(kMaxJsonDepth))
            return false;
        m_container = Add(type, pos, -1);
        m_open.push_back(m_container);
        return true;
    }

    // The innermost open container closes; with none open, the bracket passes when it matches
    // the last top-level token and a container is current.
    bool Close(int type, int pos)
    {
        if (m_tokens.empty())
            return false;
        if (m_open.empty())
            return At(m_lastRoot).type == type && m_container != -1;
        Token& token = At(m_open.back());
        if (token.type != type)
            return false;
        token.end = pos + 1;
        // For a value under a key this is the key, not the outer object. The next comma leaves it,
        // while a closing bracket goes by m_open.
        m_container = token.parent;
        m_open.pop_back();
        return true;
    }

    // Adds the text between the quotes, its escapes checked but not decoded. Without a closing
    // quote no token is added and the scan runs to the end of the text, which is an error only if
    // a container is still open.
    bool String(int& pos)
    {
        const int length = int(m_text.size());
        int i = pos + 1;
        for (; i < length; ++i) {
            const char16_t ch = m_text[std::size_t(i)];
            if (ch == u'"')
                break;
            if (ch != u'\\' || i + 1 == length)
                continue;
            switch (m_text[std::size_t(++i)]) {
            case u'"':
            case u'/':
            case u'\\':
            case u'b':
            case u'f':
            case u'n':
            case u'r':
            case u't':
                break;
            case u'u':
                // Looking one ahead leaves i on the last digit, for the outer loop to step over.
                // The text may end before the fourth digit, but a closing quote there fails.
                for (int digit = 0; digit < 4 && i + 1 < length; ++digit, ++i)
                    if (!IsHexDigit(m_text[std::size_t(i) + 1]))
                        return false;
                break;
            default:
                return false;
            }
        }
        if (i < length)
            Add(CJsonToken::kString, pos + 1, i);
        pos = i;
        return true;
    }

    // A colon does not end a primitive, so a:1 is one token.
    bool Primitive(int& pos)
    {
        const int length = int(m_text.size());
        int i = pos;
        for (; i < length; ++i) {
            const char16_t ch = m_text[std::size_t(i)];
            if (ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u' ' || ch == u',' || ch == u']' || ch == u'}')
                break;
            if (ch < 0x21 || ch > 0x7E)
                return false;
        }
        Add(CJsonToken::kPrimitive, pos, i);
        // Back on the last character, so that the increment in Run reaches the delimiter and
        // handles it.
        pos = i - 1;
        return true;
    }

    std::u16string_view m_text;
    std::vector<Token>& m_tokens;
    int m_container = -1;
    int m_lastRoot = -1;
    std::vector<int> m_open;
};

Node* AddChild(Node* parent, std::u16string_view name)
{
    if (!parent)
        return nullptr;
    // A name of white space only is emptied here. The next line then sees npos + 1, which is 0,
    // and removes nothing.
    name.remove_prefix(std::min(name.find_first_not_of(kWhiteSpace), name.size()));
    name.remove_suffix(name.size() - (name.find_last_not_of(kWhiteSpace) + 1));
    parent->children.push_back(std::make_unique<Node>());
    parent->children.back()->name = name;
    return parent->children.back().get();
}

class TreeBuilder {
public:
    TreeBuilder(std::u16string_view text, const std::vector<Token>& tokens)
        : m_text(text)
        , m_tokens(tokens)
        , m_count(int(tokens.size()))
    {
    }

    bool Run(Node* root)
    {
        Build(0, root, 0);
        return !m_tooDeep;
    }

private:
    // Returns how many tokens the value took, so that the caller can find the next one. With a
    // null node the tokens are counted but nothing is stored.
    int Build(int index, Node* node, int depth)
    {
        if (index >= m_count || m_tooDeep)
            return 0;
        const Token& token = m_tokens[std::size_t(index)];
        switch (token.type) {
        case CJsonToken::kPrimitive:
            if (token.size == 0 && node)
                node->value = Text(token);
            return 1;
        case CJsonToken::kString:
            // A string with a child is a key and names the node; otherwise it is a value. Names
            // set here are not trimmed, unlike those passed to AddChild.
            if (node)
                (token.size ? node->name : node->value) = Text(token);
            return 1;
        case CJsonToken::kObject:
        case CJsonToken::kArray:
            if (depth == kMaxJsonDepth) {
                m_tooDeep = true;
                return 0;
            }
            return 1
                + (token.type == CJsonToken::kObject ? BuildMembers(index, node, depth + 1)
                                                     : BuildElements(index, node, depth + 1));
        default:
            return 0;
        }
    }

    int BuildMembers(int index, Node* node, int depth)
    {
        const int members = m_tokens[std::size_t(index)].size;
        int consumed = 0;
        for (int member = 0; member < members; ++member) {
            const int key = index + 1 + consumed;
            if (key >= m_count)
                break;
            // A key with an array gets no node of its own: its elements go straight under this
            // node, each named after the key. {"e000":["a","b"]} gives two children called e000,
            // with the values a and b.
            if (key + 1 < m_count && m_tokens[std::size_t(key) + 1].type == CJsonToken::kArray) {
                consumed += Build(key, nullptr, depth);
                consumed += Build(index + 1 + consumed, node, depth);
            } else {
                Node* child = AddChild(node, u"");
                consumed += Build(key, child, depth);
                consumed += Build(index + 1 + consumed, child, depth);
            }
        }
        return consumed;
    }

    int BuildElements(int index, Node* node, int depth)
    {
        const Token& array = m_tokens[std::size_t(index)];
        const bool keyed = array.parent != -1 && m_tokens[std::size_t(array.parent)].type == CJsonToken::kString;
        // An array inside an array, or at the top level, has no key to name its elements.
        const std::u16string name = keyed ? Text(m_tokens[std::size_t(array.parent)]) : u"unknown";
        int consumed = 0;
        for (int element = 0; element < array.size; ++element) {
            const int next = index + 1 + consumed;
            if (next >= m_count)
                break;
            consumed += Build(next, AddChild(node, name), depth);
        }
        return consumed;
    }

    std::u16string Text(const Token& token) const
    {
        return std::u16string(m_text.substr(std::size_t(token.start), std::size_t(token.end - token.start)));
    }

    std::u16string_view m_text;
    const std::vector<Token>& m_tokens;
    int m_count;
    bool m_tooDeep = false;
};

void AppendText(std::string& tree, std::u16string_view text)
{
    // The length in front keeps digits or brackets within a text from being mistaken for
    // structure. Each unit follows as two bytes, the low one first.
    tree += std::to_string(text.size()) + ':';
    for (const char16_t unit : text) {
        tree += char(unit & 0xFF);
        tree += char(unit >> 8);
    }
}

void Describe(const Node& node, std::string& tree)
{
    tree += '<';
    AppendText(tree, node.name);
    AppendText(tree, node.value);
    for (const auto& child : node.children)
        Describe(*child, tree);
    tree += '>';
}

} // namespace

ReferenceParse ParseWithReference(std::u16string_view text)
{
    Node root;
    std::vector<Token> tokens;
    // Token positions are ints, so a longer text is refused before the scan.
    int result = text.size() > std::size_t(INT_MAX) ? kJsonInvalid : Tokenizer(text, tokens).Run();
    if (result == kJsonOk) {
        root.name = u"JSON";
        if (!TreeBuilder(text, tokens).Run(&root)) {
            // The partly built tree is dropped, so a failure is described as one empty node,
            // <0:0:>.
            root = Node();
            result = kJsonInvalid;
        }
    }
    std::string tree;
    Describe(root, tree);
    return { result, tree };
}

std::string DescribeTree(CIconMapDocument& document, CIconMapNode* node)
{
    std::string tree = "<";
    AppendText(tree, node->m_name.view());
    AppendText(tree, node->m_value.view());
    std::size_t children = 0;
    for (CIconMapNode* child = document.GetFirstChild(node); child; child = document.GetNextChild(node), ++children)
        tree += DescribeTree(document, child);
    // The added words make the tree differ from the reference when walking the children and
    // counting them disagree.
    if (children != node->m_children.size())
        tree += "(the children's count disagrees)";
    return tree + '>';
}

// Gives one entry for each child of an icon, whatever the child's name, in the order of the tree
// and with repeats kept. A "name" of play arrow under e037 becomes play arrow|e037, and an "alias"
// beside it adds another.
std::vector<std::u16string> EntriesOfTree(CIconMapDocument& document)
{
    std::vector<std::u16string> entries;
    CIconMapNode* root = document.GetRoot();
    for (CIconMapNode* icons = document.GetFirstChild(root); icons; icons = document.GetNextChild(root)) {
        if (icons->m_name.CompareNoCase(u"icons") != 0)
            continue;
        for (CIconMapNode* icon = document.GetFirstChild(icons); icon; icon = document.GetNextChild(icons))
            for (CIconMapNode* name = document.GetFirstChild(icon); name; name = document.GetNextChild(icon))
                entries.push_back(std::u16string(name->GetValue().view()) + u"|" + std::u16string(icon->m_name.view()));
    }
    return entries;
}
