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
        , m_text(text)
    {
    }

    // False when the builder declines; what it built is then in the sink. One loop over the text,
    // its state in locals, where the sink's stores cannot reach them.
    bool Run(Node root)
    {
        const Char* const text = m_text.data();
        const std::size_t length = m_text.size();
        if (length >= CJsonToken::kMaxLength)
            return false;
        // The open containers; `top` is the innermost.
        Frame frames[kMaxJsonDepth];
        Frame* top = frames;
        int open = 0;
        // What the value at `pos` fills.
        Node target = root;
        View string;
        // The lengths of the last key and of the last string value.
        std::size_t keyLength = 0;
        std::size_t valueLength = 0;
        std::size_t pos = 0;
        unsigned ch = Next(text, length, pos);
        if (pos == length)
            return true;

    value:
        // `ch` is the character at `pos`, 0 at the end.
        if (ch == '"') {
            if (!String(text, length, pos, string, valueLength))
                return false;
            m_sink.SetValue(target, string);
            goto filled;
        }
        if (ch == '{' || ch == '[') {
            const bool array = ch == '[';
            if (!Open(frames, top, open, { target, Name(), array, false }))
                return false;
            ++pos;
            ch = Next(text, length, pos);
            if (ch == (array ? ']' : '}')) {
                ++pos;
                goto closed;
            }
            if (!array)
                goto member;
            top->name = m_sink.UnknownName();
            goto element;
        }
        if (!Word(text, length, pos, string))
            return false;
        m_sink.SetValue(target, string);

    filled:
        // The target is complete; at top level it is the root, below it a child.
        if (open == 0) {
            Next(text, length, pos);
            return pos == length;
        }
        m_sink.End(target);

    next:
        ch = Next(text, length, pos);
        if (ch == (top->array ? ']' : '}')) {
            ++pos;
            goto closed;
        }
        if (ch != ',')
            return false;
        ++pos;
        ch = Next(text, length, pos);
        if (top->array)
            goto element;

    member:
        if (ch != '"' || !String(text, length, pos, string, keyLength) || Next(text, length, pos) != ':')
            return false;
        ++pos;
        ch = Next(text, length, pos);
        // An array's elements join the object's own node, named after the key.
        if (ch == '[') {
            if (!Open(frames, top, open, { top->node, Name(), true, true }))
                return false;
            ++pos;
            ch = Next(text, length, pos);
            if (ch == ']') {
                ++pos;
                goto closed;
            }
            top->name = m_sink.ElementName(TrimmedJsonText(string));
            goto element;
        }
        target = m_sink.NewChild(top->node, Name());
        m_sink.SetName(target, string);
        goto value;

    element:
        target = m_sink.NewChild(top->node, top->name);
        goto value;

    closed : {
        const Frame* const closed = top;
        if (--open)
            --top;
        // A member's array leaves its object to go on; any other container fills its node.
        if (closed->memberArray)
            goto next;
        target = closed->node;
        goto filled;
    }
    }

private:
    struct Frame {
        // Whose children the container's members or elements become.
        Node node;
        // An array's elements' name.
        Name name;
        bool array;
        // An array that is a member's value: its elements are the object's, it has no node.
        bool memberArray;
    };

    static bool Open(Frame* frames, Frame*& top, int& open, const Frame& frame)
    {
        if (open == kMaxJsonDepth)
            return false;
        top = frames + open++;
        *top = frame;
        return true;
    }

    // The character at the first position from `pos` on past white space and comments, 0 at the
    // end; a comment runs from "/" to the end of its line.
    [[gnu::always_inline]] static unsigned Next(const Char* text, std::size_t length, std::size_t& pos)
    {
        if (pos < length) {
            const unsigned ch = text_scan::Unit(text[pos]);
            if (ch > ' ' && ch != '/')
                return ch;
        }
        return NextAfterSpace(text, length, pos);
    }

    static unsigned NextAfterSpace(const Char* text, std::size_t length, std::size_t& pos)
    {
        while (pos < length) {
            const unsigned ch = text_scan::Unit(text[pos]);
            if (ch == '/') {
                while (++pos < length && text[pos] != Char('\r') && text[pos] != Char('\n')) { }
                ++pos;
            } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
                pos = SkipJsonSpace(text, pos, length);
            } else {
                return ch;
            }
        }
        pos = length;
        return 0;
    }

    // From the opening quote at `pos` to past the closing one; the text between, escapes raw.
    // Strings in the same place are often as long as the last one there, `last`: when the closing
    // quote stands where that length puts it, what follows is read without waiting for the search.
    [[gnu::always_inline]] static bool String(
        const Char* text, std::size_t length, std::size_t& pos, View& string, std::size_t& last)
    {
        const std::size_t start = pos + 1;
        if (EndsAt(text, length, start, last)) {
            string = View(text + start, last);
            pos = start + last + 1;
            return true;
        }
        bool quote;
        std::size_t i = FindQuoteOrBackslash(text, start, length, quote);
        while (!quote) {
            const int escape = i == length ? 0 : JsonEscapeLength(text, i, length);
            if (escape <= 0)
                return false;
            i = FindQuoteOrBackslash(text, i + std::size_t(escape), length, quote);
        }
        string = View(text + start, i - start);
        last = i - start;
        pos = i + 1;
        return true;
    }

    // Whether the string from `start` on ends at `start` + `length`, without an escape.
    [[gnu::always_inline]] static bool EndsAt(
        const Char* text, std::size_t textLength, std::size_t start, std::size_t length)
    {
#if defined(__SSE2__)
        constexpr std::size_t kLanes = sizeof(__m128i) / sizeof(Char);
        if (length >= kLanes || start + kLanes > textLength || text[start + length] != Char('"'))
            return false;
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start));
        const unsigned found = unsigned(
            _mm_movemask_epi8(_mm_or_si128(text_scan::Equal<Char>(chunk, '"'), text_scan::Equal<Char>(chunk, '\\'))));
        return (found & ((1u << (length * sizeof(Char))) - 1)) == 0;
#else
        (void)text, (void)textLength, (void)start, (void)length;
        return false;
#endif
    }

    // A word as the tokenizer has it (FindJsonWordEnd). What cannot start one starts nothing here.
    static bool Word(const Char* text, std::size_t length, std::size_t& pos, View& word)
    {
        std::size_t end;
        if (!FindJsonWordEnd(text, pos, length, end) || end == pos || text[pos] == Char(':'))
            return false;
        word = View(text + pos, end - pos);
        pos = end;
        return true;
    }

    Sink& m_sink;
    View m_text;
};
