/*
 * Answers queries about sizes, colours and fonts from two constant tables, the screen's resolution
 * and the Qt palette. A size is a value for 96 dpi, scaled when its row says so; a colour index
 * leads through a palette group and role to a COLORREF. SystemParametersInfoW takes its scroll
 * bar, caption and menu sizes from GetSystemMetrics, so the two agree. The brushes are the one
 * thing kept between calls.
 */
#include "platform/draw/system_metrics.h"

#include <cstring>
#include <vector>

#include <QApplication>
#include <QPalette>

#include "platform/draw/dialog_units.h"
#include "platform/draw/gui_application.h"
#include "platform/base/mul_div.h"
#include "platform/qt/qt_rect.h"

namespace {

// COLOR_INFOBK is the highest index, 24, so the table has 25 rows.
constexpr int kColorCount = COLOR_INFOBK + 1;

// A row is found by its position, so row n must describe colour n; the index field only makes that
// order visible.
struct SysColorRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Which palette colour plays each system colour's part, row by row.
constexpr SysColorRole kSysColorRoles[kColorCount] = {
    {COLOR_SCROLLBAR, QPalette::Active, QPalette::Midlight},
    {COLOR_BACKGROUND, QPalette::Active, QPalette::Dark},
    {COLOR_ACTIVECAPTION, QPalette::Active, QPalette::Highlight},
    {COLOR_INACTIVECAPTION, QPalette::Active, QPalette::Mid},
    {COLOR_MENU, QPalette::Active, QPalette::Window},
    {COLOR_WINDOW, QPalette::Active, QPalette::Base},
    {COLOR_WINDOWFRAME, QPalette::Active, QPalette::Shadow},
    {COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    {COLOR_CAPTIONTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_ACTIVEBORDER, QPalette::Active, QPalette::Window},
    {COLOR_INACTIVEBORDER, QPalette::Active, QPalette::Window},
    {COLOR_APPWORKSPACE, QPalette::Active, QPalette::Dark},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    {COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark},
    {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text},
    {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
    {COLOR_INACTIVECAPTIONTEXT, QPalette::Disabled, QPalette::WindowText},
    {COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light},
    {COLOR_3DDKSHADOW, QPalette::Active, QPalette::Shadow},
    {COLOR_3DLIGHT, QPalette::Active, QPalette::Midlight},
    {COLOR_INFOTEXT, QPalette::Active, QPalette::ToolTipText},
    {COLOR_INFOBK, QPalette::Active, QPalette::ToolTipBase},
};

struct Metric {
    int index;
    int classic;  // at 96 dpi
    bool scales;  // with the screen's resolution
};

// These rows are searched by index, so their order is free. At 192 dpi a scroll bar of 17 becomes
// 34, while an edge of 2 stays 2.
constexpr Metric kMetrics[] = {
    {SM_CXVSCROLL, 17, true},  {SM_CYHSCROLL, 17, true},   {SM_CYCAPTION, 19, true},   {SM_CXBORDER, 1, false},
    {SM_CYBORDER, 1, false},   {SM_CXDLGFRAME, 3, false},  {SM_CYDLGFRAME, 3, false},  {SM_CYVTHUMB, 17, true},
    {SM_CXHTHUMB, 17, true},   {SM_CXICON, 32, true},      {SM_CYICON, 32, true},      {SM_CYMENU, 19, true},
    {SM_CYVSCROLL, 17, true},  {SM_CXHSCROLL, 17, true},   {SM_CXDOUBLECLK, 4, false}, {SM_CYDOUBLECLK, 4, false},
    {SM_CXEDGE, 2, false},     {SM_CYEDGE, 2, false},      {SM_CXSMICON, 16, true},    {SM_CYSMICON, 16, true},
    {SM_CXFOCUSBORDER, 1, false}, {SM_CYFOCUSBORDER, 1, false},
};

}  // namespace

int GetSystemMetrics(int index)
{
    if (index == SM_CXSCREEN)
        return ToQRect(GetScreenArea(false)).width();
    if (index == SM_CYSCREEN)
        return ToQRect(GetScreenArea(false)).height();
    for (const Metric& metric : kMetrics)
        if (metric.index == index)
            return metric.scales ? MulDiv(metric.classic, GetScreenResolution(), 96) : metric.classic;
    return 0;
}

// An unknown index gives 0, which is also the value of black, so the result alone does not tell
// the two apart.
COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= kColorCount)
        return 0;
    // The palette belongs to the application object, so that must exist first.
    EnsureGuiApplication();
    const SysColorRole& entry = kSysColorRoles[index];
    const QColor color = QApplication::palette().color(entry.group, entry.role);
    return RGB(color.red(), color.green(), color.blue());
}

HBRUSH GetSysColorBrush(int index)
{
    // The vector gets its full size once and never grows, so the pointers handed out stay valid.
    // The same index gives the same brush each time, and a new call also recolours the brush that
    // earlier callers hold.
    static std::vector<BrushObject> brushes(kColorCount, BrushObject(0, false, true));
    if (index < 0 || index >= kColorCount)
        return nullptr;
    // The palette may change while the process runs; the brush follows it.
    brushes[index].color = GetSysColor(index);
    return &brushes[index];
}

BOOL SystemParametersInfoW(UINT action, UINT size, void* parameter, UINT)
{
    if (!parameter)
        return FALSE;
    if (action == SPI_GETWORKAREA) {
        *static_cast<RECT*>(parameter) = GetScreenArea(true);
        return TRUE;
    }
    if (action != SPI_GETNONCLIENTMETRICS)
        return FALSE;
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(parameter);
    // The older form ends where iPaddedBorderWidth begins.
    constexpr UINT kOlderSize = UINT(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
    const UINT declared = metrics->cbSize;
    // The caller must set cbSize beforehand, as it decides how much is written. With cbSize 500, a
    // size of 0 or 500 is accepted and 504 is refused.
    if ((declared != kOlderSize && declared != sizeof(NONCLIENTMETRICSW)) || (size != 0 && size != declared))
        return FALSE;
    const LOGFONT font = DialogLogFont(u"MS Sans Serif", 8, GetScreenResolution());
    LOGFONT bold = font;
    bold.lfWeight = FW_BOLD;
    // Filled here in full, then copied only as far as the caller declared, so a 500-byte structure
    // is not written past its end. iPaddedBorderWidth stays 0.
    NONCLIENTMETRICSW filled = {};
    filled.cbSize = declared;
    filled.iBorderWidth = 1;
    filled.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    filled.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    // The 1 comes off after scaling: 19 gives 18 at 96 dpi, and 38 gives 37 at 192 dpi.
    filled.iCaptionWidth = filled.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
    filled.lfCaptionFont = bold;
    filled.iSmCaptionWidth = filled.iSmCaptionHeight = MulDiv(15, GetScreenResolution(), 96);
    filled.lfSmCaptionFont = bold;
    filled.iMenuWidth = filled.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
    filled.lfMenuFont = font;
    filled.lfStatusFont = font;
    filled.lfMessageFont = font;
    std::memcpy(metrics, &filled, declared);
    return TRUE;
}
