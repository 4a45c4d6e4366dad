// Dialog data exchange: the class library's reading of integers, the "Please enter an
// integer." flow that keeps the page current with the focus on the offending box, and the
// combo box exchanges.
#include <gtest/gtest.h>

#include <climits>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "platform/kit/combo_box.h"
#include "platform/kit/data_exchange.h"
#include "platform/base/dialog_template.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/property_sheet.h"
#include "platform/kit/qt_window.h"
#include "platform/base/resources.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Runs a two-page property sheet and checks how values travel between its controls and the members
// of the first page. Opening the sheet loads the members into the boxes; changing page or pressing
// OK saves them back, and text that is no integer stops that step with a message box. Each sheet
// test blocks in DoModal while a second callable works the open window, so results held in members
// are checked after it returns. The integer parser is also tested directly with a table of texts.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD | WS_CAPTION;
// Ids 10, 11 and 12 are the ones the page's data exchange names, so both places must change
// together.
constexpr DialogControl kNumbersControls[] = {
    {IDC_STATIC, WC_STATIC, u"Size:", 7, 8, 40, 8, SS_LEFT},
    {10, WC_EDIT, u"", 50, 6, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_STATIC, WC_STATIC, u"Depth:", 7, 24, 40, 8, SS_LEFT},
    {11, WC_EDIT, u"", 50, 22, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {12, WC_COMBOBOX, u"", 50, 40, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
};
// Indexes follow this order: Alpha 0, Beta 1, Beta Two 2. Two entries begin with "beta", so a
// prefix search has to settle on the first.
constexpr DialogInitialString kNumbersStrings[] = {{12, u"Alpha"}, {12, u"Beta"}, {12, u"Beta Two"}};
constexpr DialogControl kOtherControls[] = {
    {13, WC_EDIT, u"", 50, 6, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
};
const DialogTemplate kNumbers = {300, kPageStyle, u"Numbers", 150, 80, 8, u"MS Sans Serif", kNumbersControls, kNumbersStrings};
const DialogTemplate kOther = {301, kPageStyle, u"Other", 150, 80, 8, u"MS Sans Serif", kOtherControls, {}};

class Numbers : public CPropertyPage {
public:
    // Must equal the id in kNumbers, by which the registered template is found.
    Numbers() : CPropertyPage(300) {}
    int m_size = 7;
    int m_depth = -3;
    // Lower case, so selecting "Beta" also shows that the match ignores case.
    CString m_choice = u"beta";

protected:
    // The same calls serve loading and saving; the exchange object carries the direction.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 10, m_size);
        DDX_Text(dx, 11, m_depth);
        DDX_CBString(dx, 12, m_choice);
    }
};

class Other : public CPropertyPage {
public:
    Other() : CPropertyPage(301) {}
};

TEST(ParseDialogIntegerTest, ASignAndDigitsWithSpacesAroundAndNothingElse)
{
    // Rejected rows carry 0 as a filler that is not compared. The long rows sit on both sides of
    // the int limits: 2147483647 passes and 2147483648 fails.
    const struct {
        const char16_t* text;
        bool accepted;
        int value;
    } cases[] = {
        {u"42", true, 42},          {u"  -17\t", true, -17},      {u"+5", true, 5},
        {u"-0", true, 0},           {u"0007", true, 7},           {u"2147483647", true, INT_MAX},
        {u"-2147483648", true, INT_MIN}, {u"2147483648", false, 0}, {u"99999999999999999999", false, 0},
        {u"", false, 0},            {u"   ", false, 0},          {u"-", false, 0},
        {u"12x", false, 0},         {u"1 2", false, 0},           {u"1.5", false, 0},
        {u"0x10", false, 0},        {u"+-1", false, 0},           {u"1,000", false, 0},
    };
    for (const auto& c : cases) {
        // A marker that a failed parse must leave alone: "12x" has to leave 1234, not the 12 read
        // before the stray letter.
        int value = 1234;
        EXPECT_EQ(ParseDialogInteger(c.text, value), c.accepted) << Utf8(c.text);
        EXPECT_EQ(value, c.accepted ? c.value : 1234) << Utf8(c.text);
    }
}

class DataExchangeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApplication();
        RegisterTemplates({&kNumbers, &kOther});
    }

    // The sheet is given the addresses of the two pages. They are declared before it, so they are
    // built first and destroyed last. The order of adding sets the indexes: Numbers is 0 and Other
    // is 1.
    DataExchangeTest() : m_sheet(u"Exchange")
    {
        m_sheet.AddPage(&m_numbers);
        m_sheet.AddPage(&m_other);
    }

    // Presses the keys and answers the message box they bring, checking its text.
    static void ExpectComplaint(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The key click does not return while the box is open, so the box is answered from the
        // second callable.
        WithModal([&] { QTest::keyClick(target, key, modifiers); },
                  [](QWidget* box) {
                      auto* message = qobject_cast<QMessageBox*>(box);
                      ASSERT_TRUE(message);
                      EXPECT_EQ(message->text(), QString("Please enter an integer."));
                      EXPECT_EQ(message->icon(), QMessageBox::Warning);
                      // Closes the box, which lets the blocked key click return.
                      QTest::keyClick(box, Qt::Key_Return);
                  });
        // The focus comes back once the window the box covered is active again.
        EXPECT_TRUE(QTest::qWaitForWindowActive(target->window()));
    }

    Numbers m_numbers;
    Other m_other;
    CPropertySheet m_sheet;
};

TEST_F(DataExchangeTest, ABadIntegerKeepsThePageCurrentWithTheBoxFocusedAndSelected)
{
    int result = 0;
    WithModal([&] { result = m_sheet.DoModal(); },
              [&](QWidget* sheet) {
                  auto* size = qobject_cast<QLineEdit*>(FindControl(sheet, 10));
                  auto* depth = qobject_cast<QLineEdit*>(FindControl(sheet, 11));
                  EXPECT_EQ(size->text(), QString("7"));
                  EXPECT_EQ(depth->text(), QString("-3"));
                  depth->setFocus();
                  depth->selectAll();
                  // The selection makes the typing replace "-3"; the space between the digits is
                  // what makes the text invalid.
                  QTest::keyClicks(depth, "4 4");
                  // Moves the focus away from the bad box, so finding it there later proves that
                  // the complaint put it back.
                  size->setFocus();
                  ExpectComplaint(size, Qt::Key_Tab, Qt::ControlModifier);
                  EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
                  EXPECT_EQ(QApplication::focusWidget(), depth);
                  EXPECT_EQ(depth->selectedText(), QString("4 4"));
                  // OK refuses the same way and the sheet stays.
                  ExpectComplaint(depth, Qt::Key_Return, Qt::NoModifier);
                  EXPECT_TRUE(sheet->isVisible());
                  // End drops the selection, so the two backspaces take one character each: "4 4",
                  // then "4 ", then "4".
                  QTest::keyClick(depth, Qt::Key_End);
                  QTest::keyClick(depth, Qt::Key_Backspace);
                  QTest::keyClick(depth, Qt::Key_Backspace);
                  QTest::keyClick(depth, Qt::Key_Tab, Qt::ControlModifier);
                  EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
                  // The second page is current now, and Return there ends the whole sheet with OK.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
              });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_numbers.m_size, 7);
    // The corrected text is what was saved; neither refused attempt ended the sheet.
    EXPECT_EQ(m_numbers.m_depth, 4);
}

TEST_F(DataExchangeTest, AComboStringSelectsByPrefixAndSavesTheSelectedEntrysText)
{
    WithModal([&] { m_sheet.DoModal(); },
              [&](QWidget* sheet) {
                  const HWND combo = HandleOf(FindControl(sheet, 12));
                  // "beta" picks entry 1, "Beta", and not "Beta Two", which shares the prefix.
                  EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL), 1);
                  ::SendMessage(combo, CB_SETCURSEL, 2);
                  QTest::mouseClick(FindControl(sheet, IDOK), Qt::LeftButton);
              });
    EXPECT_EQ(Utf8(m_numbers.m_choice), "Beta Two");
    // A drop-down list with nothing selected saves empty text.
    m_numbers.m_choice = u"Gamma";
    WithModal([&] { m_sheet.DoModal(); },
              [&](QWidget* sheet) {
                  EXPECT_EQ(::SendMessage(HandleOf(FindControl(sheet, 12)), CB_GETCURSEL), CB_ERR);
                  QTest::mouseClick(FindControl(sheet, IDOK), Qt::LeftButton);
              });
    // Saving overwrites the member, so "Gamma" is lost even though the user changed nothing.
    EXPECT_EQ(Utf8(m_numbers.m_choice), "");
}

}  // namespace
