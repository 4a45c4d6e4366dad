#include "ui/settings_page.h"

#include <algorithm>
#include <vector>

#include "icons/font_awesome_icons.h"
#include "icons/icon_font_location.h"
#include "icons/icon_map.h"
#include "icons/material_icons.h"
#include "platform/kit/accessibility.h"
#include "platform/kit/data_exchange.h"
#include "platform/base/file_find.h"
#include "platform/base/text_number.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "ui/help_document.h"

namespace {

using Page = CSettingsPage;

// The spin buttons in the template's order, with the ranges their arrows keep to.
struct SpinButton {
    int id;
    short lower;
    short upper;
};
constexpr SpinButton kSpinButtons[Page::kSpinButtonCount] = {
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
    { IDC_SHADOW_BLUR_SPIN, 0, 255 },
    { IDC_SHADOW_OFFSET_Y_SPIN, 0, 255 },
};
// A duration moves in tenths of a second, then in halves and whole seconds while held.
UDACCEL kDurationSteps[] = { { 0, 100 }, { 2, 500 }, { 5, 1000 } };

// The integer boxes in the order their values are exchanged, the easing list coming between
// the two groups.
struct IntegerBox {
    int id;
    int Page::*value;
};
constexpr IntegerBox kBoxesBeforeEasing[] = {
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
};
constexpr IntegerBox kBoxesAfterEasing[] = {
    { IDC_DURATION, &Page::m_duration },
    { IDC_BACKGROUND_ALPHA, &Page::m_backgroundAlpha },
    { IDC_ANGLE_X, &Page::m_angleX },
    { IDC_ANGLE_Y, &Page::m_angleY },
    { IDC_ANGLE_Z, &Page::m_angleZ },
    { IDC_PERSPECTIVE, &Page::m_perspective },
};

struct ColorButton {
    int id;
    COLORREF Page::*color;
};
constexpr ColorButton kColorButtons[Page::kColorPickerCount] = {
    { IDC_BACKGROUND_COLOR, &Page::m_backgroundColor },
    { IDC_TEXT_COLOR, &Page::m_textColor },
    { IDC_BORDER_COLOR, &Page::m_borderColor },
    { IDC_ICON_COLOR, &Page::m_iconColor },
    { IDC_SHADOW_COLOR, &Page::m_shadowColor },
};

struct IconList {
    int id;
    CString Page::*name;
};
constexpr IconList kIconLists[Page::kIconListCount] = {
    { IDC_PLAY_ICON, &Page::m_playIcon },
    { IDC_PAUSE_ICON, &Page::m_pauseIcon },
    { IDC_PREV_ICON, &Page::m_prevIcon },
    { IDC_NEXT_ICON, &Page::m_nextIcon },
};

// Boxes that share a label, or a label with a box of another group, each told apart for screen
// readers; their spin buttons take the same names.
struct SpokenName {
    int id;
    const char16_t* name;
};
constexpr SpokenName kSpokenNames[] = {
    { IDC_ANGLE_X, u"Angle x" },
    { IDC_ANGLE_Y, u"Angle y" },
    { IDC_ANGLE_Z, u"Angle z" },
    { IDC_PADDING_H, u"Padding horizontal" },
    { IDC_PADDING_V, u"Padding vertical" },
    { IDC_BACKGROUND_ALPHA, u"Background alpha" },
    { IDC_SHADOW_ALPHA, u"Shadow alpha" },
};

constexpr int kFontSizes[]
    = { 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96 };

constexpr char16_t kNoIcon[] = u"(none)";

// The icon names of a family: the built-in tables of the two known fonts, else its map.
std::vector<CString> IconNames(const CString& family, const CString& libraryFolder)
{
    std::vector<CString> names;
    if (IsFontAwesome(family)) {
        for (const IconTableRow& row : FontAwesomeIcons)
            names.emplace_back(row.name);
    } else if (IsMaterialIcons(family)) {
        for (const IconTableRow& row : MaterialIcons)
            names.emplace_back(row.name);
    } else {
        CStringArray map;
        GetIconFontMap(libraryFolder, family, map);
        for (const CString& entry : map) {
            CString name, code;
            SplitIconMapEntry(entry, name, code);
            names.push_back(name);
        }
    }
    return names;
}

} // namespace

IMPLEMENT_DYNCREATE(CSettingsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSettingsPage, CPropertyPage)
ON_CBN_SELCHANGE(IDC_FONT_NAME, OnSelchangeFontName)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSelchangeFontSize)
ON_CBN_SELCHANGE(IDC_PLAY_ICON, OnSelchangePlayIcon)
ON_CBN_SELCHANGE(IDC_PAUSE_ICON, OnSelchangePauseIcon)
ON_CBN_SELCHANGE(IDC_PREV_ICON, OnSelchangePrevIcon)
ON_CBN_SELCHANGE(IDC_NEXT_ICON, OnSelchangeNextIcon)
ON_CBN_SELCHANGE(IDC_ICON_FONT, OnSelchangeIconFont)
END_MESSAGE_MAP()

CSettingsPage::CSettingsPage()
    : CPropertyPage(IDD_SETTINGS_PAGE)
{
}

CSettingsPage::~CSettingsPage() = default;

BOOL CSettingsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (reinterpret_cast<const NMHDR*>(lParam)->code == PSN_HELP)
        OpenHelpDocument();
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

void CSettingsPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    for (int i = 0; i < kSpinButtonCount; ++i)
        DDX_Control(dx, kSpinButtons[i].id, m_spinButtons[i]);
    for (int i = 0; i < kColorPickerCount; ++i)
        DDX_Control(dx, kColorButtons[i].id, m_colorPickers[i]);
    DDX_Control(dx, IDC_ICON_FONT, m_iconFontList);
    for (int i = 0; i < kIconListCount; ++i)
        DDX_Control(dx, kIconLists[i].id, m_iconLists[i]);
    DDX_Control(dx, IDC_FONT_SIZE, m_fontSizeList);
    DDX_Control(dx, IDC_FONT_NAME, m_fontNameList);

    // The family and the easing index come back only from an entry the user picked.
    CString iconFont = m_iconFont;
    DDX_CBString(dx, IDC_ICON_FONT, iconFont);
    if (dx->m_bSaveAndValidate && m_iconFontPicked)
        m_iconFont = iconFont;
    for (const IntegerBox& box : kBoxesBeforeEasing)
        DDX_Text(dx, box.id, this->*box.value);
    int easing = m_easing;
    DDX_CBIndex(dx, IDC_EASING, easing);
    if (dx->m_bSaveAndValidate && easing != CB_ERR)
        m_easing = easing;
    for (const IntegerBox& box : kBoxesAfterEasing)
        DDX_Text(dx, box.id, this->*box.value);
    DDX_Text(dx, IDC_SCALE, m_scale);
    for (const ColorButton& button : kColorButtons)
        DDX_ColorPicker(dx, button.id, this->*button.color);
}

BOOL CSettingsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    for (const SpokenName& spoken : kSpokenNames)
        SetAccessibleName(::GetDlgItem(m_hWnd, spoken.id), spoken.name);

    // A stored font shows as itself, installed or not, since the published page names it for
    // visitors who have it. Only when none is stored does Arial stand in, searched from the top:
    // from the second entry on, an Arial listed first would lose to Arial Black.
    if (!m_fontName.IsEmpty())
        m_fontNameList.SelectFaceName(m_fontName);
    else
        m_fontNameList.SelectString(-1, u"Arial");

    for (int size : kFontSizes) {
        CString text;
        text.Format(u"%d", size);
        m_fontSizeList.AddString(text);
    }
    for (int i = 0; i < int(std::size(kFontSizes)); ++i)
        if (kFontSizes[i] == m_fontSize)
            m_fontSizeList.SetCurSel(i);

    for (int i = 0; i < kSpinButtonCount; ++i)
        m_spinButtons[i].SetRange(kSpinButtons[i].lower, kSpinButtons[i].upper);
    m_spinButtons[1].SetAccel(int(std::size(kDurationSteps)), kDurationSteps);

    FillIconFontList();
    FillIconCombos();
    return TRUE;
}

void CSettingsPage::FillIconFontList()
{
    if (m_fontLibraryFolder.IsEmpty()) {
        m_iconFontList.EnableWindow(FALSE);
        return;
    }
    std::vector<CString> titles;
    CFileFind finder;
    for (bool more = finder.FindFile(m_fontLibraryFolder + u"*.*"); more;) {
        more = finder.FindNextFile();
        if (finder.IsDots() || !finder.IsDirectory())
            continue;
        // A folder of a name that is all extension (".cache") has no family to offer.
        const CString title = finder.GetFileTitle();
        if (!title.IsEmpty() && title[0] != u'_')
            titles.push_back(title);
    }
    finder.Close();
    // The original platform lists folders by name; here the file system's order is arbitrary.
    std::sort(titles.begin(), titles.end(),
        [](const CString& a, const CString& b) { return CompareNoCase(a.view(), b.view()) < 0; });
    for (const CString& title : titles)
        m_iconFontList.AddString(title);
    const int found = m_iconFontList.FindStringExact(0, m_iconFont);
    m_iconFontList.SetCurSel(found == CB_ERR ? 0 : found);
}

void CSettingsPage::FillIconCombos()
{
    const int fieldHeight = m_iconFontList.GetItemHeight(-1);
    for (CIconComboBox& list : m_iconLists) {
        list.SetItemHeight(-1, UINT(fieldHeight));
        list.SetRedraw(FALSE);
        list.SetFamily(m_iconFont);
        list.SetFolder(m_fontLibraryFolder);
        list.AddString(kNoIcon);
    }
    for (const CString& name : IconNames(m_iconFont, m_fontLibraryFolder))
        for (CIconComboBox& list : m_iconLists)
            list.AddString(name);
    for (CIconComboBox& list : m_iconLists)
        list.SetRedraw(TRUE);
    // "(none)" stands for an empty name, which every entry would begin with.
    for (int i = 0; i < kIconListCount; ++i) {
        const CString& name = this->*kIconLists[i].name;
        if (name.IsEmpty() || m_iconLists[i].SelectString(0, name) == CB_ERR)
            m_iconLists[i].SetCurSel(0);
    }
}

void CSettingsPage::OnSelchangeFontName()
{
    const int index = m_fontNameList.GetCurSel();
    if (index != CB_ERR)
        m_fontNameList.GetLBText(index, m_fontName);
}

void CSettingsPage::OnSelchangeFontSize()
{
    const int index = m_fontSizeList.GetCurSel();
    if (index == CB_ERR)
        return;
    CString text;
    m_fontSizeList.GetLBText(index, text);
    m_fontSize = _wtoi(text);
}

void CSettingsPage::OnSelchangePlayIcon() { OnSelchangeIcon(0); }

void CSettingsPage::OnSelchangePauseIcon() { OnSelchangeIcon(1); }

void CSettingsPage::OnSelchangePrevIcon() { OnSelchangeIcon(2); }

void CSettingsPage::OnSelchangeNextIcon() { OnSelchangeIcon(3); }

void CSettingsPage::OnSelchangeIcon(int list)
{
    CString& name = this->*kIconLists[list].name;
    const int index = m_iconLists[list].GetCurSel();
    if (index <= 0)
        name.Empty();
    else
        m_iconLists[list].GetLBText(index, name);
}

void CSettingsPage::OnSelchangeIconFont()
{
    m_iconFontPicked = true;
    // A box with text that is no integer is pointed out; the lists are refilled all the same.
    UpdateData(TRUE);
    for (CIconComboBox& list : m_iconLists)
        list.ResetContent();
    FillIconCombos();
}
