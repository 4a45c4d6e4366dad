// What a window leaves unanswered: a request of its class that the kit does not implement is
// reported, naming the class and the message; any other message it leaves is nothing to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/unimplemented_message.h"
#include "platform/kit/button.h"
#include "platform/kit/window.h"
#include "platform/kit/wnd.h"
#include "tests/support/dialog_driver.h"

namespace {

// Sends messages to child controls and compares what the unimplemented-message hook was told with
// what it should have been told. SetUp makes a parent window and installs a hook that appends to a
// list; TearDown puts the earlier hook back. One test expects a single report for each request of
// a control's own class, the other expects an empty list after messages that are not such
// requests.
struct Report {
    std::string className;
    UINT message;
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Report's namespace. A
// failed comparison then prints a report as "Button 0xf1".
void PrintTo(const Report& report, std::ostream* out)
{
    *out << report.className << " 0x" << std::hex << report.message;
}

class UnimplementedMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifndef NDEBUG
        GTEST_SKIP() << "a debug build stops at the fault";
#endif
        EnsureGuiApplication();
        ASSERT_TRUE(CreateTestWindow(parent, 200, 100));
        // The hook captures this fixture, so it must not stay installed after the test; the
        // previous one is kept for TearDown to restore.
        m_previous = SetUnimplementedMessageHook([this](const CString& className, UINT message) {
            reports.push_back({ ToUtf8(className.view()), message });
        });
    }
    void TearDown() override { SetUnimplementedMessageHook(m_previous); }

    // For a child window the menu argument carries the control id, here 7. The result may be null,
    // which the callers check before sending anything.
    HWND Make(const char16_t* className) const
    {
        return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent.m_hWnd,
            reinterpret_cast<HMENU>(UINT_PTR(7)));
    }

    CWnd parent;
    std::vector<Report> reports;

private:
    UnimplementedMessageHook m_previous;
};

TEST_F(UnimplementedMessageTest, ARequestOfTheWindowsClassThatNothingAnswersIsReported)
{
    const struct {
        const char16_t* className;
        UINT message;
        const char* what;
    } cases[] = {
        { u"Button", 0x00F1, "BM_SETCHECK" },
        { u"Edit", 0x00CC, "EM_SETPASSWORDCHAR" },
        { u"ComboBox", 0x0141, "CB_LIMITTEXT" },
        { u"ComboBox", 0x0142, "CB_SETEDITSEL" },
        { u"SysListView32", 0x1000 + 95, "LVM_GETCOLUMNW" },
    };
    for (const auto& c : cases) {
        // The list is shared by all rows. It is cleared before the control is made, so a report
        // raised during creation would also fail the row.
        reports.clear();
        const HWND window = Make(c.className);
        ASSERT_TRUE(window) << c.what;
        EXPECT_EQ(::SendMessage(window, c.message, 1, 2), 0) << c.what;
        EXPECT_EQ(reports, (std::vector<Report> { { ToUtf8(std::u16string_view(c.className)), c.message } })) << c.what;
        DestroyWindow(window);
    }
}

TEST_F(UnimplementedMessageTest, OtherMessagesAWindowLeavesAreNothingToDo)
{
    const HWND button = Make(u"Button");
    ASSERT_TRUE(button);
    // The class decides, not the number alone: 0x0141 is reported for a ComboBox in the test
    // above, but means nothing to a Button and must pass silently.
    for (const UINT message : { UINT(WM_USER + 500), UINT(0x0113), UINT(0x0141), UINT(WM_SIZE), UINT(WM_KEYDOWN) })
        EXPECT_EQ(::SendMessage(button, message, 0, 0), 0) << message;
    // Requests the class does answer.
    EXPECT_EQ(::SendMessage(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(reports, std::vector<Report>());
}

} // namespace
