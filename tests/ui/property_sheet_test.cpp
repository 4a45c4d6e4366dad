// The object's property sheet: its caption, pages and buttons over the host's window, the
// copies the pages work on, what OK brings back and stores for the current breakpoint, and
// Cancel, Escape and the close button changing nothing.
#include <gtest/gtest.h>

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

class PropertySheetTest : public ::testing::Test {
protected:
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
        int* integers[] = {&m_object.m_fontSize, &m_object.m_backgroundAlpha, &m_object.m_borderWidth,
                           &m_object.m_opacity, &m_object.m_paddingH, &m_object.m_paddingV, &m_object.m_iconSize,
                           &m_object.m_reserved, &m_object.m_angleX, &m_object.m_angleY, &m_object.m_angleZ,
                           &m_object.m_perspective, &m_object.m_easing, &m_object.m_duration,
                           &m_object.m_controlsOffset, &m_object.m_shadowOffsetX, &m_object.m_shadowOffsetY,
                           &m_object.m_shadowBlur, &m_object.m_shadowAlpha, &m_object.m_displayMode};
        for (std::size_t i = 0; i < std::size(integers); ++i)
            *integers[i] = 11 + int(i);
        COLORREF* colors[] = {&m_object.m_iconColor, &m_object.m_textColor, &m_object.m_backgroundColor,
                              &m_object.m_borderColor, &m_object.m_shadowColor};
        for (std::size_t i = 0; i < std::size(colors); ++i)
            *colors[i] = RGB(10 * int(i), 20 + int(i), 200 - int(i));
        m_object.SetID(7);
    }

    // Shows the sheet over the host's window; `act` works it and must end it.
    void Properties(const std::function<void(QWidget* sheet)>& act)
    {
        WithModal([&] { m_object.Properties(m_host.m_hWnd); }, act);
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }

    // The Settings page shows each of the object's settings in the control meant for it.
    void ExpectSettingsShown(QWidget* sheet) const
    {
        for (const auto& box : kIntegerBoxes)
            EXPECT_EQ(qobject_cast<QLineEdit*>(FindControl(sheet, box.id))->text().toInt(), m_object.*box.value)
                << box.id;
        for (const auto& picker : kColorPickers) {
            const CWnd* attached = CWnd::FromHandle(FindControl(HandleOf(sheet), picker.id));
            EXPECT_EQ(static_cast<const CColorPicker*>(attached)->GetColor(), m_object.*picker.color) << picker.id;
        }
        for (const auto& list : kNameLists)
            EXPECT_EQ(qobject_cast<QComboBox*>(FindControl(sheet, list.id))->currentText().toStdString(),
                      Utf8(m_object.*list.name))
                << list.id;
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
        EXPECT_EQ(sheet->parentWidget(), WidgetOf(m_host.m_hWnd));
        auto* tabs = sheet->findChild<QTabBar*>();
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), QString("Tracks"));
        EXPECT_EQ(tabs->tabText(1), QString("Settings"));
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(FindControl(sheet, IDOK));
        EXPECT_TRUE(FindControl(sheet, IDCANCEL));
        EXPECT_FALSE(FindControl(sheet, ID_APPLY_NOW));
        EXPECT_TRUE(FindControl(sheet, IDHELP)->isEnabled());
        QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        QTest::keyClick(Focus(), Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 0);
        QTest::keyClick(Focus(), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(Focus(), FindControl(sheet, IDC_BORDER_COLOR));
        EXPECT_TRUE(FindControl(sheet, IDHELP)->isEnabled());
        QTest::keyClick(Focus(), Qt::Key_Escape);
    });
}

TEST_F(PropertySheetTest, OkBringsEveryValueBackAndStoresTheCurrentBreakpoint)
{
    m_object.LoadBreakpointData(768, 0);
    CQuorvelExtension copy;
    LoadObject(copy, StoreObject(m_object));
    const CString before = m_object.m_breakpointData[u"-1"];
    // The Settings page hands its values back as they came also when it was shown: its
    // easing index has no entry, and without a font library its icon font has none either.
    for (const bool settingsShown : {false, true}) {
        Properties([&](QWidget* sheet) {
            if (settingsShown) {
                QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
                ExpectSettingsShown(sheet);
            }
            QTest::keyClick(Focus(), Qt::Key_Return);
        });

        // Only the breakpoint's entry is new.
        copy.m_breakpointData.SetAt(u"768", u"11|15|16|17");
        EXPECT_EQ(StoreObject(m_object), StoreObject(copy)) << settingsShown;
        EXPECT_EQ(m_object.m_breakpointData[u"-1"], before);
        EXPECT_EQ(m_object.m_breakpoint, 768);
    }
}

TEST_F(PropertySheetTest, CancelEscapeAndTheCloseButtonChangeNothing)
{
    m_object.m_tracks.Add(u"a.mp3|A|B|a.jpg");
    const Bytes before = StoreObject(m_object);
    const struct {
        const char* how;
        std::function<void(QWidget*)> end;
    } endings[] = {
        {"Cancel", [](QWidget* sheet) { QTest::mouseClick(FindControl(sheet, IDCANCEL), Qt::LeftButton); }},
        {"Escape", [](QWidget*) { QTest::keyClick(Focus(), Qt::Key_Escape); }},
        {"the close button", [](QWidget* sheet) { sheet->close(); }},
    };
    for (const auto& ending : endings) {
        Properties([&](QWidget* sheet) {
            QTest::keyClick(Focus(), Qt::Key_Down);
            QTest::keyClick(Focus(), Qt::Key_M, Qt::AltModifier);
            QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
            ending.end(sheet);
        });
        EXPECT_EQ(StoreObject(m_object), before) << ending.how;
    }
}

}  // namespace
