// Listing fonts as EnumFontsW does: one entry per typeface, the TrueType type only for
// TrueType outlines, the symbol character set for symbol-encoded faces, and fonts the process
// registered among the installed ones.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QByteArray>
#include <QFontDatabase>

#include "platform/draw/font_enumeration.h"
#include "platform/draw/gui_application.h"
#include "tests/support/test_font.h"
#include "tests/support/ink.h"
#include "tests/support/test_support.h"

namespace {

// The values are copied out of the callback's arguments, so they can be checked once the
// enumeration is over.
struct Listed {
    DWORD type;
    BYTE charSet;
    LONG weight;
    LONG height;
};

using Listing = std::multimap<std::string, Listed>;

// Receives the address of the Listing through the data parameter. The multimap keeps entries of
// the same name apart, so a typeface reported twice shows in its count.
int Collect(const LOGFONT* logFont, const TEXTMETRICW* metrics, DWORD type, LPARAM data)
{
    EXPECT_EQ(logFont->lfCharSet, metrics->tmCharSet);
    reinterpret_cast<Listing*>(data)->emplace(Utf8(logFont->lfFaceName),
                                              Listed{type, logFont->lfCharSet, logFont->lfWeight, metrics->tmHeight});
    // Any value but zero asks for the next font.
    return 1;
}

// Without a face, each typeface gives one entry; with a name, each face of that typeface gives
// one. The result must be 1 even when nothing matches and the callback is never called, as with
// "No Such Face".
Listing List(const char16_t* face = nullptr)
{
    Listing listing;
    Context hdc(CreateImageDC(1, 1));
    EXPECT_EQ(EnumFontsW(hdc.get(), face, Collect, LPARAM(&listing)), 1);
    return listing;
}

class FontEnumerationTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The fonts are registered for the process, so
    // doing this before each test would add them again and again.
    static void SetUpTestSuite()
    {
        EnsureGuiApplication();
        ASSERT_TRUE(TestFont::Register("outline.ttf", TestFont::OneLetter("Kit TrueType")));
        ASSERT_TRUE(TestFont::Register("cubic.otf", TestFont::OneLetter("Kit Cubic", true)));
        ASSERT_TRUE(TestFont::Register("symbol.ttf", TestFont::OneLetter("Kit Symbol", false, true)));
        // Fonts registered from memory have no file to read their names from.
        for (const std::string& bytes :
             {TestFont::OneLetter("Kit Memory"), TestFont::OneLetter("Kit Memory Symbol", false, true)})
            ASSERT_NE(QFontDatabase::addApplicationFontFromData(QByteArray(bytes.data(), qsizetype(bytes.size()))), -1);
    }
};

TEST_F(FontEnumerationTest, EachTypefaceIsListedOnceWithItsTypeAndCharacterSet)
{
    const Listing listing = List();
    // Liberation Sans has four faces, yet a listing of all typefaces shows it once, by its regular
    // face, as the weight below confirms.
    EXPECT_EQ(listing.count("Liberation Sans"), 1u);
    const Listed& sans = listing.find("Liberation Sans")->second;
    EXPECT_EQ(sans.type, DWORD(TRUETYPE_FONTTYPE));
    EXPECT_EQ(sans.charSet, ANSI_CHARSET);
    EXPECT_EQ(sans.weight, FW_NORMAL);
    EXPECT_GT(sans.height, 10);

    // This must be an ASSERT: without an entry, find returns the end of the map, which the next
    // line would read.
    ASSERT_EQ(listing.count("Kit TrueType"), 1u);
    EXPECT_EQ(listing.find("Kit TrueType")->second.type, DWORD(TRUETYPE_FONTTYPE));
    ASSERT_EQ(listing.count("Kit Cubic"), 1u);
    // Only the TrueType bit has to be clear. Other type bits may be set for cubic outlines, so the
    // value is not compared as a whole.
    EXPECT_EQ(listing.find("Kit Cubic")->second.type & TRUETYPE_FONTTYPE, 0u);
    ASSERT_EQ(listing.count("Kit Symbol"), 1u);
    EXPECT_EQ(listing.find("Kit Symbol")->second.charSet, SYMBOL_CHARSET);
    EXPECT_EQ(listing.find("Kit Symbol")->second.type, DWORD(TRUETYPE_FONTTYPE));
    ASSERT_EQ(listing.count("Kit Memory"), 1u);
    EXPECT_EQ(listing.find("Kit Memory")->second.charSet, ANSI_CHARSET);
    EXPECT_EQ(listing.find("Kit Memory")->second.type, DWORD(TRUETYPE_FONTTYPE));
    ASSERT_EQ(listing.count("Kit Memory Symbol"), 1u);
    // With no file behind it, the symbol encoding has to be recognized from the font data that Qt
    // holds.
    EXPECT_EQ(listing.find("Kit Memory Symbol")->second.charSet, SYMBOL_CHARSET);
}

TEST_F(FontEnumerationTest, ANamedTypefaceListsEachOfItsFaces)
{
    // The name is matched without case, but the entries carry the font's own spelling: all four
    // are found under "Liberation Sans".
    const Listing listing = List(u"liberation sans");
    EXPECT_EQ(listing.size(), 4u);
    EXPECT_EQ(listing.count("Liberation Sans"), 4u);
    EXPECT_TRUE(List(u"No Such Face").empty());
}

TEST_F(FontEnumerationTest, TheCallbackEndsTheListing)
{
    int calls = 0;
    Context hdc(CreateImageDC(1, 1));
    // The lambda captures nothing, as only then does it convert to a plain function pointer. The
    // counter therefore travels through the data parameter.
    const auto stop = [](const LOGFONT*, const TEXTMETRICW*, DWORD, LPARAM data) {
        ++*reinterpret_cast<int*>(data);
        return 0;
    };
    // The callback's zero is passed on as the result and ends the listing after one call, though
    // the suite has registered several fonts.
    EXPECT_EQ(EnumFontsW(hdc.get(), nullptr, stop, LPARAM(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
