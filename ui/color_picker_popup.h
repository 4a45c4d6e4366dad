// CColorPickerPopup: the palette a colour picker drops down - 140 named colours, 14 to a row,
// each with a tooltip naming it, and below them a "More Colors..." box that opens the system
// colour dialog. It holds the mouse capture while open, works with the mouse and the arrow
// keys, and ends by reporting to its picker (UWM_COLOR_ACCEPT with the picked colour, or
// UWM_COLOR_CANCEL with the initial one) and destroying itself: on a pick (a release inside
// it, Enter or Space), on Escape, on a release outside it and when the application is
// deactivated.
#pragma once

#include "platform/kit/accessibility.h"
#include "platform/kit/client_dc.h"
#include "platform/kit/tooltip.h"
#include "platform/kit/wnd.h"

class CColorPicker;

class CColorPickerPopup : public CWnd, private AccessibleItems {
public:
    // What opens a palette and waits for it: told when the palette's window is gone (after its
    // report to the owner's window, or because that window went).
    class Owner {
    public:
        virtual void PopupDestroyed(const CColorPickerPopup* popup) = 0;

    protected:
        ~Owner() = default;
    };

    // Cell indexes: 0 to 139 are the grid in table order.
    static constexpr int kCustomCell = -2; // the "More Colors..." box
    static constexpr int kNoCell = -1;

    // Opens the palette with its top-left corner at the screen point (moved to stay on the
    // screen, above the owner when there is no room below), the initial colour's cell marked
    // as chosen - the box when no cell has that colour - and the mouse captured. The object
    // deletes itself once its window is destroyed; it is destroyed with the owner's window at
    // the latest. Null, with nothing left behind, when the window cannot be made.
    // The palette reports to `ownerWindow` (color_messages.h) and tells `owner` when it is gone.
    static CColorPickerPopup* Open(
        CPoint topLeft, COLORREF initialColor, HWND ownerWindow, Owner* owner, LPCWSTR customText);

    int GetCurrentCell() const { return m_currentCell; }
    int GetChosenCell() const { return m_chosenCell; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PostNcDestroy() override;

    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    void OnKillFocus(CWnd* next);
    void OnActivateApp(BOOL active, DWORD threadId);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* focus);
    DECLARE_MESSAGE_MAP()

private:
    friend class CColorPicker;

    CColorPickerPopup(COLORREF initialColor, HWND ownerWindow, Owner* owner, LPCWSTR customText);
    ~CColorPickerPopup() override = default;

    BOOL Create(CPoint topLeft);
    void SetWindowSize();
    void CreateToolTips();
    CRect CellRect(int cell) const;
    int CellAt(CPoint point) const;
    void Highlight(int cell);
    void EndPicking(BOOL accept);
    // To the picker while it waits for this palette.
    void Report(UINT message, COLORREF color);

    // Screen readers see the cells and then the box as items of a list.
    int ItemCount() const override;
    CString ItemName(int item) const override;
    RECT ItemRect(int item) const override;
    int FocusedItem() const override;
    bool IsItemChosen(int item) const override;
    void PressItem(int item) override;

    void PaintCell(CDC& dc, int cell);
    void PaintCustomBox(CDC& dc);
    BOOL IsMarked(int cell) const { return cell == m_currentCell || cell == m_chosenCell; }

    int m_cellSize = 0;
    int m_margin = 0;
    int m_currentCell = kNoCell;
    int m_chosenCell = kNoCell;
    CString m_customText;
    CRect m_customRect;
    CRect m_windowRect;
    CFont m_font;
    CPalette m_palette;
    COLORREF m_initialColor;
    COLORREF m_resultColor;
    CToolTipCtrl m_toolTip;
    // The picker while it waits for this palette; cleared when the picker goes first.
    Owner* m_owner;
    HWND m_ownerWindow = nullptr;
    BOOL m_modal = FALSE;
    BOOL m_destroying = FALSE;
    int m_resolution = 96;
};
