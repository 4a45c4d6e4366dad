// Documents written as PDF: a file whose pages follow the text's length, or a reason.
#include "platform/draw/pdf_document.h"

#include <gtest/gtest.h>

#include "platform/draw/gui_application.h"
#include "tests/support/test_support.h"

namespace {

// The page count of the document's page tree.
int PageCount(const std::string& pdf)
{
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
        int pages;
    } cases[] = {
        {"# Title\n\nOne *short* paragraph.\n\n| a | b |\n|---|---|\n| 1 | 2 |\n", 1},
        {longText, 0},
    };
    for (const auto& c : cases) {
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

TEST_F(PdfDocumentTest, AFileThatCannotBeWrittenIsReportedAndNotMade)
{
    std::string reason;
    const auto path = m_folder.path() / "missing" / "help.pdf";
    EXPECT_FALSE(WriteMarkdownAsPdf("# Title\n", "Help", path.string(), reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
