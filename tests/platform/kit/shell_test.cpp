// The shell's "open" verb: a document is handed to the desktop's handler for its URL, and
// what cannot be opened safely or at all is refused with the original platform's codes.
#include <gtest/gtest.h>

#include <QUrl>

#include "platform/draw/gui_application.h"
#include "platform/kit/shell.h"
#include "tests/support/desktop_opener.h"
#include "tests/support/test_support.h"

namespace {

int Code(HINSTANCE result)
{
    return int(reinterpret_cast<std::intptr_t>(result));
}

TEST(ShellTest, ADocumentOpensWithTheDesktopsHandlerAndNothingElseDoes)
{
    EnsureGuiApplication();
    DesktopOpener opener;
    TempFolder folder;
    const CString document = Text(folder.Write("Marvane.pdf", "%PDF").string());

    EXPECT_GT(Code(ShellExecuteW(nullptr, u"open", document, nullptr, nullptr, SW_SHOWNORMAL)), 32);
    EXPECT_GT(Code(ShellExecuteW(nullptr, nullptr, document, u"", nullptr, SW_SHOWNORMAL)), 32);
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(QString::fromStdString((folder.path() / "Marvane.pdf").string())));

    const CString missing = Text((folder.path() / "missing.pdf").string());
    EXPECT_EQ(Code(ShellExecuteW(nullptr, u"open", missing, nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, u"print", document, nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_NOASSOC);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, u"open", document, u"--evil", nullptr, SW_SHOWNORMAL)), SE_ERR_ACCESSDENIED);
    EXPECT_EQ(opener.opened.size(), 2);
}

}  // namespace
