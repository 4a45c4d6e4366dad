// The stand-in host, run as a program against the built library.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/support/file_system_faults.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A text shorter than the prefix is simply unequal, because compare takes no more characters than
// the text has. Position 0 is valid even in an empty text, so output with nothing in it gives
// false rather than an exception.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The lines the host itself wrote, not those of the libraries it uses (Qt's, for one).
std::string OwnLines(const std::string& err)
{
    std::string own;
    std::istringstream lines(err);
    // getline strips the line end, so it is put back on the lines kept. The result can then be
    // compared whole with an expected message that ends in a newline, and it is empty when the
    // host wrote nothing of its own.
    for (std::string line; std::getline(lines, line);)
        if (StartsWith(line, "marvane: "))
            own += line + "\n";
    return own;
}

// Each test gets a fresh temporary folder with a newly made document in it, and runs the program
// on that document through RunHost. State passes from one run to the next only through files, so a
// test that wants changed settings first runs `set` and then the command under test.
class HostTest : public ::testing::Test {
protected:
    // Must stay declared above `doc`, whose initializer calls temp.path(); members are initialized
    // in the order of their declaration.
    TempFolder temp;
    fs::path doc = temp.path() / "player.mvn";

    HostRun Marvane(const std::vector<std::string>& args) { return RunHost(args, temp.path()); }

    // Reads the stored document back through the program itself. The status is checked with EXPECT
    // because ASSERT needs a function returning void; on failure the test goes on with whatever
    // was printed.
    std::string Show()
    {
        const HostRun run = Marvane({ "show", doc.string() });
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on `doc`
    // existing with the default settings, among them id 1.
    void SetUp() override { ASSERT_EQ(Marvane({ "new", doc.string() }).status, 0); }
};

TEST_F(HostTest, NewObjectShowsEverySettingInArchiveOrder)
{
    const std::string shown = Show();
    EXPECT_TRUE(StartsWith(shown, "id=1\nfontName=Arial\nfontSize=10\niconColor=0x00FEFEFE\ntextColor=")) << shown;
    // The leading newline ties a name to the start of its line. Settings written together in one
    // piece must also be printed next to each other in that order, while separate pieces may lie
    // anywhere in the output.
    for (const char* line : { "\nperspective=1000\nscale=0.8\neasing=0\nduration=1500\niconFont=Font Awesome\n",
             "\nnextIcon=step-forward\ncontrolsOffset=20\nshadowColor=0x00000000\n",
             "\nshadowAlpha=75\ntracks=6\ntrack[0]=https://", "\ndisplayMode=1\nbreakpoint[-1]=10|20|20|24\n" })
        EXPECT_NE(shown.find(line), std::string::npos) << line;
    EXPECT_EQ(fs::file_size(doc), ReadFile(doc).size());
}

TEST_F(HostTest, SetAppliesEachFormInOrder)
{
    // The order of the arguments matters: `tracks=` empties the default playlist, the two
    // `track+=` append entries 0 and 1, and `track[1]=` then replaces b.mp3 with c.mp3|C. The two
    // colour forms differ in byte order: #FF8000 is red, green, blue, while the 0x form is a
    // COLORREF with red in the lowest byte, so it shows as 0x000080FF.
    const HostRun run = Marvane({ "set", doc.string(), "fontSize=14", "iconColor=#FF8000", "borderColor=0x00123456",
        "fontName=Caf\xC3\xA9 Sans", "tracks=", "track+=a.mp3|A|B|a.jpg", "track+=b.mp3", "track[1]=c.mp3|C",
        "breakpoint[768]=14|1|2|3", "angleX=-15", "id=5" });
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string shown = Show();
    for (const char* line : { "\nfontSize=14\n", "\niconColor=0x000080FF\n", "\nborderColor=0x00123456\n",
             "\nfontName=Caf\xC3\xA9 Sans\n", "\ntracks=2\ntrack[0]=a.mp3|A|B|a.jpg\ntrack[1]=c.mp3|C\n",
             "\nbreakpoint[768]=14|1|2|3\n", "\nangleX=-15\n" })
        EXPECT_NE(shown.find(line), std::string::npos) << line;
    // The id is the first line printed and has no newline before it, so it is checked apart from
    // the pieces above.
    EXPECT_TRUE(StartsWith(shown, "id=5\n"));
}

TEST_F(HostTest, BadSettingsAreNamedAndLeaveTheDocumentUnchanged)
{
    struct Case {
        std::string assignment;
        std::string message;
    };
    // Several cases sit just past a limit: the default playlist has six entries, 0 to 5, so index
    // 6 is the first one outside it; #12345 is one digit short; 99999999999 does not fit in a
    // 32-bit int.
    const Case cases[] = {
        { "colour=1", "unknown setting 'colour'" },
        { "fontSize=big", "malformed value for fontSize: 'big'" },
        { "fontSize=99999999999", "malformed value for fontSize" },
        { "iconColor=red", "malformed value for iconColor: 'red'" },
        { "iconColor=#12345", "malformed value for iconColor" },
        { "track[6]=x.mp3", "track index 6 is outside the playlist (6 entries)" },
        { "track[x]=x.mp3", "malformed track index in 'track[x]'" },
        { "tracks=3", "malformed value for tracks" },
        { "fontSize", "not a NAME=VALUE setting: 'fontSize'" },
    };
    const std::string before = ReadFile(doc);
    for (const auto& c : cases) {
        // The valid fontSize=30 comes before the bad assignment, so the comparison of the file
        // below also proves that `set` is all or nothing: settings accepted earlier on the same
        // command line are not saved either.
        const HostRun run = Marvane({ "set", doc.string(), "fontSize=30", c.assignment });
        EXPECT_EQ(run.status, 2) << c.assignment;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(doc), before) << c.assignment;
    }
    // Counting the folder's entries shows that a refused `set` leaves no temporary or partial file
    // beside the document.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1); // the document alone
}

TEST_F(HostTest, TruncatedOrUnreadableDocumentsAreReported)
{
    const std::string whole = ReadFile(doc);
    const fs::path cut = temp.path() / "cut.mvn";
    // Dropping the last five bytes leaves a document that begins correctly and fails only when
    // reading reaches its end.
    temp.Write("cut.mvn", whole.substr(0, whole.size() - 5));
    for (const auto& command : { "show", "css", "set", "publish" }) {
        std::vector<std::string> args = { command, cut.string() };
        // `set` and `publish` also exit with 2 when their further arguments are missing, so both
        // are given complete command lines here. That way the status and the message come from
        // reading the document.
        if (std::string(command) == "set")
            args.push_back("fontSize=12");
        if (std::string(command) == "publish")
            args.insert(args.end(), { "--out", (temp.path() / "site").string() });
        const HostRun run = Marvane(args);
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_NE(run.err.find(cut.string() + ": not a whole Marvane object (it ends early)"), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(ReadFile(cut), whole.substr(0, whole.size() - 5));
    EXPECT_FALSE(fs::exists(temp.path() / "site" / "index.html"));

    // One byte too many is refused like one too few, with status 2 for bad input. A file that
    // cannot be read at all gives status 1 instead, which lets callers tell the two apart.
    temp.Write("long.mvn", whole + "x");
    EXPECT_EQ(Marvane({ "show", (temp.path() / "long.mvn").string() }).status, 2);
    const HostRun missing = Marvane({ "show", (temp.path() / "missing.mvn").string() });
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

TEST_F(HostTest, UsageErrorsExitWithTwo)
{
    for (const std::vector<std::string>& args :
        std::vector<std::vector<std::string>> { {}, { "frobnicate" }, { "show" }, { "show", doc.string(), "--id", "x" },
            { "show", doc.string(), "--bogus" }, { "publish", doc.string() }, { "set", doc.string() } })
        EXPECT_EQ(Marvane(args).status, 2) << (args.empty() ? "" : args[0]);
}

TEST_F(HostTest, PrintingCommandsKeepCrLfAndThePlaceholder)
{
    // These commands print the generator's text unchanged: CRLF line ends stay, and $ID$ is left
    // for the page to fill in. Publishing is where the placeholder gives way to the real id.
    const HostRun css = Marvane({ "css", doc.string() });
    EXPECT_TRUE(StartsWith(css.out, "#qv_$ID$\r\n{\r\n"));
    const HostRun header = Marvane({ "header", doc.string() });
    EXPECT_EQ(header.out, "<script type=\"text/javascript\" src=\"js/marvane.min.js\"></script>\r\n");
    const HostRun ready = Marvane({ "ready", doc.string() });
    EXPECT_EQ(ready.out, "   $('#$ID$').marvane({ rotateX: 0, rotateY: 0, rotateZ: 0});\r\n");
    const HostRun html = Marvane({ "html", doc.string(), "--publish-folders", "" });
    EXPECT_TRUE(StartsWith(html.out, "<div id=\"$ID$\">\r\n   <div class=\"cube\">\r\n"));
}

TEST_F(HostTest, BreakpointOptionLoadsThatBreakpointsValues)
{
    // The first value of a breakpoint is the font size and the last the icon size, so 14|5|6|32
    // must show as fontSize=14 and iconSize=32. The final Show runs without the option and still
    // finds 10, which proves that loading a breakpoint does not alter the stored document.
    ASSERT_EQ(Marvane({ "set", doc.string(), "breakpoint[768]=14|5|6|32" }).status, 0);
    const HostRun run = Marvane({ "show", doc.string(), "--breakpoint", "768" });
    EXPECT_NE(run.out.find("\nfontSize=14\n"), std::string::npos);
    EXPECT_NE(run.out.find("\niconSize=32\n"), std::string::npos);
    EXPECT_NE(Show().find("\nfontSize=10\n"), std::string::npos);
}

TEST_F(HostTest, PublishWritesThePageJQueryTheScriptAndTheTracks)
{
    // The file name holds a space on purpose: it must survive the copy. Local audio goes to media
    // and the cover to images, whatever folders they came from.
    const fs::path audio = temp.Write("music/Song One.wav", "RIFF");
    const fs::path cover = temp.Write("covers/one.png", "PNG");
    ASSERT_EQ(Marvane({ "set", doc.string(), "tracks=", "track+=" + audio.string() + "|One|Artist|" + cover.string() })
                  .status,
        0);
    const fs::path site = temp.path() / "site";
    // --id 7 overrides the document's own id 1, so the names in the page become marvane7 and
    // qv_marvane7.
    const HostRun run
        = Marvane({ "publish", doc.string(), "--out", site.string(), "--page", "player.html", "--id", "7" });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, (site / "player.html").string() + "\n");
    const std::string page = ReadFile(site / "player.html");
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
    for (const char* piece : { "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
                               "<title>Marvane</title>\r\n",
             "#qv_marvane7\r\n{", "#marvane7 .cube\r\n",
             "<script type=\"text/javascript\" src=\"js/jquery-1.12.4.min.js\"></script>",
             "<script type=\"text/javascript\" src=\"js/marvane.min.js\"></script>",
             "   $('#marvane7').marvane({ rotateX: 0",
             "<body style=\"margin:0\">\r\n<main style=\"display:flex;flex-wrap:wrap;"
             "align-items:flex-start;gap:20px;padding:20px 20px\">\r\n<div id=\"qv_marvane7\"",
             "width:300px;height:300px;", "</div>\r\n</main>\r\n</body>\r\n</html>\r\n" })
        EXPECT_NE(page.find(piece), std::string::npos) << piece;
    // The twelve characters compared are the start of jQuery's banner comment, enough to show that
    // the real script was written and not an empty file.
    EXPECT_EQ(ReadFile(site / "js" / "jquery-1.12.4.min.js").substr(0, 12), "/*! jQuery v");
    EXPECT_TRUE(fs::exists(site / "js" / "marvane.min.js"));
    EXPECT_EQ(ReadFile(site / "media" / "Song One.wav"), "RIFF");
    EXPECT_EQ(ReadFile(site / "images" / "one.png"), "PNG");
}

// In a row that wraps onto new rows on a narrow screen.
TEST_F(HostTest, PublishPutsSeveralObjectsOnOnePageInARow)
{
    const fs::path second = temp.path() / "second.mvn";
    const fs::path third = temp.path() / "third.mvn";
    ASSERT_EQ(Marvane({ "new", second.string(), "--id", "2" }).status, 0);
    ASSERT_EQ(Marvane({ "new", third.string(), "--id", "3" }).status, 0);
    // Only the third object is turned, so its ready statement differs from the others. Settings
    // that leaked from one document to the next would show up as a wrong rotateY.
    ASSERT_EQ(Marvane({ "set", third.string(), "angleY=30" }).status, 0);
    const fs::path site = temp.path() / "site";
    const HostRun run = Marvane({ "publish", doc.string(), second.string(), third.string(), "--out", site.string() });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, (site / "index.html").string() + "\n");

    const std::string page = ReadFile(site / "index.html");
    // Each piece once, in document order: style sheets, then ready statements, then markup.
    const char* pieces[] = {
        "#qv_marvane1\r\n{",
        "#qv_marvane2\r\n{",
        "#qv_marvane3\r\n{",
        "<script type=\"text/javascript\" src=\"js/jquery-1.12.4.min.js\"></script>\r\n"
        "<script type=\"text/javascript\" src=\"js/marvane.min.js\"></script>\r\n<script",
        "   $('#marvane1').marvane({ rotateX: 0, rotateY: 0, rotateZ: 0});\r\n"
        "   $('#marvane2').marvane({ rotateX: 0, rotateY: 0, rotateZ: 0});\r\n"
        "   $('#marvane3').marvane({ rotateX: 0, rotateY: 30, rotateZ: 0});\r\n",
        "<div id=\"qv_marvane1\" style=\"position:relative;flex:none;max-width:100%;width:300px;height:300px;\">\r\n"
        "<div id=\"marvane1\">",
        "<div id=\"qv_marvane2\" style=\"position:relative;flex:none;max-width:100%;width:300px;height:300px;\">\r\n"
        "<div id=\"marvane2\">",
        "<div id=\"qv_marvane3\" style=\"position:relative;flex:none;max-width:100%;width:300px;height:300px;\">\r\n"
        "<div id=\"marvane3\">",
    };
    // Each search starts where the previous piece was found, so a piece that comes too early in
    // the page is not found. The second search starts one character further on and catches a
    // repeat, such as the shared scripts being included once for each object.
    std::size_t at = 0;
    for (const char* piece : pieces) {
        const std::size_t found = page.find(piece, at);
        // This must be fatal: going on with npos as the new start would make the remaining
        // searches fail for no reason of their own.
        ASSERT_NE(found, std::string::npos) << piece;
        EXPECT_EQ(page.find(piece, found + 1), std::string::npos) << "twice: " << piece;
        at = found;
    }
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
    EXPECT_TRUE(fs::exists(site / "js" / "marvane.min.js"));
}

TEST_F(HostTest, PublishRefusesTwoDocumentsWithOneId)
{
    const fs::path other = temp.path() / "other.mvn";
    ASSERT_EQ(Marvane({ "new", other.string(), "--id", "2" }).status, 0);
    const fs::path twin = temp.path() / "twin.mvn";
    ASSERT_EQ(Marvane({ "new", twin.string(), "--id", "1" }).status, 0);
    const fs::path site = temp.path() / "site";
    // The clash lies between the first and the third document with a different id between them, so
    // comparing neighbours alone would miss it.
    const HostRun run = Marvane({ "publish", doc.string(), other.string(), twin.string(), "--out", site.string() });
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(doc.string() + " and " + twin.string() + " both hold the id 1"), std::string::npos)
        << run.err;
    // The output folder itself must not exist, so the ids are compared before anything is written.
    EXPECT_FALSE(fs::exists(site));

    // --id gives every document the same id.
    EXPECT_EQ(Marvane({ "publish", doc.string(), other.string(), "--out", site.string(), "--id", "4" }).status, 2);
    EXPECT_FALSE(fs::exists(site));
}

TEST_F(HostTest, IconMapsAndSvgPathsOfTheDefaultFontLibrary)
{
    const HostRun fontAwesome = Marvane({ "icons", "Font Awesome" });
    EXPECT_TRUE(StartsWith(fontAwesome.out, "500px|f26e\nadjust|f042\n"));
    EXPECT_EQ(std::count(fontAwesome.out.begin(), fontAwesome.out.end(), '\n'), 636);
    const HostRun material = Marvane({ "icons", "Material Icons" });
    EXPECT_TRUE(StartsWith(material.out, "3d rotation|e84d\n"));
    // A font that the library does not have is no error: the icons command falls back to a map of
    // single characters, each standing for itself.
    const HostRun unknown = Marvane({ "icons", "No Such Font" });
    EXPECT_TRUE(StartsWith(unknown.out, "a|a\nb|b\n"));

    const HostRun play = Marvane({ "svg", "play" });
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_TRUE(StartsWith(play.out, "M"));
    // The outline may use only move, line, curve and close commands with plain numbers. Other
    // letters, exponents such as 1e-5 or a printed nan would fail here.
    EXPECT_EQ(play.out.find_first_not_of("MLCZ0123456789 ,-\n"), std::string::npos) << play.out;
    // The two fonts treat an unknown name differently: Material Icons draws its home icon instead,
    // while the default font gives an empty path, printed as a bare newline.
    const HostRun home = Marvane({ "svg", "no such icon", "--icon-font", "Material Icons" });
    EXPECT_EQ(home.out, Marvane({ "svg", "home", "--icon-font", "Material Icons" }).out);
    EXPECT_EQ(Marvane({ "svg", "no-such-icon" }).out, "\n");
    EXPECT_EQ(Marvane({ "svg" }).status, 2);
}

TEST_F(HostTest, FifosAndDevicesInTheFontLibraryAreNotWaitedOnOrReadForEver)
{
    const fs::path library = temp.path() / "library";
    for (const char* font : { "Fifo Icons", "Zero Icons" })
        fs::create_directories(library / font);
    // Opening a FIFO for reading waits until something opens it for writing, and /dev/zero never
    // reaches an end. A host that simply opened and read these files would hang here, so finishing
    // at all is part of what is tested.
    for (const char* fifo : { "Fifo Icons/font.ttf", "Fifo Icons/map.json" })
        ASSERT_EQ(::mkfifo((library / fifo).c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", library / "Zero Icons/font.ttf");
    fs::create_symlink("/dev/zero", library / "Zero Icons/map.json");
    const std::vector<std::string> options = { "--font-library", library.string() };
    for (const char* font : { "Fifo Icons", "Zero Icons" }) {
        SCOPED_TRACE(font);
        // The arguments are taken by value so that the library options can be appended to a copy.
        auto run = [&](std::vector<std::string> args) {
            args.insert(args.end(), options.begin(), options.end());
            return Marvane(args);
        };
        const HostRun icons = run({ "icons", font });
        EXPECT_EQ(icons.status, 0) << icons.err;
        EXPECT_TRUE(StartsWith(icons.out, "a|a\n")) << icons.out;
        EXPECT_EQ(run({ "svg", "play", "--icon-font", font }).out, "\n");
        // Stored in the document because `html` and `publish` take the icon font from there, not
        // from an option as `svg` does.
        ASSERT_EQ(run({ "set", doc.string(), std::string("iconFont=") + font }).status, 0);
        const HostRun html = run({ "html", doc.string() });
        EXPECT_EQ(html.status, 0) << html.err;
        EXPECT_NE(html.out.find("<path d=\"\"/>"), std::string::npos);
        const HostRun publish = run({ "publish", doc.string(), "--out", (temp.path() / "site").string() });
        EXPECT_EQ(publish.status, 0) << publish.err;
    }
}

// A map file that is there but not read leaves the font with the fallback map; every command that
// reads the map says so once, naming the file and why.
TEST_F(HostTest, AnIconMapThatIsNotReadIsNamedWithWhy)
{
    const fs::path library = temp.path() / "library";
    const struct {
        const char* font;
        const char* map;
        void (*make)(const fs::path& map);
        const char* why; // empty: read, no warning
    } cases[] = {
        { "Big Icons", "map.json",
            [](const fs::path& map) {
                std::ofstream(map).close();
                // One byte over the limit: 64 << 20 is 67108864, so the file has 67108865 bytes.
                // resize_file sets that length without the test having to write the contents.
                fs::resize_file(map, (64 << 20) + 1);
            },
            "it is larger than 64 MiB" },
        { "Fifo Icons", "map.ijmap", [](const fs::path& map) { ASSERT_EQ(::mkfifo(map.c_str(), 0600), 0); },
            "it is a FIFO, not a regular file" },
        { "Device Icons", "map.json", [](const fs::path& map) { fs::create_symlink("/dev/null", map); },
            "it is a device, not a regular file" },
        // Only folders match .json: no .json file is read, nor is the .ijmap file looked for.
        { "Folder Icons", "map.json",
            [](const fs::path& map) {
                fs::create_directory(map);
                // A perfectly usable map lies beside the folder, so the fallback with its warning
                // shows that the .ijmap file is not taken up in its place.
                std::ofstream(map.parent_path() / "map.ijmap") << R"({"icons": {"e037": {"name": "play"}}})";
            },
            "it is a folder" },
        { "Good Icons", "map.json",
            [](const fs::path& map) { std::ofstream(map) << R"({"icons": {"e037": {"name": "play"}}})"; }, "" },
    };
    const std::vector<std::string> options = { "--font-library", library.string() };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        fs::create_directories(library / c.font);
        c.make(library / c.font / c.map);
        // The whole expected line is built here, or nothing for the map that is read. Comparing it
        // for equality with the host's own lines checks the wording, that it appears once, and
        // that the good map brings no warning.
        const std::string warning = *c.why ? "marvane: warning: the icon map " + (library / c.font / c.map).string()
                + " of the icon font '" + c.font + "' is not used: " + c.why + "\n"
                                           : "";
        ASSERT_EQ(Marvane({ "set", doc.string(), std::string("iconFont=") + c.font }).status, 0);
        const std::vector<std::vector<std::string>> commands = {
            { "icons", c.font },
            { "svg", "play", "--icon-font", c.font },
            { "html", doc.string() },
            { "publish", doc.string(), "--out", (temp.path() / "site").string() },
            { "preview", doc.string(), "-o", (temp.path() / "preview.png").string() },
        };
        for (std::vector<std::string> command : commands) {
            SCOPED_TRACE(command.front());
            command.insert(command.end(), options.begin(), options.end());
            const HostRun run = Marvane(command);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(OwnLines(run.err), warning);
        }
    }
}

// Every file a command writes, where something that is no regular file lies: the command names
// it, exits with 1 and leaves it as it was. One test for each kind of thing there.
class WritingCommandsTest : public HostTest, public ::testing::WithParamInterface<NotRegularFile> { };

TEST_P(WritingCommandsTest, ReplaceNothingButRegularFiles)
{
    const NotRegularFile& kind = GetParam();
    const fs::path audio = temp.Write("music/a.mp3", "ID3");
    ASSERT_EQ(Marvane({ "set", doc.string(), "tracks=", "track+=" + audio.string() + "|A|B|" }).status, 0);
    const fs::path out = temp.path() / "out";
    // `publish` appears three times because it writes several files and each is blocked in turn:
    // the page, a copied track and the script. Writers that fill a folder are likewise checked at
    // one file among those they write.
    const struct {
        std::vector<std::string> args;
        fs::path written; // by the command, below `out`
    } writers[] = {
        { { "new", (out / "new.mvn").string() }, "new.mvn" },
        { { "preview", doc.string(), "-o", (out / "preview.png").string() }, "preview.png" },
        { { "toolbar", "-o", (out / "toolbar.png").string() }, "toolbar.png" },
        { { "edit", doc.string(), "--screenshot", (out / "designer.png").string() }, "designer.png" },
        { { "publish", doc.string(), "--out", out.string() }, "index.html" },
        { { "publish", doc.string(), "--out", out.string() }, "media/a.mp3" },
        { { "publish", doc.string(), "--out", out.string() }, "js/marvane.min.js" },
        { { "properties", doc.string(), "--screenshot", out.string() }, "tracks_page.png" },
        { { "controls", "--screenshot", out.string() }, "font-list.png" },
        { { "demo", "--out", out.string() }, "images/cover3.png" },
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(kind.Name() + " as " + writer.written.string() + " of " + writer.args[0]);
        // Clears what the previous writer left, including the blocked file, so that each command
        // meets exactly one obstacle.
        fs::remove_all(out);
        fs::create_directories((out / writer.written).parent_path());
        const std::string made = kind.MakeAt(out / writer.written);
        // Where this kind of thing cannot be made, MakeAt returns the reason. The skip leaves the
        // whole test for this kind, so the remaining writers are not tried either.
        if (!made.empty())
            GTEST_SKIP() << made;
        const HostRun run = Marvane(writer.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.find((out / writer.written).string()) != std::string::npos
            && run.err.find(kind.reason) != std::string::npos)
            << run.err;
        // The status alone would not show whether the thing had been replaced before the command
        // failed, so it is looked up again afterwards.
        EXPECT_TRUE(kind.IsAt(out / writer.written));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WritingCommandsTest, ::testing::ValuesIn(kNotRegularFiles),
    [](const ::testing::TestParamInfo<NotRegularFile>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names. Other characters
        // are dropped and make the next letter a capital; the letters after it stay as they are,
        // which is why FIFO keeps its capitals.
        std::string name; // "a link to a FIFO" as ALinkToAFIFO
        bool wordStart = true;
        // The characters are taken as unsigned because isalnum and toupper are undefined for
        // negative values other than EOF.
        for (const unsigned char c : info.param.Name()) {
            if (std::isalnum(c))
                name += wordStart ? char(std::toupper(c)) : char(c);
            wordStart = !std::isalnum(c);
        }
        return name;
    });

TEST_F(HostTest, ToolbarAndInfo)
{
    const fs::path png = temp.path() / "toolbar.png";
    ASSERT_EQ(Marvane({ "toolbar", "-o", png.string() }).status, 0);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, so the
    // comparison starts at offset 1.
    EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG");
    const HostRun info = Marvane({ "info" });
    EXPECT_EQ(info.out, "toolbarText=Marvane\ndescription=Audio Player with collapsible playlist.\nversion=11\n");
}

} // namespace
