#include "icons/json_tokenizer.h"

#include <algorithm>
#include <vector>

#include "icons/text_scan.h"

namespace {

template <class Char> class Tokenizer {
public:
    Tokenizer(const Char* text, int length, CJsonTokenList& tokens)
        : m_text(text)
        , m_length(length)
        , m_tokens(tokens)
    {
    }

    JsonResult Run()
    {
        // Local, so that it stays in registers: the tokens' stores could alias members.
        State state;
        for (int pos = 0; pos < m_length; ++pos) {
            const Char ch = m_text[pos];
            // Tested in the order maps use them: conditional branches follow the pattern of a map
            // better than one dispatch through a table does.
            if (ch == '"') {
                if (!String(state, pos))
                    return kJsonInvalid;
            } else if (ch == ':') {
                Colon(state);
            } else if (ch == '{' || ch == '[') {
                if (!Open(state, ch == '{' ? CJsonToken::kObject : CJsonToken::kArray))
                    return kJsonInvalid;
            } else if (ch == '}' || ch == ']') {
                if (!Close(state, ch == '}' ? CJsonToken::kObject : CJsonToken::kArray))
                    return kJsonInvalid;
            } else if (ch == ',') {
                if (state.token && !state.token->IsContainer())
                    SetContainer(state, ScalarParent(state.container));
            } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            } else if (ch == '/') {
                // The loop's step skips the line end itself.
                while (pos + 1 < m_length && m_text[pos + 1] != '\r' && m_text[pos + 1] != '\n')
                    ++pos;
                ++pos;
            } else if (!Primitive(state, pos)) {
                return kJsonInvalid;
            }
        }
        return state.depth ? kJsonUnterminated : kJsonOk;
    }

private:
    struct State {
        // The current container, -1 at top level, and its token.
        int container = -1;
        CJsonToken* token = nullptr;
        CJsonToken* last = nullptr;
        // The container the last token was made in.
        int lastParent = -1;
        // The top-level token of the last token's chain.
        int lastRoot = -1;
        int depth = 0;
    };

    // An open container, and the container it is in.
    struct OpenContainer {
        int index;
        int parent;
    };

    // A string or word that a colon made the container, and the container it was made in.
    struct ScalarContainer {
        int index;
        int parent;
    };

    // A colon makes the last token the container, so that the value after it counts as a member
    // of its key. A string or word keeps no parent, so it is noted here, unless it is the token
    // just after its parent, as the first key of an object is, or the keys of a chain of colons.
    // From here on only the chain up from that parent can be walked.
    void Colon(State& state)
    {
        const int last = int(m_tokens.size()) - 1;
        if (state.last && !state.last->IsContainer()) {
            Forget(state.lastParent);
            if (state.lastParent != last - 1)
                m_scalars.push_back({ last, state.lastParent });
        }
        state.container = last;
        state.token = state.last;
    }

    // The container a string or word that is the container was made in.
    int ScalarParent(int scalar) const
    {
        const auto found = std::lower_bound(m_scalars.begin(), m_scalars.end(), scalar,
            [](const ScalarContainer& noted, int index) { return noted.index < index; });
        return found != m_scalars.end() && found->index == scalar ? found->parent : scalar - 1;
    }

    // Only the chains up from the current container and from the last token's parent can be
    // walked again.
    void SetContainer(State& state, int container)
    {
        state.container = container;
        state.token = container == -1 ? nullptr : &m_tokens[std::size_t(container)];
        Forget(std::max(state.container, state.lastParent));
    }

    // Drops the notes of the tokens after `reachable`, which no chain that can still be walked
    // holds. A chain's tokens come before the one it starts from.
    void Forget(int reachable)
    {
        while (!m_scalars.empty() && m_scalars.back().index > reachable)
            m_scalars.pop_back();
    }

    int Add(State& state, const CJsonToken& token)
    {
        const int index = int(m_tokens.Add(token));
        state.last = &m_tokens.back();
        state.lastParent = state.container;
        if (state.token)
            state.token->AddMember();
        else
            state.lastRoot = index;
        return index;
    }

    bool Open(State& state, int type)
    {
        if (state.depth == kMaxJsonDepth)
            return false;
        const int parent = state.container;
        state.container = Add(state, CJsonToken::Container(type, parent));
        state.token = state.last;
        // The builder names an array's elements after its parent, when that is a key.
        if (type == CJsonToken::kArray && parent != -1)
            m_tokens.KeepUntil(std::size_t(parent), std::size_t(state.container));
        m_open[state.depth++] = { state.container, parent };
        return true;
    }

    // Every open container lies on the parent chain of the last token, innermost first, so the
    // walk up that chain stops at the innermost open one, or, with none open, reaches the chain's
    // top-level token; a stack of the open ones and that token answer it without walking.
    bool Close(State& state, int type)
    {
        if (m_tokens.empty())
            return false;
        if (state.depth == 0)
            return m_tokens[std::size_t(state.lastRoot)].type() == type && state.container != -1;
        const OpenContainer& open = m_open[state.depth - 1];
        if (m_tokens[std::size_t(open.index)].type() != type)
            return false;
        --state.depth;
        SetContainer(state, open.parent);
        return true;
    }

    // An unterminated string ends the scan without a token.
    bool String(State& state, int& pos)
    {
        int i = pos + 1;
        for (;; ++i) {
            bool quote;
            i = int(FindQuoteOrBackslash(m_text, std::size_t(i), std::size_t(m_length), quote));
            if (quote || i >= m_length)
                break;
            // An escape the text ends in leaves the string unterminated.
            const int escape = JsonEscapeLength(m_text, std::size_t(i), std::size_t(m_length));
            if (escape < 0)
                return false;
            i = escape ? i + escape - 1 : m_length - 1;
        }
        if (i < m_length)
            Add(state, CJsonToken::Scalar(CJsonToken::kString, pos + 1, i));
        pos = i;
        return true;
    }

    bool Primitive(State& state, int& pos)
    {
        std::size_t end;
        if (!FindJsonWordEnd(m_text, std::size_t(pos), std::size_t(m_length), end))
            return false;
        Add(state, CJsonToken::Scalar(CJsonToken::kPrimitive, pos, int(end)));
        pos = int(end) - 1;
        return true;
    }

    const Char* m_text;
    int m_length;
    CJsonTokenList& m_tokens;
    OpenContainer m_open[kMaxJsonDepth];
    // In order of their tokens.
    std::vector<ScalarContainer> m_scalars;
};

template <class Char> JsonResult Tokenize(const Char* text, std::size_t length, CJsonTokenList& tokens)
{
    tokens.Reset(length);
    if (length >= CJsonToken::kMaxLength)
        return kJsonInvalid;
    JsonResult result;
    try {
        result = Tokenizer<Char>(text, int(length), tokens).Run();
    } catch (...) {
        tokens.clear();
        throw;
    }
    if (result != kJsonOk)
        tokens.clear();
    return result;
}

} // namespace

JsonResult TokenizeJson(std::u16string_view text, CJsonTokenList& tokens)
{
    return Tokenize(text.data(), text.size(), tokens);
}

JsonResult TokenizeJson(std::string_view ansiText, CJsonTokenList& tokens)
{
    return Tokenize(reinterpret_cast<const unsigned char*>(ansiText.data()), ansiText.size(), tokens);
}
