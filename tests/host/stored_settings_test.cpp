// What `show` prints and `set` reads, run through the host: every value stays on its line and
// feeds back through `set` unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/quorvel_extension.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Splits at "\n" only: a "\r" stays inside its line, where the control character check would see
// it, and a final newline adds no empty entry.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Stores the object straight into a file, past the parsing of `set`, so raw control characters
// reach the document. The stream is a temporary that closes at the end of its statement, so the
// bytes are on disk before the host runs.
void WriteObject(CQuorvelExtension& object, const fs::path& path)
{
    const Bytes bytes = StoreObject(object);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Gives each test its own folder and a newly made document. `temp` must stay declared before
// `doc`, whose initializer reads its path.
class ShowAndSet : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path doc = temp.path() / "player.mvn";

    HostRun Marvane(const std::vector<std::string>& args) { return RunHost(args, temp.path()); }

    // The line `show` prints for the setting.
    std::string Shown(const std::string& name)
    {
        // The rfind at position 0 is a prefix test, and the "=" keeps a longer name with the same
        // start from matching. Without a match the result is "", which no expected "name=value"
        // line equals.
        for (const std::string& line : Lines(Marvane({ "show", doc.string() }).out))
            if (line.rfind(name + "=", 0) == 0)
                return line;
        return "";
    }

    void SetUp() override { ASSERT_EQ(Marvane({ "new", doc.string() }).status, 0); }
};

TEST_F(ShowAndSet, HostileTextsStayOnTheirLinesAndFeedBackUnchanged)
{
    CQuorvelExtension object;
    // Printed raw, this would add a second line that reads as a fontSize setting; the count of
    // such lines below must stay 1.
    object.m_fontName = u"Evil\nfontSize=99";
    // Mixes what must be escaped (backslash, control characters, U+007F, U+0085) with "|" and "=",
    // which must come out as they are.
    object.m_scale = u"back\\slash\r\t\u0001\u007F\u0085|=";
    object.m_iconFont = u"caf\u00E9 \u20AC \U0001F3B5";
    // A backslash and an "n", two characters: unless the backslash is doubled, `set` would read
    // them back as a newline.
    object.m_playIcon = u"\\n is not a newline";
    // What would split the line or turn the text after it around where a terminal shows it.
    object.m_nextIcon = u"next\u2028\u2029\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\uFEFFicon";
    object.m_tracks.SetAt(1, u"a.mp3|Two\nLines|\u001B[31m|x.jpg");
    object.m_breakpointData.SetAt(u"768", u"14|\n|2|3");
    WriteObject(object, doc);

    const HostRun shown = Marvane({ "show", doc.string() });
    ASSERT_EQ(shown.status, 0) << shown.err;
    const std::vector<std::string> lines = Lines(shown.out);
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("fontSize=", 0) == 0; }),
        1);
    for (const std::string& line : lines) {
        // The cast matters where char is signed: the UTF-8 bytes of "é" would be negative there
        // and count as below 0x20.
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) {
            return (unsigned char)ch < 0x20 || ch == 0x7F;
        })) << line;
        // U+0085 is C2 85 in UTF-8, and both bytes pass the check above, so it needs its own
        // search.
        EXPECT_EQ(line.find("\xC2\x85"), std::string::npos) << line;
        // Samples five of the twelve characters in nextIcon; the exact nextIcon line below covers
        // them all.
        for (const char* unseen : { "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xEF\xBB\xBF" })
            EXPECT_EQ(line.find(unseen), std::string::npos) << line;
    }
    // A control character is escaped by its code, U+0085 as \x85, while the unseen characters are
    // escaped as their UTF-8 bytes, U+2028 as \xE2\x80\xA8. Printable letters beyond ASCII stay
    // unescaped.
    for (const char* line : { "fontName=Evil\\nfontSize=99", "scale=back\\\\slash\\r\\t\\x01\\x7F\\x85|=",
             "iconFont=caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5", "playIcon=\\\\n is not a newline",
             "track[1]=a.mp3|Two\\nLines|\\x1B[31m|x.jpg", "breakpoint[768]=14|\\n|2|3",
             "nextIcon=next\\xE2\\x80\\xA8\\xE2\\x80\\xA9\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD"
             "\\xE2\\x80\\xAE\\xE2\\x81\\xA6\\xE2\\x81\\xA7\\xE2\\x81\\xA8\\xE2\\x81\\xA9\\xEF\\xBB\\xBFicon" })
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    // Fed back into a new object, the lines make the same object; the playlist is rebuilt entry by entry.
    const fs::path copy = temp.path() / "copy.mvn";
    ASSERT_EQ(Marvane({ "new", copy.string() }).status, 0);
    std::vector<std::string> args = { "set", copy.string() };
    // The list goes in empty and each numbered entry becomes an append. The cut is at the first
    // "=", so a later "=" in the entry's text is kept.
    for (const std::string& line : lines) {
        if (line.rfind("tracks=", 0) == 0)
            args.push_back("tracks=");
        else if (line.rfind("track[", 0) == 0)
            args.push_back("track+=" + line.substr(line.find('=') + 1));
        else
            args.push_back(line);
    }
    const HostRun set = Marvane(args);
    ASSERT_EQ(set.status, 0) << set.err;
    // Compares whole files byte for byte; EXPECT_TRUE keeps their binary content out of a failure
    // message.
    EXPECT_TRUE(ReadFile(copy) == ReadFile(doc));
}

TEST_F(ShowAndSet, TextsTakeTheEscapesShowWrites)
{
    // C++ halves the backslashes here, so the host gets the text \x00, not a zero byte. E2 80 1F
    // is no UTF-8 character, so each byte stands for its own code: U+00E2 is printed as a letter,
    // the other two as \x80 and \x1F. C0 AF and ED A0 80 are taken apart likewise, being an
    // overlong form and a surrogate.
    const struct {
        std::string value;
        std::string shown; // empty when refused
    } cases[] = {
        { "plain", "plain" },
        { "a\\\\b", "a\\\\b" },
        { "one\\ntwo\\rthree\\tfour", "one\\ntwo\\rthree\\tfour" },
        { "\\x00\\x1f\\x7F\\x80\\x9f", "\\x00\\x1F\\x7F\\x80\\x9F" },
        { "\\xe9\\xA0", "\xC3\xA9\xC2\xA0" },
        // A run of byte escapes is UTF-8 where its bytes make characters.
        { "\\xC3\\xA9\\xF0\\x9F\\x8E\\xB5", "\xC3\xA9\xF0\x9F\x8E\xB5" },
        { "\\xE2\\x80\\xA8", "\\xE2\\x80\\xA8" },
        { "\\xE2\\x80\\x1F", "\xC3\xA2\\x80\\x1F" },
        { "\\xC0\\xAF\\xED\\xA0\\x80", "\xC3\x80\xC2\xAF\xC3\xAD\xC2\xA0\\x80" },
        { "a\xE2\x80\xAE"
          "b\xEF\xBB\xBF",
            "a\\xE2\\x80\\xAEb\\xEF\\xBB\\xBF" },
        { "raw\nnewline", "raw\\nnewline" },
        { "C:\\Music", "" },
        { "ends with \\", "" },
        { "\\x4", "" },
        { "\\xZZ", "" },
        { "\\u0041", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Kept to show that a refused value leaves the document's bytes as they were.
        const std::string before = ReadFile(doc);
        const HostRun run = Marvane({ "set", doc.string(), "fontName=" + c.value });
        if (c.shown.empty()) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err,
                "marvane: malformed value for fontName: '" + c.value
                    + "' (a backslash starts \\\\, \\n, \\r, \\t or \\xHH)\n");
            EXPECT_TRUE(ReadFile(doc) == before);
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            // A second host run reads the value back, so it has gone through the stored document
            // and not just the parser.
            EXPECT_EQ(Shown("fontName"), "fontName=" + c.shown);
        }
    }
    // The same refusal holds for appended and indexed entries, and the message repeats the name
    // with its brackets or plus sign.
    for (const std::string& name : { std::string("track+"), std::string("track[0]"), std::string("breakpoint[5]") }) {
        const HostRun run = Marvane({ "set", doc.string(), name + "=\\q" });
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.err,
            "marvane: malformed value for " + name + ": '\\q' (a backslash starts \\\\, \\n, \\r, \\t or \\xHH)\n");
    }
}

TEST_F(ShowAndSet, IntegersAreDigitsWithAnOptionalSignAndNothingElse)
{
    // Accepted values come back normalized: "+12" loses its sign and "007" is decimal 7. The range
    // is that of 32 bits, so 2147483647 passes and 2147483648 is refused instead of wrapping.
    // Whitespace is refused on either side, including the leading kind that strtol would skip.
    const struct {
        std::string value;
        std::string shown; // empty when refused
    } cases[] = {
        { "12", "12" }, { "+12", "12" }, { "-12", "-12" }, { " 7", "" }, { "7 ", "" }, { "\t-3 \t", "" },
        { "007", "7" }, { "-2147483648", "-2147483648" }, { "2147483647", "2147483647" }, { "", "" }, { " \t", "" },
        { "\r5", "" }, { "\v5", "" }, { "\f5", "" }, { "5\n", "" }, { "1 2", "" }, { "+-5", "" }, { "- 5", "" },
        { "0x10", "" }, { "1e3", "" }, { "2147483648", "" }, { "-2147483649", "" },
        { "\xD9\xA3", "" }, // an Arabic-Indic digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const HostRun run = Marvane({ "set", doc.string(), "fontSize=" + c.value });
        if (c.shown.empty()) {
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find("malformed value for fontSize"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(Shown("fontSize"), "fontSize=" + c.shown);
        }
    }
    // Indexes in brackets and the --id option follow the same rule: whitespace is refused, a plus
    // sign is accepted.
    EXPECT_EQ(Marvane({ "set", doc.string(), "track[\v1]=x" }).status, 2);
    EXPECT_EQ(Marvane({ "set", doc.string(), "track[ 1]=x" }).status, 2);
    EXPECT_EQ(Marvane({ "set", doc.string(), "breakpoint[\r768]=x" }).status, 2);
    EXPECT_EQ(Marvane({ "show", doc.string(), "--id", "\n5" }).status, 2);
    EXPECT_EQ(Marvane({ "show", doc.string(), "--id", "5 " }).status, 2);
    EXPECT_EQ(Marvane({ "show", doc.string(), "--id", "+5" }).status, 0);
}

} // namespace
