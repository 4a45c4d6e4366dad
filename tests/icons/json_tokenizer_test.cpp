#include "icons/json_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

// Each token as type:size:parent for an object or array, type:start:end:size for a string or
// word, type one of o a s p.
std::string Dump(const CJsonTokenList& tokens)
{
    std::string text;
    for (const CJsonToken& t : tokens) {
        if (!text.empty())
            text += ' ';
        text += " oasp"[t.type()];
        if (t.IsContainer()) {
            for (const int field : {t.size(), t.parent()})
                text += ':' + std::to_string(field);
        } else {
            for (const int field : {t.start(), t.end(), t.size()})
                text += ':' + std::to_string(field);
        }
    }
    return text;
}

struct TokenCase {
    std::u16string text;
    JsonResult result;
    std::string tokens;
};

TEST(JsonTokenizer, RecordsTokensAsOffsets)
{
    const TokenCase cases[] = {
        {u"", kJsonOk, ""},
        {u"{\"a\":1}", kJsonOk, "o:1:-1 s:2:3:1 p:5:6:0"},
        {u"{\"a\":1,\"b\":{}}", kJsonOk, "o:2:-1 s:2:3:1 p:5:6:0 s:8:9:1 o:0:3"},
        {u"[1,\"x\",[]]", kJsonOk, "a:3:-1 p:1:2:0 s:4:5:0 a:0:0"},
        {u" \t\r\n[ true ,\tnull ] ", kJsonOk, "a:2:-1 p:6:10:0 p:13:17:0"},
        // Only white space, "," and closing brackets end a word: the colon and the quote do not.
        {u"{a:1}", kJsonOk, "o:1:-1 p:1:4:0"},
        {u"[a\"b{]", kJsonOk, "a:1:-1 p:1:5:0"},
        // Escapes are checked, not translated.
        {u"\"a\\\"b\"", kJsonOk, "s:1:5:0"},
        {u"[\"\\/\\\\\\b\\f\\n\\r\\t\\u00eF\"]", kJsonOk, "a:1:-1 s:2:22:0"},
        {u"\"\\x\"", kJsonInvalid, ""},
        {u"\"\\u00g0\"", kJsonInvalid, ""},
        {u"\"\\u0", kJsonOk, ""},
        {u"\"ab\\", kJsonOk, ""},
        // An unterminated string is dropped, usually leaving its container open.
        {u"\"abc", kJsonOk, ""},
        {u"{\"a\":\"b", kJsonUnterminated, ""},
        // Comments run from a single slash to the end of the line; not inside strings or words.
        {u"{ / a comment }\n\"a\":1}", kJsonOk, "o:1:-1 s:17:18:1 p:20:21:0"},
        {u"[1]/ comment", kJsonOk, "a:1:-1 p:1:2:0"},
        {u"[\"a/b\",c/d]", kJsonOk, "a:2:-1 s:2:5:0 p:7:10:0"},
        // Words hold printable ASCII only: a UTF-8 byte-order mark read as Windows-1252 is none.
        {u"\u00EF\u00BB\u00BF{}", kJsonInvalid, ""},
        {u"[1\u0001]", kJsonInvalid, ""},
        {u"[1\u007F]", kJsonInvalid, ""},
        {u"[\u00E9]", kJsonInvalid, ""},
        {u"[\"\u00E9\u20AC\"]", kJsonOk, "a:1:-1 s:2:4:0"},
        // The closing-bracket walk.
        {u"}", kJsonInvalid, ""},
        {u"{", kJsonUnterminated, ""},
        {u"[{]", kJsonInvalid, ""},
        {u"{]", kJsonInvalid, ""},
        {u"[}", kJsonInvalid, ""},
        {u"{}}", kJsonInvalid, ""},
        {u"1]", kJsonInvalid, ""},
        {u"{} {}", kJsonOk, "o:0:-1 o:0:-1"},
        {u"[[1],2]", kJsonOk, "a:2:-1 a:1:0 p:2:3:0 p:5:6:0"},
        // A colon makes the last token the container, a string or word too, and a comma goes back
        // to the container that token was made in, however far back that lies.
        {u"{\"a\":\"b\":1,2}", kJsonOk, "o:1:-1 s:2:3:1 s:6:7:1 p:9:10:0 p:11:12:0"},
        {u"{\"k\":\"a\",:1,2,3}", kJsonOk, "o:2:-1 s:2:3:1 s:6:7:1 p:10:11:0 p:12:13:0 p:14:15:0"},
        {u"{\"a\":{\"b\":1}:2,3}", kJsonOk, "o:1:-1 s:2:3:1 o:1:1 s:7:8:1 p:10:11:1 p:13:14:0 p:15:16:0"},
        // A colon after a closed container makes it the container again; a bracket of its kind
        // then closes nothing and passes quietly.
        {u"{}:}", kJsonOk, "o:0:-1"},
        {u"{}:]", kJsonInvalid, ""},
        {u"{}:1", kJsonOk, "o:1:-1 p:3:4:0"},
        // A zero character is no white space: inside a string it is text, outside it a bad word.
        {std::u16string(u"[\"\0\"]", 5), kJsonOk, "a:1:-1 s:2:3:0"},
        {std::u16string(u"{}\0", 3), kJsonInvalid, ""},
    };
    for (const TokenCase& c : cases) {
        CJsonTokenList tokens;
        EXPECT_EQ(TokenizeJson(c.text, tokens), c.result) << Utf8(c.text);
        EXPECT_EQ(Dump(tokens), c.tokens) << Utf8(c.text);
    }
}

TEST(JsonTokenizer, FailureDiscardsTheTokensMadeSoFar)
{
    CJsonTokenList tokens;
    EXPECT_EQ(TokenizeJson(u"[1,2,3,\"\\q\"]", tokens), kJsonInvalid);
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(TokenizeJson(u"[1,2,3", tokens), kJsonUnterminated);
    EXPECT_TRUE(tokens.empty());
}

struct DepthCase {
    int opened;
    int closed;
    JsonResult result;
};

TEST(JsonTokenizer, NestingIsCappedAtTheMaximumDepth)
{
    const DepthCase cases[] = {
        {kMaxJsonDepth, kMaxJsonDepth, kJsonOk},
        {kMaxJsonDepth, kMaxJsonDepth - 1, kJsonUnterminated},
        {kMaxJsonDepth + 1, kMaxJsonDepth + 1, kJsonInvalid},
        {100000, 100000, kJsonInvalid},
        {100000, 0, kJsonInvalid},
    };
    for (const DepthCase& c : cases) {
        CJsonTokenList tokens;
        const std::u16string text =
            std::u16string(std::size_t(c.opened), u'[') + std::u16string(std::size_t(c.closed), u']');
        EXPECT_EQ(TokenizeJson(text, tokens), c.result) << c.opened << " " << c.closed;
    }
}

TEST(JsonTokenizer, ManyContainersSideBySideAreNotNesting)
{
    std::u16string text = u"[";
    for (int i = 0; i < 10000; ++i)
        text += u"[[]],";
    text += u"]";
    CJsonTokenList tokens;
    EXPECT_EQ(TokenizeJson(text, tokens), kJsonOk);
    EXPECT_EQ(tokens.size(), 20001u);
    EXPECT_EQ(tokens[0].size(), 10000);
}

}  // namespace
