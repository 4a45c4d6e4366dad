// The system's file and colour dialogs as the class library wraps them: filters in the class
// library's form matching without regard to case, typed names taken as given, the chosen path
// and the preselected colour.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>

#include "platform/kit/common_dialogs.h"
#include "platform/draw/gui_application.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Names and patterns alternate between single bars, a semicolon parts the patterns of one filter,
// and a double bar ends the whole.
constexpr const char16_t* kAudioFilter = u"Audio Files (*.mp3, *.m4a)|*.mp3;*.m4a|All Files (*.*)|*.*||";

class CommonDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        // One name matches the audio filter only if case is ignored, one matches as written, and
        // one appears only under All Files.
        for (const char* name : {"a.MP3", "b.m4a", "c.txt"})
            m_folder.Write(name, "x");
        m_directory = Text(m_folder.path().string());
    }

    // The names the dialog lists under its current filter.
    static QStringList Shown(QFileDialog* dialog)
    {
        // A dialog without such a model gives an empty list, which fails the comparisons instead
        // of crashing.
        auto* model = dialog->findChild<QFileSystemModel*>();
        QStringList names;
        if (!model)
            return names;
        const QModelIndex root = model->index(dialog->directory().absolutePath());
        // QFileSystemModel reads a folder in the background, so the rows may not be there yet.
        // That is why the callers repeat this call through WaitFor instead of comparing once.
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            // The model keeps filtered names but hides them.
            if (model->flags(index) & Qt::ItemIsEnabled)
                names << model->fileName(index);
        }
        // Sorted, so that the comparison does not depend on the order of the model's rows.
        names.sort();
        return names;
    }

    TempFolder m_folder;
    // Kept in the fixture because lpstrInitialDir only points to its text, which has to outlive
    // each dialog's DoModal.
    CString m_directory;
};

TEST_F(CommonDialogsTest, TheFilterIsShownByNameAndMatchesWithoutRegardToCase)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_NOVALIDATE, kAudioFilter);
    dialog.m_ofn.lpstrInitialDir = m_directory;
    int result = 0;
    // DoModal does not return until the dialog closes, so whatever is checked or clicked while it
    // is open goes into the second function.
    WithModal([&] { result = dialog.DoModal(); },
              [&](QWidget* window) {
                  auto* files = qobject_cast<QFileDialog*>(window);
                  // A failed ASSERT returns from this lambda only; the checks after WithModal are
                  // still carried out.
                  ASSERT_TRUE(files);
                  // The names fileTypeCombo and fileNameEdit belong to the widgets of Qt's own
                  // file dialog, so the test depends on that one being shown rather than the
                  // desktop's.
                  auto* filters = files->findChild<QComboBox*>("fileTypeCombo");
                  ASSERT_TRUE(filters);
                  ASSERT_EQ(filters->count(), 2);
                  EXPECT_EQ(filters->itemText(0), QString("Audio Files (*.mp3, *.m4a)"));
                  EXPECT_EQ(filters->itemText(1), QString("All Files (*.*)"));
                  EXPECT_TRUE(WaitFor([&] { return Shown(files) == QStringList{"a.MP3", "b.m4a"}; }))
                      << Shown(files).join(u',').toStdString();
                  // Choosing the second filter lets c.txt appear as well, and it is also what
                  // nFilterIndex reports afterwards.
                  files->selectNameFilter(files->nameFilters().at(1));
                  EXPECT_TRUE(WaitFor([&] { return Shown(files) == QStringList{"a.MP3", "b.m4a", "c.txt"}; }))
                      << Shown(files).join(u',').toStdString();
                  QTest::keyClicks(files->findChild<QLineEdit*>("fileNameEdit"), "a.MP3");
                  auto* buttons = files->findChild<QDialogButtonBox*>();
                  ASSERT_TRUE(buttons);
                  QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
              });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Utf8(dialog.GetPathName()), (m_folder.path() / "a.MP3").string());
    EXPECT_EQ(Utf8(dialog.GetFileName()), "a.MP3");
    // The index counts from 1, so the second filter is 2.
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
}

TEST_F(CommonDialogsTest, ATypedNameThatDoesNotExistIsTakenAndCancelChoosesNothing)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_NOVALIDATE, kAudioFilter);
    dialog.m_ofn.lpstrInitialDir = m_directory;
    int result = 0;
    WithModal([&] { result = dialog.DoModal(); },
              [&](QWidget* window) {
                  auto* name = window->findChild<QLineEdit*>("fileNameEdit");
                  ASSERT_TRUE(name);
                  // SetUp makes no file of this name, yet Return has to accept it and give its
                  // full path in the folder shown.
                  QTest::keyClicks(name, "new.mp3");
                  QTest::keyClick(name, Qt::Key_Return);
              });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Utf8(dialog.GetPathName()), (m_folder.path() / "new.mp3").string());

    CFileDialog cancelled(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_NOVALIDATE, kAudioFilter);
    WithModal([&] { result = cancelled.DoModal(); }, [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_EQ(result, IDCANCEL);
    // After a cancel the path is empty, not the folder the dialog opened in.
    EXPECT_TRUE(cancelled.GetPathName().IsEmpty());
}

TEST_F(CommonDialogsTest, TheFolderPickerOpensInItsFolderAndGivesTheChosenOne)
{
    // The folder has to exist before the dialog opens, as Qt's Directory mode accepts only folders
    // that are there.
    std::filesystem::create_directories(m_folder.path() / "site");
    CFolderPickerDialog dialog(m_directory);
    int result = 0;
    WithModal([&] { result = dialog.DoModal(); },
              [&](QWidget* window) {
                  auto* folders = qobject_cast<QFileDialog*>(window);
                  ASSERT_TRUE(folders);
                  EXPECT_EQ(folders->directory().absolutePath().toStdString(), m_folder.path().string());
                  EXPECT_EQ(folders->fileMode(), QFileDialog::Directory);
                  // Only the bare name is typed; the dialog completes it with the folder it is in,
                  // which gives the full path checked below.
                  QTest::keyClicks(folders->findChild<QLineEdit*>("fileNameEdit"), "site");
                  QTest::mouseClick(folders->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open),
                                    Qt::LeftButton);
              });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Utf8(dialog.GetFolderPath()), (m_folder.path() / "site").string());

    CFolderPickerDialog cancelled(m_directory);
    WithModal([&] { result = cancelled.DoModal(); }, [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_EQ(result, IDCANCEL);
    // The starting folder must not come back as if it had been chosen.
    EXPECT_TRUE(cancelled.GetFolderPath().IsEmpty());
}

TEST_F(CommonDialogsTest, TheColourDialogOpensOnTheInitialColourAndGivesTheChosenOne)
{
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN | CC_ANYCOLOR);
    int result = 0;
    WithModal([&] { result = dialog.DoModal(); },
              [&](QWidget* window) {
                  auto* colours = qobject_cast<QColorDialog*>(window);
                  ASSERT_TRUE(colours);
                  EXPECT_EQ(colours->currentColor(), QColor(10, 20, 30));
                  // The colour is set directly instead of through the dialog's controls; accept
                  // then ends DoModal with IDOK and the current colour.
                  colours->setCurrentColor(QColor(1, 2, 3));
                  colours->accept();
              });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(1, 2, 3));

    CColorDialog cancelled(RGB(10, 20, 30), CC_FULLOPEN | CC_ANYCOLOR);
    WithModal([&] { result = cancelled.DoModal(); }, [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_EQ(result, IDCANCEL);
    // Unlike the file and folder dialogs, which give an empty path after a cancel, this one still
    // gives the colour it was opened with.
    EXPECT_EQ(cancelled.GetColor(), RGB(10, 20, 30));
}

}  // namespace
