/*
 * Checks the settings of a new object and what SetDefaults does to one already in use. Defaults
 * are compared as literal values, so changing one in the code has to be repeated here. SetDefaults
 * is not a full reset: it resets settings such as the font size, but adds to the playlist and
 * leaves the id and current breakpoint alone.
 */
#include <gtest/gtest.h>

#include "core/quorvel_extension.h"

namespace {

TEST(SettingsRecord, DefaultsAreTheDocumentedOnes)
{
    CQuorvelExtension o;
    EXPECT_EQ(o.m_id, 0);
    EXPECT_EQ(o.m_fontName, u"Arial");
    EXPECT_EQ(o.m_fontSize, 10);
    // Colours are COLORREF values, with blue in the high byte and red in the low one; the colours
    // here are greys, so the order does not show.
    EXPECT_EQ(o.m_iconColor, 0x00FEFEFEu);
    EXPECT_EQ(o.m_textColor, 0x00FFFFFFu);
    EXPECT_EQ(o.m_backgroundColor, 0u);
    EXPECT_EQ(o.m_backgroundAlpha, 192);
    EXPECT_EQ(o.m_borderColor, 0x00888888u);
    EXPECT_EQ(o.m_borderWidth, 1);
    EXPECT_EQ(o.m_opacity, 60);
    EXPECT_EQ(o.m_paddingH, 20);
    EXPECT_EQ(o.m_paddingV, 20);
    EXPECT_EQ(o.m_iconSize, 24);
    EXPECT_EQ(o.m_reserved, 10);
    EXPECT_EQ(o.m_perspective, 1000);
    EXPECT_EQ(o.m_scale, u"0.8");
    EXPECT_EQ(o.m_duration, 1500);
    EXPECT_EQ(o.m_iconFont, u"Font Awesome");
    EXPECT_EQ(o.m_playIcon, u"play");
    EXPECT_EQ(o.m_pauseIcon, u"pause");
    EXPECT_EQ(o.m_prevIcon, u"step-backward");
    EXPECT_EQ(o.m_nextIcon, u"step-forward");
    EXPECT_EQ(o.m_controlsOffset, 20);
    EXPECT_EQ(o.m_shadowBlur, 25);
    EXPECT_EQ(o.m_shadowAlpha, 75);
    EXPECT_EQ(o.m_displayMode, 1);
}

TEST(SettingsRecord, DefaultPlaylistHasSixSecureEntriesOfFourFields)
{
    CQuorvelExtension o;
    ASSERT_EQ(o.m_tracks.GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        const CString& entry = o.m_tracks[i];
        // Find returning 0 means that the entry starts with the secure scheme, not merely that it
        // contains it.
        EXPECT_EQ(entry.Find(u"https://"), 0);
        int bars = 0;
        for (int c = 0; c < entry.GetLength(); ++c)
            bars += entry[c] == u'|';
        // Three bars separate four fields; the checks below want an .mp3 file to end a field and a
        // .jpg to end the entry.
        EXPECT_EQ(bars, 3);
        EXPECT_GE(entry.Find(u".mp3|"), 0);
        EXPECT_EQ(entry.Right(4), u".jpg");
    }
}

TEST(SettingsRecord, SetDefaultsAppendsAndKeepsIdBreakpointAndOtherKeys)
{
    CQuorvelExtension o;
    o.m_tracks.RemoveAll();
    o.m_tracks.Add(u"a.mp3|||");
    o.m_tracks.Add(u"b.mp3|||");
    o.SetID(42);
    o.m_breakpointData.SetAt(u"768", u"14|1|2|3");
    o.LoadBreakpointData(480, 0);
    o.m_fontSize = 30;
    o.SetDefaults();
    // The two tracks already there stay in front and the six default ones follow: 2 + 6 = 8.
    EXPECT_EQ(o.m_tracks.GetSize(), 8);
    EXPECT_EQ(o.m_tracks[0], u"a.mp3|||");
    EXPECT_EQ(o.m_id, 42);
    EXPECT_EQ(o.m_breakpoint, 480);
    EXPECT_EQ(o.m_fontSize, 10);
    CString value;
    // Nothing stored 480 explicitly: SetDefaults itself writes the default sizes under the current
    // breakpoint, replacing none of the other keys.
    EXPECT_TRUE(o.m_breakpointData.Lookup(u"480", value));
    EXPECT_EQ(value, u"10|20|20|24");
    EXPECT_TRUE(o.m_breakpointData.Lookup(u"768", value));
    EXPECT_EQ(value, u"14|1|2|3");
}

}  // namespace
