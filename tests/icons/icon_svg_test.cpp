/*
 * Checks the path data text that GetGlyphSVG and CQuorvelExtension::GetIconSVG give for glyphs of
 * real font files. A second reader, a script run under node, supplies outlines to compare with:
 * both texts are parsed into figures, each figure becomes a closed loop of segments, and the loops
 * are matched whatever segment they start at. The tests of icon names do not look at shapes; they
 * compare GetIconSVG with GetGlyphSVG for the expected code point and so lean on the outline
 * tests. The fonts must lie in the build folder, and node must be found by the shell.
 */
#include "icons/icon_svg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/quorvel_extension.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Coordinates are whole numbers, so the defaulted equality is exact, which Loop needs to recognise
// lines of no length.
struct PathPoint {
    long x;
    long y;
    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// One segment of a closed figure: a line or a cubic, ending at its last point.
struct Segment {
    // 'M', 'L' or 'C'. An 'M' stands only at the front of a parsed figure; 'Z' is never stored.
    char kind;
    // One point for 'M' and 'L', three for 'C': two control points, then the end point. The last
    // one is therefore where the next segment begins.
    std::vector<PathPoint> points;
};
using Figure = std::vector<Segment>;

// Reads path data of M, L, C and Z with integer coordinates; none when anything else is met.
std::optional<std::vector<Figure>> ParsePathData(const std::string& text)
{
    std::vector<Figure> figures;
    PathPoint start{0, 0};
    std::size_t i = 0;
    auto skipSeparators = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == ','))
            ++i;
    };
    // Succeeds only on an optional minus and at least one digit, with no decimal point behind:
    // "12.5" stops at the point and fails, as does a lone "-". A minus also starts a new number,
    // so "10-5" reads as 10 and -5. Testing i == first before looking at text[i - 1] keeps the
    // index from going below zero.
    auto number = [&](long& value) {
        skipSeparators();
        const std::size_t first = i;
        if (i < text.size() && text[i] == '-')
            ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        if (i == first || text[i - 1] == '-' || (i < text.size() && text[i] == '.'))
            return false;
        value = std::stol(text.substr(first, i - first));
        return true;
    };
    // On failure `out` may hold some of the points; the callers then give up the whole parse.
    auto points = [&](int count, std::vector<PathPoint>& out) {
        for (int k = 0; k < count; ++k) {
            PathPoint p{};
            if (!number(p.x) || !number(p.y))
                return false;
            out.push_back(p);
        }
        return true;
    };
    // Separators are skipped before each test of the end, so trailing blanks are not taken for a
    // command. Each command letter takes one set of points: in "L1 2 3 4" the 3 is met as a
    // command and the text is refused.
    for (skipSeparators(); i < text.size(); skipSeparators()) {
        const char command = text[i++];
        std::vector<PathPoint> read;
        if (command == 'M') {
            if (!points(1, read))
                return std::nullopt;
            start = read[0];
            figures.push_back({{'M', read}});
        } else if ((command == 'L' || command == 'C') && !figures.empty()) {
            if (!points(command == 'L' ? 1 : 3, read))
                return std::nullopt;
            figures.back().push_back({command, read});
        } else if (command != 'Z' || figures.empty()) {
            // Also reached by an L, C or Z before the first M. A Z inside a figure passes through
            // without a trace, because Loop closes every figure itself.
            return std::nullopt;
        }
    }
    // Empty text gives an empty list rather than none, so it counts as parsed.
    return figures;
}

// A figure as the loop of its segments: the line back to the start made explicit, lines of
// no length left out. The first element of a parsed figure is its start.
Figure Loop(const Figure& figure)
{
    // The figure must not be empty; ParsePathData ensures this by opening each one with its M.
    const PathPoint start = figure.front().points[0];
    Figure loop;
    PathPoint current = start;
    // Only lines are dropped. A cubic that ends where it began can still enclose an area, so it
    // stays.
    auto add = [&](const Segment& segment) {
        if (segment.kind == 'L' && segment.points[0] == current)
            return;
        loop.push_back(segment);
        current = segment.points.back();
    };
    for (std::size_t k = 1; k < figure.size(); ++k)
        add(figure[k]);
    // Added for every figure and dropped by `add` if the pen is already back. "M0 0L10 0L10 10Z"
    // and "M0 0L10 0L10 10L0 0Z" both become the lines to 10 0, 10 10 and 0 0.
    add({'L', {start}});
    return loop;
}

// The tolerance holds for each axis by itself, so at 1 the points 3,4 and 4,5 are near.
bool Near(const PathPoint& a, const PathPoint& b, long tolerance)
{
    return std::labs(a.x - b.x) <= tolerance && std::labs(a.y - b.y) <= tolerance;
}

// The same loop of segments, starting anywhere, every point within `tolerance` units.
bool SameLoop(const Figure& a, const Figure& b, long tolerance)
{
    if (a.size() != b.size())
        return false;
    // The extra condition grants two empty loops one pass, in which nothing differs, so they
    // match.
    for (std::size_t shift = 0; shift < a.size() || (a.empty() && shift == 0); ++shift) {
        bool same = true;
        for (std::size_t k = 0; k < a.size() && same; ++k) {
            // Turns `a` by `shift` places: lines to A, B, C match lines to B, C, A at shift 1. The
            // direction is not turned, so a loop drawn the other way round differs.
            const Segment& x = a[(k + shift) % a.size()];
            const Segment& y = b[k];
            // Equal point counts are settled first, which keeps the index into y.points in range
            // below.
            same = x.kind == y.kind && x.points.size() == y.points.size();
            for (std::size_t p = 0; p < x.points.size() && same; ++p)
                same = Near(x.points[p], y.points[p], tolerance);
        }
        if (same)
            return true;
    }
    return false;
}

// Empty when the two path data texts draw the same figures, every point within `tolerance`
// units, else what differs.
std::string CompareOutlines(const std::string& ours, const std::string& theirs, long tolerance = 1)
{
    auto a = ParsePathData(ours);
    auto b = ParsePathData(theirs);
    if (!a || !b)
        return !a ? "ours does not parse" : "theirs does not parse";
    // A figure of no length draws nothing, whether or not a reader keeps it.
    for (auto* figures : { &*a, &*b })
        std::erase_if(*figures, [](const Figure& figure) { return Loop(figure).empty(); });
    if (a->size() != b->size())
        return "figures: " + std::to_string(a->size()) + " against " + std::to_string(b->size());
    // Figures are paired by position, so the same figures in another order count as different.
    for (std::size_t f = 0; f < a->size(); ++f) {
        if (!SameLoop(Loop((*a)[f]), Loop((*b)[f]), tolerance))
            return "figure " + std::to_string(f) + " differs";
    }
    return {};
}

std::string Quoted(const std::string& text)
{
    // Single quotes keep the shell from reading anything inside. A quote in the text closes the
    // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char ch : text)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// What opentype.js reads from the font, one line per code point (opentype_outline.mjs).
std::vector<std::string> RunOpenTypeOutline(const fs::path& font, const std::string& arguments)
{
    const fs::path script = fs::path(__FILE__).parent_path() / "opentype_outline.mjs";
    // `arguments` goes in unquoted and must bring its own leading space, as " 002a" and " --all"
    // do.
    const std::string command = "node " + Quoted(script.string()) + " " + Quoted(font.string()) + arguments;
    std::vector<std::string> lines;
    // Error output is merged in, so when node fails its message arrives as lines that the tests
    // can print.
    FILE* output = ::popen((command + " 2>&1").c_str(), "r");
    if (!output)
        return lines;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        text.append(buffer, n);
    ::pclose(output);
    // Blank lines inside the output are kept as empty strings, so later lines do not move to
    // another code point's index.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> OpenTypeOutlines(const fs::path& font, const std::vector<unsigned>& codePoints)
{
    std::string arguments;
    for (const unsigned codePoint : codePoints) {
        // Room for a space, the eight digits of a 32-bit value and the closing zero. Shorter
        // values are padded to four digits: 0x2A gives " 002a".
        char hex[16];
        std::snprintf(hex, sizeof hex, " %04x", codePoint);
        arguments += hex;
    }
    return RunOpenTypeOutline(font, arguments);
}

fs::path FontAwesomeFile() { return BuildFolder() / "fonts/fontawesome/fontawesome-webfont.ttf"; }
fs::path MaterialIconsFile() { return BuildFolder() / "fonts/library/Material Icons/MaterialIcons-Regular.ttf"; }
fs::path GlyphiconsFile()
{
    return BuildFolder() / "fonts/library/Glyphicons Halflings/glyphicons-halflings-regular.ttf";
}

CString Path(const fs::path& path) { return Text(path.string()); }

std::string GlyphSvg(const fs::path& font, unsigned codePoint)
{
    // The cast keeps 16 bits, so only code points up to U+FFFF can be asked for.
    return Utf8(GetGlyphSVG(Path(font), char16_t(codePoint)));
}

void UseDefaultLibrary(CQuorvelExtension& object)
{
    // Font Awesome lies beside the library folder, not inside it, so it is passed separately.
    object.SetFontLibraryFolder(Path(BuildFolder() / "fonts/library/"), Path(BuildFolder() / "fonts/fontawesome/"));
}

TEST(IconSvg, DefaultControlIconsAreWholeNumberPathsCentredAcross)
{
    CQuorvelExtension object;
    UseDefaultLibrary(object);
    const struct {
        CString name;
        unsigned codePoint;
    } icons[] = {
        {object.m_playIcon, 0xF04B},
        {object.m_pauseIcon, 0xF04C},
        {object.m_prevIcon, 0xF048},
        {object.m_nextIcon, 0xF051},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(Utf8(icon.name));
        const std::string svg = Utf8(object.GetIconSVG(icon.name));
        // substr gives "" for an empty outline, which fails here instead of throwing.
        ASSERT_EQ(svg.substr(0, 1), "M");
        EXPECT_EQ(svg, GlyphSvg(FontAwesomeFile(), icon.codePoint));
        const auto figures = ParsePathData(svg);
        ASSERT_TRUE(figures) << "not integers only: " << svg;
        // The extremes start the wrong way round so that the first point replaces both.
        long left = 1 << 30, right = -(1 << 30);
        for (const Figure& figure : *figures) {
            for (const Segment& segment : figure) {
                // Control points count too. A cubic stays within the hull of its points, so bounds
                // that hold for these hold for the drawn curve.
                for (const PathPoint& point : segment.points) {
                    left = std::min(left, point.x);
                    right = std::max(right, point.x);
                }
            }
        }
        EXPECT_GE(left, 0);
        EXPECT_LE(right, 1024);
        // The left and right margins in the 1024 wide box may differ by one unit: with left at
        // 100, right may be 923 to 925.
        EXPECT_NEAR(left, 1024 - right, 1) << "from " << left << " to " << right;
    }
}

TEST(IconSvg, OutlinesMatchAnIndependentReaderOfTheFont)
{
    const struct {
        fs::path font;
        std::vector<unsigned> codePoints;
    } fonts[] = {
        {FontAwesomeFile(), {0xF04B, 0xF04C, 0xF048, 0xF051, 0xF100, 0xF004, 0xF013, 0xF015, 0xF1B9, 0xF2B4}},
        {MaterialIconsFile(), {0xE88A, 0xE037, 0xE034, 0xE045, 0xE044, 0xE87D, 0xE8B8}},
        {GlyphiconsFile(), {0xE072, 0xE073, 0xE069, 0xE077, 0xE005, 0xE019, 0x002A, 0x20AC}},
    };
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.font.filename().string());
        const std::vector<std::string> theirs = OpenTypeOutlines(font.font, font.codePoints);
        // The outlines are matched to code points by index below, so the counts must agree first.
        ASSERT_EQ(theirs.size(), font.codePoints.size()) << "node could not read the font: "
                                                         << (theirs.empty() ? "" : theirs.front());
        for (std::size_t i = 0; i < font.codePoints.size(); ++i) {
            SCOPED_TRACE(font.codePoints[i]);
            ASSERT_NE(theirs[i], "missing");
            const std::string ours = GlyphSvg(font.font, font.codePoints[i]);
            // Empty text would parse as no figures, so it is ruled out before the comparison.
            ASSERT_FALSE(ours.empty());
            EXPECT_EQ(CompareOutlines(ours, theirs[i]), "") << ours << "\n" << theirs[i];
        }
    }
}

// Midpoints between off-curve points are taken on the exact outline, so every point is the
// exact one rounded: no glyph of the three fonts is a unit off anywhere.
TEST(IconSvg, EveryGlyphOfTheThreeFontsIsItsExactOutline)
{
    for (const fs::path& font : { FontAwesomeFile(), MaterialIconsFile(), GlyphiconsFile() }) {
        SCOPED_TRACE(font.filename().string());
        const std::vector<std::string> theirs = RunOpenTypeOutline(font, " --all");
        // A short error message from node fails here, before its lines are read as hex numbers.
        ASSERT_GT(theirs.size(), 200u) << (theirs.empty() ? "" : theirs.front());
        std::vector<std::string> differing;
        for (const std::string& line : theirs) {
            // Only the first space splits the line; spaces within the path data stay there.
            const std::size_t space = line.find(' ');
            const std::string hex = line.substr(0, space);
            const std::string ours = GlyphSvg(font, unsigned(std::stoul(hex, nullptr, 16)));
            // Tolerance 0, unlike the default of 1 used above, demands equal points.
            if (CompareOutlines(ours, line.substr(space + 1), 0) != "")
                differing.push_back(hex);
        }
        EXPECT_TRUE(differing.empty()) << differing.size() << " of " << theirs.size() << " glyphs differ, first U+"
                                       << (differing.empty() ? "" : differing.front());
    }
}

TEST(IconSvg, IconsResolveThroughTheFontsTablesOrMap)
{
    TempFolder library;
    fs::create_directories(library.path() / "Custom Icons");
    // The copy has the Font Awesome outlines under a folder name of its own, and the map beside it
    // names a single glyph, "go".
    fs::copy_file(FontAwesomeFile(), library.path() / "Custom Icons/custom.ttf");
    library.Write("Custom Icons/custom.json", R"({"icons": {"f04b": {"name": "go"}}})");
    // Shows that the fallback glyph of the custom font has an outline to draw.
    const std::string angleDoubleLeft = GlyphSvg(FontAwesomeFile(), 0xF100);
    ASSERT_FALSE(angleDoubleLeft.empty());

    const fs::path custom = library.path() / "Custom Icons/custom.ttf";
    const struct {
        const char16_t* font;
        const char16_t* icon;
        fs::path file;
        unsigned codePoint;
    } cases[] = {
        {u"Font Awesome", u"play", FontAwesomeFile(), 0xF04B},
        {u"FontAwesome", u"angle-double-left", FontAwesomeFile(), 0xF100},
        {u"Material Icons", u"play arrow", MaterialIconsFile(), 0xE037},
        // A name the table lacks draws the home icon.
        {u"Material Icons", u"no such icon", MaterialIconsFile(), 0xE88A},
        {u"Glyphicons Halflings", u"e072", GlyphiconsFile(), 0xE072},
        {u"Custom Icons", u"go", custom, 0xF04B},
        // The map is read with case; a name it lacks draws U+F100.
        {u"Custom Icons", u"Go", custom, 0xF100},
    };
    for (const auto& c : cases) {
        // A new object for each case, so no font or folder set by one case reaches the next.
        CQuorvelExtension object;
        UseDefaultLibrary(object);
        // The expected file doubles as the mark for the cases that need the temporary library.
        if (c.file == custom)
            object.SetFontLibraryFolder(library.Text(), Path(BuildFolder() / "fonts/fontawesome/"));
        object.m_iconFont = c.font;
        const std::string svg = Utf8(object.GetIconSVG(c.icon));
        EXPECT_FALSE(svg.empty()) << Utf8(c.font) << " " << Utf8(c.icon);
        EXPECT_EQ(svg, GlyphSvg(c.file, c.codePoint)) << Utf8(c.font) << " " << Utf8(c.icon);
    }
}

// Font Awesome has no fallback glyph for an unknown name, unlike Material Icons and the custom
// font in the test before.
TEST(IconSvg, IconsWithoutAnOutlineGiveEmptyText)
{
    TempFolder library;
    library.Write("No Font Icons/map.json", R"({"icons": {"f04b": {"name": "play"}}})");
    library.Write("fontawesome/readme.txt", "no font here");
    library.Write("broken/fontawesome-webfont.ttf", "not a font");
    const struct {
        const char* what;
        const char16_t* font;
        const char16_t* icon;
        const char* fontAwesomeFolder;  // below the library
    } cases[] = {
        {"a Font Awesome name not in the table", u"Font Awesome", u"no-such-icon", nullptr},
        {"a Font Awesome name with the wrong case", u"Font Awesome", u"Play", nullptr},
        {"no Font Awesome file", u"Font Awesome", u"play", "fontawesome/"},
        {"a Font Awesome file that is no font", u"Font Awesome", u"play", "broken/"},
        {"a font folder without a .ttf file", u"No Font Icons", u"play", nullptr},
        {"a font folder without a .ttf file, fallback name", u"No Font Icons", u"a", nullptr},
        {"a font without a folder", u"Nowhere Icons", u"a", nullptr},
    };
    for (const auto& c : cases) {
        CQuorvelExtension object;
        // Null selects the real Font Awesome folder, so in the first two cases the name alone is
        // the reason for the empty text.
        object.SetFontLibraryFolder(library.Text(), c.fontAwesomeFolder ? library.Text() + Text(c.fontAwesomeFolder)
                                                                        : Path(BuildFolder() / "fonts/fontawesome/"));
        object.m_iconFont = c.font;
        EXPECT_EQ(Utf8(object.GetIconSVG(c.icon)), "") << c.what;
    }
}

TEST(IconSvg, FilesThatAreNoFontGiveEmptyText)
{
    TempFolder folder;
    const std::string fontAwesome = ReadFile(FontAwesomeFile());
    // Makes sure that the first 200 bytes, used below, are a real cut of the font.
    ASSERT_GT(fontAwesome.size(), 1000u);
    const struct {
        const char* what;
        CString file;
    } cases[] = {
        { "no name", CString() },
        { "a missing file", folder.Text() + u"missing.ttf" },
        { "a folder", folder.Text() },
        { "an empty file", Path(folder.Write("empty.ttf", "")) },
        { "text", Path(folder.Write("text.ttf", "<html>not a font</html>")) },
        { "the table directory alone", Path(folder.Write("cut.ttf", fontAwesome.substr(0, 200))) },
        { "a header that claims every table",
            Path(folder.Write("claims.ttf", std::string("\x00\x01\x00\x00\xff\xff", 6) + std::string(64, '\xff'))) },
        // Neither is waited on or read for ever.
        { "a FIFO",
            ::mkfifo((folder.path() / "fifo.ttf").c_str(), 0600) == 0 ? Path(folder.path() / "fifo.ttf")
                                                                      : CString(u"mkfifo failed") },
        { "a device", u"/dev/zero" },
    };
    for (const auto& c : cases) {
        // Two code points are tried on each file, a Font Awesome icon and a plain letter, so the
        // empty text does not hang on one of them.
        EXPECT_EQ(Utf8(GetGlyphSVG(c.file, 0xF04B)), "") << c.what;
        EXPECT_EQ(Utf8(GetGlyphSVG(c.file, u'A')), "") << c.what;
    }
}

TEST(IconSvg, ControlCharactersHaveNoOutline)
{
    for (const char16_t ch : {u'\0', u'\u0001', u'\u000d', u'\u001f'})
        EXPECT_EQ(GlyphSvg(GlyphiconsFile(), ch), "") << int(ch);
    // The same font does draw U+002A, so the empty results above come from the characters and not
    // from an unreadable file.
    EXPECT_NE(GlyphSvg(GlyphiconsFile(), 0x002A), "");
}

}  // namespace
