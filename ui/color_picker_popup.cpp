/*
 * Shows a grid of named colours above a box that leads to the system's colour dialog, and reports
 * the user's choice to the owner window. Mouse, arrow keys and screen readers meet in Highlight,
 * which moves the highlight and reports it, and in EndPicking, which reports the result and
 * destroys the window; PostNcDestroy then deletes the object. m_windowRect is in screen
 * coordinates, m_customRect in client ones. A report is a synchronous message whose handler may
 * destroy the palette, and the object with it.
 */
#include "ui/color_picker_popup.h"

#include <vector>

#include "platform/kit/common_dialogs.h"
#include "platform/draw/system_metrics.h"
#include "ui/color_messages.h"
#include "ui/named_colors.h"
#include "ui/scale_by_dpi.h"

namespace {

constexpr int kColumns = 14;
// Rounds up so that a partly filled last row counts: 28 colours make 2 rows, 29 make 3.
constexpr int kRows = (kNamedColorCount + kColumns - 1) / kColumns;
constexpr int kLastCell = kNamedColorCount - 1;

constexpr COLORREF kMarkFill = RGB(252, 241, 194);
constexpr COLORREF kMarkFrame = RGB(242, 149, 54);

// Where an arrow key leads: from a cell by the step, to the box past either end of the grid;
// from the box to the given cell; from no cell to the box.
struct KeyMove {
    UINT key;
    int step;
    int fromBox;
};

constexpr KeyMove kKeyMoves[] = {
    { VK_RIGHT, +1, 0 },
    { VK_LEFT, -1, kLastCell },
    { VK_DOWN, +kColumns, 0 },
    { VK_UP, -kColumns, kLastCell },
};

// Left from cell 0 gives -1 and up from cell 3 gives -11, and both lead to the box. The result is
// always a real cell or the box, which Highlight relies on when it looks up the colour.
int MoveFrom(int cell, const KeyMove& move)
{
    if (cell == CColorPickerPopup::kCustomCell)
        return move.fromBox;
    if (cell == CColorPickerPopup::kNoCell)
        return CColorPickerPopup::kCustomCell;
    const int target = cell + move.step;
    return target < 0 || target > kLastCell ? CColorPickerPopup::kCustomCell : target;
}

// Screen readers' items: the cells in their order, then the box.
constexpr int kCustomItem = kNamedColorCount;

int ItemOf(int cell) { return cell == CColorPickerPopup::kCustomCell ? kCustomItem : cell; }

int CellOf(int item) { return item == kCustomItem ? CColorPickerPopup::kCustomCell : item; }

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CColorPickerPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATEAPP()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()
// clang-format on

CColorPickerPopup::CColorPickerPopup(COLORREF initialColor, HWND ownerWindow, Owner* owner, LPCWSTR customText)
    : m_customText(customText)
    , m_initialColor(initialColor)
    , m_resultColor(initialColor)
    , m_owner(owner)
    , m_ownerWindow(ownerWindow)
{
}

CColorPickerPopup* CColorPickerPopup::Open(
    CPoint topLeft, COLORREF initialColor, HWND ownerWindow, Owner* owner, LPCWSTR customText)
{
    auto* popup = new CColorPickerPopup(initialColor, ownerWindow, owner, customText);
    if (!popup->Create(topLeft)) {
        delete popup;
        return nullptr;
    }
    return popup;
}

BOOL CColorPickerPopup::Create(CPoint topLeft)
{
    CClientDC screen(nullptr);
    m_resolution = screen.GetDeviceCaps(LOGPIXELSX);
    m_cellSize = ScaleByDpi(m_resolution, 18);
    m_margin = ScaleByDpi(m_resolution, GetSystemMetrics(SM_CXEDGE));
    // Every swatch at least 5 pixels wide.
    const int smallest = ScaleByDpi(m_resolution, 5);
    // Wide edges eat into the swatch. With a margin of 2 and a gap of 2, a cell of 18 leaves 12
    // and stays; with a margin of 7 it leaves 2, so the cell grows to 5 + 2 + 14 = 21.
    if (m_cellSize - 2 * m_margin - ScaleByDpi(m_resolution, 2) < smallest)
        m_cellSize = smallest + ScaleByDpi(m_resolution, 2) + 2 * m_margin;

    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = 500;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0);
    m_font.CreateFontIndirect(&metrics.lfMessageFont);

    std::vector<BYTE> palette(sizeof(LOGPALETTE) + (kNamedColorCount - 1) * sizeof(PALETTEENTRY));
    auto* logPalette = reinterpret_cast<LOGPALETTE*>(palette.data());
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = kNamedColorCount;
    for (int i = 0; i < kNamedColorCount; ++i) {
        const COLORREF color = kNamedColors[i].color;
        logPalette->palPalEntry[i] = { GetRValue(color), GetGValue(color), GetBValue(color), 0 };
    }
    m_palette.CreatePalette(logPalette);

    LPCWSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
        reinterpret_cast<HBRUSH>(UINT_PTR(COLOR_WINDOW + 1)), nullptr);
    // The text names the palette for screen readers; nothing draws it.
    if (!CreateEx(
            0, windowClass, u"Colors", WS_POPUP | WS_VISIBLE, topLeft.x, topLeft.y, 100, 100, m_ownerWindow, nullptr))
        return FALSE;
    SetAccessibleItems(m_hWnd, this);
    // Replaces the provisional size of 100 by 100. It needs the font made above for measuring, and
    // reads the top left corner given to CreateEx back from the window.
    SetWindowSize();
    CreateToolTips();
    m_chosenCell = kCustomCell;
    // Where two names share a colour the first one counts as chosen; a colour without a name
    // leaves the box chosen.
    for (int i = 0; i < kNamedColorCount; ++i)
        if (kNamedColors[i].color == m_initialColor) {
            m_chosenCell = i;
            break;
        }
    Invalidate();
    // With the mouse captured, a button released outside the palette still arrives in OnLButtonUp,
    // which takes it as a cancel.
    SetCapture();
    return TRUE;
}

void CColorPickerPopup::SetWindowSize()
{
    CSize text;
    {
        CClientDC dc(this);
        const HGDIOBJ old = dc.SelectObject(&m_font);
        text = dc.GetTextExtent(m_customText);
        dc.SelectObject(old);
    }
    const int textWidth = text.cx + 2 * m_margin;
    const int boxHeight = text.cy + 2 * m_margin + ScaleByDpi(m_resolution, 2) + 2 * m_margin;

    GetWindowRect(&m_windowRect);
    m_windowRect.right = m_windowRect.left + m_cellSize * kColumns + 2 * m_margin;
    m_windowRect.bottom = m_windowRect.top + m_cellSize * kRows + 2 * m_margin;
    if (textWidth > m_windowRect.Width())
        m_windowRect.right = m_windowRect.left + textWidth;

    // The box starts where the grid ends. With a grid height of 130, a margin of 2 and a box
    // height of 25 it runs from 130 to 157, and the window becomes 161 high, leaving 4 pixels
    // below.
    m_customRect.SetRect(
        m_margin, m_windowRect.Height(), m_windowRect.Width() - m_margin, m_windowRect.Height() + m_margin + boxHeight);
    m_windowRect.bottom += 3 * m_margin + boxHeight;

    // On the primary screen; above the picker when there is no room below it.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (m_windowRect.right > screenWidth)
        m_windowRect.OffsetRect(screenWidth - m_windowRect.right, 0);
    if (m_windowRect.left < 0)
        m_windowRect.OffsetRect(-m_windowRect.left, 0);
    if (m_windowRect.bottom > screenHeight) {
        CRect owner;
        if (m_ownerWindow)
            ::GetWindowRect(m_ownerWindow, &owner);
        // The palette opens at the picker's lower edge, so going up by both heights puts its
        // bottom on the picker's top: with heights of 200 and 21, a top of 900 becomes 679 and the
        // bottom 879.
        m_windowRect.OffsetRect(0, -(m_windowRect.Height() + owner.Height()));
    }
    MoveWindow(&m_windowRect, TRUE);
}

void CColorPickerPopup::CreateToolTips()
{
    if (!m_toolTip.Create(this))
        return;
    for (int i = 0; i < kNamedColorCount; ++i) {
        const CRect cell = CellRect(i);
        m_toolTip.AddTool(this, kNamedColors[i].name, &cell, 1);
    }
}

CRect CColorPickerPopup::CellRect(int cell) const
{
    if (cell == kCustomCell)
        return m_customRect;
    const int left = (cell % kColumns) * m_cellSize + m_margin;
    const int top = (cell / kColumns) * m_cellSize + m_margin;
    return CRect(left, top, left + m_cellSize, top + m_cellSize);
}

int CColorPickerPopup::CellAt(CPoint point) const
{
    if (m_customRect.PtInRect(point))
        return kCustomCell;
    // Division toward zero counts the left and top margins as the first column and row.
    const int column = (point.x - m_margin) / m_cellSize;
    const int row = (point.y - m_margin) / m_cellSize;
    if (column < 0 || row < 0 || column >= kColumns || row >= kRows)
        return kNoCell;
    // The last row may be partly filled, so a position inside the grid can still be past the last
    // colour.
    const int cell = row * kColumns + column;
    return cell < kNamedColorCount ? cell : kNoCell;
}

BOOL CColorPickerPopup::PreTranslateMessage(MSG* msg)
{
    if (m_toolTip.m_hWnd)
        m_toolTip.RelayEvent(msg);
    const HWND capture = ::GetCapture();
    if (capture && capture != m_hWnd)
        SetCapture();
    return CWnd::PreTranslateMessage(msg);
}

// The owner drops its pointer before the memory goes; m_owner is null when the picker itself is
// being destroyed. No member may be used after this.
void CColorPickerPopup::PostNcDestroy()
{
    if (m_owner)
        m_owner->PopupDestroyed(this);
    delete this;
}

void CColorPickerPopup::OnPaint()
{
    // Constructed before anything can fail, since it validates the window; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    const HBITMAP oldBitmap = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    for (int i = 0; i < kNamedColorCount; ++i)
        PaintCell(memory, i);
    PaintCustomBox(memory);
    CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
    memory.FrameRect(&client, &shadow);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
}

void CColorPickerPopup::PaintCell(CDC& dc, int cell)
{
    if (cell == kCustomCell) {
        PaintCustomBox(dc);
        return;
    }
    HPALETTE oldPalette = nullptr;
    const bool paletted = dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE;
    if (paletted) {
        oldPalette = dc.SelectPalette(&m_palette, FALSE);
        dc.RealizePalette();
    }
    const CRect rect = CellRect(cell);
    const BOOL marked = IsMarked(cell);
    dc.FillSolidRect(&rect, marked ? kMarkFill : GetSysColor(COLOR_WINDOW));
    if (marked) {
        CBrush frame(kMarkFrame);
        dc.FrameRect(&rect, &frame);
    }
    CRect swatch = rect;
    swatch.DeflateRect(m_margin + 1, m_margin + 1);
    const COLORREF color = kNamedColors[cell].color;
    CBrush fill(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
    CPen outline(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const HGDIOBJ oldBrush = dc.SelectObject(&fill);
    const HGDIOBJ oldPen = dc.SelectObject(&outline);
    dc.Rectangle(&swatch);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    if (paletted)
        dc.SelectPalette(oldPalette, FALSE);
}

void CColorPickerPopup::PaintCustomBox(CDC& dc)
{
    CRect box = m_customRect;
    // The separator drawn at the top of m_customRect keeps this strip to itself, so the highlight
    // does not cover it.
    box.top += 2 * m_margin;
    dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOW));

    const int left = m_customRect.left + 2 * m_margin;
    const int right = m_customRect.right - 2 * m_margin;
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen highlight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    const HGDIOBJ oldPen = dc.SelectObject(&shadow);
    dc.MoveTo(left, m_customRect.top);
    dc.LineTo(right, m_customRect.top);
    dc.SelectObject(&highlight);
    dc.MoveTo(left, m_customRect.top + 1);
    dc.LineTo(right, m_customRect.top + 1);
    dc.SelectObject(oldPen);

    box.DeflateRect(1, 1);
    const BOOL marked = IsMarked(kCustomCell);
    dc.FillSolidRect(&box, marked ? kMarkFill : GetSysColor(COLOR_WINDOW));
    if (marked) {
        CBrush frame(kMarkFrame);
        dc.FrameRect(&box, &frame);
    }
    const HGDIOBJ oldFont = dc.SelectObject(&m_font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_customText, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

// Repaints just the two cells concerned, straight to the window. The box has no colour of its own:
// it reports the initial one and leaves m_resultColor at the last cell, for EndPicking to replace.
// The report comes last because its handler may destroy the palette. The cell must not be kNoCell.
void CColorPickerPopup::Highlight(int cell)
{
    const int previous = m_currentCell;
    m_currentCell = cell;
    {
        CClientDC dc(this);
        if (previous != kNoCell)
            PaintCell(dc, previous);
        PaintCell(dc, cell);
    }
    if (cell != kCustomCell)
        m_resultColor = kNamedColors[cell].color;
    NotifyItemFocus(m_hWnd, ItemOf(cell));
    Report(UWM_COLOR_CHANGING, cell == kCustomCell ? m_initialColor : m_resultColor);
}

void CColorPickerPopup::OnMouseMove(UINT, CPoint point)
{
    const int cell = CellAt(point);
    if (cell != kNoCell && cell != m_currentCell)
        Highlight(cell);
}

void CColorPickerPopup::OnLButtonUp(UINT, CPoint point)
{
    // m_windowRect is in screen coordinates. A release anywhere inside it accepts, margins
    // included, and takes the last highlighted cell.
    ClientToScreen(&point);
    EndPicking(m_windowRect.PtInRect(point));
}

void CColorPickerPopup::OnKeyDown(UINT key, UINT, UINT)
{
    for (const KeyMove& move : kKeyMoves)
        if (move.key == key) {
            // The parent may destroy the palette on the report, and Default would then run on a
            // deleted object.
            const HWND self = m_hWnd;
            Highlight(MoveFrom(m_currentCell, move));
            if (::IsWindow(self))
                Default();
            return;
        }
    if (key == VK_RETURN || key == VK_SPACE) {
        EndPicking(TRUE);
        return;
    }
    if (key == VK_ESCAPE) {
        EndPicking(FALSE);
        return;
    }
    Default();
}

void CColorPickerPopup::OnKillFocus(CWnd*) { ReleaseCapture(); }

void CColorPickerPopup::OnActivateApp(BOOL active, DWORD)
{
    if (!active)
        EndPicking(FALSE);
}

BOOL CColorPickerPopup::OnQueryNewPalette()
{
    Invalidate();
    return TRUE;
}

void CColorPickerPopup::OnPaletteChanged(CWnd* focus)
{
    // Realizing the palette in this window also brings the message here; answering that with a
    // repaint would realize it again.
    if (!focus || focus->m_hWnd != m_hWnd)
        Invalidate();
}

// Reports the result while the window still exists, then destroys it. m_destroying stops a second
// report when the destruction itself brings messages such as a deactivation. For the box,
// cancelling the dialog cancels the whole pick. Callers must not touch members once this returns,
// as the object may be gone.
void CColorPickerPopup::EndPicking(BOOL accept)
{
    // The window is on its way out: whatever asks now has been answered.
    if (m_destroying)
        return;
    ReleaseCapture();
    const HWND self = m_hWnd;
    if (accept && m_currentCell == kCustomCell) {
        // The dialog runs its own message loop, in which a deactivation can call EndPicking again;
        // while m_modal is set that call does not destroy the window, as this one is still on the
        // stack.
        m_modal = TRUE;
        CColorDialog dialog(m_initialColor, CC_FULLOPEN | CC_ANYCOLOR, this);
        const bool chosen = dialog.DoModal() == IDOK;
        // The owner may have gone meanwhile, and this palette with it.
        if (!::IsWindow(self))
            return;
        m_modal = FALSE;
        if (chosen)
            m_resultColor = dialog.GetColor();
        else
            accept = FALSE;
    }
    if (!accept)
        m_resultColor = m_initialColor;
    Report(accept ? UWM_COLOR_ACCEPT : UWM_COLOR_CANCEL, m_resultColor);
    if (!::IsWindow(self) || m_modal)
        return;
    m_destroying = TRUE;
    DestroyWindow();
}

void CColorPickerPopup::Report(UINT message, COLORREF color)
{
    if (m_owner && ::IsWindow(m_ownerWindow))
        ::SendMessage(m_ownerWindow, message, WPARAM(color), 0);
}

int CColorPickerPopup::ItemCount() const { return kCustomItem + 1; }

CString CColorPickerPopup::ItemName(int item) const
{
    return item == kCustomItem ? m_customText : CString(kNamedColors[item].name);
}

RECT CColorPickerPopup::ItemRect(int item) const { return CellRect(CellOf(item)); }

int CColorPickerPopup::FocusedItem() const { return m_currentCell == kNoCell ? -1 : ItemOf(m_currentCell); }

// Chosen means the cell of the colour the palette opened with, not the highlight, which
// FocusedItem gives.
bool CColorPickerPopup::IsItemChosen(int item) const { return CellOf(item) == m_chosenCell; }

// Follows the same path as hovering over an item and releasing the button there, so the owner gets
// a change and then the result; the last item opens the colour dialog.
void CColorPickerPopup::PressItem(int item)
{
    Highlight(CellOf(item));
    EndPicking(TRUE);
}
