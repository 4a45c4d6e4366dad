// The help document: where it lies beside the module, that the build writes it, and that its
// text speaks of every control the pages and the track editor show.
#include "ui/help_document.h"

#include <gtest/gtest.h>

#include "res/dialog_templates.h"
#include "tests/support/test_support.h"

namespace {

TEST(HelpDocument, ItsPathIsTheModulesWithThePdfExtensionInTheNameOnly)
{
    const struct {
        const char16_t* module;
        const char16_t* document;
    } cases[] = {
        {u"C:\\Ext\\Marvane.uqvx", u"C:\\Ext\\Marvane.pdf"},
        {u"/opt/marvane/Marvane.uqvx", u"/opt/marvane/Marvane.pdf"},
        {u"C:\\Ext\\Marvane.qvx", u"C:\\Ext\\Marvane.pdf"},
        {u"C:\\Ext\\Marvane.qvx64", u"C:\\Ext\\Marvane.pdf"},
        // The folders keep their names.
        {u"/home/a.qvx/b.uqvx/Marvane.uqvx", u"/home/a.qvx/b.uqvx/Marvane.pdf"},
        // Case counts, and a module without one of the extensions has no help document.
        {u"C:\\Ext\\Marvane.UQVX", u""},
        {u"/usr/lib/Marvane.so", u""},
        {u"", u""},
    };
    // Only the last extension is replaced, so folders named a.qvx and b.uqvx survive. An empty
    // result means there is no document; the upper-case extension and the empty path both give it.
    for (const auto& c : cases)
        EXPECT_EQ(HelpDocumentPath(c.module), CString(c.document)) << Utf8(c.module);
}

TEST(HelpDocument, TheBuildWritesItBesideTheLibrary)
{
    const std::string pdf = ReadFile(BuildFolder() / "Marvane.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // A PDF's page tree carries this key, so finding it shows that the file has pages beyond its
    // header.
    EXPECT_NE(pdf.find("/Count "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(BuildFolder() / "Marvane.uqvx"));
}

TEST(HelpDocument, ItShowsPicturesOfTheWindowsThatTheBuildTakes)
{
    const std::string text = ReadFile(SourceFolder() / "res/help/Marvane.md");
    const std::string pdf = ReadFile(BuildFolder() / "Marvane.pdf");
    std::size_t images = 0;
    // Each search starts one character past the last match, so every image object is counted once
    // and the loop ends at npos.
    for (std::size_t at = pdf.find("/Subtype /Image"); at != std::string::npos;
         at = pdf.find("/Subtype /Image", at + 1))
        ++images;
    // At least one for each picture named below; further images are allowed.
    EXPECT_GE(images, 3u);
    for (const char* picture : { "tracks_page.png", "track_editor.png", "settings_page.png" }) {
        // Matches the end of a Markdown image link, whose target is the bare file name.
        EXPECT_NE(text.find(std::string("](") + picture + ")"), std::string::npos) << picture;
        // rfind from position 0 can only match at the start, so this tests for the PNG signature.
        // The escape stops at 89 because P is no hex digit.
        EXPECT_EQ(ReadFile(BuildFolder() / "help" / "pictures" / picture).rfind("\x89PNG", 0), 0u) << picture;
    }
}

TEST(HelpDocument, ItsTextSpeaksOfEveryControlOfThePagesAndTheTrackEditor)
{
    const std::string text = ReadFile(SourceFolder() / "res/help/Marvane.md");
    for (const char* page : {"## The Tracks page", "## The Settings page", "### The track editor", "## Publishing"})
        EXPECT_NE(text.find(page), std::string::npos) << page;
    for (const DialogTemplate* dialog : {&kTracksPageTemplate, &kSettingsPageTemplate, &kTrackEditorTemplate}) {
        for (const DialogControl& control : dialog->controls) {
            CString shown(control.text);
            // Brings a label to the form used in prose: "&Browse..." loses its mnemonic mark and
            // then its trailing dots, leaving "Browse". TrimRight takes off any run of the given
            // characters.
            shown.Remove(u'&');
            shown.TrimRight(u":.");
            // Controls without a text, or with nothing but such marks, have nothing to look for.
            if (!shown.IsEmpty()) {
                EXPECT_NE(text.find(Utf8(shown)), std::string::npos) << Utf8(shown);
            }
        }
    }
}

}  // namespace
