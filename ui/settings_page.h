// The Settings page of the property sheet: every appearance setting of one object, edited on a
// copy that the sheet hands in before it runs and takes back after OK.
#pragma once

#include "platform/combo_box.h"
#include "platform/property_sheet.h"
#include "platform/up_down.h"

class CSettingsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSettingsPage)
public:
    CSettingsPage();
    ~CSettingsPage() override;

    // Copies of the object's settings of the same names.
    COLORREF m_borderColor = 0;
    COLORREF m_backgroundColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_iconColor = 0;
    COLORREF m_shadowColor = 0;
    int m_borderWidth = 0;
    int m_easing = 0;
    int m_duration = 0;
    int m_angleX = 0;
    int m_angleY = 0;
    int m_angleZ = 0;
    int m_perspective = 0;
    int m_opacity = 0;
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
    CString m_fontName;
    CString m_iconFont;
    CString m_playIcon;
    CString m_pauseIcon;
    CString m_prevIcon;
    CString m_nextIcon;
    // The icon font library, which lists the icon fonts; read, never handed back.
    CString m_fontLibraryFolder;

protected:
    // Help opens the help document.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()
};
