// Menus: a dialog's menu bar above its client area, items chosen with the mouse, the keyboard
// and their shortcuts, each sending its command.
#include "platform/kit/menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/kit/dialog.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"

namespace {

// Runs a modal dialog that puts a menu bar on itself in OnInitDialog, and checks it from inside
// the modal loop. The dialog measures its edit and its own window before the bar goes on, so a
// test can compare those rectangles with what it finds once the dialog is showing. Chosen items
// come back through OnCommand, which collects their ids in order of arrival. The suite's set-up
// registers the template first, because the dialog is constructed from nothing but the template's
// id. Each driver lambda ends by pressing Escape, which closes the dialog.
constexpr int IDD_MENU_SAMPLE = 110;
// The ids run without a gap because OnCommand treats the whole span from kSave to kProperties as
// menu commands. A new item's id has to fall inside that span to be recorded.
constexpr int kSave = 100, kPublish = 101, kLocked = 102, kProperties = 103;

constexpr DialogControl kControls[] = {
    {IDC_STATIC, WC_STATIC, u"&Name:", 7, 8, 40, 8, SS_LEFT},
    {10, WC_EDIT, u"", 50, 6, 100, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {IDCANCEL, WC_BUTTON, u"Close", 110, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kSample = {
    IDD_MENU_SAMPLE, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION, u"Menus", 160, 50, 8, u"MS Sans Serif",
    kControls, {},
};

class Sample : public CDialog {
public:
    Sample() : CDialog(IDD_MENU_SAMPLE) {}
    std::vector<int> commands;
    // In client coordinates, unlike windowBefore, which stays in screen coordinates and is used
    // for its height alone.
    RECT editBefore = {};
    RECT windowBefore = {};
    BOOL setMenu = FALSE;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // All three calls must come before SetMenu. Taken later, the rectangles would already
        // include the bar's effect and the layout checks would compare the new layout with itself.
        GetDlgItem(10)->GetWindowRect(&editBefore);
        ScreenToClient(&editBefore);
        GetWindowRect(&windowBefore);
        const HMENU bar = CreateMenu();
        const HMENU file = CreatePopupMenu();
        // The tab splits the text: "&Save" becomes the label and "Ctrl+S" the item's working
        // shortcut, with no accelerator table involved.
        AppendMenuW(file, MF_STRING, kSave, u"&Save\tCtrl+S");
        AppendMenuW(file, MF_STRING, kPublish, u"P&ublish...");
        AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(file, MF_STRING | MF_GRAYED, kLocked, u"&Locked");
        const HMENU object = CreatePopupMenu();
        AppendMenuW(object, MF_STRING, kProperties, u"&Properties...");
        // With MF_POPUP the id argument carries the submenu's handle instead of a command id.
        AppendMenuW(bar, MF_POPUP, UINT_PTR(file), u"&File");
        AppendMenuW(bar, MF_POPUP, UINT_PTR(object), u"&Object");
        setMenu = ::SetMenu(m_hWnd, bar);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Ids outside the span, such as IDCANCEL from the Close button, must still reach CDialog,
        // or the dialog could not be closed.
        if (LOWORD(wParam) >= kSave && LOWORD(wParam) <= kProperties) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApplication();
        RegisterTemplates({&kSample});
    }
};

TEST_F(MenuTest, TheBarSitsAboveTheClientAreaWhoseControlsStayWhereTheyWere)
{
    Sample dialog;
    WithModal([&] { dialog.DoModal(); },
              [&](QWidget* window) {
                  EXPECT_TRUE(dialog.setMenu);
                  auto* bar = window->findChild<QMenuBar*>();
                  ASSERT_TRUE(bar);
                  EXPECT_TRUE(bar->isVisible());
                  EXPECT_EQ(bar->geometry().top(), 0);
                  RECT edit;
                  dialog.GetDlgItem(10)->GetWindowRect(&edit);
                  dialog.ScreenToClient(&edit);
                  // The edit keeps its top in client coordinates although the bar now takes the
                  // window's top, so the client origin must have moved down below the bar. The
                  // next check uses Qt's geometry, which counts from the top of the whole widget
                  // and so does show the shift.
                  EXPECT_EQ(edit.top, dialog.editBefore.top);
                  EXPECT_GE(FindControl(window, 10)->geometry().top(), bar->geometry().bottom());
                  RECT client;
                  dialog.GetClientRect(&client);
                  // Before the menu the client area was as high as the whole window, so the old
                  // window height is what the client must still have. The window grows by the
                  // bar's height instead of the client shrinking.
                  EXPECT_EQ(client.bottom, dialog.windowBefore.bottom - dialog.windowBefore.top);
                  EXPECT_EQ(window->height(), client.bottom + bar->height());
                  const QList<QAction*> menus = bar->actions();
                  ASSERT_EQ(menus.size(), 2);
                  EXPECT_EQ(menus[0]->text(), QString("&File"));
                  const QList<QAction*> items = menus[0]->menu()->actions();
                  ASSERT_EQ(items.size(), 4);
                  EXPECT_EQ(items[0]->text(), QString("&Save"));
                  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
                  EXPECT_TRUE(items[2]->isSeparator());
                  EXPECT_FALSE(items[3]->isEnabled());
                  EXPECT_TRUE(GetMenu(HandleOf(window)));
                  // A window has one menu bar.
                  const HMENU second = CreateMenu();
                  EXPECT_FALSE(::SetMenu(HandleOf(window), second));
                  EXPECT_FALSE(::SetMenu(HandleOf(FindControl(window, 10)), second));
                  // Both calls refused this menu, so no window holds it and the test destroys it
                  // itself.
                  DestroyMenu(second);
                  QTest::keyClick(window, Qt::Key_Escape);
              });
}

TEST_F(MenuTest, ItemsSendTheirCommandsFromTheMouseTheKeyboardAndTheirShortcuts)
{
    Sample dialog;
    WithModal([&] { dialog.DoModal(); },
              [&](QWidget* window) {
                  auto* bar = window->findChild<QMenuBar*>();
                  QMenu* object = bar->actions()[1]->menu();
                  // The mouse: open the menu, click the item.
                  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                                    bar->actionGeometry(bar->actions()[1]).center());
                  ASSERT_TRUE(WaitFor([&] { return object->isVisible(); }));
                  QTest::mouseClick(object, Qt::LeftButton, Qt::NoModifier,
                                    object->actionGeometry(object->actions()[0]).center());
                  EXPECT_TRUE(WaitFor([&] { return dialog.commands == std::vector<int>{kProperties}; }));
                  // The keyboard: Alt and the menu's letter, then the item's letter.
                  QMenu* file = bar->actions()[0]->menu();
                  // The key goes to whichever widget has the focus, not to the bar, since Alt+F
                  // has to work from inside the dialog's controls.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
                  ASSERT_TRUE(WaitFor([&] { return file->isVisible(); }));
                  QTest::keyClick(file, Qt::Key_U);
                  // Waiting for the count is enough here; the comparison after the shortcut checks
                  // which command it was.
                  EXPECT_TRUE(WaitFor([&] { return dialog.commands.size() == 2; }));
                  // The shortcut, with the menu closed.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
                  // Read without waiting, so the shortcut's command must have arrived by the time
                  // keyClick returns. The order is that of the three steps: 103 by mouse, 101 by
                  // keyboard, 100 by shortcut.
                  EXPECT_EQ(dialog.commands, (std::vector<int>{kProperties, kPublish, kSave}));
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
              });
}

}  // namespace
