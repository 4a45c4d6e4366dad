/*
 * Parses short texts into a CIconMapDocument and compares the resulting tree, flattened to one
 * line by Shape, with an expected string, so that a misplaced, missing or extra node shows in one
 * comparison. Tables of cases mostly go through ExpectParses, while other tests walk the nodes,
 * load files from a temporary folder, or hold generated texts against a reference parser. Result 0
 * comes with a built tree. A negative result from parsing leaves a root without name, value or
 * children, but a file that cannot be read leaves the earlier tree in place.
 */
#include "icons/icon_map_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "tests/support/reference_icon_map.h"
#include "tests/support/test_support.h"

namespace {

// The tree as name=value{child,child}, values raw as stored.
std::string Shape(const CIconMapNode& node)
{
    std::string text = Utf8(node.m_name) + "=" + Utf8(node.m_value);
    // A node without children ends here without braces, so an empty object looks the same as an
    // empty value: "b":{} prints as b=.
    if (node.m_children.empty())
        return text;
    text += '{';
    // The comma test compares node pointers, not contents, so two siblings with equal names and
    // values still get a comma between them.
    for (const auto& child : node.m_children)
        text += Shape(*child) + (child == node.m_children.back() ? "" : ",");
    return text + '}';
}

// An empty shape is compared like any other in ExpectParses, but means "do not check the tree" in
// the deep nesting test.
struct ParseCase {
    std::u16string text;
    int result;
    std::string shape;
};

// Each case gets a new document, so nothing can be left over from the one before. Both checks are
// EXPECT, so a wrong result still shows the tree that came with it.
void ExpectParses(const ParseCase& c)
{
    CIconMapDocument document;
    EXPECT_EQ(document.Parse(c.text), c.result) << Utf8(c.text);
    EXPECT_EQ(Shape(document.m_root), c.shape) << Utf8(c.text);
}

TEST(IconMapDocument, BuildsTheFirstTopLevelValue)
{
    // An array makes no node of its own: its elements repeat the key, so "icons":["a","b"] gives
    // icons=a and icons=b, and an empty array leaves nothing. Elements without a key are called
    // unknown. A bracket that closes the wrong thing gives -2, text that ends with something still
    // open gives -3.
    const ParseCase cases[] = {
        {u"", 0, "JSON="},
        {u"  \r\n", 0, "JSON="},
        {u"{\"icons\":{\"e900\":{\"name\":\"home\"}}}", 0, "JSON={icons={e900={name=home}}}"},
        {u"{\"icons\":[\"a\",\"b\"]}", 0, "JSON={icons=a,icons=b}"},
        {u"[1,2]", 0, "JSON={unknown=1,unknown=2}"},
        {u"\"text\"", 0, "JSON=text"},
        {u"true", 0, "JSON=true"},
        {u"{\"a\":[[1,2]]}", 0, "JSON={a={unknown=1,unknown=2}}"},
        {u"{\"a\":[{\"b\":1},{\"c\":2}]}", 0, "JSON={a={b=1},a={c=2}}"},
        {u"{\"a\":[],\"b\":{}}", 0, "JSON={b=}"},
        {u"{\"a\":1,\"b\":\"2\",\"c\":null}", 0, "JSON={a=1,b=2,c=null}"},
        {u"{} {}", 0, "JSON="},
        {u"{\"a\":1} {\"b\":2} [3]", 0, "JSON={a=1}"},
        // Keys name their node as written; array elements get the key trimmed.
        {u"{\" a \":1}", 0, "JSON={ a =1}"},
        {u"{\" a \":[1]}", 0, "JSON={a=1}"},
        // Values keep their escapes and references.
        {u"{\"a\":\"x\\\"y\"}", 0, "JSON={a=x\\\"y}"},
        {u"{\"a\":\"&amp;\\u0041\"}", 0, "JSON={a=&amp;\\u0041}"},
        {u"{\"a\":1 / note, with a } and a ]\n,\"b/c\":d/e}", 0, "JSON={a=1,b/c=d/e}"},
        // An unquoted key, its colon and its number are one word, taken as a value.
        {u"{a:1}", 0, "JSON={=a:1}"},
        {u"{a :1}", 0, "JSON={=1}"},
        {u"}", -2, "="},
        {u"{", -3, "="},
        {u"{\"a\":[1,2}", -2, "="},
        {u"{\"a\":\"b", -3, "="},
        {u"\u00EF\u00BB\u00BF{}", -2, "="},
    };
    for (const ParseCase& c : cases)
        ExpectParses(c);
}

// Text that tokenizes but is no JSON: sizes and tokens disagree; the builder stays in bounds.
TEST(IconMapDocument, MalformedMembersBuildWithinTheTokens)
{
    // Names and values pair up by position here. In {"a":1 2,"b":3} the stray 2 becomes the value
    // of b and the 3 is lost. A surplus bracket counts as an error only before the first value is
    // complete: a lone } gives -2 in the test above, but {}:} gives 0.
    const ParseCase cases[] = {
        {u"{\"a\":}", 0, "JSON={=a}"},
        {u"{\"a\"}", 0, "JSON={=a}"},
        {u"{\"a\",\"b\":\"c\"}", 0, "JSON={b=a,=c}"},
        {u"{\"a\":1 2}", 0, "JSON={a=1}"},
        {u"{\"a\":1 2,\"b\":3}", 0, "JSON={a=1,b=2}"},
        {u"{1:2}", 0, "JSON={=1:2}"},
        {u"{[1]:2}", 0, "JSON={=2{unknown=}}"},
        {u"{{\"x\":1}:2}", 0, "JSON={=2{x=}}"},
        {u"{{\"x\":1}:[2]}", 0, "JSON={={x=,unknown=2}}"},
        {u"{\"a\":[1,2]:[3]}", 0, "JSON={a=1,a=}"},
        {u"[\"a\":1]", 0, "JSON={a=}"},
        {u"[\"a\":[1]]", 0, "JSON={a=}"},
        {u"\"a\":1", 0, "a="},
        {u"{}:1", 0, "JSON={=1}"},
        {u"{}:}", 0, "JSON="},
        {u"[{}:{}:{}]", 0, "JSON={unknown={={=}}}"},
        {u",:,:,", 0, "JSON="},
    };
    for (const ParseCase& c : cases)
        ExpectParses(c);
}

TEST(IconMapDocument, DeepNestingIsInvalidNotAStackOverflow)
{
    // nested(2, 1) gives [[], so unequal counts make texts that stay open.
    const auto nested = [](int opened, int closed) {
        return std::u16string(std::size_t(opened), u'[') + std::u16string(std::size_t(closed), u']');
    };
    // Colons after closed objects chain them: the text nests two deep, the builder one per link.
    const auto chained = [](int links) {
        // chained(2) gives [{}:{}:{}], which the test above shows as unknown={={=}}, three levels
        // below the root. Each further link adds one more level.
        std::u16string text = u"[";
        for (int i = 0; i < links; ++i)
            text += u"{}:";
        return text + u"{}]";
    };
    // The limit itself is allowed and one more is not. Too deep wins over unclosed: 100000 open
    // brackets with none closed give -2, not -3. By the count above, chained(kMaxJsonDepth) would
    // end one level past the limit although its brackets nest only two deep.
    const ParseCase cases[] = {
        {nested(kMaxJsonDepth, kMaxJsonDepth), 0, ""},
        {nested(kMaxJsonDepth + 1, kMaxJsonDepth + 1), -2, "="},
        {nested(100000, 100000), -2, "="},
        {nested(100000, 0), -2, "="},
        {nested(100000, 99999), -2, "="},
        {chained(100), 0, ""},
        {chained(kMaxJsonDepth), -2, "="},
        {chained(100000), -2, "="},
    };
    for (const ParseCase& c : cases) {
        CIconMapDocument document;
        EXPECT_EQ(document.Parse(c.text), c.result) << c.text.size();
        // Successful deep cases carry no shape, so only the failures, whose tree must be empty,
        // are compared.
        if (!c.shape.empty()) {
            EXPECT_EQ(Shape(document.m_root), c.shape) << c.text.size();
        }
    }
}

TEST(IconMapDocument, NestedArraysReachTheMaximumDepth)
{
    // Each bracket pair adds one level, [7] one and [[7]] two, so the value must sit exactly
    // kMaxJsonDepth levels below the root. The walk is a loop rather than a call to Shape, which
    // would recurse once per level.
    CIconMapDocument document;
    std::u16string text = std::u16string(kMaxJsonDepth, u'[') + u"7" + std::u16string(kMaxJsonDepth, u']');
    ASSERT_EQ(document.Parse(text), 0);
    int depth = 0;
    const CIconMapNode* node = &document.m_root;
    for (; !node->m_children.empty(); node = node->m_children.front())
        ++depth;
    EXPECT_EQ(depth, kMaxJsonDepth);
    EXPECT_EQ(Utf8(node->m_value), "7");
}

TEST(IconMapDocument, ParseReplacesTheTreeAndFailureEmptiesIt)
{
    // One document is used throughout, as the state left by the previous call is what matters. If
    // Parse appended, the second shape would hold both a and b; if a failure kept the old tree,
    // b=2 would still be there after -2.
    CIconMapDocument document;
    ASSERT_EQ(document.Parse(u"{\"a\":1}"), 0);
    ASSERT_EQ(document.Parse(u"{\"b\":2}"), 0);
    EXPECT_EQ(Shape(document.m_root), "JSON={b=2}");
    EXPECT_EQ(document.Parse(u"{\"c\":3]"), -2);
    EXPECT_EQ(Shape(document.m_root), "=");
    ASSERT_EQ(document.Parse(u"\"x\""), 0);
    document.Clear();
    EXPECT_EQ(Shape(document.m_root), "=");
    EXPECT_EQ(document.GetFirstChild(&document.m_root), nullptr);
}

TEST(IconMapDocument, ValuesAreDecodedWhenReadAndNamesNever)
{
    // m_value holds the text as written and GetValue decodes it on the way out. The reference name
    // matches in capitals too, &#65;&#66; becomes AB, and an & that starts no reference stays as
    // it is.
    CIconMapDocument document;
    ASSERT_EQ(document.Parse(u"{\"&amp;\":\"Tom &AMP; Jerry &#65;&#66; & co\"}"), 0);
    const CIconMapNode* node = document.GetFirstChild(&document.m_root);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Utf8(node->m_name), "&amp;");
    EXPECT_EQ(Utf8(node->m_value), "Tom &AMP; Jerry &#65;&#66; & co");
    EXPECT_EQ(Utf8(node->GetValue()), "Tom & Jerry AB & co");
}

TEST(IconMapDocument, ChildWalksKeepTheirCursorInTheNode)
{
    // The inner walk runs to its end while the outer one is still under way. With a single cursor
    // for the whole document, the outer walk would lose its place after a and never reach b.
    CIconMapDocument document;
    ASSERT_EQ(document.Parse(u"{\"a\":{\"a1\":1,\"a2\":2},\"b\":{\"b1\":3}}"), 0);
    CIconMapNode* root = document.GetRoot();
    std::string walked;
    for (CIconMapNode* node = document.GetFirstChild(root); node; node = document.GetNextChild(root)) {
        walked += Utf8(node->m_name) + "(";
        for (CIconMapNode* child = document.GetFirstChild(node); child; child = document.GetNextChild(node))
            walked += Utf8(child->m_name);
        walked += ")";
    }
    EXPECT_EQ(walked, "a(a1a2)b(b1)");
    // The outer loop has already received null once; asking again must give null again and not
    // wrap round to the first child.
    EXPECT_EQ(document.GetNextChild(root), nullptr);
    // A second walk starts over.
    ASSERT_NE(document.GetFirstChild(root), nullptr);
    EXPECT_EQ(Utf8(document.GetNextChild(root)->m_name), "b");

    // GetFirstChild(root) moves the root's cursor back to a, so the leaf is a1. Nodes without
    // children and null nodes both answer null, which lets a walk start on either without a check.
    CIconMapNode* leaf = document.GetFirstChild(document.GetFirstChild(root));
    EXPECT_EQ(document.GetFirstChild(leaf), nullptr);
    EXPECT_EQ(document.GetNextChild(leaf), nullptr);
    EXPECT_EQ(document.GetFirstChild(nullptr), nullptr);
    EXPECT_EQ(document.GetNextChild(nullptr), nullptr);
}

TEST(IconMapDocument, NodesNotYetWalkedHaveNoNextChild)
{
    // Two children exist, yet GetNextChild gives null, because only GetFirstChild starts a walk. A
    // loop that begins with GetNextChild would see no children at all.
    CIconMapDocument document;
    ASSERT_EQ(document.Parse(u"[1,2]"), 0);
    EXPECT_EQ(document.GetNextChild(document.GetRoot()), nullptr);
}

TEST(IconMapDocument, AddChildTrimsTheNameAndAppends)
{
    // No text has been parsed, so the root has no name and the shape starts with a bare =. A name
    // of nothing but white space is trimmed to an empty one, and its node is still appended.
    CIconMapDocument document;
    CIconMapNode* root = document.GetRoot();
    document.AddChild(root, u"first");
    CIconMapNode* child = document.AddChild(root, u" \t\r\n\v\fsecond name \t\r\n\v\f");
    document.AddChild(root, u" \t ");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Utf8(child->m_name), "second name");
    EXPECT_TRUE(child->m_value.IsEmpty());
    EXPECT_EQ(Shape(*root), "={first=,second name=,=}");
    EXPECT_EQ(document.AddChild(nullptr, u"orphan"), nullptr);
}

// The bytes can hold zeros or be unprintable, so failures are reported by the case's plain name
// instead.
struct FileCase {
    const char* what;
    std::string bytes;
    int result;
    std::string shape;
};

TEST(IconMapDocument, LoadFileReadsWindows1252UpToAZeroByte)
{
    // The lengths are given because a string built from a plain literal would stop at the zero
    // byte. In the first such case the text takes 9 bytes, the zero is the 10th and the brace the
    // 11th; if that brace were read, the result would not be 0. The three bytes of the mark are
    // read as three ordinary characters in front of the object, which gives -2.
    const FileCase cases[] = {
        {"empty", "", 0, "JSON="},
        {"zero byte", std::string("{\"a\":\"x\"}\0{", 11), 0, "JSON={a=x}"},
        {"zero byte first", std::string("\0{", 2), 0, "JSON="},
        {"Windows-1252", "{\"a\":\"caf\xE9 \x80\"}", 0, "JSON={a=caf\xC3\xA9 \xE2\x82\xAC}"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF{\"a\":1}", -2, "="},
        {"unclosed", "{\"a\":1", -3, "="},
    };
    TempFolder folder;
    for (const FileCase& c : cases) {
        const auto path = folder.Write("map.json", c.bytes);
        CIconMapDocument document;
        EXPECT_EQ(document.LoadFile(Text(path.string())), c.result) << c.what;
        EXPECT_EQ(Shape(document.m_root), c.shape) << c.what;
    }
}

TEST(IconMapDocument, UnreadableFilesLeaveTheTreeAlone)
{
    // The result is -2 as for a faulty text, but the tree parsed beforehand must survive, so the
    // result alone does not tell a caller whether the tree was emptied.
    TempFolder folder;
    folder.Write("sub/map.json", "{}");
    // Nobody writes to this pipe, so a plain blocking open for reading would wait forever and hang
    // the test.
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.json").c_str(), 0600), 0);
    // The device never reports an end of file, so reading until the end would not finish.
    std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.json");
    // Past the cap by one byte; at the cap the same text loads.
    const auto huge = folder.Write("huge.json", "{}");
    // Growing the file fills it with zero bytes after {}. The text therefore ends at the third
    // byte, and the size alone decides between failure and success.
    std::filesystem::resize_file(huge, 64 * 1024 * 1024 + 1);
    for (const std::string& path : { (folder.path() / "missing.json").string(), (folder.path() / "sub").string(),
             (folder.path() / "fifo.json").string(), (folder.path() / "zero.json").string(), huge.string() }) {
        CIconMapDocument document;
        ASSERT_EQ(document.Parse(u"{\"kept\":1}"), 0);
        EXPECT_EQ(document.LoadFile(Text(path)), -2) << path;
        EXPECT_EQ(Shape(document.m_root), "JSON={kept=1}") << path;
    }
    std::filesystem::resize_file(huge, 64 * 1024 * 1024);
    CIconMapDocument document;
    EXPECT_EQ(document.LoadFile(Text(huge.string())), 0);
}

TEST(IconMapDocument, LoadsTheMaterialIconsMap)
{
    CIconMapDocument document;
    const auto path = BuildFolder() / "fonts/library/Material Icons/MaterialIcons-Regular.ijmap";
    ASSERT_EQ(document.LoadFile(Text(path.string())), 0);
    CIconMapNode* root = document.GetRoot();
    EXPECT_EQ(Utf8(root->m_name), "JSON");
    ASSERT_EQ(root->m_children.size(), 1u);
    CIconMapNode* icons = document.GetFirstChild(root);
    EXPECT_EQ(Utf8(icons->m_name), "icons");
    EXPECT_EQ(icons->m_children.size(), 932u);

    std::string first;
    std::string last;
    int named = 0;
    for (CIconMapNode* icon = document.GetFirstChild(icons); icon; icon = document.GetNextChild(icons)) {
        const std::string shape = Shape(*icon);
        // Shape always contains an =, so first is empty only before the first icon and is set
        // once.
        first = first.empty() ? shape : first;
        last = shape;
        // The condition adds 0 or 1, so a total of 932 means that each icon has a single child
        // called name and a code of four characters.
        named += icon->m_children.size() == 1 && Utf8(icon->m_children.front()->m_name) == "name"
                 && icon->m_name.GetLength() == 4;
    }
    EXPECT_EQ(named, 932);
    EXPECT_EQ(first, "e84d={name=3d Rotation}");
    EXPECT_EQ(last, "e56b={name=Zoom Out Map}");
}

// Texts of the characters the tokenizer tells apart, with a few it does not, some of them long
// enough to fill many of the reader's blocks.
std::vector<std::u16string> GeneratedTexts()
{
    // One piece is the six-character escape for a letter and a later one is that letter itself;
    // the longer pieces make nested members likelier than single characters would.
    const std::u16string_view pieces[]
        = { u"{", u"}", u"[", u"]", u"\"", u":", u",", u" ", u"\n", u"/", u"\\", u"\\u00e9", u"a", u"e900", u"name",
              u"1", u"&amp;", u"&#65;", u"\u00e9", u"\u20ac", u"\"icons\":{", u"\"k\":[", u"\"v\"", u"{}", u"[]" };
    // A fixed seed and a plain remainder give the same texts on each run and platform, as the
    // standard fixes this generator's sequence but not the results of its distributions.
    std::mt19937 random(2024);
    std::vector<std::u16string> texts;
    for (const std::size_t length : { 4u, 16u, 64u, 400u, 4000u, 40000u }) {
        for (int round = 0; round < (length < 1000 ? 400 : 8); ++round) {
            std::u16string text;
            // The last piece may pass the wanted length by up to 8 characters, the longest piece
            // having 9.
            while (text.size() < length)
                text += pieces[random() % std::size(pieces)];
            texts.push_back(text);
        }
    }
    // Well-formed maps of many icons, with names longer than a block keeps for itself.
    for (const int icons : { 300, 3000 }) {
        // Every 50th name can reach 1999 characters and the others 39, so long and short names lie
        // between each other in the same blocks.
        std::u16string text = u"{\"icons\":{";
        for (int i = 0; i < icons; ++i)
            text += (i ? u",\"" : u"\"") + Text(std::to_string(i)).str() + u"\":{\"name\":\""
                + std::u16string(std::size_t(random() % (i % 50 ? 40 : 2000)), u'a' + char16_t(i % 26)) + u"\"}";
        texts.push_back(text + u"}}");
    }
    // An array named after a key whose token lies many blocks before it.
    std::u16string far = u"[\"key\":{";
    // Each member takes 6 characters, which puts about 18000 between the key and the array that
    // follows the object.
    for (int i = 0; i < 3000; ++i)
        far += u"\"m\":1,";
    texts.push_back(far + u"}[1,2],3,4]");
    return texts;
}

TEST(IconMapDocument, BuildsWhatTheReaderBuiltBefore)
{
    std::vector<std::u16string> texts = GeneratedTexts();
    const auto corpus = SourceFolder() / "tests/fuzz/corpus/icon_map_parse_fuzz";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string bytes = ReadFile(entry.path());
        // Without a zero byte find gives npos and the whole file is kept; otherwise the text ends
        // there, as it does when a map is loaded.
        texts.push_back(AnsiToUnicode(bytes.substr(0, bytes.find('\0'))).str());
    }
    for (const std::u16string& text : texts) {
        const ReferenceParse reference = ParseWithReference(text);
        CIconMapDocument document;
        ASSERT_EQ(document.Parse(text), reference.result) << Utf8(text);
        ASSERT_EQ(DescribeTree(document, document.GetRoot()), reference.tree) << Utf8(text);
        // The same text as the bytes of a map file.
        CIconMapDocument fromBytes;
        // The generated characters beyond ASCII, é and €, both have a byte in Windows-1252, so the
        // conversion loses nothing and both ways of parsing must agree.
        ASSERT_EQ(fromBytes.ParseAnsi(UnicodeToAnsi(text)), reference.result) << Utf8(text);
        ASSERT_EQ(DescribeTree(fromBytes, fromBytes.GetRoot()), reference.tree) << Utf8(text);
    }
}

}  // namespace
