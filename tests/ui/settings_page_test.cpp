// The Settings page in a sheet of its own, worked with the keyboard: the values it opens with,
// the lists it fills from the installed fonts and the icon font library, the icon names of
// each family, and what OK hands back - also for values no list entry stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QKeyEvent>
#include <QTest>

#include "icons/fallback_icon_characters.h"
#include "icons/font_awesome_icons.h"
#include "icons/material_icons.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/property_sheet.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/up_down.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "tests/support/test_font.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"
#include "ui/color_picker.h"
#include "ui/settings_page.h"

namespace {

namespace fs = std::filesystem;
using Page = CSettingsPage;

// Pairs a box with the page's member behind it. The tests walk the table to fill the members, read
// the boxes, type into them and check what OK handed back, so a box given the wrong member shows
// as a wrong number.
struct IntegerBox {
    int id;
    int Page::*value;
};
// In the order the page exchanges them.
constexpr IntegerBox kBoxes[] = {
    { IDC_BORDER_WIDTH, &Page::m_borderWidth },
    { IDC_PADDING_H, &Page::m_paddingH },
    { IDC_PADDING_V, &Page::m_paddingV },
    { IDC_ICON_SIZE, &Page::m_iconSize },
    { IDC_CONTROLS_OFFSET, &Page::m_controlsOffset },
    { IDC_OPACITY, &Page::m_opacity },
    { IDC_SHADOW_OFFSET_X, &Page::m_shadowOffsetX },
    { IDC_SHADOW_OFFSET_Y, &Page::m_shadowOffsetY },
    { IDC_SHADOW_BLUR, &Page::m_shadowBlur },
    { IDC_SHADOW_ALPHA, &Page::m_shadowAlpha },
    { IDC_DURATION, &Page::m_duration },
    { IDC_BACKGROUND_ALPHA, &Page::m_backgroundAlpha },
    { IDC_ANGLE_X, &Page::m_angleX },
    { IDC_ANGLE_Y, &Page::m_angleY },
    { IDC_ANGLE_Z, &Page::m_angleZ },
    { IDC_PERSPECTIVE, &Page::m_perspective },
};

// Pairs a colour button with the page's member, whose colour the attached CColorPicker must hold
// when the page opens.
struct ColorButton {
    int id;
    COLORREF Page::*color;
};
constexpr ColorButton kColors[] = {
    { IDC_BACKGROUND_COLOR, &Page::m_backgroundColor },
    { IDC_TEXT_COLOR, &Page::m_textColor },
    { IDC_BORDER_COLOR, &Page::m_borderColor },
    { IDC_ICON_COLOR, &Page::m_iconColor },
    { IDC_SHADOW_COLOR, &Page::m_shadowColor },
};

// Both limits can be reached. They bind the arrows and not the typing: a horizontal padding typed
// as -300 is handed back as it is, though its arrows end at -99.
struct SpinRange {
    int id;
    int lower;
    int upper;
};
// The perspective box has no entry here, as the tables hold no spin button for it.
constexpr SpinRange kSpinRanges[] = {
    { IDC_BORDER_WIDTH_SPIN, 0, 99 },
    { IDC_DURATION_SPIN, 0, 10000 },
    { IDC_ANGLE_X_SPIN, 0, 360 },
    { IDC_ANGLE_Y_SPIN, 0, 360 },
    { IDC_ANGLE_Z_SPIN, 0, 360 },
    { IDC_OPACITY_SPIN, 0, 100 },
    { IDC_PADDING_H_SPIN, -99, 99 },
    { IDC_PADDING_V_SPIN, -99, 99 },
    { IDC_BACKGROUND_ALPHA_SPIN, 0, 255 },
    { IDC_ICON_SIZE_SPIN, 8, 256 },
    { IDC_CONTROLS_OFFSET_SPIN, -999, 999 },
    { IDC_SHADOW_ALPHA_SPIN, 0, 255 },
    { IDC_SHADOW_OFFSET_X_SPIN, 0, 255 },
    { IDC_SHADOW_OFFSET_Y_SPIN, 0, 255 },
    { IDC_SHADOW_BLUR_SPIN, 0, 255 },
};

// Runs a CSettingsPage alone in a sheet. Prepare fills the page, Show runs it modally, the helpers
// work its controls through the keyboard, and after OK the test reads the page's members. The
// installed fonts are shared by the suite, while the icon font library is a folder made for each
// test.
class SettingsPageTest : public ::testing::Test {
protected:
    // The font tests expect both Arial and Arial Black, so the two are registered here and need
    // not be on the machine.
    static void SetUpTestSuite()
    {
        EnsureGuiApplication();
        ASSERT_TRUE(TestFont::Register("arial.ttf", TestFont::OneLetter("Arial")));
        ASSERT_TRUE(TestFont::Register("arial-black.ttf", TestFont::OneLetter("Arial Black")));
    }

    void SetUp() override
    {
        // A family with two icons of its own, small enough for its whole icon list to be compared.
        m_library.Write("Zeta/zeta.json", R"({"icons": {"e001": {"name": "zed one"}, "e002": {"name": "zed two"}}})");
        // A file beside the folders must not turn up among the families.
        m_library.Write("loose.ttf", "not a folder");
        // Three folders that are treated differently: "_private" is not offered, "Linea.Basic" is
        // offered as "Linea", and "Material Icons" keeps its name.
        for (const char* folder : { "_private", "Linea.Basic", "Material Icons" })
            fs::create_directories(m_library.path() / folder);
    }

    // A page with every value set as a new object has it, on this test's font library.
    void Prepare(Page& page) const
    {
        // No two of the colours are alike, so buttons that were mixed up would show.
        page.m_borderColor = RGB(128, 128, 128);
        page.m_backgroundColor = RGB(1, 2, 3);
        page.m_textColor = RGB(250, 251, 252);
        page.m_iconColor = RGB(4, 5, 6);
        page.m_shadowColor = RGB(7, 8, 9);
        // The boxes get 1, 2, 3 and so on in the order of kBoxes. The icon size thus gets 4, below
        // the 8 where its arrows end, and its box must still show 4.
        int value = 1;
        for (const IntegerBox& box : kBoxes)
            page.*box.value = value++;
        // Index 3 is the list's "ease-out", counted from 0.
        page.m_easing = 3;
        page.m_fontSize = 10;
        page.m_scale = u"0.8";
        page.m_fontName = u"Liberation Serif";
        page.m_iconFont = u"Font Awesome";
        page.m_playIcon = u"play";
        page.m_pauseIcon = u"pause";
        page.m_prevIcon = u"step-backward";
        page.m_nextIcon = u"step-forward";
        // A test that wants no library empties this again before it shows the page.
        page.m_fontLibraryFolder = m_library.Text();
    }

    // Shows the page as the only one of a sheet; `act` works it and must end it.
    static int Show(Page& page, const std::function<void(QWidget* sheet)>& act)
    {
        // The sheet keeps to the page it is given, so the caller's page must outlive the call and
        // holds the results afterwards.
        CPropertySheet sheet(u"Marvane");
        sheet.AddPage(&page);
        int result = 0;
        // DoModal returns once `act` has closed the sheet, and the result tells OK from the other
        // endings.
        WithModal([&] { result = int(sheet.DoModal()); }, act);
        return result;
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }
    static QComboBox* List(QWidget* sheet, int id) { return qobject_cast<QComboBox*>(FindControl(sheet, id)); }
    static QLineEdit* Edit(QWidget* sheet, int id) { return qobject_cast<QLineEdit*>(FindControl(sheet, id)); }
    // The cast is unchecked, so the caller has to name the class that the page attached to the
    // control.
    template <class Control> static Control& Attached(QWidget* sheet, int id)
    {
        return *static_cast<Control*>(CWnd::FromHandle(FindControl(HandleOf(sheet), id)));
    }

    // The default limit lies above the longest icon list, which has 933 entries. A smaller count
    // gives just the beginning of a list.
    static std::vector<std::string> Entries(QWidget* sheet, int id, int count = 1000)
    {
        std::vector<std::string> entries;
        QComboBox* list = List(sheet, id);
        for (int i = 0; i < list->count() && i < count; ++i)
            entries.push_back(list->itemText(i).toStdString());
        return entries;
    }
    static std::string Shown(QWidget* sheet, int id) { return List(sheet, id)->currentText().toStdString(); }

    // Keys as a user presses them in a closed list: each one that moves the selection is a
    // selection change the page hears.
    static void Keys(QWidget* sheet, int id, const std::vector<Qt::Key>& keys)
    {
        QComboBox* list = List(sheet, id);
        list->setFocus();
        for (Qt::Key key : keys)
            QTest::keyClick(list, key);
    }
    // Letters typed into a closed list select an entry that begins with them, so "M" in the icon
    // font list selects "Material Icons".
    static void Type(QWidget* sheet, int id, const char* text)
    {
        QComboBox* list = List(sheet, id);
        list->setFocus();
        QTest::keyClicks(list, text);
    }
    // Selecting the whole text first makes the typing replace it. An empty text would type nothing
    // and leave the old value.
    static void Retype(QWidget* sheet, int id, const char* text)
    {
        QLineEdit* edit = Edit(sheet, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Answers the message the action brings, which must be the one for a bad integer, and
    // waits for the sheet to be active again.
    static void ExpectBadInteger(QWidget* sheet, const std::function<void()>& action)
    {
        // The message box is modal inside the sheet's own loop, so the action does not return
        // until the box is answered, and the answer must be set up around it.
        WithModal(action, [](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_TRUE(message);
            EXPECT_EQ(message->text(), QString("Please enter an integer."));
            EXPECT_EQ(message->windowTitle(), QString("Marvane"));
            // Return closes the box by its default button, and the action can then finish.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Keys sent before the sheet is active again could miss the focused control.
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
    }

    // The folder's content is written in SetUp, so no test sees the library of another.
    TempFolder m_library;
};

TEST_F(SettingsPageTest, ItOpensWithEveryValueAndOkHandsBackWhatWasTyped)
{
    Page page;
    Prepare(page);
    const int result = Show(page, [&](QWidget* sheet) {
        // Runs before anything is typed, so it compares with the values that Prepare gave the
        // page.
        for (const IntegerBox& box : kBoxes)
            EXPECT_EQ(Edit(sheet, box.id)->text().toInt(), page.*box.value) << box.id;
        EXPECT_EQ(Edit(sheet, IDC_SCALE)->text(), QString("0.8"));
        EXPECT_EQ(Shown(sheet, IDC_EASING), "ease-out");
        // Taking 13 entries and looking at the last one shows what stands at index 12, the highest
        // easing the list has.
        EXPECT_EQ(Entries(sheet, IDC_EASING, 13).back(), "cubic-bezier 8");
        for (const ColorButton& button : kColors)
            EXPECT_EQ(Attached<CColorPicker>(sheet, button.id).GetColor(), page.*button.color) << button.id;
        // The limits are read from the attached controls, since nothing on the page shows them.
        for (const SpinRange& spin : kSpinRanges) {
            int lower = 0, upper = 0;
            Attached<CSpinButtonCtrl>(sheet, spin.id).GetRange(lower, upper);
            EXPECT_EQ(lower, spin.lower) << spin.id;
            EXPECT_EQ(upper, spin.upper) << spin.id;
        }
        // The first control of the template has the focus without a key being pressed.
        EXPECT_EQ(Focus(), FindControl(sheet, IDC_BORDER_COLOR));

        // The boxes get -400, -300, -200 and on in hundreds up to 1100, which covers negative
        // numbers, zero and numbers beyond the arrows' limits.
        int value = -500;
        for (const IntegerBox& box : kBoxes)
            Retype(sheet, box.id, std::to_string(value += 100).c_str());
        // The scale is handed back as text, so its trailing space must survive.
        Retype(sheet, IDC_SCALE, "1.5 ");
        // The arrows count from the typed value and keep to their range.
        Retype(sheet, IDC_BORDER_WIDTH, "98");
        // The first press goes from 98 to 99 and the second stays at 99, the upper limit of the
        // border width.
        QTest::keyClick(Focus(), Qt::Key_Up);
        QTest::keyClick(Focus(), Qt::Key_Up);
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    // Counts through the same numbers again, so the expected values need no list of their own.
    int value = -500;
    for (const IntegerBox& box : kBoxes) {
        value += 100;
        // The border width was typed over after the loop, so it comes back as 99 and not as -400.
        EXPECT_EQ(page.*box.value, box.id == IDC_BORDER_WIDTH ? 99 : value) << box.id;
    }
    EXPECT_EQ(Utf8(page.m_scale), "1.5 ");
    // The easing and the border colour were not touched and must come back as they went in.
    EXPECT_EQ(page.m_easing, 3);
    EXPECT_EQ(page.m_borderColor, RGB(128, 128, 128));
}

TEST_F(SettingsPageTest, TabGoesThroughTheControlsInTheTemplatesOrder)
{
    // Taken from the template itself, so that a control added there is covered without a change
    // here.
    std::vector<int> order;
    for (const DialogControl& control : kSettingsPageTemplate.controls)
        if (control.style & WS_TABSTOP)
            order.push_back(control.id);
    Page page;
    Prepare(page);
    Show(page, [&](QWidget* sheet) {
        // Begins at 1, because the first control already has the focus when the page opens.
        for (std::size_t i = 1; i < order.size(); ++i) {
            QTest::keyClick(Focus(), Qt::Key_Tab);
            EXPECT_EQ(Focus(), FindControl(sheet, order[i])) << order[i];
        }
        // These two controls have no caption of their own, so the names a reader is told are
        // checked here.
        EXPECT_EQ(FindControl(sheet, IDC_BORDER_WIDTH)->accessibleName(), QString("Border width"));
        EXPECT_EQ(FindControl(sheet, IDC_PLAY_ICON)->accessibleName(), QString("Play icon"));
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
}

// The clock a held arrow is measured by, set by the test.
long long g_now = 0;
// A plain function over a global, handed to SetHeldArrowClock. The time is in milliseconds.
long long Now() { return g_now; }

// The arrow is pressed at 0 and then repeated at chosen times, with g_now moved by hand, so that
// the speeds are tested without waiting. Each case has a page of its own.
TEST_F(SettingsPageTest, EachSpinStepsOnceAndFasterWhileItsArrowIsHeld)
{
    struct Case {
        int box;
        int Page::*value;
        // The value in the box before the arrow is pressed.
        int start;
        int after[4]; // pressed, then held 1.999 s, 2 s and 5 s
    };
    // Most boxes step by 1, then by 5 from 2 s and by 20 at 5 s: 10 goes to 11, 12, 17 and 37. The
    // duration steps by 100, 500 and 1000. Angle z would reach 377 with its last step and ends at
    // 360.
    const Case cases[] = {
        { IDC_BORDER_WIDTH, &Page::m_borderWidth, 10, { 11, 12, 17, 37 } },
        { IDC_DURATION, &Page::m_duration, 1500, { 1600, 1700, 2200, 3200 } }, // in tenths, halves, seconds
        { IDC_ANGLE_X, &Page::m_angleX, 10, { 11, 12, 17, 37 } },
        { IDC_ANGLE_Y, &Page::m_angleY, 10, { 11, 12, 17, 37 } },
        { IDC_ANGLE_Z, &Page::m_angleZ, 350, { 351, 352, 357, 360 } }, // stopped by the upper limit
        { IDC_OPACITY, &Page::m_opacity, 10, { 11, 12, 17, 37 } },
        { IDC_PADDING_H, &Page::m_paddingH, -10, { -9, -8, -3, 17 } },
        { IDC_PADDING_V, &Page::m_paddingV, 10, { 11, 12, 17, 37 } },
        { IDC_BACKGROUND_ALPHA, &Page::m_backgroundAlpha, 10, { 11, 12, 17, 37 } },
        { IDC_ICON_SIZE, &Page::m_iconSize, 24, { 25, 26, 31, 51 } },
        { IDC_CONTROLS_OFFSET, &Page::m_controlsOffset, 10, { 11, 12, 17, 37 } },
        { IDC_SHADOW_ALPHA, &Page::m_shadowAlpha, 10, { 11, 12, 17, 37 } },
        { IDC_SHADOW_OFFSET_X, &Page::m_shadowOffsetX, 10, { 11, 12, 17, 37 } },
        { IDC_SHADOW_BLUR, &Page::m_shadowBlur, 10, { 11, 12, 17, 37 } },
        { IDC_SHADOW_OFFSET_Y, &Page::m_shadowOffsetY, 10, { 11, 12, 17, 37 } },
    };
    // Set before the first page is shown, so that no press is measured by the real clock.
    SetHeldArrowClock(Now);
    for (const Case& c : cases) {
        Page page;
        Prepare(page);
        page.*c.value = c.start;
        Show(page, [&](QWidget* sheet) {
            QLineEdit* box = Edit(sheet, c.box);
            box->setFocus();
            // Set back before the press, because the time held counts from there.
            g_now = 0;
            // Pressed without a release, so that the arrow counts as held during the repeats.
            QTest::keyPress(box, Qt::Key_Up);
            EXPECT_EQ(box->text().toInt(), c.after[0]) << c.box << " pressed";
            const long long held[] = { 1999, 2000, 5000 };
            for (int i = 0; i < 3; ++i) {
                g_now = held[i];
                // The last argument marks the event as an automatic repeat, which sets it apart
                // from a new press.
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
                // sendEvent returns after the box has handled the key, so the text can be read at
                // once.
                QApplication::sendEvent(box, &repeat);
                EXPECT_EQ(box->text().toInt(), c.after[i + 1]) << c.box << " held " << held[i] << " ms";
            }
            // Ends the hold before the sheet is closed.
            QTest::keyRelease(box, Qt::Key_Up);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The last value shown is the one that OK hands back, so the steps reached the page's
        // member too.
        EXPECT_EQ(page.*c.value, c.after[3]) << c.box;
    }
    // Takes the test's clock out again for whatever runs afterwards.
    SetHeldArrowClock(nullptr);
}

TEST_F(SettingsPageTest, TheFirstBadIntegerInExchangeOrderIsPointedOutAndKeepsThePage)
{
    Page page;
    Prepare(page);
    const int result = Show(page, [&](QWidget* sheet) {
        // The duration comes after the shadow's alpha, though it is higher on the page.
        Retype(sheet, IDC_DURATION, "1.5");
        // More than an int can hold, and it is refused with the same message as text that is no
        // integer.
        Retype(sheet, IDC_SHADOW_ALPHA, "99999999999");
        // Both boxes are bad now. The shadow's alpha is reported because it is exchanged first,
        // although the duration was typed first.
        ExpectBadInteger(sheet, [&] { QTest::keyClick(Focus(), Qt::Key_Return); });
        // The focus moves once the message is gone, so it is waited for and not read at once.
        EXPECT_TRUE(WaitFor([&] { return Focus() == FindControl(sheet, IDC_SHADOW_ALPHA); }));
        // Spaces around a number are accepted, and 7 is handed back. The next Return therefore
        // gets as far as the duration.
        Retype(sheet, IDC_SHADOW_ALPHA, " 7 ");
        ExpectBadInteger(sheet, [&] { QTest::keyClick(Focus(), Qt::Key_Return); });
        EXPECT_TRUE(WaitFor([&] { return Focus() == FindControl(sheet, IDC_DURATION); }));
        // Below the lower limit of the arrows, yet an integer, so the page lets it through.
        Retype(sheet, IDC_DURATION, "-2");
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(page.m_shadowAlpha, 7);
    EXPECT_EQ(page.m_duration, -2);
}

TEST_F(SettingsPageTest, TheFontNameShowsTheStoredFontInstalledOrNotAndStaysUntilAFontIsPicked)
{
    // The plain list of the machine's fonts, read from a page whose own font needs no extra entry.
    // The cases below are compared with it.
    std::vector<std::string> installed;
    {
        Page page;
        Prepare(page);
        Show(page, [&](QWidget* sheet) {
            installed = Entries(sheet, IDC_FONT_NAME);
            QTest::keyClick(Focus(), Qt::Key_Escape);
        });
    }
    // Without entries to compare, the checks below would show nothing.
    ASSERT_FALSE(installed.empty());
    const struct {
        const char16_t* stored;
        std::string shown;
        bool ownEntry; // not installed: listed under its own name at its sorted place
    } cases[] = {
        { u"Liberation Serif", "Liberation Serif", false },
        { u"liberation serif", "Liberation Serif", false },
        { u"Arial", "Arial", false }, // not Arial Black, which comes after it
        { u"Not Installed", "Not Installed", true },
        { u"Arial B", "Arial B", true }, // the beginning of an installed name is no installed font
        { u"", "Arial", false }, // nothing stored: Arial stands in
    };
    for (const auto& c : cases) {
        Page page;
        Prepare(page);
        page.m_fontName = c.stored;
        Show(page, [&](QWidget* sheet) {
            EXPECT_EQ(Shown(sheet, IDC_FONT_NAME), c.shown) << Utf8(c.stored);
            // The sorting ignores case, so the check does too.
            std::vector<std::string> entries = Entries(sheet, IDC_FONT_NAME);
            EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
                return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
            })) << Utf8(c.stored);
            // With its own entry taken out, the list must be the same as the plain one: nothing
            // else was added and nothing was lost.
            if (c.ownEntry)
                std::erase(entries, c.shown);
            EXPECT_EQ(entries, installed) << Utf8(c.stored);
            QTest::keyClick(Focus(), Qt::Key_Return);
        });
        // What is shown can differ from what is stored, as with "liberation serif" or the empty
        // name, and OK must still hand back the stored text.
        EXPECT_EQ(page.m_fontName, CString(c.stored));
    }

    // Picked away and back, the font that is not installed is still there to pick.
    Page page;
    // The fixture's Arial sorts before "Not Installed", so there is an entry above it for the Up
    // key to reach.
    Prepare(page);
    page.m_fontName = u"Not Installed";
    std::string picked;
    Show(page, [&](QWidget* sheet) {
        Keys(sheet, IDC_FONT_NAME, { Qt::Key_Up });
        EXPECT_NE(Shown(sheet, IDC_FONT_NAME), "Not Installed");
        // Moving away must not drop the font's own entry, or Down would land on another font.
        Keys(sheet, IDC_FONT_NAME, { Qt::Key_Down });
        EXPECT_EQ(Shown(sheet, IDC_FONT_NAME), "Not Installed");
        Keys(sheet, IDC_FONT_NAME, { Qt::Key_Up });
        // Which font stands above depends on the machine, so its name is read from the list.
        picked = Shown(sheet, IDC_FONT_NAME);
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    // This time a font was picked, so its name replaces the stored one.
    EXPECT_EQ(Utf8(page.m_fontName), picked);
    EXPECT_NE(picked, "Not Installed");
}

TEST_F(SettingsPageTest, TheFontSizeShowsItsEntryOrNoneAndStaysUntilASizeIsPicked)
{
    // 36 has an entry, and Down takes it to the next one, 40. 17 has none: the list shows nothing
    // and 17 comes back, unless Down picks the first entry, 6. From 0, End picks the last entry,
    // 96.
    const struct {
        int stored;
        std::string shown;
        std::vector<Qt::Key> keys;
        int handedBack;
    } cases[] = {
        { 72, "72", {}, 72 },
        { 36, "36", { Qt::Key_Down }, 40 },
        { 17, "", {}, 17 },
        { 17, "", { Qt::Key_Down }, 6 },
        { 0, "", { Qt::Key_End }, 96 },
    };
    for (const auto& c : cases) {
        Page page;
        Prepare(page);
        page.m_fontSize = c.stored;
        Show(page, [&](QWidget* sheet) {
            EXPECT_EQ(List(sheet, IDC_FONT_SIZE)->count(), 26);
            EXPECT_EQ(Shown(sheet, IDC_FONT_SIZE), c.shown) << c.stored;
            // With no keys this still gives the list the focus, which must not count as picking a
            // size.
            Keys(sheet, IDC_FONT_SIZE, c.keys);
            QTest::keyClick(Focus(), Qt::Key_Return);
        });
        EXPECT_EQ(page.m_fontSize, c.handedBack) << c.stored;
    }
}

TEST_F(SettingsPageTest, AnEasingWithNoEntryComesBackAsItCameUnlessOneIsPicked)
{
    // The entries run from 0 to 12. So 13, 20 and -1 show nothing and come back unchanged, while
    // Down from nothing selected picks entry 0. Twice Down from 0 gives 2.
    const struct {
        int stored;
        std::string shown;
        std::vector<Qt::Key> keys;
        int handedBack;
    } cases[] = {
        { 20, "", {}, 20 },
        { -1, "", {}, -1 },
        { 13, "", { Qt::Key_Down }, 0 },
        { 12, "cubic-bezier 8", {}, 12 },
        { 0, "linear", { Qt::Key_Down, Qt::Key_Down }, 2 },
    };
    for (const auto& c : cases) {
        Page page;
        Prepare(page);
        page.m_easing = c.stored;
        Show(page, [&](QWidget* sheet) {
            EXPECT_EQ(Shown(sheet, IDC_EASING), c.shown) << c.stored;
            Keys(sheet, IDC_EASING, c.keys);
            // Leaving the list for another control saves nothing by itself.
            QTest::keyClick(Focus(), Qt::Key_Tab);
            // Pressed after the focus has left the list, so OK works from the next control.
            QTest::keyClick(Focus(), Qt::Key_Return);
        });
        EXPECT_EQ(page.m_easing, c.handedBack) << c.stored;
    }
}

TEST_F(SettingsPageTest, TheIconFontListOffersTheLibrarysFoldersByTitle)
{
    // The counts include the "(none)" entry. With no library the stored "Material Icons" cannot be
    // shown in the list, yet the icon lists still hold that family's 932 names.
    const struct {
        const char16_t* stored;
        bool library;
        std::string shown;
        // The icon lists' first entries and how many they hold.
        std::vector<std::string> icons;
        // Compared with the whole list, while `icons` holds its first entries only.
        int count;
    } cases[] = {
        { u"Font Awesome", true, "Font Awesome", { "(none)", Utf8(FontAwesomeIcons[0].name) }, 1 + 636 },
        { u"Material Icons", true, "Material Icons", { "(none)", Utf8(MaterialIcons[0].name) }, 1 + 932 },
        { u"Zeta", true, "Zeta", { "(none)", "zed one", "zed two" }, 3 },
        // A family gone from the library: the list cannot show it, the icons are its fallback.
        { u"Gone", true, "Font Awesome", { "(none)", Utf8(CString(FallbackIconCharacters[0])) },
            1 + int(FallbackIconCharacters.size()) },
        { u"Material Icons", false, "", { "(none)", Utf8(MaterialIcons[0].name) }, 1 + 932 },
        { u"font", false, "Font Awesome", { "(none)" }, 1 + int(FallbackIconCharacters.size()) },
    };
    for (const auto& c : cases) {
        Page page;
        Prepare(page);
        page.m_iconFont = c.stored;
        if (!c.library)
            page.m_fontLibraryFolder.Empty();
        Show(page, [&](QWidget* sheet) {
            // "Font Awesome" is offered with and without a library, although the library has no
            // folder of that name. "_private" and the loose file are missing.
            const std::vector<std::string> families = c.library
                ? std::vector<std::string> { "Font Awesome", "Linea", "Material Icons", "Zeta" }
                : std::vector<std::string> { "Font Awesome" };
            EXPECT_EQ(Entries(sheet, IDC_ICON_FONT), families) << Utf8(c.stored);
            // Without a library there is just one family, and the list is disabled.
            EXPECT_EQ(List(sheet, IDC_ICON_FONT)->isEnabled(), c.library) << Utf8(c.stored);
            EXPECT_EQ(Shown(sheet, IDC_ICON_FONT), c.shown) << Utf8(c.stored);
            for (int id : { IDC_PLAY_ICON, IDC_PAUSE_ICON, IDC_PREV_ICON, IDC_NEXT_ICON }) {
                // Only as many entries are read as the case names, so the long lists are compared
                // by their beginning.
                EXPECT_EQ(Entries(sheet, id, int(c.icons.size())), c.icons) << Utf8(c.stored) << " " << id;
                EXPECT_EQ(List(sheet, id)->count(), c.count) << Utf8(c.stored) << " " << id;
                // Item -1 stands for the closed list's own field, so the icon lists must be as
                // high as the icon font list.
                EXPECT_EQ(Attached<CComboBox>(sheet, id).GetItemHeight(-1),
                    Attached<CComboBox>(sheet, IDC_ICON_FONT).GetItemHeight(-1));
            }
            QTest::keyClick(Focus(), Qt::Key_Return);
        });
        // Opening the page and pressing OK must not replace the family: "Gone" is handed back
        // although the list shows "Font Awesome".
        EXPECT_EQ(page.m_iconFont, CString(c.stored));
    }
}

TEST_F(SettingsPageTest, StoredIconNamesShowTheFirstMatchOfTheFamilyAndStayUntilOneIsPicked)
{
    Page page;
    Prepare(page);
    // An empty name stands for no icon and is shown as "(none)".
    page.m_nextIcon.Empty();
    const int result = Show(page, [&](QWidget* sheet) {
        EXPECT_EQ(Shown(sheet, IDC_PLAY_ICON), "play");
        EXPECT_EQ(Shown(sheet, IDC_PREV_ICON), "step-backward");
        EXPECT_EQ(Shown(sheet, IDC_NEXT_ICON), "(none)");

        // Changing the family fills the icon lists anew and looks the stored names up again.
        Type(sheet, IDC_ICON_FONT, "M");
        EXPECT_EQ(Shown(sheet, IDC_ICON_FONT), "Material Icons");
        // "play" has no entry of just that name here, so the first match, "play arrow", is shown.
        // "step-backward" has no match and shows "(none)".
        EXPECT_EQ(Shown(sheet, IDC_PLAY_ICON), "play arrow");
        EXPECT_EQ(Shown(sheet, IDC_PAUSE_ICON), "pause");
        EXPECT_EQ(Shown(sheet, IDC_PREV_ICON), "(none)");
        EXPECT_EQ(List(sheet, IDC_PLAY_ICON)->count(), 1 + 932);
        SaveScreenshot(sheet, "settings_page_material_icons");

        // Home picks "(none)" in place of "pause", which must be handed back as an empty name.
        Keys(sheet, IDC_PAUSE_ICON, { Qt::Key_Home });
        // From "(none)", Down picks the first icon of the family.
        Keys(sheet, IDC_NEXT_ICON, { Qt::Key_Down });
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Utf8(page.m_iconFont), "Material Icons");
    // The list showed "play arrow", but nobody picked it, so the stored name stays. The previous
    // icon keeps its name in the same way, although "(none)" was shown.
    EXPECT_EQ(Utf8(page.m_playIcon), "play");
    EXPECT_EQ(Utf8(page.m_pauseIcon), "");
    EXPECT_EQ(Utf8(page.m_prevIcon), "step-backward");
    EXPECT_EQ(Utf8(page.m_nextIcon), Utf8(MaterialIcons[0].name));
}

TEST_F(SettingsPageTest, ChangingTheIconFontWithABadIntegerPointsItOutAndRefillsTheIcons)
{
    Page page;
    Prepare(page);
    const int result = Show(page, [&](QWidget* sheet) {
        // Bad text alone brings no message. It is noticed when the page next exchanges its values.
        Retype(sheet, IDC_ICON_SIZE, "big");
        // Picking a family exchanges the values, so the message comes while the key is still being
        // handled. The typing therefore has to be the action given to ExpectBadInteger.
        ExpectBadInteger(sheet, [&] { Type(sheet, IDC_ICON_FONT, "Z"); });
        // The family is changed in spite of the bad integer, and the icon lists must not keep the
        // names of the old one.
        EXPECT_EQ(Entries(sheet, IDC_PLAY_ICON), (std::vector<std::string> { "(none)", "zed one", "zed two" }));
        // Neither of the two icons matches "play", so none is shown, while the stored name is kept
        // and handed back below.
        EXPECT_EQ(Shown(sheet, IDC_PLAY_ICON), "(none)");
        // With a proper integer in the box, the next Return can close the sheet.
        Retype(sheet, IDC_ICON_SIZE, "32");
        QTest::keyClick(Focus(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Utf8(page.m_iconFont), "Zeta");
    EXPECT_EQ(page.m_iconSize, 32);
    EXPECT_EQ(Utf8(page.m_playIcon), "play");
}

} // namespace
