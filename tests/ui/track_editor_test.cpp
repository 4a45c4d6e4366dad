// The track editor on its own: its fields in and out, the keyboard, and the two browse
// buttons, which keep what was typed in the other boxes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/module.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "res/control_ids.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"
#include "ui/track_editor.h"

namespace {

// Works the track dialog as a user would, through its Qt widgets, and checks the dialog object's
// text fields before and after. A test fills the fields, then calls Run, which blocks in DoModal
// while the callback types and clicks; the callback has to end the dialog, and Run then returns
// IDOK or IDCANCEL. Browse does the same one level deeper, for the file dialog that a button opens
// on top of the editor. The fields are read only after Run, when the dialog has taken or dropped
// what was typed.
class TrackEditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApplication();
        // The templates come with the extension's module.
        ASSERT_TRUE(ExtensionModule());
    }

    int Run(const std::function<void(QWidget* editor)>& act)
    {
        int result = 0;
        // The result is set only when DoModal returns, which is after the callback has closed the
        // dialog.
        WithModal([&] { result = m_editor.DoModal(); }, act);
        return result;
    }

    // Gives null when the control is not a line edit, and callers use the pointer unchecked, so
    // the id must be that of an edit box.
    static QLineEdit* Edit(QWidget* editor, int id) { return qobject_cast<QLineEdit*>(FindControl(editor, id)); }
    // Asked afresh at each use, because Tab and the dialogs move the focus.
    static QWidget* Focus() { return QApplication::focusWidget(); }

    // Clicks the browse button and, in the file dialog, types `name` and opens it (or cancels
    // when `name` is empty); gives the dialog's filters.
    static QStringList Browse(QWidget* editor, int button, const std::string& name)
    {
        QStringList filters;
        // The click does not return until the file dialog is closed, so the filters are filled in
        // by the time they are returned.
        WithModal([&] { QTest::mouseClick(FindControl(editor, button), Qt::LeftButton); },
                  [&](QWidget* window) {
                      auto* files = qobject_cast<QFileDialog*>(window);
                      ASSERT_TRUE(files);
                      filters = files->nameFilters();
                      auto* buttons = files->findChild<QDialogButtonBox*>();
                      if (name.empty()) {
                          QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                          return;
                      }
                      // "fileNameEdit" is the object name Qt gives the name box in its own file
                      // dialog, which is why the dialog must not be a native one.
                      QTest::keyClicks(files->findChild<QLineEdit*>("fileNameEdit"), QString::fromStdString(name));
                      QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
                  });
        return filters;
    }

    CTrackDialog m_editor;
    TempFolder m_folder;
};

TEST_F(TrackEditorTest, FieldsComeInAndOkTakesThemAsTypedInTheTemplatesTabOrder)
{
    m_editor.m_fileName = u"C:\\Music\\song.mp3";
    m_editor.m_title = u"Song";
    m_editor.m_artist = u"Band";
    m_editor.m_image = u"cover.jpg";
    const int result = Run([&](QWidget* editor) {
        EXPECT_EQ(Edit(editor, IDC_TRACK_FILE)->text(), QString("C:\\Music\\song.mp3"));
        EXPECT_EQ(Edit(editor, IDC_TRACK_TITLE)->text(), QString("Song"));
        EXPECT_EQ(Edit(editor, IDC_TRACK_ARTIST)->text(), QString("Band"));
        EXPECT_EQ(Edit(editor, IDC_TRACK_IMAGE)->text(), QString("cover.jpg"));
        EXPECT_EQ(Edit(editor, IDC_TRACK_TITLE)->accessibleName(), QString("Title"));
        EXPECT_EQ(Focus(), FindControl(editor, IDC_TRACK_FILE));
        // The focus starts in the file box. Eight Tabs visit the other seven controls and the last
        // one wraps round to the file box again; the image box comes before the title.
        for (int id : {IDC_BROWSE_TRACK_FILE, IDC_TRACK_IMAGE, IDC_BROWSE_TRACK_IMAGE, IDC_TRACK_TITLE,
                       IDC_TRACK_ARTIST, IDOK, IDCANCEL, IDC_TRACK_FILE}) {
            QTest::keyClick(Focus(), Qt::Key_Tab);
            EXPECT_EQ(Focus(), FindControl(editor, id)) << id;
        }
        SaveScreenshot(editor, "track_editor");
        // An emptied box must overwrite "Band" with an empty text, not leave the old value in
        // place.
        Edit(editor, IDC_TRACK_ARTIST)->clear();
        // With the whole text selected, the typing replaces "Song" instead of being added to it.
        // The bar is an ordinary character to the editor, although it separates the fields of a
        // playlist entry.
        Edit(editor, IDC_TRACK_TITLE)->selectAll();
        QTest::keyClicks(Edit(editor, IDC_TRACK_TITLE), "A | B");
        QTest::keyClick(Edit(editor, IDC_TRACK_TITLE), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Utf8(m_editor.m_title), "A | B");
    EXPECT_EQ(Utf8(m_editor.m_artist), "");
    EXPECT_EQ(Utf8(m_editor.m_fileName), "C:\\Music\\song.mp3");
}

TEST_F(TrackEditorTest, ScreenReadersCallItTrackAndReachEveryControlByItsLabel)
{
    // The role and the spoken name expected for each control. The two browse buttons share one
    // name, so the id is printed to tell which check failed.
    const struct {
        int id;
        QAccessible::Role role;
        const char* name;
    } controls[] = {
        { IDC_TRACK_FILE, QAccessible::EditableText, "Filename" },
        { IDC_BROWSE_TRACK_FILE, QAccessible::Button, "Browse..." },
        { IDC_TRACK_IMAGE, QAccessible::EditableText, "Image" },
        { IDC_BROWSE_TRACK_IMAGE, QAccessible::Button, "Browse..." },
        { IDC_TRACK_TITLE, QAccessible::EditableText, "Title" },
        { IDC_TRACK_ARTIST, QAccessible::EditableText, "Artist" },
        { IDOK, QAccessible::Button, "OK" },
        { IDCANCEL, QAccessible::Button, "Cancel" },
    };
    Run([&](QWidget* editor) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(editor);
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        EXPECT_EQ(window->text(QAccessible::Name), QString("Track"));
        // What the screen shows stays as the template has it.
        EXPECT_EQ(editor->windowTitle(), QString("'"));
        for (const auto& control : controls) {
            QAccessibleInterface* spoken = ReachedInterface(editor, FindControl(editor, control.id));
            ASSERT_TRUE(spoken) << control.id;
            EXPECT_EQ(spoken->role(), control.role) << control.id;
            EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(), control.name) << control.id;
        }
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
}

TEST_F(TrackEditorTest, EscapeLeavesTheFieldsAsTheyWere)
{
    m_editor.m_title = u"Kept";
    const int result = Run([&](QWidget* editor) {
        // The new text is in the box when Escape is pressed, and it must not reach the field.
        QTest::keyClicks(Edit(editor, IDC_TRACK_TITLE), " changed");
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Utf8(m_editor.m_title), "Kept");
}

TEST_F(TrackEditorTest, BrowsingSetsItsFieldAndKeepsWhatWasTypedInTheOthers)
{
    // The upper-case extension is deliberate input for the audio filter: "song.MP3" matches
    // *.[mM][pP]3.
    const std::string song = m_folder.Write("song.MP3", "x").string();
    const std::string cover = m_folder.Write("cover.webp", "x").string();
    const int result = Run([&](QWidget* editor) {
        // Typed before browsing and never confirmed, so the browse button has to carry these texts
        // over when it sets its own field.
        QTest::keyClicks(Edit(editor, IDC_TRACK_TITLE), "Typed title");
        QTest::keyClicks(Edit(editor, IDC_TRACK_IMAGE), "typed.png");
        const QStringList audio = Browse(editor, IDC_BROWSE_TRACK_FILE, song);
        // The first brackets are only the text shown to the user; Qt matches files against the
        // patterns in the last ones, where each letter is given in both cases.
        EXPECT_EQ(audio, (QStringList{"Audio Files (*.mp3, *.m4a) (*.[mM][pP]3 *.[mM]4[aA])",
                                      "All Files (*.*) (*)"}));
        EXPECT_EQ(Edit(editor, IDC_TRACK_FILE)->text().toStdString(), song);
        EXPECT_EQ(Edit(editor, IDC_TRACK_TITLE)->text(), QString("Typed title"));
        EXPECT_EQ(Edit(editor, IDC_TRACK_IMAGE)->text(), QString("typed.png"));

        QTest::keyClicks(Edit(editor, IDC_TRACK_ARTIST), "Typed artist");
        const QStringList images = Browse(editor, IDC_BROWSE_TRACK_IMAGE, cover);
        // Only the shown part of the filter is compared; the patterns after it are left open.
        EXPECT_TRUE(images.value(0).startsWith("Images (*.jpg, *.gif, *.png, *.webp) ")) << images.value(0).toStdString();
        EXPECT_EQ(Edit(editor, IDC_TRACK_IMAGE)->text().toStdString(), cover);
        EXPECT_EQ(Edit(editor, IDC_TRACK_ARTIST)->text(), QString("Typed artist"));

        // A name that does not exist is taken as typed; a cancelled dialog changes nothing.
        const std::string missing = (m_folder.path() / "later.mp3").string();
        Browse(editor, IDC_BROWSE_TRACK_FILE, missing);
        EXPECT_EQ(Edit(editor, IDC_TRACK_FILE)->text().toStdString(), missing);
        // An emptied title must stay empty after a cancelled browse, and the image box must keep
        // the cover chosen earlier.
        Edit(editor, IDC_TRACK_TITLE)->clear();
        Browse(editor, IDC_BROWSE_TRACK_IMAGE, "");
        EXPECT_EQ(Edit(editor, IDC_TRACK_IMAGE)->text().toStdString(), cover);
        EXPECT_EQ(Edit(editor, IDC_TRACK_TITLE)->text(), QString());
        QTest::mouseClick(FindControl(editor, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    // The last name browsed to wins: "later.mp3" has replaced the song, though no such file was
    // ever written.
    EXPECT_EQ(Utf8(m_editor.m_fileName), (m_folder.path() / "later.mp3").string());
    EXPECT_EQ(Utf8(m_editor.m_image), cover);
    EXPECT_EQ(Utf8(m_editor.m_artist), "Typed artist");
}

TEST_F(TrackEditorTest, TextsOfAnyLengthSurviveOkAndTakeMoreTyping)
{
    // Far beyond the 32,767 characters a Qt edit box keeps by default.
    const std::u16string title(100000, u't');
    const std::u16string artist(40000, u'a');
    m_editor.m_title = title.c_str();
    m_editor.m_artist = artist.c_str();
    const int result = Run([&](QWidget* editor) {
        QLineEdit* box = Edit(editor, IDC_TRACK_ARTIST);
        // Moves the cursor to the end without selecting anything, so the "z" is added as character
        // 40,001. A box still at Qt's default limit would have cut the text and refused the key.
        box->end(false);
        QTest::keyClicks(box, "z");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    // Nobody typed in the title box, so this checks the plain trip from field to box and back
    // without a cut.
    EXPECT_EQ(m_editor.m_title.GetLength(), 100000);
    EXPECT_EQ(m_editor.m_title, CString(title.c_str()));
    EXPECT_EQ(m_editor.m_artist, CString((artist + u"z").c_str()));
}

}  // namespace
