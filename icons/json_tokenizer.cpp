#include "icons/json_tokenizer.h"

#include <climits>

namespace {

bool IsHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f');
}

class Tokenizer {
public:
    Tokenizer(std::u16string_view text, std::vector<CJsonToken>& tokens)
        : m_text(text.data()), m_length(int(text.size())), m_tokens(tokens)
    {
    }

    JsonResult Run()
    {
        for (int pos = 0; pos < m_length; ++pos) {
            const char16_t ch = m_text[pos];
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
                m_container = int(m_tokens.size()) - 1;
                break;
            case u',':
                if (m_container != -1 && m_tokens[m_container].type != CJsonToken::kObject
                    && m_tokens[m_container].type != CJsonToken::kArray)
                    m_container = m_tokens[m_container].parent;
                break;
            case u'/':
                // The loop's step skips the line end itself.
                while (pos + 1 < m_length && m_text[pos + 1] != u'\r' && m_text[pos + 1] != u'\n')
                    ++pos;
                ++pos;
                break;
            default:
                if (!Primitive(pos))
                    return kJsonInvalid;
                break;
            }
        }
        return m_depth ? kJsonUnterminated : kJsonOk;
    }

private:
    [[gnu::always_inline]] int Add(int type, int start, int end)
    {
        const int index = int(m_tokens.size());
        m_tokens.push_back({type, start, end, 0, m_container});
        if (m_container != -1)
            ++m_tokens[m_container].size;
        else
            m_lastRoot = index;
        return index;
    }

    bool Open(int type, int pos)
    {
        if (m_depth == kMaxJsonDepth)
            return false;
        m_container = Add(type, pos, -1);
        m_open[m_depth++] = m_container;
        return true;
    }

    // Every open container lies on the parent chain of the last token, innermost first, so the
    // walk up that chain stops at the innermost open one, or, with none open, reaches the chain's
    // top-level token; a stack of the open ones and that token answer it without walking.
    bool Close(int type, int pos)
    {
        if (m_tokens.empty())
            return false;
        if (m_depth == 0)
            return m_tokens[m_lastRoot].type == type && m_container != -1;
        CJsonToken& token = m_tokens[m_open[m_depth - 1]];
        if (token.type != type)
            return false;
        token.end = pos + 1;
        m_container = token.parent;
        --m_depth;
        return true;
    }

    // An unterminated string ends the scan without a token.
    bool String(int& pos)
    {
        int i = pos + 1;
        for (;; ++i) {
            while (i < m_length && m_text[i] != u'"' && m_text[i] != u'\\')
                ++i;
            if (i >= m_length || m_text[i] == u'"')
                break;
            if (i + 1 == m_length)
                continue;
            switch (m_text[++i]) {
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
                for (int digit = 0; digit < 4 && i + 1 < m_length; ++digit, ++i)
                    if (!IsHexDigit(m_text[i + 1]))
                        return false;
                break;
            default:
                return false;
            }
        }
        if (i < m_length)
            Add(CJsonToken::kString, pos + 1, i);
        pos = i;
        return true;
    }

    bool Primitive(int& pos)
    {
        int i = pos;
        for (; i < m_length; ++i) {
            const char16_t ch = m_text[i];
            if (ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u' ' || ch == u',' || ch == u']' || ch == u'}')
                break;
            if (ch < 0x21 || ch > 0x7E)
                return false;
        }
        Add(CJsonToken::kPrimitive, pos, i);
        pos = i - 1;
        return true;
    }

    const char16_t* m_text;
    int m_length;
    std::vector<CJsonToken>& m_tokens;
    int m_container = -1;
    // The top-level token of the last token's chain.
    int m_lastRoot = -1;
    int m_open[kMaxJsonDepth];
    int m_depth = 0;
};

}  // namespace

JsonResult TokenizeJson(std::u16string_view text, std::vector<CJsonToken>& tokens)
{
    tokens.clear();
    if (text.size() > std::size_t(INT_MAX))
        return kJsonInvalid;
    // Map files run at one token per seven or eight characters: room for them spares regrowth.
    tokens.reserve(text.size() / 6 + 16);
    const JsonResult result = Tokenizer(text, tokens).Run();
    if (result != kJsonOk)
        tokens.clear();
    return result;
}
