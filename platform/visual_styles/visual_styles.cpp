// The visual-styles library: theme data for the window classes it knows, drawn through the
// application's current Qt style into the platform layer's device contexts.
#include <set>
#include <string_view>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "platform/draw/device_context_record.h"
#include "platform/qt/qt_rect.h"
#include "platform/draw/uxtheme.h"

// What an HTHEME points to: a heap record made by OpenThemeData and freed by CloseThemeData.
struct ThemeRecord {
    HWND window;
};

namespace {

// The classes this library draws, as named in class lists.
constexpr char16_t kComboBoxClass[] = u"COMBOBOX";

// `open` holds the handles not yet closed; `opened` is never lowered, so it counts all successful
// opens.
struct Handles {
    std::set<HTHEME> open;
    long opened = 0;
};

Handles& ThemeHandles()
{
    static Handles handles;
    return handles;
}

// Looks the pointer up without reading through it, so a closed handle tests false unless a new
// record has reused its address.
bool IsOpen(HTHEME theme) { return theme && ThemeHandles().open.count(theme) != 0; }

// Searches a semicolon-separated list, ignoring spaces around names: "BUTTON; COMBOBOX" matches at
// its second name.
bool ListNames(LPCWSTR classList, std::u16string_view className)
{
    std::u16string_view rest(classList);
    for (;;) {
        const std::size_t end = rest.find(u';');
        std::u16string_view name = rest.substr(0, end);
        while (!name.empty() && name.front() == u' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == u' ')
            name.remove_suffix(1);
        if (CompareNoCase(name, className) == 0)
            return true;
        // This test must come before the step below: npos + 1 wraps to 0, which would remove
        // nothing and search the same name forever.
        if (end == std::u16string_view::npos)
            return false;
        rest.remove_prefix(end + 1);
    }
}

// Moves a rectangle from the context's coordinates to its pixels: {0, 0, 20, 10} with origin (5,
// 5) covers columns 5 to 24 and rows 5 to 14.
QRect DeviceRect(HDC hdc, const RECT& rect)
{
    return ToQRect(rect).translated(hdc->origin);
}

// The drop-down button as the style draws a combo box of just that size: a button face with
// the style's arrow.
void DrawDropDownButton(QPainter& painter, const QRect& area, int stateId)
{
    QStyleOptionComboBox option;
    option.rect = area;
    option.palette = QApplication::palette();
    option.frame = true;
    option.editable = false;
    option.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxArrow;
    option.state = stateId == CBXS_DISABLED ? QStyle::State_None : QStyle::State_Enabled;
    // Hot and pressed both make the arrow the active part; the flags below tell them apart.
    if (stateId == CBXS_HOT || stateId == CBXS_PRESSED)
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    if (stateId == CBXS_HOT)
        option.state |= QStyle::State_MouseOver;
    if (stateId == CBXS_PRESSED)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter);
}

} // namespace

extern "C" {

AFX_EXT_API BOOL IsAppThemed()
{
    // Without a QApplication (none yet, or only a QCoreApplication) there is no widget style to
    // ask for.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return FALSE;
    const QStyle* style = QApplication::style();
    // Qt's plain "windows" style counts as unthemed, so OpenThemeData gives null under it.
    return style && style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

AFX_EXT_API HTHEME OpenThemeData(HWND window, LPCWSTR classList)
{
    if (!classList || !IsAppThemed() || !ListNames(classList, kComboBoxClass))
        return nullptr;
    const HTHEME theme = new ThemeRecord { window };
    ThemeHandles().open.insert(theme);
    ++ThemeHandles().opened;
    return theme;
}

AFX_EXT_API HRESULT CloseThemeData(HTHEME theme)
{
    if (!IsOpen(theme))
        return E_HANDLE;
    ThemeHandles().open.erase(theme);
    delete theme;
    return S_OK;
}

AFX_EXT_API HRESULT DrawThemeBackground(
    HTHEME theme, HDC hdc, int partId, int stateId, const RECT* rect, const RECT* clip)
{
    if (!IsOpen(theme))
        return E_HANDLE;
    // The range test relies on the state constants running from CBXS_NORMAL to CBXS_DISABLED.
    if (!hdc || !rect || partId != CP_DROPDOWNBUTTON || stateId < CBXS_NORMAL || stateId > CBXS_DISABLED)
        return E_INVALIDARG;
    const QRect area = DeviceRect(hdc, *rect);
    // The caller's clip can only narrow the drawable area, never widen it.
    QRect allowed = hdc->Drawable();
    if (clip)
        allowed &= DeviceRect(hdc, *clip);
    // Nothing visible to draw is a success, and no painter is opened for it.
    if (area.isEmpty() || allowed.isEmpty())
        return S_OK;
    QPainter painter(&hdc->Pixels());
    painter.setClipRect(allowed);
    DrawDropDownButton(painter, area, stateId);
    return S_OK;
}

AFX_EXT_API void GetThemeHandleCounts(long* open, long* opened)
{
    if (open)
        *open = long(ThemeHandles().open.size());
    if (opened)
        *opened = ThemeHandles().opened;
}

} // extern "C"
