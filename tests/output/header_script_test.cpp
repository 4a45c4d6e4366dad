/*
 * Checks what a CQuorvelExtension adds to a page: the script element, the ready statement and the
 * jQuery resource. Each test sets up an object through its public members and compares the text it
 * returns, or the list it fills, with literals.
 */
#include "output/header_script.h"

#include <gtest/gtest.h>

#include "core/quorvel_extension.h"

namespace {

TEST(HeaderScript, ScriptElementUsesTheScriptSubFolder)
{
    struct Case {
        const char16_t* entry;
        const char16_t* header;
    };
    // The extension of an entry matches in any letter case and its folder is written in lower
    // case. An entry for another extension leaves the script's address without a folder.
    const Case cases[] = {
        {nullptr, u"<script type=\"text/javascript\" src=\"marvane.min.js\"></script>\r\n"},
        {u"js|scripts", u"<script type=\"text/javascript\" src=\"scripts/marvane.min.js\"></script>\r\n"},
        {u"JS|Scripts", u"<script type=\"text/javascript\" src=\"scripts/marvane.min.js\"></script>\r\n"},
        {u"mp3|media", u"<script type=\"text/javascript\" src=\"marvane.min.js\"></script>\r\n"},
    };
    for (const auto& c : cases) {
        CQuorvelExtension o;
        CStringArray folders;
        if (c.entry)
            folders.Add(c.entry);
        o.SetPublishFolders(folders);
        EXPECT_EQ(o.GetHeaderHtml(), c.header);
    }
}

TEST(HeaderScript, ReadyStatementCarriesTheAngles)
{
    CQuorvelExtension o;
    // $ID$ stays in the text as it is, and a new object has all three angles at 0.
    EXPECT_EQ(o.GetDocumentReadyScript(), u"   $('#$ID$').marvane({ rotateX: 0, rotateY: 0, rotateZ: 0});\r\n");
    o.m_angleX = -15;
    o.m_angleY = 30;
    o.m_angleZ = 360;
    EXPECT_EQ(o.GetDocumentReadyScript(), u"   $('#$ID$').marvane({ rotateX: -15, rotateY: 30, rotateZ: 360});\r\n");
}

TEST(HeaderScript, JQueryIsAddedOnceWithExactComparison)
{
    CQuorvelExtension o;
    CStringArray list;
    o.IncludeResource(list);
    o.IncludeResource(list);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0], u"jquery-1.12.4.min.js");

    // Letter case counts here, so the upper-case name is not taken for the same file and a second
    // entry follows it.
    CStringArray upper;
    upper.Add(u"JQUERY-1.12.4.MIN.JS");
    o.IncludeResource(upper);
    ASSERT_EQ(upper.GetSize(), 2);
    EXPECT_EQ(upper[1], u"jquery-1.12.4.min.js");
}

}  // namespace
