/*
 * Draws a button as a colour swatch with an arrow and runs the palette that a click opens. The
 * palette reports back by messages: highlights pass straight on to the parent, while an accepted
 * or cancelled pick goes through EndPopup, which stores the colour before telling the parent. The
 * palette deletes itself, so m_popup is only borrowed and is cleared through PopupDestroyed.
 * Messages to the parent are synchronous, so its handler may destroy the picker before the call
 * returns.
 */
#include "ui/color_picker.h"

#include <algorithm>
#include <utility>

#include "output/formatting.h"
#include "platform/draw/cdc.h"
#include "platform/kit/accessibility.h"
#include "platform/draw/system_metrics.h"
#include "ui/color_picker_popup.h"
#include "ui/named_colors.h"

IMPLEMENT_DYNCREATE(CColorPicker, CButton)

// clang-format off
BEGIN_MESSAGE_MAP(CColorPicker, CButton)
    ON_WM_CREATE()
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_MESSAGE(UWM_COLOR_CHANGING, OnColorChanging)
    ON_MESSAGE(UWM_COLOR_ACCEPT, OnColorAccept)
    ON_MESSAGE(UWM_COLOR_CANCEL, OnColorCancel)
END_MESSAGE_MAP()
// clang-format on

CColorPicker::CColorPicker()
    : m_color(GetSysColor(COLOR_BTNFACE))
{
}

CColorPicker::~CColorPicker()
{
    // The palette frees itself in PostNcDestroy, so there is no delete here. Its owner pointer is
    // cleared first, or that step would call back into a picker already being destroyed.
    if (CColorPickerPopup* popup = std::exchange(m_popup, nullptr)) {
        popup->m_owner = nullptr;
        popup->DestroyWindow();
    }
}

void CColorPicker::SetColor(COLORREF color)
{
    m_color = color;
    if (!::IsWindow(m_hWnd))
        return;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    NameByColor();
}

void CColorPicker::NameByColor()
{
    CString text;
    GetWindowText(text);
    const char16_t* name = FindColorName(m_color);
    SetAccessibleName(m_hWnd, text + u": " + (name ? CString(name) : ColorToHex(m_color)));
}

BOOL CColorPicker::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

// A button attached from a dialog already exists, so PreCreateWindow and OnCreate do not run for
// it; its style, size and name are settled here.
void CColorPicker::PreSubclassWindow()
{
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    Fit();
    NameByColor();
}

int CColorPicker::OnCreate(LPCREATESTRUCT cs)
{
    if (CButton::OnCreate(cs) == -1)
        return -1;
    Fit();
    NameByColor();
    return 0;
}

void CColorPicker::Fit()
{
    // With thumbs of 17 and edges of 2, the arrow is 17, the button becomes 21 high and at least
    // 38 wide.
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    const int edgeY = GetSystemMetrics(SM_CYEDGE);
    const int arrowWidth = std::max(GetSystemMetrics(SM_CXHTHUMB), 5 * edgeX);
    const int arrowHeight = std::max(GetSystemMetrics(SM_CYVTHUMB), 5 * edgeY);
    const int arrow = std::max(arrowWidth, arrowHeight);

    CRect window;
    GetWindowRect(&window);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&window);
    MoveWindow(window.left, window.top, std::max(int(window.Width()), 2 * (arrow + edgeX)), arrow + 2 * edgeY);

    CRect client;
    GetClientRect(&client);
    m_arrow.SetRect(client.right - arrow - edgeX, edgeY, client.right - edgeX, client.bottom - edgeY);
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT item)
{
    const BOOL selected = (item->itemState & ODS_SELECTED) || m_popupOpen;
    const BOOL disabled = item->itemState & ODS_DISABLED;
    CDC dc;
    dc.Attach(item->hDC);
    DrawArrow(dc, selected, disabled);

    const CRect rect = item->rcItem;
    CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
    dc.FrameRect(&rect, &shadow);

    // In a button 80 by 21 with a 17 pixel arrow, the swatch runs from 3 to 60 across and from 3
    // to 19 down; the arrow begins at 61.
    CRect swatch = rect;
    swatch.DeflateRect(3, 3);
    swatch.right -= m_arrow.Width();
    swatch.bottom += 1;
    dc.FillSolidRect(&swatch, disabled || m_color == kNoColor ? GetSysColor(COLOR_BTNFACE) : m_color);

    if (item->itemState & ODS_FOCUS) {
        swatch.DeflateRect(1, 1);
        dc.DrawFocusRect(&swatch);
    }
    // The DC belongs to the sender of the message; left attached, it would be deleted with the
    // local object.
    dc.Detach();
}

void CColorPicker::DrawArrow(HDC hdc, BOOL selected, BOOL disabled)
{
    if (!m_theme.IsThemed()) {
        UINT state = DFCS_SCROLLDOWN;
        if (selected)
            state |= DFCS_PUSHED;
        if (disabled)
            state |= DFCS_INACTIVE;
        ::DrawFrameControl(hdc, &m_arrow, DFC_SCROLL, state);
        return;
    }
    // Without the combo box's theme no arrow is drawn; the next paint tries again.
    const CWnd* main = AfxGetMainWnd();
    if (!m_theme.OpenTheme(main ? main->m_hWnd : nullptr, u"COMBOBOX"))
        return;
    m_theme.DrawThemePart(hdc, CP_DROPDOWNBUTTON, selected ? CBXS_PRESSED : CBXS_NORMAL, &m_arrow, &m_arrow);
    m_theme.CloseTheme(TRUE);
}

void CColorPicker::OnClicked()
{
    m_popupOpen = TRUE;
    CRect window;
    GetWindowRect(&window);
    m_popup = CColorPickerPopup::Open(CPoint(window.left, window.bottom), m_color, m_hWnd, this, m_customText);
    if (!m_popup) {
        m_popupOpen = FALSE;
        Invalidate();
        return;
    }
    NotifyParent(UWM_COLOR_DROPDOWN, m_color);
}

LRESULT CColorPicker::OnColorChanging(WPARAM color, LPARAM)
{
    NotifyParent(UWM_COLOR_CHANGING, COLORREF(color));
    return 0;
}

LRESULT CColorPicker::OnColorAccept(WPARAM color, LPARAM)
{
    EndPopup(UWM_COLOR_ACCEPT, COLORREF(color));
    return 0;
}

LRESULT CColorPicker::OnColorCancel(WPARAM color, LPARAM)
{
    EndPopup(UWM_COLOR_CANCEL, COLORREF(color));
    return 0;
}

// Runs while the palette still exists, as it reports before destroying its window. A cancel brings
// the initial colour and is stored the same way. The handle is copied because the parent's CLOSEUP
// handler may destroy the picker, after which no member may be read.
void CColorPicker::EndPopup(UINT message, COLORREF color)
{
    m_popupOpen = FALSE;
    SetColor(color);
    const HWND self = m_hWnd;
    NotifyParent(UWM_COLOR_CLOSEUP, color);
    if (::IsWindow(self))
        NotifyParent(message, color);
}

void CColorPicker::NotifyParent(UINT message, COLORREF color)
{
    if (const HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, message, WPARAM(color), LPARAM(GetDlgCtrlID()));
}

void CColorPicker::PopupDestroyed(const CColorPickerPopup* popup)
{
    // A parent handling the end of one palette may already have opened another; the old one's
    // destruction must not clear the pointer to the new.
    if (popup != m_popup)
        return;
    m_popup = nullptr;
    // Still set when the palette went without reporting a result, for example because its window
    // was destroyed from outside.
    if (m_popupOpen) {
        m_popupOpen = FALSE;
        if (::IsWindow(m_hWnd))
            Invalidate();
    }
}

void DDX_ColorPicker(CDataExchange* dx, int id, COLORREF& value)
{
    CWnd* control = CWnd::FromHandlePermanent(dx->PrepareCtrl(id));
    if (!control || !control->IsKindOf(RUNTIME_CLASS(CColorPicker)))
        return;
    auto* picker = static_cast<CColorPicker*>(control);
    if (dx->m_bSaveAndValidate)
        value = picker->GetColor();
    else
        picker->SetColor(value);
}
