// The object's property sheet: the Tracks page and the Settings page on copies of the
// settings, which only OK brings back.
#include "ui/property_sheet.h"

#include "core/display_texts.h"
#include "ui/settings_page.h"
#include "ui/tracks_page.h"

namespace {

// A setting and its copy on the Settings page.
template <class T>
struct PageValue {
    // Both members have the same type T, and one row serves both directions, so a setting copied
    // in is also copied back.
    T ExtensionSettings::*setting;
    T CSettingsPage::*copy;
};

using Object = ExtensionSettings;
using Page = CSettingsPage;

// A setting edited on the Settings page needs a row in the table of its type; without one the page
// would start from its own default and OK would drop the edit.
constexpr PageValue<COLORREF> kColors[] = {
    {&Object::m_iconColor, &Page::m_iconColor},
    {&Object::m_textColor, &Page::m_textColor},
    {&Object::m_backgroundColor, &Page::m_backgroundColor},
    {&Object::m_borderColor, &Page::m_borderColor},
    {&Object::m_shadowColor, &Page::m_shadowColor},
};

constexpr PageValue<int> kIntegers[] = {
    {&Object::m_opacity, &Page::m_opacity},
    {&Object::m_backgroundAlpha, &Page::m_backgroundAlpha},
    {&Object::m_borderWidth, &Page::m_borderWidth},
    {&Object::m_fontSize, &Page::m_fontSize},
    {&Object::m_paddingH, &Page::m_paddingH},
    {&Object::m_paddingV, &Page::m_paddingV},
    {&Object::m_iconSize, &Page::m_iconSize},
    {&Object::m_angleX, &Page::m_angleX},
    {&Object::m_angleY, &Page::m_angleY},
    {&Object::m_angleZ, &Page::m_angleZ},
    {&Object::m_perspective, &Page::m_perspective},
    {&Object::m_controlsOffset, &Page::m_controlsOffset},
    {&Object::m_easing, &Page::m_easing},
    {&Object::m_duration, &Page::m_duration},
    {&Object::m_shadowOffsetX, &Page::m_shadowOffsetX},
    {&Object::m_shadowOffsetY, &Page::m_shadowOffsetY},
    {&Object::m_shadowBlur, &Page::m_shadowBlur},
    {&Object::m_shadowAlpha, &Page::m_shadowAlpha},
};

// The scale is held as text, so it belongs here and not with the integers.
constexpr PageValue<CString> kTexts[] = {
    {&Object::m_fontName, &Page::m_fontName},
    {&Object::m_scale, &Page::m_scale},
    {&Object::m_iconFont, &Page::m_iconFont},
    {&Object::m_playIcon, &Page::m_playIcon},
    {&Object::m_pauseIcon, &Page::m_pauseIcon},
    {&Object::m_prevIcon, &Page::m_prevIcon},
    {&Object::m_nextIcon, &Page::m_nextIcon},
};

// N is deduced from the table, so a new row is picked up without a count to update.
template <class T, std::size_t N>
void CopyToPage(const PageValue<T> (&values)[N], const Object& object, Page& page)
{
    for (const PageValue<T>& value : values)
        page.*value.copy = object.*value.setting;
}

template <class T, std::size_t N>
void CopyFromPage(const PageValue<T> (&values)[N], const Page& page, Object& object)
{
    for (const PageValue<T>& value : values)
        object.*value.setting = page.*value.copy;
}

}  // namespace

bool EditSettings(HWND parent, ExtensionSettings& settings, const CString& fontLibraryFolder)
{
    // Declared before the sheet, the pages are destroyed after it and so outlive its use of them.
    CMarvaneDlg tracksPage;
    CSettingsPage settingsPage;
    CPropertySheet sheet(kDisplayName, CWnd::FromHandle(parent), 0);
    // Without an Apply button, OK is the one point at which edits reach the settings. The help
    // flag goes on the sheet and on both pages, as the Help button depends on the page being
    // shown.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    tracksPage.m_psp.dwFlags |= PSP_HASHELP;
    settingsPage.m_psp.dwFlags |= PSP_HASHELP;

    tracksPage.m_playlist.Copy(settings.m_tracks);
    // The copies must be in place before DoModal, since the page fills its controls from these
    // members when it is created.
    CopyToPage(kColors, settings, settingsPage);
    CopyToPage(kIntegers, settings, settingsPage);
    CopyToPage(kTexts, settings, settingsPage);
    settingsPage.m_fontLibraryFolder = fontLibraryFolder;

    sheet.AddPage(&tracksPage);
    sheet.AddPage(&settingsPage);
    if (sheet.DoModal() != IDOK)
        return false;

    // An unchanged track list is left alone; the other values are written back whether they
    // changed or not.
    if (!(tracksPage.m_playlist == settings.m_tracks))
        settings.m_tracks.Copy(tracksPage.m_playlist);
    CopyFromPage(kColors, settingsPage, settings);
    CopyFromPage(kIntegers, settingsPage, settings);
    CopyFromPage(kTexts, settingsPage, settings);
    // This reports OK, not that something changed.
    return true;
}
