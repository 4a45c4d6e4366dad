// Window objects: message maps and their order, reflected notifications, private messages
// between windows, the order of destruction, self-deleting windows, handles, capture, styles
// and run-time classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/kit/button.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/wnd.h"

namespace {

// Numbers above WM_USER are free for private use, so no system message shares this one. The next
// number up is sent as well, as a message that no map in this file names.
constexpr UINT UWM_PING = WM_USER + 1001;

// Log shared by the handlers of the test classes. The tests compare the whole vector, so the
// fixture empties it before each test, and a test that checks twice has to clear it in between.
std::vector<std::string> g_events;

// Registers a class with no styles, cursor, brush or icon. The name is made up by the call and
// begins with "Afx", which the handle test reads back.
LPCWSTR PlainClass()
{
    return AfxRegisterWndClass(0);
}

class Base : public CWnd {
public:
    int pings = 0;
    // Ignores lParam and adds 100, so the result tells which map answered: the pair (5, 1) gives
    // 105 here and 6 in Derived.
    LRESULT OnPing(WPARAM wParam, LPARAM) { return LRESULT(wParam) + 100; }
    void OnClicked() { g_events.push_back("base clicked"); }

protected:
    DECLARE_MESSAGE_MAP()
};

// Lookup goes on to CWnd when no entry here matches. The click entry holds for control id 7 alone,
// so a button with another id would not reach OnClicked.
BEGIN_MESSAGE_MAP(Base, CWnd)
    ON_MESSAGE(UWM_PING, OnPing)
    ON_BN_CLICKED(7, OnClicked)
END_MESSAGE_MAP()

// Its own entry for the same message comes before its base's.
class Derived : public Base {
public:
    // Hides the base's function rather than overriding it, as OnPing is not virtual. The entry in
    // Base's map still points to Base::OnPing, so without an entry of its own this class would
    // answer as its base does.
    LRESULT OnPing(WPARAM wParam, LPARAM lParam) { return LRESULT(wParam) + lParam; }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Derived, Base)
    ON_MESSAGE(UWM_PING, OnPing)
END_MESSAGE_MAP()

// A button that keeps its clicks to itself.
class SelfishButton : public CButton {
public:
    void OnClicked() { g_events.push_back("button clicked"); }

protected:
    DECLARE_MESSAGE_MAP()
};

// A button's click is notified to its parent, which first offers it back to the button. The
// reflected entry takes it there, so the parent's own entry for that id does not run.
BEGIN_MESSAGE_MAP(SelfishButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class Recorder : public CWnd {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) {}

protected:
    // Logs before calling the base, so the entries show the order in which windows are told, not
    // the order in which they finish.
    void OnDestroy()
    {
        g_events.push_back(m_name + " destroy");
        CWnd::OnDestroy();
    }
    // The name is logged first because CWnd::OnNcDestroy ends in PostNcDestroy, where SelfDeleting
    // deletes the object. No member may be touched after that call.
    void OnNcDestroy()
    {
        g_events.push_back(m_name + " ncdestroy");
        CWnd::OnNcDestroy();
    }
    std::string m_name;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Recorder, CWnd)
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// A heap window that deletes itself once its window is gone.
class SelfDeleting : public Recorder {
public:
    SelfDeleting() : Recorder("popup") {}
    ~SelfDeleting() override { g_events.push_back("popup deleted"); }
    // The last call a window makes on its object, so nothing uses the object afterwards. Such an
    // object must come from new and must not be deleted by its creator too.
    void PostNcDestroy() override { delete this; }
};

class Refusing : public CWnd {
protected:
    // A result of -1 from the create handler makes the creation fail, and CreateEx then returns
    // false.
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Refusing, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class Creatable : public CWnd {
    // Gives the class a run-time record that can also make objects, which takes a constructor
    // without arguments. The matching IMPLEMENT macro enters it under its name.
    DECLARE_DYNCREATE(Creatable)
};
IMPLEMENT_DYNCREATE(Creatable, CWnd)

class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget, and each window here is backed
        // by a widget.
        EnsureGuiApplication();
        g_events.clear();
    }
};

using MessageMapTest = Fixture;
using DestructionTest = Fixture;
using HandleTest = Fixture;

TEST_F(MessageMapTest, TheClassesOwnEntryComesBeforeItsBasesAndPrivateMessagesReachOtherWindows)
{
    Base base;
    Derived derived;
    ASSERT_TRUE(base.CreateEx(0, PlainClass(), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(derived.CreateEx(0, PlainClass(), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // SendMessage calls the window's procedure directly and returns the handler's result, so these
    // hidden windows need no event loop to answer.
    EXPECT_EQ(::SendMessage(base.m_hWnd, UWM_PING, 5, 1), 105);
    EXPECT_EQ(::SendMessage(derived.m_hWnd, UWM_PING, 5, 1), 6);
    // A message nobody maps goes to the window's own procedure.
    EXPECT_EQ(::SendMessage(derived.m_hWnd, UWM_PING + 1, 5, 1), 0);
}

TEST_F(MessageMapTest, AReflectedClickIsConsumedByTheButtonAndAPlainOneReachesTheParent)
{
    Base parent;
    ASSERT_TRUE(parent.CreateEx(0, PlainClass(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    SelfishButton selfish;
    // Both buttons carry id 7, so the parent's one entry would match either. What differs is only
    // whether the button takes the reflected click first.
    ASSERT_TRUE(selfish.Create(u"&Selfish", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 80, 20}, &parent, 7));
    CButton plain;
    ASSERT_TRUE(plain.Create(u"Plain", WS_CHILD | WS_VISIBLE, {0, 30, 80, 50}, &parent, 7));

    // With no position given, the click lands in the middle of the widget.
    QTest::mouseClick(WidgetOf(selfish.m_hWnd), Qt::LeftButton);
    EXPECT_EQ(g_events, std::vector<std::string>{"button clicked"});
    g_events.clear();
    QTest::mouseClick(WidgetOf(plain.m_hWnd), Qt::LeftButton);
    EXPECT_EQ(g_events, std::vector<std::string>{"base clicked"});
    // The ampersand marks the mnemonic and is no part of the name that assistive technology reads.
    EXPECT_EQ(WidgetOf(selfish.m_hWnd)->accessibleName(), QString("Selfish"));
}

TEST_F(DestructionTest, ParentsHearOfItFirstChildrenLastAndAPopupDeletesItself)
{
    Recorder parent("parent");
    ASSERT_TRUE(parent.CreateEx(0, PlainClass(), u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    Recorder child("child");
    // For a child window the menu argument carries the control id, hence the cast of 3.
    ASSERT_TRUE(child.CreateEx(0, PlainClass(), u"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                               reinterpret_cast<HMENU>(UINT_PTR(3))));
    // Not deleted here: given the parent's handle with WS_POPUP, it is owned by that window, goes
    // with it and then frees itself. The pointer dangles once the parent is destroyed.
    auto* popup = new SelfDeleting;
    ASSERT_TRUE(popup->CreateEx(0, PlainClass(), u"", WS_POPUP, 0, 0, 10, 10, parent.m_hWnd, nullptr));
    // Copied now because m_hWnd is null after the destruction, while the old values are still
    // needed to ask about.
    const HWND parentHandle = parent.m_hWnd;
    const HWND childHandle = child.m_hWnd;

    EXPECT_TRUE(parent.DestroyWindow());
    // Windows it owns go first; then the parent before its child, and the other way round.
    const std::vector<std::string> expected = {"popup destroy",  "popup ncdestroy", "popup deleted",
                                               "parent destroy", "child destroy",   "child ncdestroy",
                                               "parent ncdestroy"};
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(parent.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(parentHandle));
    EXPECT_FALSE(IsWindow(childHandle));
    EXPECT_EQ(::SendMessage(childHandle, WM_GETTEXTLENGTH), 0);
    // Qt carries out deleteLater only from an event loop or when such events are sent by hand. The
    // handle must stay dead after that as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsWindow(parentHandle));
}

TEST_F(DestructionTest, AnObjectThatGoesFirstTakesItsWindowWithIt)
{
    HWND handle = nullptr;
    {
        // The inner block ends the object without a call to DestroyWindow. The handle is declared
        // outside it so that it can still be asked about.
        Recorder window("window");
        ASSERT_TRUE(window.CreateEx(0, PlainClass(), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        handle = window.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(HandleTest, AControlIsFoundByItsIdAfterOthersOfItsIdCameAndWent)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, PlainClass(), u"", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr));
    // Held by pointer so that it can be destroyed in the middle of the test, taking its window
    // along.
    auto first = std::make_unique<CButton>();
    ASSERT_TRUE(first->Create(u"1", WS_CHILD | BS_PUSHBUTTON, {0, 0, 10, 10}, &parent, 7));
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 7), first->m_hWnd);
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 8), nullptr);

    // Of two of one id the first is found, and once it goes, the other.
    CButton second;
    ASSERT_TRUE(second.Create(u"2", WS_CHILD | BS_PUSHBUTTON, {0, 0, 10, 10}, &parent, 7));
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 7), first->m_hWnd);
    // Asked twice, so an answer kept from the first lookup has to agree with a fresh one.
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 7), first->m_hWnd);
    first.reset();
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 7), second.m_hWnd);

    // A control that changed its id is no longer found by the old one.
    SetWindowLongPtrW(second.m_hWnd, GWL_ID, 9);
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 7), nullptr);
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 9), second.m_hWnd);
}

TEST_F(DestructionTest, ACreateHandlerThatRefusesLeavesNoWindow)
{
    Refusing window;
    // A refused creation also resets m_hWnd, so the object holds no handle to a window that is
    // gone.
    EXPECT_FALSE(window.CreateEx(0, PlainClass(), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST_F(HandleTest, HandlesAreWidgetsAndCarryTheirClassStylesAndIds)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, PlainClass(), u"Caption", WS_POPUP, 5, 6, 100, 80, nullptr, nullptr));
    CButton button;
    // The rectangle is left, top, right, bottom, so the button is 50 wide and 20 high.
    ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, {10, 20, 60, 40}, &parent, 42));

    EXPECT_EQ(HandleOf(WidgetOf(button.m_hWnd)), button.m_hWnd);
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 42), button.m_hWnd);
    // The member function gives the C++ object where the global one gives a handle. It must be the
    // very object that created the window, not a temporary one.
    EXPECT_EQ(parent.GetDlgItem(42), &button);
    EXPECT_EQ(button.GetDlgCtrlID(), 42);
    EXPECT_EQ(button.GetParent(), &parent);
    char16_t name[64];
    EXPECT_EQ(GetClassNameW(button.m_hWnd, name, 64), 6);
    EXPECT_EQ(CString(name), CString(u"Button"));
    // A buffer of 4 takes three characters and the ending zero, so the generated name is cut to
    // "Afx" and 3 is returned.
    EXPECT_EQ(GetClassNameW(parent.m_hWnd, name, 4), 3);
    EXPECT_EQ(CString(name), CString(u"Afx"));

    RECT client;
    parent.GetClientRect(&client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 80);
    RECT placed;
    // Screen coordinates, so they include the parent's place. With its client area at (5, 6) the
    // button is at 15, 26, 65, 46, and ScreenToClient brings both corners back to 10, 20, 60, 40.
    button.GetWindowRect(&placed);
    parent.ScreenToClient(&placed);
    EXPECT_EQ(CRect(placed), CRect(10, 20, 60, 40));

    EXPECT_EQ(button.GetStyle() & (WS_VISIBLE | BS_TYPEMASK), WS_VISIBLE | BS_PUSHBUTTON);
    // ModifyStyle returns whether the style changed, so the same call a second time returns false.
    // Adding the bits is enough because BS_PUSHBUTTON is 0; another type would first have to be
    // removed through BS_TYPEMASK.
    EXPECT_TRUE(button.ModifyStyle(0, BS_OWNERDRAW));
    EXPECT_FALSE(button.ModifyStyle(0, BS_OWNERDRAW));
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    // The result is whether the window was disabled before, so false is right for an enabled one.
    EXPECT_FALSE(button.EnableWindow(FALSE));
    EXPECT_FALSE(button.IsWindowEnabled());
    EXPECT_TRUE(button.GetStyle() & WS_DISABLED);

    CString text;
    parent.GetWindowText(text);
    EXPECT_EQ(text, CString(u"Caption"));
    button.SetWindowText(u"&Go");
    // The length counts the ampersand, which is part of the text.
    EXPECT_EQ(button.GetWindowTextLength(), 3);
}

TEST_F(HandleTest, AWidgetWithoutARecordIsAWindowWithATemporaryObject)
{
    QWidget host;
    host.setWindowTitle("Host");
    const HWND hwnd = HandleOf(&host);
    EXPECT_TRUE(IsWindow(hwnd));
    // A handle without a CWnd of its own gets a temporary object, the same one when asked again.
    // FromHandlePermanent looks only among objects attached to their windows and finds none.
    CWnd* temporary = CWnd::FromHandle(hwnd);
    ASSERT_TRUE(temporary);
    EXPECT_EQ(CWnd::FromHandle(hwnd), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(GetWindowText(hwnd), CString(u"Host"));

    SetMainWindow(hwnd);
    EXPECT_EQ(GetMainWindow(), hwnd);
    EXPECT_EQ(AfxGetMainWnd(), temporary);
    // The main window is state of the whole program, so it is cleared before the host widget goes
    // out of scope.
    SetMainWindow(nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

// A window's handle dies with it: a window made later, even in the widget memory the old one
// left, has a handle of its own, and the old handle reaches nothing.
TEST_F(HandleTest, TheHandleOfAGoneWindowNamesNoWindowMadeAfterIt)
{
    std::vector<HWND> gone;
    for (int i = 0; i < 4; ++i) {
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, PlainClass(), u"old", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        gone.push_back(window.m_hWnd);
        window.DestroyWindow();
        EXPECT_FALSE(IsWindow(gone.back()));
    }
    auto host = std::make_unique<QWidget>();
    gone.push_back(HandleOf(host.get()));
    host.reset();
    // Carries out pending deletions, so that the widgets' memory is free for the windows made
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    std::vector<std::unique_ptr<CWnd>> made;
    std::vector<std::unique_ptr<QWidget>> hosts;
    // The new windows are kept alive, 80 in all, so each takes memory of its own and some may land
    // where an old one was. A handle that was merely an address could then repeat.
    for (int i = 0; i < 40; ++i) {
        made.push_back(std::make_unique<CWnd>());
        ASSERT_TRUE(made.back()->CreateEx(0, PlainClass(), u"new", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        hosts.push_back(std::make_unique<QWidget>());
        for (HWND old : gone) {
            EXPECT_NE(made.back()->m_hWnd, old);
            EXPECT_NE(HandleOf(hosts.back().get()), old);
        }
    }
    for (HWND old : gone) {
        EXPECT_FALSE(IsWindow(old));
        EXPECT_EQ(WidgetOf(old), nullptr);
        // Unlike a live widget without an object, a dead handle gets no temporary object either.
        EXPECT_EQ(CWnd::FromHandle(old), nullptr);
        EXPECT_EQ(::SendMessage(old, WM_GETTEXTLENGTH), 0);
        EXPECT_EQ(GetWindowText(old), CString());
    }
}

TEST_F(HandleTest, TheCaptureIsSharedAndFollowsTheMouseGrab)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, PlainClass(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    // SetCapture returns the window that had the capture before, here none.
    EXPECT_EQ(::SetCapture(window.m_hWnd), nullptr);
    EXPECT_EQ(::GetCapture(), window.m_hWnd);
    EXPECT_EQ(QWidget::mouseGrabber(), WidgetOf(window.m_hWnd));
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(::GetCapture(), nullptr);
    // Destroying the window lets go of the capture.
    window.SetCapture();
    window.DestroyWindow();
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(RuntimeClassTest, ClassesAreFoundAndMadeByName)
{
    EXPECT_EQ(CRuntimeClass::FromName("Creatable"), RUNTIME_CLASS(Creatable));
    EXPECT_EQ(CRuntimeClass::FromName(u"Creatable"), RUNTIME_CLASS(Creatable));
    EXPECT_EQ(CRuntimeClass::FromName("Nothing"), nullptr);
    // The object has no window, only its class, so no application is needed. The caller owns it
    // and deletes it below.
    CObject* made = CRuntimeClass::CreateObject("Creatable");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(Creatable)));
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CButton)));
    delete made;
    // A class that is only dynamic is found but not made.
    EXPECT_EQ(CRuntimeClass::FromName("CButton"), RUNTIME_CLASS(CButton));
    EXPECT_EQ(CRuntimeClass::CreateObject("CButton"), nullptr);
}

}  // namespace
