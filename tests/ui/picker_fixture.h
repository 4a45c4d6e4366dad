// A colour picker on a window that records what the picker tells it, and the palette the
// picker drops down, driven through the platform's windows as a user drives them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "platform/draw/system_metrics.h"
#include "tests/support/dialog_driver.h"
#include "ui/color_picker.h"
#include "ui/color_picker_popup.h"

// Ties the pickers to their window: Make creates them under this id, and PickerParent's message
// map sends the clicks of this id to OnPickerClicked. A test opens the palette with Open, works it
// with MoveTo and Key, and then reads from the parent what it was told.
constexpr int kPickerId = 157;

// One message as PickerParent received it: the colour is its wParam and the id its lParam,
// unchecked, so that a test compares both with what it expects.
struct Heard {
    UINT message;
    COLORREF color;
    LPARAM id;
    friend bool operator==(const Heard& a, const Heard& b)
    {
        return a.message == b.message && a.color == b.color && a.id == b.id;
    }
};

// GoogleTest finds this by argument lookup and prints a failed comparison with it, instead of the
// bytes of the struct.
inline void PrintTo(const Heard& heard, std::ostream* out)
{
    // Indexed by the distance from UWM_COLOR_CHANGING, so the names must stand in the order of the
    // message numbers. PickerParent records no message outside that range.
    static const char* const names[] = { "CHANGING", "DROPDOWN", "CLOSEUP", "ACCEPT", "CANCEL" };
    *out << names[heard.message - UWM_COLOR_CHANGING] << "(0x" << std::hex << heard.color << std::dec << ", "
         << heard.id << ")";
}

class PickerParent : public CWnd {
public:
    std::vector<Heard> heard;
    int clicks = 0;

    // Records the message and still passes it on, so the base class goes on handling it and the
    // message map goes on working.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The range test relies on the colour messages being numbered in one run from CHANGING to
        // CANCEL.
        if (message >= UWM_COLOR_CHANGING && message <= UWM_COLOR_CANCEL)
            heard.push_back({ message, COLORREF(wParam), lParam });
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // What it heard after opening, without the highlighting on the way.
    std::vector<Heard> Endings() const
    {
        std::vector<Heard> endings;
        for (const Heard& h : heard)
            if (h.message == UWM_COLOR_CLOSEUP || h.message == UWM_COLOR_ACCEPT || h.message == UWM_COLOR_CANCEL)
                endings.push_back(h);
        return endings;
    }

protected:
    void OnPickerClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(PickerParent, CWnd)
    ON_BN_CLICKED(kPickerId, OnPickerClicked)
END_MESSAGE_MAP()
// clang-format on

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        ASSERT_TRUE(CreateTestWindow(parent, 500, 300, 100, 50));
        ASSERT_TRUE(Make(picker));
    }
    // Runs after a failed test too, so a resolution set by one test does not carry over to the
    // next.
    void TearDown() override { SetScreenResolution(0); }

    // Further pickers made by a test share the parent and the id with the first, so their messages
    // land in the same record.
    bool Make(CColorPicker& made, const CRect& where = CRect(10, 10, 90, 30))
    {
        return made.Create(u"Border", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, where, &parent, kPickerId);
    }

    // Clicks the picker and gives the palette it opened, which holds the capture.
    CColorPickerPopup* Open(CColorPicker& which)
    {
        QTest::mouseClick(WidgetOf(which.m_hWnd), Qt::LeftButton);
        // The palette is found by the capture alone and the cast is unchecked, so nothing else may
        // hold the capture at this point.
        auto* popup = static_cast<CColorPickerPopup*>(CWnd::FromHandlePermanent(::GetCapture()));
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted and
        // the caller still gets the null.
        EXPECT_NE(popup, nullptr) << "no palette holds the capture";
        return popup;
    }
    CColorPickerPopup* Open() { return Open(picker); }

    static QWindow* WindowOf(const CWnd* window) { return WidgetOf(window->m_hWnd)->windowHandle(); }
    static void MoveTo(const CWnd* popup, CPoint client)
    {
        // Sent to the window and not to a widget, so that the move takes Qt's usual way through
        // the platform's event handling.
        QTest::mouseMove(WindowOf(popup), QPoint(client.x, client.y));
    }
    static void Key(const CWnd* popup, Qt::Key key) { QTest::keyClick(WidgetOf(popup->m_hWnd), key); }

    // Declared before the picker, so that the picker is destroyed first, while its parent still
    // exists.
    PickerParent parent;
    CColorPicker picker;
};
