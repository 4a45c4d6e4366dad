// Documents written as PDF: a file whose pages follow the text's length, or a reason.
#include "platform/draw/pdf_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/gui_application.h"
#include "tests/support/test_support.h"

namespace {

// The page count of the document's page tree.
int PageCount(const std::string& pdf)
{
    // Only the first "/Count " is read. The key is seven characters long, so the number starts at
    // + 7, and stoi stops at the first character that is no digit. A file without the key gives
    // -1, which fails either comparison in the tests.
    const std::size_t at = pdf.find("/Count ");
    return at == std::string::npos ? -1 : std::stoi(pdf.substr(at + 7));
}

class PdfDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    TempFolder m_folder;
};

TEST_F(PdfDocumentTest, TheTextIsLaidOutOnAsManyPagesAsItNeeds)
{
    std::string longText = "# Long\n\n";
    for (int i = 0; i < 200; ++i)
        longText += "A paragraph of words that goes on for a while, number " + std::to_string(i) + ".\n\n";
    const struct {
        std::string markdown;
        // The exact number of pages, or 0 where the text only has to run to more than three.
        int pages;
    } cases[] = {
        {"# Title\n\nOne *short* paragraph.\n\n| a | b |\n|---|---|\n| 1 | 2 |\n", 1},
        {longText, 0},
    };
    for (const auto& c : cases) {
        // Both cases write to the same path, so the second also has to replace the file left by
        // the first.
        const auto path = m_folder.path() / "help.pdf";
        std::string reason;
        ASSERT_TRUE(WriteMarkdownAsPdf(c.markdown, "Help", path.string(), reason)) << reason;
        const std::string pdf = ReadFile(path);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        if (c.pages) {
            EXPECT_EQ(PageCount(pdf), c.pages);
        } else {
            EXPECT_GT(PageCount(pdf), 3);
        }
    }
}

TEST_F(PdfDocumentTest, TableRowsStayWholeAndATableGoingOnOverAPageStartsWithItsHeadingRow)
{
    std::string markdown = "# Rows\n\n| Name | What it holds |\n|---|---|\n";
    std::vector<std::string> rows;
    for (int i = 0; i < 60; ++i) {
        std::string long_text;
        for (int word = 0; word < 40; ++word)
            long_text += "word" + std::to_string(word) + " ";
        // A table row comes back as one piece with its cells joined by a tab. The markdown cell
        // ends in a space before its bar, which the piece does not have, so the last character is
        // cut from the expected text.
        rows.push_back("row" + std::to_string(i) + "\t" + long_text.substr(0, long_text.size() - 1));
        markdown += "| row" + std::to_string(i) + " | " + long_text + "|\n";
    }
    const auto pages = MarkdownPages(markdown);
    // More than two pages are needed for the heading row to be repeated at least twice.
    ASSERT_GT(pages.size(), 2u);
    std::vector<std::string> found;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::vector<std::string>& pieces = pages[page];
        ASSERT_FALSE(pieces.empty()) << page;
        // The first page opens with the heading, the others with the table's heading row.
        EXPECT_EQ(pieces[page == 0 ? 1 : 0], "Name\tWhat it holds") << page;
        // Body rows are told apart by the lower-case prefix "row", which neither the title "Rows"
        // nor the heading row "Name" has. A row split over two pages would leave a shortened piece
        // here and fail the comparison.
        for (const std::string& piece : pieces)
            if (piece.rfind("row", 0) == 0)
                found.push_back(piece);
    }
    // Each row once, whole, in order.
    EXPECT_EQ(found, rows);
}

TEST_F(PdfDocumentTest, AHeadingAndALeadInGoOntoThePageOfWhatFollowsThem)
{
    // However much comes before them, no page ends with the heading or the paragraph leading in.
    for (int filler = 30; filler < 60; ++filler) {
        std::string markdown;
        // Each round adds one more paragraph, which moves the block below down step by step, so
        // that the page break is tried at different places within it.
        for (int i = 0; i < filler; ++i)
            markdown += "Filler paragraph " + std::to_string(i) + ".\n\n";
        markdown += "## Heading\n\nThe table:\n\n| a | b |\n|---|---|\n| 1 | 2 |\n| 3 | 4 |\n";
        const auto pages = MarkdownPages(markdown);
        for (const std::vector<std::string>& page : pages) {
            EXPECT_NE(page.back(), "Heading") << filler;
            EXPECT_NE(page.back(), "The table:") << filler;
            // The table's heading row may not stand alone at the foot of a page either; a body row
            // has to follow it.
            EXPECT_NE(page.back(), "a\tb") << filler;
        }
    }
}

TEST_F(PdfDocumentTest, AFileThatCannotBeWrittenIsReportedAndNotMade)
{
    std::string reason;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const auto path = m_folder.path() / "missing" / "help.pdf";
    EXPECT_FALSE(WriteMarkdownAsPdf("# Title\n", "Help", path.string(), reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
