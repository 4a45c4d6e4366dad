// Dialogs from templates: real widgets placed in dialog units, the keyboard, names for
// assistive technology, and pictures of the extension's templates.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/module.h"
#include "platform/kit/combo_box.h"
#include "platform/kit/data_exchange.h"
#include "platform/kit/dialog.h"
#include "platform/draw/dialog_units.h"
#include "platform/draw/gui_application.h"
#include "platform/base/mul_div.h"
#include "platform/kit/qt_window.h"
#include "platform/base/resources.h"
#include "platform/kit/up_down.h"
#include "res/dialog_templates.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Opens dialogs built from templates and checks the resulting widgets while each dialog is
// running. A small sample dialog covers layout, accessible names, keyboard handling and data
// exchange, and a bare dialog class shows the extension's own templates. DoModal blocks, so each
// test passes WithModal one callable that opens the dialog and another that inspects it and ends
// it with a key. Values the dialog saved, and its result, are checked once that call has returned.
constexpr int IDD_SAMPLE = 100;

// The order of entries matters. It is the Tab order, a label names the control that follows it and
// takes its mnemonic there, and the up-down attaches itself to the edit box just before it.
constexpr DialogControl kSampleControls[] = {
    {IDC_STATIC, WC_STATIC, u"&Name:", 7, 8, 40, 8, SS_LEFT},
    {10, WC_EDIT, u"", 50, 6, 100, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_STATIC, WC_STATIC, u"&Count:", 7, 24, 40, 8, SS_LEFT},
    {11, WC_EDIT, u"", 50, 22, 40, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {12, UPDOWN_CLASS, u"", 90, 22, 10, 12, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {IDC_STATIC, WC_STATIC, u"Co&lour:", 7, 42, 40, 8, SS_LEFT},
    {13, WC_COMBOBOX, u"", 50, 40, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {14, WC_BUTTON, u"&Apply", 150, 40, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {IDOK, WC_BUTTON, u"OK", 100, 80, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, WC_BUTTON, u"Cancel", 145, 80, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
// Red is index 0 and Green is index 1, so the default colour of 1 opens the list on Green.
constexpr DialogInitialString kSampleStrings[] = {{13, u"Red"}, {13, u"Green"}};
// Typeface and size set the dialog units, so they must agree with those measured in Units() or the
// expected rectangles will be off.
const DialogTemplate kSample = {
    IDD_SAMPLE, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION, u"Sample", 200, 100, 8, u"MS Sans Serif",
    kSampleControls, kSampleStrings,
};

class Sample : public CDialog {
public:
    Sample() : CDialog(IDD_SAMPLE) {}
    CString m_name;
    int m_count = 3;
    int m_colour = 1;
    int applied = 0;

protected:
    // One list of exchanges serves both loading and saving. The up-down has no entry of its own,
    // as the number is read from its buddy, box 11.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 10, m_name);
        DDX_Text(dx, 11, m_count);
        DDX_CBIndex(dx, 13, m_colour);
    }
    // Counts presses without ending the dialog, so a test can press Apply repeatedly in one run.
    void OnApply() { ++applied; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Sample, CDialog)
    ON_BN_CLICKED(14, OnApply)
END_MESSAGE_MAP()

// A template shown as a plain dialog, for its picture.
class Plain : public CDialog {
public:
    // Adds no data exchange, so the controls appear as the template leaves them.
    explicit Plain(UINT id) : CDialog(id) {}
};

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApplication();
        ASSERT_TRUE(ExtensionModule());
        RegisterTemplates({&kSample});
    }

    // Measured from the font at run time, since the size of its characters can differ between
    // machines.
    static DialogBaseUnits Units() { return MeasureDialogBaseUnits(DialogLogFont(u"MS Sans Serif", 8, 96)); }
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height, each rounded separately. With base units of 6 by 13, (50, 6, 100, 12) becomes 75,
    // 10, 150 and 20, where 9.75 and 19.5 were rounded up.
    static QRect Pixels(int x, int y, int cx, int cy)
    {
        const DialogBaseUnits u = Units();
        return QRect(MulDiv(x, u.cx, 4), MulDiv(y, u.cy, 8), MulDiv(cx, u.cx, 4), MulDiv(cy, u.cy, 8));
    }
};

TEST_F(DialogTest, TheTemplateBecomesWidgetsPlacedInDialogUnits)
{
    Sample dialog;
    WithModal([&] { dialog.DoModal(); },
              [&](QWidget* window) {
                  // Only the size is compared, because the position on the screen is not part of
                  // this check.
                  EXPECT_EQ(window->size(), Pixels(0, 0, 200, 100).size());
                  EXPECT_EQ(FindControl(window, 10)->geometry(), Pixels(50, 6, 100, 12));
                  EXPECT_EQ(FindControl(window, IDOK)->geometry(), Pixels(100, 80, 40, 14));
                  // The up-down sits inside the right edge of the edit box it took as buddy.
                  const QRect count = Pixels(50, 22, 40, 12);
                  QWidget* spin = FindControl(window, 12);
                  EXPECT_EQ(spin->geometry().right() + 1, count.right() + 1);
                  EXPECT_EQ(spin->height(), count.height());
                  // The edit box gives up room on its right for the up-down, so its left edge has
                  // to stay where the template put it.
                  EXPECT_EQ(FindControl(window, 11)->geometry().left(), count.left());
                  // Leaves room for the frames to meet: the edit box may reach at most two pixel
                  // columns into the up-down.
                  EXPECT_LT(FindControl(window, 11)->geometry().right(), spin->geometry().left() + 2);
                  EXPECT_EQ(::SendMessage(HandleOf(spin), UDM_GETBUDDY), LRESULT(HandleOf(FindControl(window, 11))));
                  // A drop-down list is as high as its selection field and frame, not the template's height.
                  const HWND colour = HandleOf(FindControl(window, 13));
                  EXPECT_EQ(FindControl(window, 13)->height(), ::SendMessage(colour, CB_GETITEMHEIGHT, WPARAM(-1)) + 6);
                  EXPECT_EQ(::SendMessage(colour, CB_GETCOUNT), 2);
                  EXPECT_EQ(::SendMessage(colour, CB_GETCURSEL), 1);
                  // Ends the modal loop; without it DoModal would not return.
                  QTest::keyClick(window, Qt::Key_Escape);
              });
}

TEST_F(DialogTest, AssistiveTechnologyReadsWhatAUserReads)
{
    Sample dialog;
    WithModal([&] { dialog.DoModal(); },
        [&](QWidget* window) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name), QString("Sample"));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Dialog);
            EXPECT_EQ(window->windowTitle(), QString("Sample"));
            // Mnemonic marks and colons are gone from the expected names, so "Co&lour:" reads
            // "Colour". The up-down, 12, shares the name of its buddy, as no label stands directly
            // before it.
            const struct {
                int id;
                const char* name;
            } names[] = { { 10, "Name" }, { 11, "Count" }, { 12, "Count" }, { 13, "Colour" }, { 14, "Apply" },
                { IDOK, "OK" } };
            for (const auto& n : names)
                EXPECT_EQ(QAccessible::queryAccessibleInterface(FindControl(window, n.id))->text(QAccessible::Name),
                    QString(n.name))
                    << n.id;
            QTest::keyClick(window, Qt::Key_Escape);
        });
}

TEST_F(DialogTest, TabFollowsTheTemplateAndMnemonicsFocusOrPress)
{
    Sample dialog;
    WithModal([&] { dialog.DoModal(); },
              [&](QWidget* window) {
                  EXPECT_EQ(QApplication::focusWidget(), FindControl(window, 10));
                  // Starts after box 10, which has the focus on opening, and wraps round to it
                  // from Cancel. The up-down is absent because it has no WS_TABSTOP.
                  const int order[] = {11, 13, 14, IDOK, IDCANCEL, 10};
                  for (const int id : order) {
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                      EXPECT_EQ(QApplication::focusWidget(), FindControl(window, id)) << id;
                  }
                  // The mnemonic belongs to a label, which cannot take the focus, so it goes on to
                  // the edit box after it.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
                  EXPECT_EQ(QApplication::focusWidget(), FindControl(window, 11));
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
                  EXPECT_EQ(QApplication::focusWidget(), FindControl(window, 13));
                  // A button's mnemonic presses it and leaves the focus where it was, on the list.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
                  EXPECT_EQ(dialog.applied, 1);
                  EXPECT_EQ(QApplication::focusWidget(), FindControl(window, 13));
                  // Enter on a push button presses it rather than the default button.
                  FindControl(window, 14)->setFocus();
                  QTest::keyClick(FindControl(window, 14), Qt::Key_Return);
                  EXPECT_EQ(dialog.applied, 2);
                  // Had Return gone to the default button, OK would have closed the window.
                  EXPECT_TRUE(window->isVisible());
                  QTest::keyClick(window, Qt::Key_Escape);
              });
    EXPECT_EQ(dialog.m_nModalResult, IDCANCEL);
}

TEST_F(DialogTest, EnterSavesTheValuesAndEndsWithOkEscapeLeavesThem)
{
    Sample dialog;
    int result = 0;
    WithModal([&] { result = dialog.DoModal(); },
              [&](QWidget* window) {
                  EXPECT_EQ(qobject_cast<QLineEdit*>(FindControl(window, 11))->text(), QString("3"));
                  QTest::keyClicks(FindControl(window, 10), "Ann");
                  // Moves the selection from Green up to Red, index 0.
                  QTest::keyClick(FindControl(window, 13), Qt::Key_Up);
                  // This is the keypad's Enter, where other tests use Return. The focus is on a
                  // list and not a push button, so it reaches the default OK.
                  QTest::keyClick(FindControl(window, 13), Qt::Key_Enter);
              });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Utf8(dialog.m_name), "Ann");
    EXPECT_EQ(dialog.m_colour, 0);

    // Reuses the same object, so the boxes open with the values saved by the first run. Escape
    // must drop the typed text, leaving "Ann".
    WithModal([&] { result = dialog.DoModal(); },
              [&](QWidget* window) {
                  QTest::keyClicks(FindControl(window, 10), "Bob");
                  QTest::keyClick(FindControl(window, 10), Qt::Key_Escape);
              });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Utf8(dialog.m_name), "Ann");
}

TEST_F(DialogTest, TheExtensionsTemplatesAsPlainDialogs)
{
    // The ids are a selection from each template, not a full list: the settings page also has
    // controls, such as 5098, that only the next test looks up.
    const struct {
        UINT id;
        const char* name;
        std::vector<int> controls;
    } templates[] = {
        {IDD_TRACKS_PAGE, "template_tracks_page", {287, 1239, 1240, 1347, 303, 291, 292}},
        {IDD_SETTINGS_PAGE, "template_settings_page", {157, 5088, 5044, 5043, 5042, 276, 277, 278, 279, 280, 250, 254, 612}},
        {IDD_TRACK_EDITOR, "template_track_editor", {5022, 5023, 5024, 5025, 5026, 5027, IDOK, IDCANCEL}},
    };
    for (const auto& t : templates) {
        Plain dialog(t.id);
        WithModal([&] { dialog.DoModal(); },
                  [&](QWidget* window) {
                      // A missing control is reported without stopping the loop, so the picture is
                      // still saved for comparison.
                      for (const int id : t.controls)
                          EXPECT_TRUE(FindControl(window, id)) << t.name << " " << id;
                      SaveScreenshot(window, t.name);
                      QTest::keyClick(window, Qt::Key_Escape);
                  });
    }
}

TEST_F(DialogTest, TheSettingsPagesSpinsEachAttachToTheEditBeforeThem)
{
    // Each pair is the edit box, then its up-down. An automatic buddy is whatever control comes
    // just before in the template, so an entry inserted between the two would break the pair.
    const int pairs[][2] = {{5088, 5089}, {5098, 5099}, {5094, 5072}, {5095, 5073}, {5096, 5074},
                            {5070, 5071}, {5062, 5065}, {5068, 5069}, {5090, 5091}, {5034, 5035},
                            {5092, 5093}, {1006, 615},  {609, 611},   {1005, 614},  {610, 612}};
    Plain dialog(IDD_SETTINGS_PAGE);
    WithModal([&] { dialog.DoModal(); },
              [&](QWidget* window) {
                  for (const auto& pair : pairs) {
                      QWidget* edit = FindControl(window, pair[0]);
                      const HWND spin = HandleOf(FindControl(window, pair[1]));
                      EXPECT_EQ(::SendMessage(spin, UDM_GETBUDDY), LRESULT(HandleOf(edit))) << pair[1];
                      // The low byte holds the up-down's own style bits, apart from the general
                      // window styles. Comparing it whole also fails on an extra flag such as
                      // UDS_WRAP.
                      EXPECT_EQ(GetWindowLongPtrW(spin, GWL_STYLE) & 0xFF,
                                LONG_PTR(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS));
                  }
                  const char* groups[] = {"General", "Text", "Icons", "Box Shadow"};
                  int found = 0;
                  // A box adds 1 if its title is in the list and 0 otherwise, so further group
                  // boxes do not upset the total.
                  for (QGroupBox* box : window->findChildren<QGroupBox*>())
                      found += std::count(std::begin(groups), std::end(groups), box->title().toStdString());
                  EXPECT_EQ(found, 4);
                  // These names are set on the widgets themselves, so they can be read without the
                  // accessibility interface.
                  EXPECT_EQ(FindControl(window, 5098)->accessibleName(), QString("Transition duration"));
                  EXPECT_EQ(FindControl(window, 277)->accessibleName(), QString("Play icon"));
                  QTest::keyClick(window, Qt::Key_Escape);
              });
}

}  // namespace
