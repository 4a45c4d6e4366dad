// CColorPicker: a push button that shows its colour as a swatch with a drop-down arrow, and
// drops down a palette of named colours (CColorPickerPopup) when clicked.
//
// Attach it to a dialog's push button (DDX_Control, SubclassDlgItem: it makes the button
// owner-drawn) or create it as a button; either way it fits itself: the template's height
// becomes the arrow's, and the width at least two arrows'. Its parent hears of the palette
// through the messages of color_messages.h (lParam the picker's control id); it never sees
// the button's BN_CLICKED.
#pragma once

#include "platform/kit/button.h"
#include "platform/kit/data_exchange.h"
#include "ui/color_messages.h"
#include "ui/color_picker_popup.h"
#include "ui/theme_helper.h"

// A colour that the picker shows as the button face.
constexpr COLORREF kNoColor = 0xFF000000;

class CColorPicker : public CButton, private CColorPickerPopup::Owner {
    DECLARE_DYNCREATE(CColorPicker)
public:
    // Holds the system's button-face colour until one is set.
    CColorPicker();
    // Closes an open palette first, telling nobody.
    ~CColorPicker() override;

    COLORREF GetColor() const { return m_color; }
    // Repaints the button at once when it has a window.
    void SetColor(COLORREF color);
    // Set from the click that opens the palette until the palette ends, however it ends.
    BOOL IsPopupOpen() const { return m_popupOpen; }

protected:
    // A picker created as a button is owner-drawn too.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnClicked();
    LRESULT OnColorChanging(WPARAM color, LPARAM);
    LRESULT OnColorAccept(WPARAM color, LPARAM);
    LRESULT OnColorCancel(WPARAM color, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void PopupDestroyed(const CColorPickerPopup* popup) override;

    void Fit();
    // Its text and its colour's name (else the colour in hex), for screen readers.
    void NameByColor();
    void DrawArrow(HDC hdc, BOOL selected, BOOL disabled);
    void EndPopup(UINT message, COLORREF color);
    void NotifyParent(UINT message, COLORREF color);

    CThemeHelper m_theme;
    BOOL m_popupOpen = FALSE;
    COLORREF m_color;
    CRect m_arrow;
    CString m_customText = u"More Colors...";
    CColorPickerPopup* m_popup = nullptr;
};

// The page's data exchange of a picker's colour, once DDX_Control has attached the picker:
// loading sets the picker's colour (repainting it), saving takes it. A missing control fails
// the exchange; one that is no picker is left alone.
void DDX_ColorPicker(CDataExchange* dx, int id, COLORREF& value);
