// The designer window of `marvane edit`, driven in this process with the library loaded as the
// host loads it: the design view and its breakpoints, Properties from the button, the menu and
// the object, Save, Publish and the question before unsaved changes are lost.
#include "host/designer_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QAccessible>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include "host/document_file.h"
#include "host/stored_settings.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/modal_hook.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/window.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/host_options.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Each test makes a fresh player.mvn through the host in SetUp and then works the designer window
// on it inside this process. Edit hands the open window to a callback, which drives it with
// synthetic keys and clicks. Named, Breakpoints and Status find widgets by accessible name or by
// text, Back waits until the window has the focus again after a dialog, and RemoveATrack and
// Answer work the dialogs that open over it. What was saved is judged from the file on disk, by
// its raw bytes or by the decoded text that Show returns.
class DesignerWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the suite, before SetUp makes the first document. The last argument, 1,
        // overwrites a value inherited from the environment, so the library of this build is the
        // one named.
        setenv("MARVANE_EXTENSION", (BuildFolder() / "Marvane.uqvx").c_str(), 1);
        EnsureGuiApplication();
    }

    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // document.
    void SetUp() override { ASSERT_EQ(Marvane({"new", m_document.string()}).status, 0); }

    // Commands that only prepare a document or need no widgets go through RunHost; Edit below
    // calls the designer directly, so that a test can reach its widgets.
    HostRun Marvane(const std::vector<std::string>& args) { return RunHost(args, m_temp.path()); }

    // Runs `marvane edit` in this process; `act` works the window and must close it.
    void Edit(const std::function<void(QWidget* window)>& act, std::vector<std::string> more = {})
    {
        // The command and the document go in front, so `more` carries options alone:
        // {"--breakpoint", "600"} becomes edit, the document's path, --breakpoint, 600.
        more.insert(more.begin(), {"edit", m_document.string()});
        const Options options = HostOptions(more);
        // The leading colons are needed: inside the fixture, plain Edit would find this method and
        // not the function under test.
        WithModal([&] { EXPECT_EQ(::Edit(options), 0); }, act);
    }

    // Returns the first visible descendant with exactly this accessible name. Hidden widgets are
    // passed over, so a widget can be found only while it shows. The result is null when nothing
    // matches.
    static QWidget* Named(QWidget* window, const QString& name)
    {
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->accessibleName() == name && widget->isVisible())
                return widget;
        return nullptr;
    }
    static QWidget* View(QWidget* window) { return Named(window, "Design view"); }
    // Looks among combo boxes only and, unlike Named, does not ask whether the list is visible. It
    // also gives the type that the entries are read from.
    static QComboBox* Breakpoints(QWidget* window)
    {
        for (QComboBox* list : window->findChildren<QComboBox*>())
            if (list->accessibleName() == "Breakpoint")
                return list;
        return nullptr;
    }
    // Recognises the label by its text: it mentions the document's file name or, after publishing,
    // begins with "Published". With no such label the result is an empty string, which fails a
    // startsWith check.
    static QString Status(QWidget* window)
    {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains("player.mvn") || label->text().startsWith("Published"))
                return label->text();
        return QString();
    }
    // Clicks the middle of the button, which has to be visible for Named to find it.
    static void Click(QWidget* window, const QString& button) { QTest::mouseClick(Named(window, button), Qt::LeftButton); }
    // Keys go to the focused widget and not to a fixed one, as a user's would, so Tab steps and
    // shortcuts are tried from where the focus really is. Null while no widget of the application
    // has the focus.
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // Once a dialog over it closes, the window is active again a little later.
    static void Back(QWidget* window)
    {
        // Both halves are needed: an active window does not yet mean that a widget in it has the
        // focus, and the next key press would then be sent to null.
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window && Focus(); }));
    }

    // Removes the first track in the sheet and presses OK.
    static void RemoveATrack(QWidget* sheet)
    {
        // Relies on the sheet opening with the focus where Down reaches the tracks. The first two
        // keys go to whatever has the focus at that moment, Return to the sheet itself.
        QTest::keyClick(Focus(), Qt::Key_Down);
        QTest::keyClick(Focus(), Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(sheet, Qt::Key_Return);
    }

    // Answers the question with the button of that text.
    static void Answer(QWidget* box, const QString& button)
    {
        // The cast gives null for a dialog of another kind, and the assertion then leaves before
        // `message` is used.
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_TRUE(message);
        EXPECT_TRUE(message->text().contains("Save the changes to")) << message->text().toStdString();
        EXPECT_EQ(message->windowTitle(), QString("Marvane"));
        // What assistive technology is told is checked apart from the title drawn: the question
        // has to be announced as an alert under the name Marvane.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(message);
        EXPECT_EQ(spoken->role(), QAccessible::AlertMessage);
        EXPECT_EQ(spoken->text(QAccessible::Name), QString("Marvane"));
        // Button texts may carry an & that marks the mnemonic. It is taken out before comparing,
        // so "&Yes" matches "Yes".
        for (QAbstractButton* choice : message->buttons())
            if (choice->text().remove('&') == button)
                QTest::mouseClick(choice, Qt::LeftButton);
    }

    // Decodes the file and not the designer's copy, so a change appears here only once it is
    // saved. Callers search with the line end included, since "tracks=5" alone would also match
    // "tracks=50".
    std::string Show() const
    {
        return StoredSettings::Decode(ReadWholeFile(m_document.string()), m_document.string()).Show();
    }

    TempFolder m_temp;
    // Built from m_temp, and members are initialised in the order they are declared, so m_temp has
    // to stay above it.
    fs::path m_document = m_temp.path() / "player.mvn";
};

TEST_F(DesignerWindowTest, TheWindowShowsTheObjectAndTheBreakpointsInTabOrder)
{
    Edit([&](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QString("player.mvn - Marvane"));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(spoken->role(), QAccessible::Dialog);
        EXPECT_EQ(spoken->text(QAccessible::Name), QString("player.mvn - Marvane"));
        QComboBox* breakpoints = Breakpoints(window);
        ASSERT_TRUE(breakpoints);
        QStringList entries;
        for (int i = 0; i < breakpoints->count(); ++i)
            entries << breakpoints->itemText(i);
        EXPECT_EQ(entries, (QStringList{"Desktop", "768 px", "480 px"}));
        EXPECT_EQ(breakpoints->currentText(), QString("Desktop"));
        // The view has to exist before its size is read. 340 is the object's far edge at 320 plus
        // the same 20 that it keeps on the near side.
        ASSERT_TRUE(View(window));
        // The object's default place, 20, 20 to 320, 320, lies in the view.
        EXPECT_GE(View(window)->width(), 340);
        EXPECT_GE(View(window)->height(), 340);
        EXPECT_EQ(Focus(), breakpoints);
        // Five stops form a ring: the list, these four buttons, and the list again with one more
        // Tab. Each Tab is sent to the widget that the one before it reached.
        for (const char* next : {"Properties...", "Publish...", "Save", "Close"}) {
            QTest::keyClick(Focus(), Qt::Key_Tab);
            EXPECT_EQ(Focus(), Named(window, next)) << next;
        }
        QTest::keyClick(Focus(), Qt::Key_Tab);
        EXPECT_EQ(Focus(), breakpoints);
        SaveScreenshot(window, "designer_window");
        // Nothing was changed, so Escape closes the window without a question.
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });

    // The second run takes its breakpoints from the command line. --breakpoints names 1024 alone;
    // 600 comes from --breakpoint, and it has to join the list as well as be the current entry.
    Edit(
        [&](QWidget* window) {
            QStringList entries;
            for (int i = 0; i < Breakpoints(window)->count(); ++i)
                entries << Breakpoints(window)->itemText(i);
            EXPECT_EQ(entries, (QStringList{"Desktop", "1024 px", "600 px"}));
            EXPECT_EQ(Breakpoints(window)->currentText(), QString("600 px"));
            Click(window, "Close");
        },
        {"--breakpoints", "1024", "--breakpoint", "600"});
}

TEST_F(DesignerWindowTest, PropertiesOpenFromTheButtonTheMenuTheKeyboardAndADoubleClickOnTheObject)
{
    Edit([&](QWidget* window) {
        // Runs one way of opening the sheet and closes it again with Escape, so that the next way
        // starts from the bare window. `shown` stays false unless the callback met a dialog with
        // the right title, and `how` says which way failed.
        const auto sheetOpensFrom = [&](const char* how, const std::function<void()>& open) {
            bool shown = false;
            WithModal(open, [&](QWidget* sheet) {
                shown = sheet->windowTitle() == "Marvane";
                QTest::keyClick(Focus(), Qt::Key_Escape);
            });
            EXPECT_TRUE(shown) << how;
            Back(window);
        };
        sheetOpensFrom("the button", [&] { Click(window, "Properties..."); });
        // Depends on the step before: Return goes to the widget that has the focus once the first
        // sheet has closed.
        sheetOpensFrom("Enter", [&] { QTest::keyClick(Focus(), Qt::Key_Return); });
        sheetOpensFrom("the menu", [&] {
            QTest::keyClick(Focus(), Qt::Key_O, Qt::AltModifier);
            // The second menu of the bar is the one that Alt+O opens. P is sent to the menu
            // itself, so the test waits until it shows.
            QMenu* object = window->findChild<QMenuBar*>()->actions()[1]->menu();
            ASSERT_TRUE(WaitFor([&] { return object->isVisible(); }));
            QTest::keyClick(object, Qt::Key_P);
        });
        QWidget* view = View(window);
        // 170, 170 is the middle of the object's default square: 20 + (320 - 20) / 2.
        sheetOpensFrom("a double-click", [&] { QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(170, 170)); });

        // Beside the object nothing opens.
        bool opened = false;
        // Armed although no dialog is expected: if one did open, it would be cancelled at once
        // instead of holding up the test, and `opened` would record it.
        WhenModalShown([&](HWND modal) {
            opened = true;
            SendMessage(modal, WM_COMMAND, IDCANCEL);
        });
        // 10, 10 lies outside the object, whose near edges are at 20.
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_FALSE(opened);
        // The action armed above was not used, so it is dropped before the window closes and
        // cannot answer a later dialog.
        ForgetModalActions();
        Click(window, "Close");
    });
}

TEST_F(DesignerWindowTest, AChangeIsShownAndMarkedUntilCtrlSSavesIt)
{
    const std::string before = ReadFile(m_document);
    Edit([&](QWidget* window) {
        EXPECT_FALSE(Status(window).contains("unsaved"));
        WithModal([&] { Click(window, "Properties..."); }, RemoveATrack);
        Back(window);
        EXPECT_TRUE(Status(window).contains("unsaved changes")) << Status(window).toStdString();
        // So far the change lives in the window alone: the file still has the bytes read before
        // the window opened.
        EXPECT_EQ(ReadFile(m_document), before);
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(Status(window).startsWith("Saved")) << Status(window).toStdString();
        // Show reads the file again, so this proves the save itself and not just the words in the
        // status line.
        EXPECT_NE(Show().find("tracks=5\n"), std::string::npos);
        // Saved, it closes without a question.
        Click(window, "Close");
    });
}

TEST_F(DesignerWindowTest, ClosingWithUnsavedChangesAsksFirst)
{
    const std::string before = ReadFile(m_document);
    Edit([&](QWidget* window) {
        WithModal([&] { Click(window, "Properties..."); }, RemoveATrack);
        Back(window);
        // Cancel has to keep both the window and its change, which is why the Close further down
        // can ask the same question again.
        WithModal([&] { QTest::keyClick(Focus(), Qt::Key_Escape); }, [](QWidget* box) { Answer(box, "Cancel"); });
        EXPECT_TRUE(window->isVisible());
        Back(window);
        WithModal([&] { Click(window, "Close"); }, [](QWidget* box) { Answer(box, "No"); });
    });
    EXPECT_EQ(ReadFile(m_document), before);

    // No left the file as it was, so this second run starts from the full playlist again. Removing
    // one track therefore ends with 5 and not 4.
    Edit([&](QWidget* window) {
        WithModal([&] { Click(window, "Properties..."); }, RemoveATrack);
        Back(window);
        WithModal(
            [&] {
                QTest::keyClick(Focus(), Qt::Key_F, Qt::AltModifier);
                // The first menu of the bar, opened by Alt+F. As with the other menu, the key
                // waits until it is visible.
                QMenu* file = window->findChild<QMenuBar*>()->actions()[0]->menu();
                ASSERT_TRUE(WaitFor([&] { return file->isVisible(); }));
                QTest::keyClick(file, Qt::Key_X);
            },
            [](QWidget* box) { Answer(box, "Yes"); });
    });
    EXPECT_NE(Show().find("tracks=5\n"), std::string::npos);
}

TEST_F(DesignerWindowTest, TheBreakpointSelectorLoadsThatBreakpointsValuesAndRedraws)
{
    // Gives the 768 px breakpoint values of its own. The last field, 48, is the icon size that the
    // final check looks for in the saved object.
    ASSERT_EQ(Marvane({"set", m_document.string(), "breakpoint[768]=10|20|20|48"}).status, 0);
    Edit([&](QWidget* window) {
        // Kept as the reference: the picture has to differ from it at 768 px and be the same
        // again, pixel for pixel, back at Desktop. Values left over from 768 px would show in that
        // second comparison.
        const QImage desktop = View(window)->grab().toImage();
        QTest::keyClick(Focus(), Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(Focus(), Qt::Key_Down);
        EXPECT_EQ(Breakpoints(window)->currentText(), QString("768 px"));
        EXPECT_NE(View(window)->grab().toImage(), desktop);
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(Focus(), Qt::Key_Up);
        EXPECT_EQ(View(window)->grab().toImage(), desktop);
        Click(window, "Close");
    });
    // Saved while 768 was current, the object holds its values.
    EXPECT_NE(Show().find("\niconSize=48\n"), std::string::npos) << Show();
}

TEST_F(DesignerWindowTest, PublishWritesThePageIntoTheChosenFolderAndSaysWhatItWrote)
{
    const fs::path site = m_temp.path() / "site";
    // A folder stands where the page itself has to go, so publishing into `blocked` fails at
    // index.html.
    fs::create_directories(site / "blocked" / "index.html");
    fs::create_directories(site / "cancelled");
    // The report comes once the folder dialog has closed, after the progress dialog when the
    // page was written; `cancel` presses Escape in that one as soon as it shows.
    const auto publishInto = [&](QWidget* window, const fs::path& folder, const std::function<void(QString)>& check,
                                 bool cancel = false) {
        bool reported = false;
        // Answers either dialog that may come next, the progress or the report. It is a
        // std::function and not auto because the lambda names itself: after the progress dialog it
        // arms itself once more for the report.
        std::function<void(HWND)> reply = [&](HWND) {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
                EXPECT_EQ(progress->windowTitle(), "Publish");
                EXPECT_TRUE(Named(progress, "Cancel"));
                EXPECT_TRUE(Named(progress, "Publishing progress"));
                // Comes before the Escape below: cancelling leads on to the report, and the reply
                // to that has to be in place by then.
                WhenModalShown(reply);
                // Before anything lets the writing start.
                if (cancel)
                    QTest::keyClick(progress, Qt::Key_Escape);
                else
                    SaveScreenshot(progress, "publish_progress");
                return;
            }
            // Set for the report alone, so a run that shows its progress and then ends without a
            // word fails at the check after WithModal.
            reported = true;
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), QString("Marvane"));
            check(box->text());
            QTest::keyClick(box, Qt::Key_Return);
        };
        WithModal([&] { Click(window, "Publish..."); },
                  [&](QWidget* picker) {
                      auto* folders = qobject_cast<QFileDialog*>(picker);
                      ASSERT_TRUE(folders);
                      // Armed while the folder dialog is still open, since the click on Open at
                      // the end leads straight to the next dialog.
                      WhenModalShown(reply);
                      // The dialog is put into the parent folder and only the last name is typed:
                      // for site/blocked it starts in site and gets "blocked".
                      folders->setDirectory(QString::fromStdString(folder.parent_path().string()));
                      QTest::keyClicks(folders->findChild<QLineEdit*>("fileNameEdit"),
                                       QString::fromStdString(folder.filename().string()));
                      QTest::mouseClick(folders->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open),
                                        Qt::LeftButton);
                  });
        EXPECT_TRUE(reported);
        Back(window);
    };
    Edit([&](QWidget* window) {
        publishInto(window, site, [&](const QString& report) {
            EXPECT_TRUE(report.startsWith("Published " + QString::fromStdString((site / "index.html").string())))
                << report.toStdString();
            for (const char* file : {"js/jquery-1.12.4.min.js", "js/marvane.min.js"})
                EXPECT_TRUE(report.contains(QString::fromStdString((site / file).string()))) << file;
        });
        EXPECT_TRUE(Status(window).startsWith("Published"));
        publishInto(window, site / "blocked", [&](const QString& report) {
            EXPECT_TRUE(report.startsWith("The page was not published")) << report.toStdString();
            EXPECT_TRUE(report.contains("index.html")) << report.toStdString();
        });
        // Cancelled before a file was copied: the page and jQuery are there, the script is not,
        // and the report says so.
        publishInto(
            window, site / "cancelled",
            [&](const QString& report) {
                const std::string script = (site / "cancelled/js/marvane.min.js").string();
                EXPECT_TRUE(report.startsWith("The page was not published as a whole:\nthe page was written, but not "
                                              "every file it needs:\n  publishing was cancelled; 1 file was not "
                                              "published:\n  " + QString::fromStdString(script) + "\n\nWritten:"))
                    << report.toStdString();
                EXPECT_TRUE(report.contains(QString::fromStdString((site / "cancelled/index.html").string())));
            },
            true);
        // Found by accessible name, so the outcome is there for assistive technology too.
        EXPECT_TRUE(Named(window, "Publishing cancelled"));
        Click(window, "Close");
    });
    EXPECT_TRUE(fs::is_regular_file(site / "index.html"));
    EXPECT_TRUE(fs::is_regular_file(site / "js" / "marvane.min.js"));
    EXPECT_TRUE(fs::is_regular_file(site / "cancelled" / "index.html"));
    EXPECT_FALSE(fs::exists(site / "cancelled" / "js" / "marvane.min.js"));
    // Temporary files have names that begin with a dot. None may remain, although the publishing
    // was stopped halfway.
    for (const auto& entry : fs::recursive_directory_iterator(site / "cancelled"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path() << " was left";
}

TEST_F(DesignerWindowTest, TheProgramSavesAPictureOfTheWindow)
{
    const fs::path picture = BuildFolder() / "screenshots" / "designer_window_program.png";
    // Removed first, so that a picture from an earlier run cannot pass for a new one.
    fs::remove(picture);
    const HostRun run = Marvane({"edit", m_document.string(), "--screenshot", picture.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // rfind with position 0 can match only at the very start, so this tests the prefix that PNG
    // files begin with.
    EXPECT_EQ(ReadFile(picture).rfind("\x89PNG", 0), 0u);
}

}  // namespace
