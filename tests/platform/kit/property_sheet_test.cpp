// Property sheets: tabs and buttons, pages made when first shown, the notifications each page
// gets, Help, the keys that switch pages, OK and Cancel.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "platform/kit/data_exchange.h"
#include "platform/base/dialog_template.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/property_sheet.h"
#include "platform/kit/qt_window.h"
#include "platform/base/resources.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Runs a two-page property sheet modally and drives it with keys, clicks and messages. Page counts
// the calls it gets and lists its notification codes, so a test can look at them while the sheet
// is up or after it has closed. The fixture gives the pages the values 11 and 22 and adds them to
// the sheet; Run then shows it and returns DoModal's result once the test's lambda has closed it.
// A page's window and its data exchange come only with its first showing, and several tests rest
// on that.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD | WS_CAPTION;
constexpr DialogControl kFirstControls[] = {
    {IDC_STATIC, WC_STATIC, u"&Width:", 7, 8, 40, 8, SS_LEFT},
    {10, WC_EDIT, u"", 50, 6, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {30, WC_BUTTON, u"&Go", 120, 6, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DialogControl kSecondControls[] = {
    {IDC_STATIC, WC_STATIC, u"&Height:", 7, 8, 40, 8, SS_LEFT},
    {20, WC_EDIT, u"", 50, 6, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
};
const DialogTemplate kFirst = {200, kPageStyle, u"First", 180, 60, 8, u"MS Sans Serif", kFirstControls, {}};
const DialogTemplate kSecond = {201, kPageStyle, u"Second", 150, 90, 8, u"MS Sans Serif", kSecondControls, {}};

class Page : public CPropertyPage {
public:
    // The control is the id of the edit that DoDataExchange ties to m_value, so it has to exist in
    // the template named by id: 10 in the first, 20 in the second.
    Page(UINT id, int control) : CPropertyPage(id), m_control(control) {}
    int m_value = 0;
    int inits = 0, exchanges = 0, oks = 0, cancels = 0, helps = 0, goes = 0;
    std::vector<UINT> notifications;

protected:
    BOOL OnInitDialog() override
    {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
    // Runs in both directions, filling the edit from m_value when the page is made and reading it
    // back later. A count of zero therefore shows that the page's value was neither displayed nor
    // read.
    void DoDataExchange(CDataExchange* dx) override
    {
        ++exchanges;
        DDX_Text(dx, m_control, m_value);
    }
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
    // The code is recorded before the base class acts on it, so the list keeps the order of
    // arrival even if handling one notification leads to another.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        notifications.push_back(code);
        if (code == PSN_HELP)
            ++helps;
        return CPropertyPage::OnNotify(wParam, lParam, result);
    }
    void OnGo() { ++goes; }
    DECLARE_MESSAGE_MAP()

private:
    int m_control;
};

BEGIN_MESSAGE_MAP(Page, CPropertyPage)
    ON_BN_CLICKED(30, OnGo)
END_MESSAGE_MAP()

class PropertySheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApplication();
        RegisterTemplates({&kFirst, &kSecond});
    }

    PropertySheetTest() : m_sheet(u"Sheet")
    {
        m_first.m_value = 11;
        m_second.m_value = 22;
        // Only the first page asks for help. The sheet's own PSH_HASHELP makes the button appear,
        // while this flag decides whether it is enabled for the page on show.
        m_first.m_psp.dwFlags |= PSP_HASHELP;
        m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
    }

    // Blocks until the sheet closes, so act has to end by closing it, with Escape, Return or a
    // click on OK.
    int Run(const std::function<void(QWidget*)>& act)
    {
        int result = 0;
        WithModal([&] { result = m_sheet.DoModal(); }, act);
        return result;
    }

    static QTabBar* Tabs(QWidget* sheet) { return sheet->findChild<QTabBar*>(); }
    static QWidget* Focus() { return QApplication::focusWidget(); }

    Page m_first{200, 10};
    Page m_second{201, 20};
    // Declared after the pages, so it is destroyed before them. APageMayGoBeforeItsSheet covers
    // the opposite order.
    CPropertySheet m_sheet;
};

TEST_F(PropertySheetTest, TabsCarryThePagesCaptionsAndTheButtonsFollowTheFlags)
{
    Run([&](QWidget* sheet) {
        EXPECT_EQ(sheet->windowTitle(), QString("Sheet"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name), QString("Sheet"));
        ASSERT_TRUE(Tabs(sheet));
        EXPECT_EQ(Tabs(sheet)->count(), 2);
        EXPECT_EQ(Tabs(sheet)->tabText(0), QString("First"));
        EXPECT_EQ(Tabs(sheet)->tabText(1), QString("Second"));
        EXPECT_TRUE(FindControl(sheet, IDOK));
        EXPECT_TRUE(FindControl(sheet, IDCANCEL));
        EXPECT_TRUE(FindControl(sheet, IDHELP));
        // PSH_NOAPPLYNOW takes the Apply button away altogether instead of disabling it.
        EXPECT_FALSE(FindControl(sheet, ID_APPLY_NOW));
        EXPECT_EQ(FindControl(sheet, IDOK)->accessibleName(), QString("OK"));
        // The edit has no text of its own to be named by. Its name comes from the label before it,
        // "&Width:", without the ampersand and the colon.
        EXPECT_EQ(FindControl(sheet, 10)->accessibleName(), QString("Width"));
        EXPECT_EQ(Focus(), FindControl(sheet, 10));
        SaveScreenshot(sheet, "property_sheet_sample");
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
}

TEST_F(PropertySheetTest, APageIsMadeWhenFirstShownAndOneNeverShownKeepsItsValues)
{
    const int result = Run([&](QWidget* sheet) {
        EXPECT_EQ(m_first.inits, 1);
        EXPECT_EQ(m_second.inits, 0);
        // No window exists for the second page yet, so there is nothing for OK to read from it
        // later.
        EXPECT_FALSE(m_second.m_hWnd);
        QLineEdit* width = qobject_cast<QLineEdit*>(FindControl(sheet, 10));
        EXPECT_EQ(width->text(), QString("11"));
        width->selectAll();
        QTest::keyClicks(width, "42");
        // Return in an edit presses the sheet's OK, which reads "42" back into m_first.m_value
        // before the sheet closes.
        QTest::keyClick(width, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_first.m_value, 42);
    EXPECT_EQ(m_first.oks, 1);
    EXPECT_EQ(m_second.exchanges, 0);
    EXPECT_EQ(m_second.oks, 0);
    EXPECT_EQ(m_second.m_value, 22);
    // The page's window is gone once DoModal returns, but the page object and its value live on.
    EXPECT_FALSE(m_first.m_hWnd);
}

TEST_F(PropertySheetTest, CtrlTabAndCtrlPageKeysSwitchPagesAndInitialiseEachOnce)
{
    Run([&](QWidget* sheet) {
        // Each step starts from the page the previous one left, so the rows cannot be reordered
        // freely. With two pages both directions wrap: Ctrl+Tab on page 1 leads to 0, and
        // Ctrl+Shift+Tab on page 0 leads to 1. Shift+Tab may arrive as Key_Backtab or as Key_Tab
        // with Shift, and both must work.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int page;
        } steps[] = {
            {Qt::Key_Tab, Qt::ControlModifier, 1},
            {Qt::Key_Tab, Qt::ControlModifier, 0},
            {Qt::Key_PageDown, Qt::ControlModifier, 1},
            {Qt::Key_PageUp, Qt::ControlModifier, 0},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
            {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        };
        for (const auto& step : steps) {
            QTest::keyClick(Focus(), step.key, step.modifiers);
            EXPECT_EQ(m_sheet.GetActiveIndex(), step.page);
            EXPECT_EQ(Tabs(sheet)->currentIndex(), step.page);
            // Switching also moves the focus into the new page's edit, which is where the next key
            // is sent.
            EXPECT_EQ(Focus(), FindControl(sheet, step.page == 0 ? 10 : 20));
        }
        EXPECT_EQ(m_first.inits, 1);
        EXPECT_EQ(m_second.inits, 1);
        // A click on a tab switches too.
        QTest::mouseClick(Tabs(sheet), Qt::LeftButton, Qt::NoModifier, Tabs(sheet)->tabRect(1).center());
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    // Both pages were made, so both are cancelled, although only the second was showing when
    // Escape was pressed.
    EXPECT_EQ(m_first.cancels, 1);
    EXPECT_EQ(m_second.cancels, 1);
    EXPECT_EQ(m_first.oks + m_second.oks, 0);
}

TEST_F(PropertySheetTest, TabGoesThroughThePageTheButtonsAndTheTabs)
{
    Run([&](QWidget* sheet) {
        // The focus starts in edit 10, so the list begins with the stop after it and ends back at
        // it, which proves the ring closes after six steps.
        QWidget* order[] = {FindControl(sheet, 30), FindControl(sheet, IDOK), FindControl(sheet, IDCANCEL),
                            FindControl(sheet, IDHELP), Tabs(sheet), FindControl(sheet, 10)};
        for (QWidget* next : order) {
            QTest::keyClick(Focus(), Qt::Key_Tab);
            EXPECT_EQ(Focus(), next) << (next ? next->metaObject()->className() : "none");
        }
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
}

TEST_F(PropertySheetTest, HelpNotifiesTheCurrentPageWhichMustAskForIt)
{
    Run([&](QWidget* sheet) {
        QWidget* help = FindControl(sheet, IDHELP);
        EXPECT_TRUE(help->isEnabled());
        QTest::mouseClick(help, Qt::LeftButton);
        EXPECT_EQ(m_first.helps, 1);
        // Makes and shows the second page, which lacks PSP_HASHELP, so the button must turn
        // disabled without being pressed.
        m_sheet.SetActivePage(1);
        EXPECT_FALSE(help->isEnabled());
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
    // Cancel asks the current page only, and resets every page that was made.
    const std::vector<UINT> expected = {PSN_SETACTIVE, PSN_HELP, PSN_KILLACTIVE, PSN_RESET};
    EXPECT_EQ(m_second.notifications, (std::vector<UINT>{PSN_SETACTIVE, PSN_QUERYCANCEL, PSN_RESET}));
    // PSN_KILLACTIVE comes from leaving for the second page. PSN_RESET still arrives after it,
    // since the page's window stays alive while hidden.
    EXPECT_EQ(m_first.notifications, expected);
}

TEST_F(PropertySheetTest, MessagesFromOutsideShowAPageAndNameTheCurrentOne)
{
    Run([&](QWidget* sheet) {
        const HWND window = HandleOf(sheet);
        EXPECT_EQ(::SendMessage(window, PSM_GETCURRENTPAGEHWND), LRESULT(m_first.m_hWnd));
        EXPECT_TRUE(::SendMessage(window, PSM_SETCURSEL, 1));
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
        EXPECT_EQ(::SendMessage(window, PSM_GETCURRENTPAGEHWND), LRESULT(m_second.m_hWnd));
        // Valid indexes are 0 and 1, so 2 is refused.
        EXPECT_FALSE(::SendMessage(window, PSM_SETCURSEL, 2));
        // A page that does not let go keeps the sheet on it.
        qobject_cast<QLineEdit*>(FindControl(sheet, 20))->setText("x");
        // "x" cannot be read as a number, so the attempt to leave puts up a message box inside
        // SendMessage. That call blocks until the box is dismissed, hence a second WithModal
        // nested in the first.
        WithModal([&] { EXPECT_FALSE(::SendMessage(window, PSM_SETCURSEL, 0)); },
                  [](QWidget* message) { QTest::keyClick(message, Qt::Key_Escape); });
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
        // Cancelling does not need the edit's text to be valid, so the "x" does not keep the sheet
        // open.
        QTest::keyClick(sheet, Qt::Key_Escape);
    });
}

TEST_F(PropertySheetTest, EnterPressesThePagesFocusedButtonRatherThanOk)
{
    const int result = Run([&](QWidget* sheet) {
        QWidget* go = FindControl(sheet, 30);
        go->setFocus();
        // Return goes to the focused button instead of OK, so the sheet must still be visible
        // afterwards. Alt+G, from the caption "&Go", then presses it a second time.
        QTest::keyClick(go, Qt::Key_Return);
        EXPECT_EQ(m_first.goes, 1);
        EXPECT_TRUE(sheet->isVisible());
        QTest::keyClick(Focus(), Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(m_first.goes, 2);
        QTest::mouseClick(FindControl(sheet, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(PropertySheetTest, APageMayGoBeforeItsSheet)
{
    CPropertySheet sheet(u"Sheet");
    {
        // The inner scope destroys the page while the sheet still lists it. The page has to take
        // itself off, or the sheet would keep a dangling pointer; the count in m_psh has to follow
        // as well.
        Page page(200, 10);
        sheet.AddPage(&page);
        EXPECT_EQ(sheet.GetPageCount(), 1);
    }
    EXPECT_EQ(sheet.GetPageCount(), 0);
    EXPECT_EQ(sheet.m_psh.nPages, 0u);
}

}  // namespace
