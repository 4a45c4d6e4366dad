// The Settings page of the property sheet: every appearance setting of one object - border,
// transition, rotation, perspective, scale and opacity; the text's font, size, padding and
// colours; the icon font, the four control icons, their colour, size and offset; the box
// shadow - edited on a copy that the sheet hands in before it runs and takes back after OK.
#pragma once

#include "platform/kit/combo_box.h"
#include "platform/kit/property_sheet.h"
#include "platform/kit/up_down.h"
#include "ui/color_picker.h"
#include "ui/font_combo_box.h"
#include "ui/icon_combo_box.h"

class CSettingsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSettingsPage)
public:
    static constexpr int kSpinButtonCount = 15;
    static constexpr int kColorPickerCount = 5;
    static constexpr int kIconListCount = 4;

    CSettingsPage();
    ~CSettingsPage() override;

    // Copies of the object's settings of the same names; a page never shown hands them back
    // as they came.
    COLORREF m_borderColor = 0;
    COLORREF m_backgroundColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_iconColor = 0;
    COLORREF m_shadowColor = 0;
    int m_borderWidth = 0;
    // An index with no entry in the list (outside 0 to 12) comes back as it came unless the
    // user picks an entry.
    int m_easing = 0;
    int m_duration = 0;
    int m_angleX = 0;
    int m_angleY = 0;
    int m_angleZ = 0;
    int m_perspective = 0;
    int m_opacity = 0;
    // Kept as it came, when the list holds no entry of that size, until the user picks one.
    int m_fontSize = 0;
    int m_paddingH = 0;
    int m_paddingV = 0;
    int m_backgroundAlpha = 0;
    int m_iconSize = 0;
    int m_controlsOffset = 0;
    int m_shadowOffsetX = 0;
    int m_shadowOffsetY = 0;
    int m_shadowAlpha = 0;
    int m_shadowBlur = 0;
    CString m_scale;
    // Kept as it came, also for a font that is not installed, until the user picks one.
    CString m_fontName;
    // Kept as it came, also for a family the icon font list does not hold, until the user
    // picks an entry.
    CString m_iconFont;
    // Empty for "(none)"; a name the icon font does not have stays until the user picks one.
    CString m_playIcon;
    CString m_pauseIcon;
    CString m_prevIcon;
    CString m_nextIcon;
    // The icon font library, whose folders are the icon fonts offered; read, never handed back.
    CString m_fontLibraryFolder;

    // Fills the four icon lists with "(none)" and the icon names of m_iconFont, drawn from
    // m_fontLibraryFolder, and selects the stored names.
    void FillIconCombos();

protected:
    // Help opens the help document.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnSelchangeFontName();
    void OnSelchangeFontSize();
    void OnSelchangePlayIcon();
    void OnSelchangePauseIcon();
    void OnSelchangePrevIcon();
    void OnSelchangeNextIcon();
    // Takes the new family and refills the icon lists; the icon names stay as they are.
    void OnSelchangeIconFont();
    DECLARE_MESSAGE_MAP()

private:
    void FillIconFontList();
    void OnSelchangeIcon(int list);

    CSpinButtonCtrl m_spinButtons[kSpinButtonCount];
    CColorPicker m_colorPickers[kColorPickerCount];
    CFontComboBox m_fontNameList;
    CComboBox m_fontSizeList;
    CComboBox m_iconFontList;
    // Play, pause, previous, next.
    CIconComboBox m_iconLists[kIconListCount];
    bool m_iconFontPicked = false;
};
