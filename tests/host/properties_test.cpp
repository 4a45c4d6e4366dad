// The property sheet as the host shows it: the library loaded with dlopen, Properties called
// through the object's virtual table over a window of the host's, worked with real keys, and
// the document stored or left alone; and the program's --screenshot run.
#include "host/properties.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QUrl>

#include "host/stored_settings.h"
#include "platform/draw/gui_application.h"
#include "tests/support/desktop_opener.h"
#include "res/control_ids.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/host_options.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

class PropertiesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The final 1 replaces a value inherited from the shell, so the library from this build is
        // the one named. It is set once, before the first test shows a sheet.
        setenv("MARVANE_EXTENSION", (BuildFolder() / "Marvane.uqvx").c_str(), 1);
        EnsureGuiApplication();
    }

    void SetUp() override { ASSERT_EQ(RunHost({"new", m_document.string()}, m_temp.path()).status, 0); }

    // Runs `marvane properties` in this process; `act` works the sheet. Gives what it printed.
    std::string Properties(const std::function<void(QWidget* sheet)>& act, std::vector<std::string> more = {})
    {
        // Goes in front of the test's own options: {"--breakpoint", "768"} becomes properties, the
        // document, --breakpoint, 768.
        more.insert(more.begin(), {"properties", m_document.string()});
        const Options options = HostOptions(more);
        testing::internal::CaptureStdout();
        // ShowProperties returns once the sheet is closed, so each `act` here ends with Return or
        // Escape. The status is checked inside the lambda because WithModal is handed a callable
        // and not its result.
        WithModal([&] { EXPECT_EQ(ShowProperties(options), 0); }, act);
        return testing::internal::GetCapturedStdout();
    }

    // Decodes the stored document into text with one setting to a line, which lets a test look for
    // single settings instead of comparing bytes.
    std::string Show() const
    {
        return StoredSettings::Decode(ReadWholeFile(m_document.string()), m_document.string()).Show();
    }

    // Asked again for each key, since a key may move the focus to another control.
    static QWidget* Focus() { return QApplication::focusWidget(); }

    TempFolder m_temp;
    fs::path m_document = m_temp.path() / "player.mvn";
};

TEST_F(PropertiesTest, OkFromTheKeyboardStoresTheObjectAndTheBreakpoint)
{
    const std::string before = Show();
    const std::string printed = Properties(
        [&](QWidget* sheet) {
            EXPECT_EQ(sheet->windowTitle(), QString("Marvane"));
            // The sheet belongs to the host's window.
            ASSERT_TRUE(sheet->parentWidget());
            EXPECT_EQ(sheet->parentWidget()->windowTitle().toStdString(), m_document.string() + " - Marvane");
            QTest::keyClick(Focus(), Qt::Key_Down);
            QTest::keyClick(Focus(), Qt::Key_R, Qt::AltModifier);
            QTest::keyClick(Focus(), Qt::Key_Return);
        },
        {"--breakpoint", "768"});
    EXPECT_EQ(printed, "stored " + m_document.string() + "\n");
    const std::string after = Show();
    // The line end in each pattern pins the whole value: without it, tracks=5 would also be found
    // in tracks=50. The new 768 entry is expected to carry the same four numbers as the -1 entry.
    EXPECT_NE(after.find("tracks=5\n"), std::string::npos) << after;
    EXPECT_NE(after.find("breakpoint[768]=10|20|20|24\n"), std::string::npos) << after;
    EXPECT_NE(after.find("breakpoint[-1]=10|20|20|24\n"), std::string::npos) << after;
    EXPECT_NE(before, after);
}

TEST_F(PropertiesTest, EscapeLeavesTheDocumentAsItWas)
{
    // Compares the raw bytes, which is stricter than Show(): a file written again in another form
    // would be noticed too.
    const std::string before = ReadFile(m_document);
    const std::string printed = Properties([&](QWidget*) {
        // The same two keys that change the document in the test of Return, so Escape has a real
        // change to throw away.
        QTest::keyClick(Focus(), Qt::Key_Down);
        QTest::keyClick(Focus(), Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    EXPECT_EQ(printed, "unchanged " + m_document.string() + "\n");
    EXPECT_EQ(ReadFile(m_document), before);
}

TEST_F(PropertiesTest, HelpAndF1AnywhereInTheSheetOpenTheDocumentBesideTheLibrary)
{
    DesktopOpener opener;
    // Counts the requests as they are made: one click and two keys on the first page, then one
    // click and five keys on the second, 9 in all.
    int asked = 0;
    Properties([&](QWidget* sheet) {
        QTest::mouseClick(FindControl(sheet, IDHELP), Qt::LeftButton);
        ++asked;
        // F1 from the list, a button, then on the Settings page from a colour button, an edit
        // box, a spin's box and a list.
        const auto pressF1 = [&](int id) {
            // A control that is hidden or disabled does not take the focus, and F1 would then
            // reach some other one. The check makes sure that the key is tried on the control
            // named by `id`.
            FindControl(sheet, id)->setFocus();
            ASSERT_EQ(Focus(), FindControl(sheet, id)) << id;
            QTest::keyClick(Focus(), Qt::Key_F1);
            ++asked;
        };
        for (int id : { IDC_TRACK_LIST, IDC_ADD_TRACK })
            pressF1(id);
        // The controls in the second list are on the Settings page, so the page has to be turned
        // before they can take the focus.
        QTest::keyClick(sheet, Qt::Key_Tab, Qt::ControlModifier);
        QTest::mouseClick(FindControl(sheet, IDHELP), Qt::LeftButton);
        ++asked;
        for (int id : { IDC_BORDER_COLOR, IDC_SCALE, IDC_DURATION, IDC_EASING, IDC_PLAY_ICON })
            pressF1(id);
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    // canonical() resolves links and throws when the file does not exist, so the manual must have
    // been built for this test to pass.
    const QUrl help = QUrl::fromLocalFile(QString::fromStdString(fs::canonical(BuildFolder() / "Marvane.pdf").string()));
    // A list of `asked` equal addresses checks two things at once: that each request opened
    // exactly one document, and that it was this one.
    EXPECT_EQ(opener.opened, QList<QUrl>(asked, help));
}

TEST_F(PropertiesTest, TheProgramSavesPicturesOfThePagesAndEndsAsCancel)
{
    const fs::path pictures = BuildFolder() / "screenshots" / "properties";
    // Clears pictures of earlier runs, which would otherwise pass for new ones.
    fs::remove_all(pictures);
    const std::string before = ReadFile(m_document);
    // Runs as a separate program, unlike Properties() above, and no key is sent: with --screenshot
    // the sheet has to end by itself.
    const HostRun run = RunHost({"properties", m_document.string(), "--screenshot", pictures.string()}, m_temp.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "unchanged " + m_document.string() + "\n");
    EXPECT_EQ(ReadFile(m_document), before);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the file
    // begins with the PNG signature.
    for (const char* picture :
         {"tracks_page.png", "track_editor.png", "settings_page.png", "settings_page_material_icons.png"})
        EXPECT_EQ(ReadFile(pictures / picture).rfind("\x89PNG", 0), 0u) << picture;
}

}  // namespace
