#include "icons/well_formed_json_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "icons/json_tokenizer.h"
#include "icons/json_tree_builder.h"
#include "tests/support/test_support.h"

namespace {

// A sink of json_tree_builder.h that writes down every call it gets, nodes by number.
template <class Char> class RecordingSink {
public:
    using Node = int;
    using Name = std::string;

    Name ElementName(std::basic_string_view<Char> key) { return Record("element " + Text(key)); }
    Name UnknownName() { return Record("unknown"); }
    Node NewChild(Node parent, const Name& name)
    {
        Record("child " + std::to_string(m_nodes + 1) + " of " + std::to_string(parent) + " named " + name);
        return ++m_nodes;
    }
    void SetName(Node node, std::basic_string_view<Char> text) { Record(std::to_string(node) + " name " + Text(text)); }
    void SetValue(Node node, std::basic_string_view<Char> text)
    {
        Record(std::to_string(node) + " value " + Text(text));
    }
    void End(Node node) { Record("end " + std::to_string(node)); }

    const std::string& calls() const { return m_calls; }

private:
    static std::string Text(std::basic_string_view<Char> text)
    {
        return "[" + std::string(text.begin(), text.end()) + "]";
    }
    std::string Record(const std::string& call)
    {
        m_calls += call + "\n";
        return call;
    }

    std::string m_calls;
    int m_nodes = 1;
};

// The calls the well-formed builder makes, or empty when it declines.
template <class Char> std::string Direct(std::basic_string_view<Char> text)
{
    RecordingSink<Char> sink;
    return WellFormedJsonBuilder<Char, RecordingSink<Char>>(sink, text).Run(1) ? "built\n" + sink.calls() : "";
}

// The calls the tree builder makes from the text's tokens.
template <class Char> std::string FromTokens(std::basic_string_view<Char> text)
{
    CJsonTokenList tokens;
    EXPECT_EQ(TokenizeJson(text, tokens), kJsonOk) << std::string(text.begin(), text.end());
    RecordingSink<Char> sink;
    EXPECT_TRUE((JsonTreeBuilder<Char, RecordingSink<Char>>(sink, text, tokens).Run(1)));
    return "built\n" + sink.calls();
}

void ExpectBuiltAsFromTokens(const std::string& text)
{
    EXPECT_EQ(Direct(std::string_view(text)), FromTokens(std::string_view(text))) << text;
    const std::u16string wide(text.begin(), text.end());
    EXPECT_EQ(Direct(std::u16string_view(wide)), FromTokens(std::u16string_view(wide))) << text;
}

void ExpectDeclined(const std::string& text)
{
    EXPECT_EQ(Direct(std::string_view(text)), "") << text;
    const std::u16string wide(text.begin(), text.end());
    EXPECT_EQ(Direct(std::u16string_view(wide)), "") << text;
}

TEST(WellFormedJsonBuilder, BuildsWhatTheTokensBuild)
{
    const std::string texts[] = {
        "",
        " \t\r\n",
        R"({"icons":{"e000":{"name":"play arrow"},"e001":{"name":"pause"}}})",
        "{ \"icons\" :\n\t{ \"e000\" : { \"name\" : \"play\" } ,\r\n \"e001\" : { } } }\n",
        R"({"a":[1,"two",{"b":3},[4,[]],[]],"c":[],"d":{}})",
        R"([[1,2],{"a":[3]},"x",true])",
        R"("top")",
        "-12.5e3",
        R"({" a ":[1], " b ":2})",
        R"({"":"","e":["",""]})",
        // Escapes stay as they are, an escaped quote does not end the string.
        R"({"k\"ey":"v\\\/\b\f\n\r\t\u00e9\u20AC\"","\\":1})",
        // Comments are white space, up to the end of their line, quotes and brackets in them too.
        "// head \"{[\n{\"a\":1 // after } \"\r,\"b\" / one slash\n:[2]}// tail",
        // A word runs up to white space, a comma or a closing bracket, over quotes, opening
        // brackets, colons and slashes.
        "[tr\"ue\",a{b,a[b,a:b,d/e]",
        // Keys of one length in turn, one of them with an escaped quote where the others end.
        R"({"ab":1,"cd":2,"a\"b":3,"\"\"":4,"ef":5,"a\\":6,"gh":{"ij":{"kl":7}}})",
        // Strings ending at every place around a vector's edge.
        R"(["1234567","12345678","123456789","123456789012345","1234567890123456","12345678901234567"])",
        R"({"123456789012345":1,"1234567890123456":2,"12345678901234567":3,"1234567890123456":4})",
        "[\"\xE9\x80\xFF\",\"\x01\x7F\"]",
    };
    for (const std::string& text : texts)
        ExpectBuiltAsFromTokens(text);
    ExpectBuiltAsFromTokens(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'));
    ExpectBuiltAsFromTokens(std::string(kMaxJsonDepth - 2, '[') + "{\"a\":[1]}" + std::string(kMaxJsonDepth - 2, ']'));
}

// Where the forgiving rules could build otherwise, or the text is invalid, the tokens decide.
TEST(WellFormedJsonBuilder, DeclinesWhatIsNotWellFormed)
{
    const std::string texts[] = {
        "{a:1}",
        "{\"a\" \"b\"}",
        "{\"a\":1 2}",
        "{\"a\":}",
        "{\"a\"}",
        "{\"a\",\"b\":1}",
        "[1,]",
        "[,1]",
        "{,}",
        "{} {}",
        "\"a\":1",
        "{}:1",
        "[1]]",
        "{\"a\":1]",
        "[{]",
        // Words hold printable ASCII only, and none starts with a colon.
        "[1\x01]",
        "[1\x7F]",
        "[\xE9]",
        "\xEF\xBB\xBF{}",
        "[\f1]",
        "[:1]",
        // Bad or cut escapes, and strings or containers the text ends in.
        "[\"\\x\"]",
        "[\"\\u00g0\"]",
        "[\"\\u00",
        "[\"ab\\",
        "[\"abc",
        "{\"a\":1",
        "[1",
        "{",
        "}",
    };
    for (const std::string& text : texts)
        ExpectDeclined(text);
    ExpectDeclined(std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'));
    ExpectDeclined(std::string(kMaxJsonDepth, '[') + "{}" + std::string(kMaxJsonDepth, ']'));
}

} // namespace
