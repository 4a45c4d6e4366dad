/*
 * Checks the plain answers and setters that the host calls on an extension object. Some answers
 * are fixed, others follow a field, and the setters are checked through the fields or getters they
 * feed.
 */
#include "core/quorvel_extension.h"

#include <gtest/gtest.h>

namespace {

TEST(QuorvelExtension, FixedAnswers)
{
    CQuorvelExtension o;
    EXPECT_EQ(o.GetVersion(), 11);
    EXPECT_EQ(o.UseDIV(), 1);
    EXPECT_EQ(o.IncludePngFix(), 0);
    EXPECT_EQ(o.GetURLCount(), 0);
    for (const CString& text : {o.GetURL(5), o.GetTheme(), o.GetBkColor(), o.GetBkImage(), o.GetUniqueName(),
                                o.GetStartofPageHTML(), o.GetBeginOfBodyHTML(), o.GetEndOfBodyHTML()})
        EXPECT_TRUE(text.IsEmpty());
    // A large icon must not change the minimum size, which stays 100 by 100.
    o.m_iconSize = 500;
    int width = 0, height = 0;
    o.GetMinimumSize(width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
    CStringArray fonts;
    fonts.Add(u"x");
    o.IncludeFonts(fonts);
    // Still the one font added above: the object appends none and removes none.
    EXPECT_EQ(fonts.GetSize(), 1);
    EXPECT_EQ(o.GetFontLibrary(), u"Font Awesome");
}

TEST(QuorvelExtension, DisplayModeMapsOneToThree)
{
    CQuorvelExtension o;
    // The default mode is 1 and is reported as 3; the values below, a negative one included, pass
    // through unchanged.
    EXPECT_EQ(o.GetDisplayMode(), 3);
    for (int mode : {0, 2, 3, -4}) {
        o.m_displayMode = mode;
        EXPECT_EQ(o.GetDisplayMode(), mode);
    }
}

TEST(QuorvelExtension, SettersCopyWhatTheHostHandsIn)
{
    CQuorvelExtension o;
    const RECT r = {20, 30, 320, 330};
    o.Move(&r);
    EXPECT_EQ(o.m_rect.right, 320);
    o.SetID(9);
    EXPECT_EQ(o.m_id, 9);
    CStringArray folders;
    folders.Add(u"mp3|media");
    o.SetPublishFolders(folders);
    // An empty list must replace the earlier one, not add to it.
    CStringArray none;
    o.SetPublishFolders(none);
    EXPECT_TRUE(o.m_publishFolders.IsEmpty());
    o.SetFontLibraryFolder(u"/lib/", u"/fa/");
    EXPECT_EQ(o.m_fontLibraryFolder, u"/lib/");
    EXPECT_EQ(o.m_fontAwesomeFolder, u"/fa/");
    o.SetRootFolder(u"/root/");
    o.SetSharedFolder(u"../");
    // The root folder is set first, so this also shows that the two folders are not mixed up.
    EXPECT_EQ(o.GetSharedFolder(), u"../");
}

}  // namespace
