// Turns the tokens of a JSON text into a tree of named nodes with text values, in the manner of a
// markup tree: object members become children named after their keys, array elements become
// siblings that all carry the array's key as their name ("unknown" when the array has no key),
// strings and words become the values of their nodes, raw. Only the first top-level value is
// built, into the root.
//
// What is built goes to a sink, so that the same rules can build a whole tree or only what a
// reader of it keeps. A sink has a Node type (a handle that is false for no node) and a Name type,
// and these operations:
//   Name ElementName(std::basic_string_view<Char> key)  the name of an array's elements
//   Name UnknownName()                                  that of an array without a key
//   Node NewChild(Node parent, Name name)               a new last child; no node for no parent
//   void SetName(Node node, std::basic_string_view<Char> text)
//   void SetValue(Node node, std::basic_string_view<Char> text)
//   void End(Node node)                                 nothing more comes to the node
#pragma once

#include <string_view>

#include "icons/json_token_list.h"
#include "icons/json_tokenizer.h"

template <class Char> bool IsJsonWhiteSpace(Char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

template <class Char> std::basic_string_view<Char> TrimmedJsonText(std::basic_string_view<Char> text)
{
    while (!text.empty() && IsJsonWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsJsonWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Text that tokenizes but is no well-formed JSON leaves the sizes out of step with the tokens that
// follow, so every step checks that its token exists and that it has a node to fill; it only ever
// moves forward, and gives back the tokens' blocks behind it.
template <class Char, class Sink> class JsonTreeBuilder {
public:
    using Node = typename Sink::Node;
    using Name = typename Sink::Name;

    JsonTreeBuilder(Sink& sink, std::basic_string_view<Char> text, CJsonTokenList& tokens)
        : m_sink(sink)
        , m_text(text)
        , m_tokens(tokens)
        , m_count(int(tokens.size()))
    {
    }

    // False when the tokens nest deeper than kMaxJsonDepth; a chain of colons after closed
    // containers nests them here although the text does not.
    bool Run(Node root)
    {
        Step(0, root, 0);
        return !m_tooDeep;
    }

private:
    // The number of tokens consumed from `index` on. Strings and words, most of a map, are built
    // here; containers by Build.
    [[gnu::always_inline]] int Step(int index, Node node, int depth)
    {
        if (index >= m_count || m_tooDeep)
            return 0;
        m_tokens.ReleaseBefore(std::size_t(index));
        const CJsonToken& token = m_tokens[std::size_t(index)];
        switch (token.type()) {
        case CJsonToken::kPrimitive:
            if (token.size() == 0 && node)
                m_sink.SetValue(node, Source(token));
            return 1;
        case CJsonToken::kString:
            if (node) {
                if (token.size())
                    m_sink.SetName(node, Source(token));
                else
                    m_sink.SetValue(node, Source(token));
            }
            return 1;
        default:
            return Build(token, index, node, depth);
        }
    }

    [[gnu::always_inline]] int Build(const CJsonToken& token, int index, Node node, int depth)
    {
        if (!token.IsContainer())
            return 0;
        if (depth == kMaxJsonDepth) {
            m_tooDeep = true;
            return 0;
        }
        return 1
            + (token.type() == CJsonToken::kObject ? BuildMembers(index, node, depth + 1)
                                                   : BuildElements(index, node, depth + 1));
    }

    int BuildMembers(int index, Node node, int depth)
    {
        const int members = m_tokens[std::size_t(index)].size();
        int consumed = 0;
        for (int member = 0; member < members && !m_tooDeep; ++member) {
            const int key = index + 1 + consumed;
            if (key >= m_count)
                break;
            // An array's elements join the object's own node, named after the key.
            if (key + 1 < m_count && m_tokens[std::size_t(key) + 1].type() == CJsonToken::kArray) {
                consumed += Step(key, Node(), depth);
                consumed += Step(index + 1 + consumed, node, depth);
            } else {
                const Node child = m_sink.NewChild(node, Name());
                consumed += Step(key, child, depth);
                consumed += Step(index + 1 + consumed, child, depth);
                if (child)
                    m_sink.End(child);
            }
        }
        return consumed;
    }

    int BuildElements(int index, Node node, int depth)
    {
        const CJsonToken& array = m_tokens[std::size_t(index)];
        const int elements = array.size();
        Name name = Name();
        if (elements > 0 && node) {
            const int key = array.parent();
            const bool keyed = key != -1 && m_tokens[std::size_t(key)].type() == CJsonToken::kString;
            name = keyed ? m_sink.ElementName(TrimmedJsonText(Source(m_tokens[std::size_t(key)])))
                         : m_sink.UnknownName();
        }
        int consumed = 0;
        for (int element = 0; element < elements && !m_tooDeep; ++element) {
            const int next = index + 1 + consumed;
            if (next >= m_count)
                break;
            const Node child = m_sink.NewChild(node, name);
            consumed += Step(next, child, depth);
            if (child)
                m_sink.End(child);
        }
        return consumed;
    }

    // Strings and words lie within the text.
    std::basic_string_view<Char> Source(const CJsonToken& token) const
    {
        return { m_text.data() + token.start(), std::size_t(token.end() - token.start()) };
    }

    Sink& m_sink;
    std::basic_string_view<Char> m_text;
    CJsonTokenList& m_tokens;
    int m_count;
    bool m_tooDeep = false;
};
