// The object's property sheet: its caption, pages and buttons over the host's window, the
// copies the pages work on, what OK brings back and stores for the current breakpoint, and
// Cancel, Escape and the close button changing nothing.
#include <gtest/gtest.h>

#include <span>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "core/quorvel_extension.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/property_sheet.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/wnd.h"
#include "res/control_ids.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/test_support.h"
#include "ui/color_picker.h"

namespace {

using Object = CQuorvelExtension;

// Where the Settings page shows each setting it carries.
constexpr struct {
    int id;
    // A pointer to member names the setting without an object, and ExpectSettingsShown applies it
    // to m_object.
    int Object::*value;
} kIntegerBoxes[] = {
    {IDC_BORDER_WIDTH, &Object::m_borderWidth},
    {IDC_DURATION, &Object::m_duration},
    {IDC_ANGLE_X, &Object::m_angleX},
    {IDC_ANGLE_Y, &Object::m_angleY},
    {IDC_ANGLE_Z, &Object::m_angleZ},
    {IDC_PERSPECTIVE, &Object::m_perspective},
    {IDC_OPACITY, &Object::m_opacity},
    {IDC_PADDING_H, &Object::m_paddingH},
    {IDC_PADDING_V, &Object::m_paddingV},
    {IDC_BACKGROUND_ALPHA, &Object::m_backgroundAlpha},
    {IDC_ICON_SIZE, &Object::m_iconSize},
    {IDC_CONTROLS_OFFSET, &Object::m_controlsOffset},
    {IDC_SHADOW_ALPHA, &Object::m_shadowAlpha},
    {IDC_SHADOW_OFFSET_X, &Object::m_shadowOffsetX},
    {IDC_SHADOW_BLUR, &Object::m_shadowBlur},
    {IDC_SHADOW_OFFSET_Y, &Object::m_shadowOffsetY},
};
// The colours are read from the attached CColorPicker and not from a text, which is why they have
// a table of their own.
constexpr struct {
    int id;
    COLORREF Object::*color;
} kColorPickers[] = {
    {IDC_BORDER_COLOR, &Object::m_borderColor},
    {IDC_TEXT_COLOR, &Object::m_textColor},
    {IDC_BACKGROUND_COLOR, &Object::m_backgroundColor},
    {IDC_ICON_COLOR, &Object::m_iconColor},
    {IDC_SHADOW_COLOR, &Object::m_shadowColor},
};
// Lists whose current text must equal the stored name. The icon font is left out, because without
// a font library its list has no entry for the fixture's family.
constexpr struct {
    int id;
    CString Object::*name;
} kNameLists[] = {
    {IDC_FONT_NAME, &Object::m_fontName},
    {IDC_PLAY_ICON, &Object::m_playIcon},
    {IDC_PAUSE_ICON, &Object::m_pauseIcon},
    {IDC_PREV_ICON, &Object::m_prevIcon},
    {IDC_NEXT_ICON, &Object::m_nextIcon},
};

// What a screen reader is told of each control of the two pages, in their templates' order.
struct Spoken {
    int id;
    QAccessible::Role role;
    const char* name;
    const char* value = ""; // checked where given
};
// OK, Cancel and Help are the sheet's own buttons and are checked along with the page that is
// shown first.
const Spoken kTracksPageSpoken[] = {
    { IDC_TRACK_LIST, QAccessible::Tree, "Tracks" },
    { IDC_ADD_TRACK, QAccessible::Button, "Add..." },
    { IDC_EDIT_TRACK, QAccessible::Button, "Edit..." },
    { IDC_REMOVE_TRACK, QAccessible::Button, "Remove" },
    { IDC_REMOVE_ALL_TRACKS, QAccessible::Button, "Remove All" },
    { IDC_MOVE_TRACK_UP, QAccessible::Button, "Move Up" },
    { IDC_MOVE_TRACK_DOWN, QAccessible::Button, "Move Down" },
    { IDOK, QAccessible::Button, "OK" },
    { IDCANCEL, QAccessible::Button, "Cancel" },
    { IDHELP, QAccessible::Button, "Help" },
};
// The fixture's colours have no names, so their buttons say them in hex.
const Spoken kSettingsPageSpoken[] = {
    { IDC_BORDER_COLOR, QAccessible::Button, "Border: #1E17C5" },
    { IDC_BORDER_WIDTH, QAccessible::EditableText, "Border width", "13" },
    { IDC_BORDER_WIDTH_SPIN, QAccessible::SpinBox, "Border width", "13" },
    { IDC_EASING, QAccessible::ComboBox, "Transition easing", "" },
    { IDC_DURATION, QAccessible::EditableText, "Transition duration", "24" },
    { IDC_DURATION_SPIN, QAccessible::SpinBox, "Transition duration", "24" },
    { IDC_ANGLE_X, QAccessible::EditableText, "Angle x", "19" },
    { IDC_ANGLE_X_SPIN, QAccessible::SpinBox, "Angle x", "19" },
    { IDC_ANGLE_Y, QAccessible::EditableText, "Angle y", "20" },
    { IDC_ANGLE_Y_SPIN, QAccessible::SpinBox, "Angle y", "20" },
    { IDC_ANGLE_Z, QAccessible::EditableText, "Angle z", "21" },
    { IDC_ANGLE_Z_SPIN, QAccessible::SpinBox, "Angle z", "21" },
    { IDC_PERSPECTIVE, QAccessible::EditableText, "Perspective", "22" },
    { IDC_SCALE, QAccessible::EditableText, "Scale", "1.25" },
    { IDC_OPACITY, QAccessible::EditableText, "Opacity", "14" },
    { IDC_OPACITY_SPIN, QAccessible::SpinBox, "Opacity", "14" },
    { IDC_FONT_NAME, QAccessible::ComboBox, "Font name", "Liberation Serif" },
    { IDC_FONT_SIZE, QAccessible::ComboBox, "Font size", "11" },
    { IDC_TEXT_COLOR, QAccessible::Button, "Text: #0A15C7" },
    { IDC_PADDING_H, QAccessible::EditableText, "Padding horizontal", "15" },
    { IDC_PADDING_H_SPIN, QAccessible::SpinBox, "Padding horizontal", "15" },
    { IDC_PADDING_V, QAccessible::EditableText, "Padding vertical", "16" },
    { IDC_PADDING_V_SPIN, QAccessible::SpinBox, "Padding vertical", "16" },
    { IDC_BACKGROUND_COLOR, QAccessible::Button, "Background: #1416C6" },
    { IDC_BACKGROUND_ALPHA, QAccessible::EditableText, "Background alpha", "12" },
    { IDC_BACKGROUND_ALPHA_SPIN, QAccessible::SpinBox, "Background alpha", "12" },
    { IDC_ICON_FONT, QAccessible::ComboBox, "Icon font" },
    { IDC_ICON_SIZE, QAccessible::EditableText, "Icon size", "17" },
    { IDC_ICON_SIZE_SPIN, QAccessible::SpinBox, "Icon size", "17" },
    { IDC_PLAY_ICON, QAccessible::ComboBox, "Play icon", "play arrow" },
    { IDC_PREV_ICON, QAccessible::ComboBox, "Previous icon", "skip previous" },
    { IDC_PAUSE_ICON, QAccessible::ComboBox, "Pause icon", "pause circle filled" },
    { IDC_NEXT_ICON, QAccessible::ComboBox, "Next icon", "skip next" },
    { IDC_ICON_COLOR, QAccessible::Button, "Icon: #0014C8" },
    { IDC_CONTROLS_OFFSET, QAccessible::EditableText, "Controls offset", "25" },
    { IDC_CONTROLS_OFFSET_SPIN, QAccessible::SpinBox, "Controls offset", "25" },
    { IDC_SHADOW_COLOR, QAccessible::Button, "Shadow: #2818C4" },
    { IDC_SHADOW_ALPHA, QAccessible::EditableText, "Shadow alpha", "29" },
    { IDC_SHADOW_ALPHA_SPIN, QAccessible::SpinBox, "Shadow alpha", "29" },
    { IDC_SHADOW_OFFSET_X, QAccessible::EditableText, "Offset x", "26" },
    { IDC_SHADOW_OFFSET_X_SPIN, QAccessible::SpinBox, "Offset x", "26" },
    { IDC_SHADOW_BLUR, QAccessible::EditableText, "Blur", "28" },
    { IDC_SHADOW_BLUR_SPIN, QAccessible::SpinBox, "Blur", "28" },
    { IDC_SHADOW_OFFSET_Y, QAccessible::EditableText, "Offset y", "27" },
    { IDC_SHADOW_OFFSET_Y_SPIN, QAccessible::SpinBox, "Offset y", "27" },
};

// Holds the host window and the object under test. SetUp gives the settings distinct values,
// Properties runs the object's sheet over the host, and the tests compare the object before and
// after, mostly through its stored bytes.
class PropertySheetTest : public ::testing::Test {
protected:
    // The application must exist before the first fixture object, since the fixture has a window
    // as a member.
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(CreateTestWindow(m_host, 600, 500));
        // Every setting the sheet carries off its default, so that a value copied to the wrong
        // place shows.
        m_object.m_fontName = u"Liberation Serif";
        m_object.m_scale = u"1.25";
        m_object.m_iconFont = u"Material Icons";
        m_object.m_playIcon = u"play arrow";
        m_object.m_pauseIcon = u"pause circle filled";
        m_object.m_prevIcon = u"skip previous";
        m_object.m_nextIcon = u"skip next";
        // The order decides the values that the tables and the tests expect: the first, the font
        // size, gets 11, the border width 13, the opacity 14 and the last, the display mode, 30.
        // Inserting a setting in the middle shifts the values after it.
        int* integers[] = {&m_object.m_fontSize, &m_object.m_backgroundAlpha, &m_object.m_borderWidth,
                           &m_object.m_opacity, &m_object.m_paddingH, &m_object.m_paddingV, &m_object.m_iconSize,
                           &m_object.m_reserved, &m_object.m_angleX, &m_object.m_angleY, &m_object.m_angleZ,
                           &m_object.m_perspective, &m_object.m_easing, &m_object.m_duration,
                           &m_object.m_controlsOffset, &m_object.m_shadowOffsetX, &m_object.m_shadowOffsetY,
                           &m_object.m_shadowBlur, &m_object.m_shadowAlpha, &m_object.m_displayMode};
        // Counting up from 11 keeps the values apart from each other and from 0, which is what an
        // empty box reads as.
        for (std::size_t i = 0; i < std::size(integers); ++i)
            *integers[i] = 11 + int(i);
        // The order matters here too, because the colours that the buttons speak follow from it.
        COLORREF* colors[] = {&m_object.m_iconColor, &m_object.m_textColor, &m_object.m_backgroundColor,
                              &m_object.m_borderColor, &m_object.m_shadowColor};
        // The border colour is at index 3 and becomes RGB(30, 23, 197), which its button speaks as
        // #1E17C5. The text colour at index 1 becomes RGB(10, 21, 199), spoken as #0A15C7.
        for (std::size_t i = 0; i < std::size(colors); ++i)
            *colors[i] = RGB(10 * int(i), 20 + int(i), 200 - int(i));
        m_object.SetID(7);
    }

    // Shows the sheet over the host's window; `act` works it and must end it.
    void Properties(const std::function<void(QWidget* sheet)>& act)
    {
        // Properties blocks until the sheet is closed, so `act` has to run from within the modal
        // loop, which WithModal arranges.
        WithModal([&] { m_object.Properties(m_host.m_hWnd); }, act);
    }

    // Asked anew for each key, since changing the page moves the focus to another control.
    static QWidget* Focus() { return QApplication::focusWidget(); }

    // The Settings page shows each of the object's settings in the control meant for it.
    void ExpectSettingsShown(QWidget* sheet) const
    {
        // Text that is no number reads as 0 and cannot match by chance, since the fixture's
        // integers begin at 11.
        for (const auto& box : kIntegerBoxes)
            EXPECT_EQ(qobject_cast<QLineEdit*>(FindControl(sheet, box.id))->text().toInt(), m_object.*box.value)
                << box.id;
        for (const auto& picker : kColorPickers) {
            // FromHandle gives the window object that the page attached to the control, and the
            // cast relies on the table naming colour pickers only.
            const CWnd* attached = CWnd::FromHandle(FindControl(HandleOf(sheet), picker.id));
            EXPECT_EQ(static_cast<const CColorPicker*>(attached)->GetColor(), m_object.*picker.color) << picker.id;
        }
        // Both sides are turned into std::string, which GoogleTest can print when they differ.
        for (const auto& list : kNameLists)
            EXPECT_EQ(qobject_cast<QComboBox*>(FindControl(sheet, list.id))->currentText().toStdString(),
                      Utf8(m_object.*list.name))
                << list.id;
        // The font size is a number shown in a list and the scale is a text shown in a box, so
        // neither fits the tables above.
        EXPECT_EQ(qobject_cast<QComboBox*>(FindControl(sheet, IDC_FONT_SIZE))->currentText().toInt(),
                  m_object.m_fontSize);
        EXPECT_EQ(qobject_cast<QLineEdit*>(FindControl(sheet, IDC_SCALE))->text().toStdString(),
                  Utf8(m_object.m_scale));
    }

    CWnd m_host;
    CQuorvelExtension m_object;
};

TEST_F(PropertySheetTest, TheSheetIsCaptionedMarvaneWithTracksFirstAndHelpButNoApply)
{
    Properties([&](QWidget* sheet) {
        EXPECT_EQ(sheet->windowTitle(), QString("Marvane"));
        // The sheet must belong to the window whose handle went into Properties, and not stand
        // alone.
        EXPECT_EQ(sheet->parentWidget(), WidgetOf(m_host.m_hWnd));
        auto* tabs = sheet->findChild<QTabBar*>();
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), QString("Tracks"));
        EXPECT_EQ(tabs->tabText(1), QString("Settings"));
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(FindControl(sheet, IDOK));
        EXPECT_TRUE(FindControl(sheet, IDCANCEL));
        // The other buttons are looked up in the same way, so an Apply button would be found here
        // if the sheet had one.
        EXPECT_FALSE(FindControl(sheet, ID_APPLY_NOW));
        EXPECT_TRUE(FindControl(sheet, IDHELP)->isEnabled());
        // Ctrl+Tab goes to the focused control and not to the tab bar, as it does for a user, and
        // the sheet has to pick it up from there.
        QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        // Ctrl+Page Up and Ctrl+Page Down are tried in both directions, beginning from the second
        // page.
        QTest::keyClick(Focus(), Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 0);
        QTest::keyClick(Focus(), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        // Changing the page must also move the focus, here to the first control of the Settings
        // page.
        EXPECT_EQ(Focus(), FindControl(sheet, IDC_BORDER_COLOR));
        EXPECT_TRUE(FindControl(sheet, IDHELP)->isEnabled());
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
}

TEST_F(PropertySheetTest, ScreenReadersReachEveryControlOfBothPagesWithItsRoleNameAndValue)
{
    // Checks one page's controls against its table. The page has to be the current one when this
    // is called.
    const auto expectSpoken = [](QWidget* sheet, std::span<const Spoken> controls) {
        for (const Spoken& control : controls) {
            // The interface is asked for through the sheet, because a reader comes to a control by
            // way of its window.
            QAccessibleInterface* spoken = ReachedInterface(sheet, FindControl(sheet, control.id));
            // Ends the check of this table only, since an ASSERT returns from the lambda and not
            // from the test.
            ASSERT_TRUE(spoken) << control.name;
            EXPECT_EQ(spoken->role(), control.role) << control.name;
            EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(), control.name);
            // An empty string and a value left out are the same here. The easing list is such a
            // case: the fixture's index 23 has no entry to speak.
            if (*control.value) {
                EXPECT_EQ(spoken->text(QAccessible::Value).toStdString(), control.value) << control.name;
            }
        }
    };
    Properties([&](QWidget* sheet) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(sheet);
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        EXPECT_EQ(window->text(QAccessible::Name), QString("Marvane"));
        expectSpoken(sheet, kTracksPageSpoken);
        // The Settings page must be shown before its table is checked.
        QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
        expectSpoken(sheet, kSettingsPageSpoken);

        // A spin button is worked as one: its value moves and its box shows it.
        QAccessibleInterface* spin = ReachedInterface(sheet, FindControl(sheet, IDC_OPACITY_SPIN));
        // The steps below use both interfaces, so a missing one has to stop the lambda here.
        ASSERT_TRUE(spin && spin->actionInterface() && spin->valueInterface());
        // The fixture's opacity is 14, so one increase must bring the box to 15.
        spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        EXPECT_EQ(qobject_cast<QLineEdit*>(FindControl(sheet, IDC_OPACITY))->text(), QString("15"));
        // 100 is the upper limit of the opacity's spin button, reported to the reader as its
        // maximum.
        EXPECT_EQ(spin->valueInterface()->maximumValue().toInt(), 100);
        // Setting the value directly must reach the box just as a step does.
        spin->valueInterface()->setCurrentValue(40);
        EXPECT_EQ(qobject_cast<QLineEdit*>(FindControl(sheet, IDC_OPACITY))->text(), QString("40"));
        // Ends the sheet without taking over the opacity of 40.
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
}

TEST_F(PropertySheetTest, OkBringsEveryValueBackAndStoresTheCurrentBreakpoint)
{
    // Makes 768 the current breakpoint before the copy is taken, so that the copy has it too and
    // the one difference left is what OK stores.
    m_object.LoadBreakpointData(768, 0);
    CQuorvelExtension copy;
    // The copy is made by storing and loading, so it holds what the stored form carries, which is
    // also what is compared below.
    LoadObject(copy, StoreObject(m_object));
    // Kept to show that OK writes under the current breakpoint and leaves the entry of -1 alone.
    const CString before = m_object.m_breakpointData[u"-1"];
    // The Settings page hands its values back as they came also when it was shown: its
    // easing index has no entry, and without a font library its icon font has none either.
    for (const bool settingsShown : {false, true}) {
        // Both passes work on the same object, so the second one opens on what the first OK
        // brought back.
        Properties([&](QWidget* sheet) {
            if (settingsShown) {
                // Without this key the Settings page is not shown before OK, and its values must
                // come back all the same.
                QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
                ExpectSettingsShown(sheet);
            }
            // Return reaches the default button from whichever control has the focus, so it serves
            // for both pages.
            QTest::keyClick(Focus(), Qt::Key_Return);
        });

        // Only the breakpoint's entry is new.
        copy.m_breakpointData.SetAt(u"768", u"11|15|16|17");
        // Comparing the stored bytes covers the settings that no control shows as well, such as
        // m_reserved and m_displayMode.
        EXPECT_EQ(StoreObject(m_object), StoreObject(copy)) << settingsShown;
        EXPECT_EQ(m_object.m_breakpointData[u"-1"], before);
        EXPECT_EQ(m_object.m_breakpoint, 768);
    }
}

TEST_F(PropertySheetTest, CancelEscapeAndTheCloseButtonChangeNothing)
{
    // A track gives the Tracks page something that the keys below can act on.
    m_object.m_tracks.Add(u"a.mp3|A|B|a.jpg");
    // Taken after the track is added, so that the track counts as part of the unchanged state.
    const Bytes before = StoreObject(m_object);
    // Each way of ending the sheet is a function, so that the same steps can come before it and a
    // failure can name it.
    const struct {
        const char* how;
        std::function<void(QWidget*)> end;
    } endings[] = {
        {"Cancel", [](QWidget* sheet) { QTest::mouseClick(FindControl(sheet, IDCANCEL), Qt::LeftButton); }},
        {"Escape", [](QWidget*) { QTest::keyClick(Focus(), Qt::Key_Escape); }},
        {"the close button", [](QWidget* sheet) { sheet->close(); }},
    };
    // The object is not set up anew between the endings, so a change left by one of them would
    // fail those after it as well.
    for (const auto& ending : endings) {
        Properties([&](QWidget* sheet) {
            // Works the Tracks page before turning to Settings, so that the sheet is abandoned
            // after both pages have been in use.
            QTest::keyClick(Focus(), Qt::Key_Down);
            QTest::keyClick(Focus(), Qt::Key_M, Qt::AltModifier);
            QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
            ending.end(sheet);
        });
        // The pages work on copies, so whatever the keys did there must be gone with the sheet.
        EXPECT_EQ(StoreObject(m_object), before) << ending.how;
    }
}

}  // namespace
