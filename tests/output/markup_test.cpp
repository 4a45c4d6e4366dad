/*
 * Makes markup with CQuorvelExtension::GetHtml and checks it line by line, by substring, or as a
 * whole against a golden file. Lines, FaceWords and ControlPath cut the HTML into the pieces that
 * are compared. The tests of the cube's faces empty m_tracks and then add entries of the form
 * audio|title|artist|image. The icon tests set the library folders, the font and the four icon
 * names before they ask for the markup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/quorvel_extension.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/golden.h"
#include "tests/support/test_support.h"

namespace {

// Splits at CR LF and expects the text to end with one, in which case start finally equals the
// size. A lone LF does not split, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Returns what follows "cube-face cube-face-" up to the closing quote of the class attribute, in
// the order of the markup, so a test can compare the faces and their order at once.
std::vector<std::string> FaceWords(const std::string& html)
{
    std::vector<std::string> words;
    const std::string face = "cube-face cube-face-";
    for (auto at = html.find(face); at != std::string::npos; at = html.find(face, at + 1)) {
        const auto start = at + face.size();
        words.push_back(html.substr(start, html.find('"', start) - start));
    }
    return words;
}

TEST(Markup, EmptyPlaylistGivesAnEmptyCubeAndTheWholeControlBar)
{
    CQuorvelExtension o;
    // Cleared first, so that the result does not depend on the tracks a new object starts with.
    o.m_tracks.RemoveAll();
    const auto lines = Lines(Utf8(o.GetHtml(u"")));
    ASSERT_EQ(lines.size(), 6u + 4 * 5);
    EXPECT_EQ(lines[0], "<div id=\"$ID$\">");
    EXPECT_EQ(lines[1], "   <div class=\"cube\">");
    EXPECT_EQ(lines[2], "   </div>");
    EXPECT_EQ(lines[3], "   <div class=\"controls\">");
    const char* names[] = {"prev", "play", "pause", "next"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(lines[4 + 5 * c], std::string("      <div class=\"") + names[c] + "\">");
        EXPECT_EQ(lines[5 + 5 * c], "         <svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\">");
        // Twelve spaces and <path d=" are 21 characters. Only the frame of this line is checked
        // here; the path data is left to the icon tests below.
        EXPECT_EQ(lines[6 + 5 * c].substr(0, 21), "            <path d=\"");
        EXPECT_EQ(lines[6 + 5 * c].substr(lines[6 + 5 * c].size() - 3), "\"/>");
        EXPECT_EQ(lines[7 + 5 * c], "         </svg>");
        EXPECT_EQ(lines[8 + 5 * c], "      </div>");
    }
    EXPECT_EQ(lines[24], "   </div>");
    EXPECT_EQ(lines[25], "</div>");
}

TEST(Markup, FacesFollowThePlaylistUpToSix)
{
    struct Case {
        int tracks;
        std::vector<std::string> faces;
    };
    // The first track goes to the front, the second to the left and so on in this order; a track
    // past the sixth gets no face.
    const Case cases[] = {
        {3, {"front", "left", "top"}},
        {6, {"front", "left", "top", "right", "back", "bottom"}},
        {8, {"front", "left", "top", "right", "back", "bottom"}},
    };
    for (const auto& c : cases) {
        CQuorvelExtension o;
        o.m_tracks.RemoveAll();
        // Numbers start at 1, so with eight tracks a seventh one that reached the markup would
        // show as 7.mp3 or Title 7.
        for (int i = 1; i <= c.tracks; ++i)
            o.m_tracks.Add(Text("https://example.com/" + std::to_string(i) + ".mp3|Title " + std::to_string(i) + "||"));
        const std::string html = Utf8(o.GetHtml(u""));
        EXPECT_EQ(FaceWords(html), c.faces);
        EXPECT_EQ(html.find("7.mp3"), std::string::npos);
        EXPECT_EQ(html.find("Title 7"), std::string::npos);
    }
}

TEST(Markup, FaceLineCarriesAudioImageTitleAndArtistUnescaped)
{
    CQuorvelExtension o;
    o.m_tracks.RemoveAll();
    // Only mp3 has a publish folder below, so the audio lands in media/ while the image comes
    // directly after the shared folder. The markup and the quotes in title and artist must come
    // through unchanged.
    o.m_tracks.Add(u"C:\\Music\\Song.MP3|Rock & <b>Roll</b>|A \"Band\"|C:\\Pics\\Cover.jpg");
    CStringArray folders;
    folders.Add(u"mp3|media");
    o.SetPublishFolders(folders);
    o.SetSharedFolder(u"../");
    EXPECT_EQ(Lines(Utf8(o.GetHtml(u"")))[2],
              "      <div class=\"cube-face cube-face-front\" data-audio=\"../media/Song.MP3\" "
              "style=\"background-image: url(../Cover.jpg)\"><div class=\"info\"><div class=\"title\">"
              "Rock & <b>Roll</b></div><div class=\"artist\">A \"Band\"</div></div></div>");
}

// The audio field and the image field are named alike; a local file by where it is copied, so
// that a browser asks for that very file.
TEST(Markup, ReferencesOfLocalFilesAndUrls)
{
    struct Case {
        const char16_t* shared;
        const char16_t* folders;
        const char16_t* file;
        const char* reference;
    };
    const Case cases[] = {
        { u"../", u"mp3|media", u"C:\\Music\\Song.MP3", "../media/Song.MP3" },
        { u"../", u"", u"C:\\Music\\Song.MP3", "../Song.MP3" },
        { u"", u"", u"C:\\Music\\Song.MP3", "Song.MP3" },
        { u"", u"mp3|media", u"song.mp3", "media/song.mp3" },
        { u"../", u"mp3|media", u"HTTPS://Example.com/A.mp3", "HTTPS://Example.com/A.mp3" },
        { u"../", u"mp3|media", u"mirror-http:/a.mp3", "mirror-http:/a.mp3" },
        { u"../", u"mp3|media", u"", "../" },
        { u"", u"mp3|media", u"/music/odd #1 & (v2) \u00FC.mp3", "media/odd%20%231%20%26%20%28v2%29%20%C3%BC.mp3" },
        { u"", u"mp3|media", u"/music/a\"onerror=\"x.mp3", "media/a%22onerror=%22x.mp3" },
        { u"", u"mp3|media", u"/music/100%25 what?.mp3", "media/100%2525%20what%3F.mp3" },
        { u"", u"mp3|media", u"/music/<it's>\tC:.mp3", "media/%3Cit%27s%3E%09C%3A.mp3" },
        { u"", u"mp3|media", u"/music/keep-._~!$*+,;=@.mp3", "media/keep-._~!$*+,;=@.mp3" },
        { u"", u"mp3|my music\\and#more", u"/music/a.mp3", "my%20music\\and%23more/a.mp3" },
        // An address the author typed stays as typed, but for the quotes that would end the
        // attribute.
        { u"../", u"mp3|media", u"https://example.com/a \"b\" (c)#d.mp3", "https://example.com/a %22b%22 (c)#d.mp3" },
    };
    for (const auto& c : cases) {
        CQuorvelExtension o;
        o.m_tracks.RemoveAll();
        // The same file goes into the audio and the image field, with title and artist empty, so
        // that one line of markup shows both references.
        o.m_tracks.Add(CString(c.file) + u"|||" + c.file);
        CStringArray folders;
        // An empty text means no entry at all, so the list stays empty.
        if (*c.folders)
            folders.Add(c.folders);
        o.SetPublishFolders(folders);
        o.SetSharedFolder(c.shared);
        const std::string line = Lines(Utf8(o.GetHtml(u"")))[2];
        // The characters after the reference are part of the search, so a reference with something
        // more at its end does not pass.
        EXPECT_NE(line.find(std::string("data-audio=\"") + c.reference + "\" "), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("url(") + c.reference + ")\""), std::string::npos) << line;
    }
}

// The path data of the control's icon in the markup.
std::string ControlPath(const std::string& html, const std::string& control)
{
    // Takes the first path after the control's opening tag. If the control is not there, div is
    // npos and the second search finds nothing either, so both can run before the check.
    const auto div = html.find("<div class=\"" + control + "\">");
    const std::string start = "<path d=\"";
    const auto path = html.find(start, div);
    if (div == std::string::npos || path == std::string::npos)
        return "no such control";
    const auto end = html.find("\"/>", path);
    return html.substr(path + start.size(), end - path - start.size());
}

// The icons stand in the order of the controls in the markup, so icons[i] belongs to controls[i]
// in the test below.
struct FontIcons {
    const char16_t* font;
    const char16_t* icons[4]; // previous, play, pause, next
};

TEST(Markup, EachControlCarriesItsOwnIconFromTheFontLibrary)
{
    const FontIcons cases[] = {
        { u"Font Awesome", { u"step-backward", u"play", u"pause", u"step-forward" } },
        { u"Font Awesome", { u"backward", u"play-circle", u"pause-circle", u"forward" } },
        { u"Material Icons", { u"skip previous", u"play arrow", u"pause", u"skip next" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.icons[1]));
        CQuorvelExtension o;
        // The paths' texts end without a separator, so a slash is added to each to make it a
        // folder text.
        o.SetFontLibraryFolder(Text((BuildFolder() / "fonts/library").string() + "/"),
            Text((BuildFolder() / "fonts/fontawesome").string() + "/"));
        o.m_iconFont = c.font;
        o.m_prevIcon = c.icons[0];
        o.m_playIcon = c.icons[1];
        o.m_pauseIcon = c.icons[2];
        o.m_nextIcon = c.icons[3];
        const std::string html = Utf8(o.GetHtml(u""));
        const char* controls[] = { "prev", "play", "pause", "next" };
        std::vector<std::string> paths;
        for (int i = 0; i < 4; ++i) {
            const std::string svg = Utf8(o.GetIconSVG(c.icons[i]));
            // Path data begins with a move, so the M shows that a glyph was found. Without this
            // check, four empty texts could equal four empty paths in the markup.
            ASSERT_EQ(svg.substr(0, 1), "M") << Utf8(c.icons[i]);
            EXPECT_EQ(ControlPath(html, controls[i]), svg) << controls[i];
            paths.push_back(svg);
        }
        // Sorting puts equal paths next to each other, and unique returns the end only if no
        // neighbours are equal.
        std::sort(paths.begin(), paths.end());
        EXPECT_EQ(std::unique(paths.begin(), paths.end()), paths.end()) << "two controls share an icon";
    }
}

// The markup as it always was, for icons of every font and map kind, found and missed, each made
// twice on one object and once more after the object's files were read for other fonts.
TEST(Markup, IconFontsGiveTheMarkupTheyAlwaysGave)
{
    // Declared before the objects that are given its folder, so it is destroyed after them.
    const MapFontLibrary library;
    const CString defaultLibrary = Text((BuildFolder() / "fonts/library").string() + "/");
    // Some rows hold names that differ from others only in letter case, such as E069 and e069, so
    // the golden text also records how each font treats case.
    const FontIcons cases[] = {
        { u"Font Awesome", { u"step-backward", u"play", u"pause", u"step-forward" } },
        { u"Font Awesome", { u"fast-backward", u"Play", u"no-such-icon", u"font-awesome" } },
        { u"FontAwesome", { u"a", u"Z", u"|", u"play" } },
        { u"Material Icons", { u"skip previous", u"play arrow", u"pause", u"no such icon" } },
        { u"Glyphicons Halflings", { u"e072", u"e073", u"E069", u"nope" } },
        { u"glyphicons halflings", { u"e072", u"e073", u"e069", u"e077" } },
        { u"Mapped Icons", { u"Skip Previous", u"Play Arrow", u"Pause", u"skip next" } },
        { u"Edge Icons", { u"skip previous", u"play arrow", u"pause", u"skip next" } },
        { u"Edge Icons", { u"Play Arrow", u"PLAY ARROW", u"set&tings", u"close" } },
        { u"Edge Icons", { u"fav", u"letter", u"AB", u"nul" } },
        { u"Edge Icons", { u"hex then more", u"one", u"two", u"done" } },
        { u"Edge Icons", { u"no code", u"|", u"||", u"Pause" } },
        { u"Big Icons", { u"Zoom Out Map", u"3d Rotation", u"Home", u"not there" } },
        { u"Both Icons", { u"from json", u"from ijmap", u"a", u"x" } },
        { u"Plain Icons", { u"a", u"A", u"|", u"Z" } },
        { u"Broken Map Icons", { u"play arrow", u"a", u"?", u"~" } },
        { u"Fontless Icons", { u"play arrow", u"a", u"b", u"c" } },
        { u"Nowhere Icons", { u"a", u"b", u"c", u"d" } },
    };
    // Sets the folders, the font and all four icons on each call, so that the only thing an object
    // can carry from one case to the next is what it has kept internally.
    auto markupOf = [&](CQuorvelExtension& o, const auto& c) {
        // Names ending in "Icons" are looked up in the map library, apart from Material Icons.
        // That one, both spellings of Font Awesome and the Glyphicons use the default library.
        const bool mapped
            = std::u16string_view(c.font).ends_with(u"Icons") && c.font != std::u16string_view(u"Material Icons");
        o.SetFontLibraryFolder(
            mapped ? library.Text() : defaultLibrary, Text((BuildFolder() / "fonts/fontawesome").string() + "/"));
        o.m_iconFont = c.font;
        o.m_prevIcon = c.icons[0];
        o.m_playIcon = c.icons[1];
        o.m_pauseIcon = c.icons[2];
        o.m_nextIcon = c.icons[3];
        return Utf8(o.GetHtml(u""));
    };
    std::string all;
    // Lives through the whole loop, so each case meets whatever the fonts before it have left in
    // this object.
    CQuorvelExtension shared;
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.font) + " " + Utf8(c.icons[1]));
        CQuorvelExtension o;
        const std::string html = markupOf(o, c);
        EXPECT_EQ(markupOf(o, c), html) << "made again";
        EXPECT_EQ(markupOf(shared, c), html) << "made by an object that made others before";
        // The heading names the font, so a difference in the golden file can be traced to its
        // case.
        all += "== " + Utf8(c.font) + "\n" + html;
    }
    // Compared once, after the loop, because the golden file holds the markup of all cases in
    // table order.
    ExpectGolden("markup_of_icon_fonts.txt", all);
}

}  // namespace
