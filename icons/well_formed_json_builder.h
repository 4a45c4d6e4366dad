// Builds the tree of well-formed JSON text straight from the text, without tokens, into a sink of
// json_tree_builder.h, making the same calls as the tree builder makes from the text's tokens. It
// declines at the first character where the forgiving rules of the tokenizer could make a
// different tree: anything but strings, words, objects of keyed members and arrays, separated by
// white space, comments and single commas, with one value at top level. Icon map files are
// written that way, and reading them so spares the tokens and the walk over them.
#pragma once

#include <cstddef>
#include <string_view>

#include "icons/json_token_list.h"
#include "icons/json_tokenizer.h"
#include "icons/json_tree_builder.h"
#include "icons/text_scan.h"

template <class Char, class Sink> class WellFormedJsonBuilder {
public:
    using Node = typename Sink::Node;
    using Name = typename Sink::Name;
    using View = std::basic_string_view<Char>;

    WellFormedJsonBuilder(Sink& sink, View text)
        : m_sink(sink)
        , m_text(text.data())
        , m_length(text.size())
    {
    }

    // False when the builder declines; what it built is then in the sink.
    bool Run(Node root)
    {
        if (m_length >= CJsonToken::kMaxLength)
            return false;
        std::size_t pos = Space(0);
        if (pos == m_length)
            return true;
        return Value(pos, root, 0) && Space(pos) == m_length;
    }

private:
    // What names an array's elements: the trimmed text of its key, or "unknown" without one.
    struct Key {
        View text;
        bool keyed;
    };
    static Key UnknownKey() { return { View(), false }; }

    bool At(std::size_t pos, char ch) const { return pos < m_length && m_text[pos] == Char(ch); }
    unsigned Unit(std::size_t pos) const { return text_scan::Unit(m_text[pos]); }

    // Past white space and comments; a comment runs from "/" to the end of its line.
    [[gnu::always_inline]] std::size_t Space(std::size_t pos) const
    {
        while (pos < m_length) {
            const unsigned ch = Unit(pos);
            if (ch > ' ' && ch != '/')
                return pos;
            if (ch == '/') {
                while (++pos < m_length && Unit(pos) != '\r' && Unit(pos) != '\n') { }
                ++pos;
            } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
                pos = SkipJsonSpace(m_text, pos, m_length);
            } else {
                return pos;
            }
        }
        return m_length;
    }

    // A string or word for a node of its own, or an object whose members it gets. An array here
    // is an element of an array, or the top-level value.
    [[gnu::always_inline]] bool Value(std::size_t& pos, Node node, int depth)
    {
        if (At(pos, '"')) {
            View text;
            if (!String(pos, text))
                return false;
            m_sink.SetValue(node, text);
            return true;
        }
        if (At(pos, '{'))
            return Members(pos, node, depth);
        if (At(pos, '['))
            return Elements(pos, node, depth, UnknownKey());
        View text;
        if (!Word(pos, text))
            return false;
        m_sink.SetValue(node, text);
        return true;
    }

    bool Members(std::size_t& pos, Node node, int depth)
    {
        if (depth == kMaxJsonDepth)
            return false;
        pos = Space(pos + 1);
        if (At(pos, '}')) {
            ++pos;
            return true;
        }
        for (;;) {
            View key;
            if (!At(pos, '"') || !String(pos, key))
                return false;
            pos = Space(pos);
            if (!At(pos, ':'))
                return false;
            pos = Space(pos + 1);
            // An array's elements join the object's own node, named after the key.
            if (At(pos, '[')) {
                if (!Elements(pos, node, depth + 1, { key, true }))
                    return false;
            } else {
                const Node child = m_sink.NewChild(node, Name());
                m_sink.SetName(child, key);
                if (!Value(pos, child, depth + 1))
                    return false;
                m_sink.End(child);
            }
            pos = Space(pos);
            if (At(pos, '}')) {
                ++pos;
                return true;
            }
            if (!At(pos, ','))
                return false;
            pos = Space(pos + 1);
        }
    }

    bool Elements(std::size_t& pos, Node node, int depth, Key key)
    {
        if (depth == kMaxJsonDepth)
            return false;
        pos = Space(pos + 1);
        if (At(pos, ']')) {
            ++pos;
            return true;
        }
        const Name name = key.keyed ? m_sink.ElementName(TrimmedJsonText(key.text)) : m_sink.UnknownName();
        for (;;) {
            const Node child = m_sink.NewChild(node, name);
            if (!Value(pos, child, depth + 1))
                return false;
            m_sink.End(child);
            pos = Space(pos);
            if (At(pos, ']')) {
                ++pos;
                return true;
            }
            if (!At(pos, ','))
                return false;
            pos = Space(pos + 1);
        }
    }

    // From the opening quote at `pos` to past the closing one; the text between, escapes raw.
    [[gnu::always_inline]] bool String(std::size_t& pos, View& text) const
    {
        const std::size_t start = pos + 1;
        std::size_t i = FindQuoteOrBackslash(m_text, start, m_length);
        while (i < m_length && m_text[i] == Char('\\')) {
            if (!Escape(i))
                return false;
            i = FindQuoteOrBackslash(m_text, i, m_length);
        }
        if (i == m_length)
            return false;
        text = View(m_text + start, i - start);
        pos = i + 1;
        return true;
    }

    // Past the escape at `i`: one of the escaped characters, or "u" and four hexadecimal digits.
    bool Escape(std::size_t& i) const
    {
        if (i + 1 == m_length)
            return false;
        switch (Unit(i + 1)) {
        case '"':
        case '/':
        case '\\':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            i += 2;
            return true;
        case 'u':
            if (m_length - i < 6)
                return false;
            for (std::size_t digit = i + 2; digit < i + 6; ++digit) {
                const unsigned ch = Unit(digit);
                if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f')))
                    return false;
            }
            i += 6;
            return true;
        default:
            return false;
        }
    }

    // A word runs up to white space, ",", "]", "}" or the end, in printable ASCII only. What
    // cannot start one starts nothing here.
    bool Word(std::size_t& pos, View& text) const
    {
        std::size_t i = pos;
        for (; i < m_length; ++i) {
            const unsigned ch = Unit(i);
            if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == ',' || ch == ']' || ch == '}')
                break;
            if (ch < 0x21 || ch > 0x7E)
                return false;
        }
        if (i == pos || Unit(pos) == ':')
            return false;
        text = View(m_text + pos, i - pos);
        pos = i;
        return true;
    }

    Sink& m_sink;
    const Char* m_text;
    std::size_t m_length;
};
