/*
 * Gives handles to drawing objects and contexts an object-style interface by forwarding to the
 * global functions. A wrapper holds at most one handle: attaching or creating fails while one is
 * held. CDC also tracks ownership, so a context it created is deleted with it, while an attached
 * one is left to its owner.
 */
#include "platform/draw/cdc.h"

#include <utility>

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    return std::exchange(m_hObject, nullptr);
}

BOOL CGdiObject::DeleteObject()
{
    // The handle is dropped only after the global call succeeds, so a refused object stays
    // reachable here.
    if (!m_hObject || !::DeleteObject(m_hObject))
        return FALSE;
    m_hObject = nullptr;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    if (m_hObject)
        return FALSE;
    m_hObject = ::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height);
    return m_hObject != nullptr;
}

BOOL CBitmap::DeleteObject()
{
    if (!m_hObject || !::DeleteObject(m_hObject))
        return FALSE;
    m_hObject = nullptr;
    return TRUE;
}

CDC::~CDC()
{
    // Does nothing for an attached context, since DeleteDC checks ownership.
    DeleteDC();
}

BOOL CDC::Attach(HDC hdc)
{
    if (!hdc || m_hDC)
        return FALSE;
    m_hDC = hdc;
    m_owned = false;
    return TRUE;
}

// Ownership leaves with the handle: a context made by CreateCompatibleDC is then the caller's to
// delete.
HDC CDC::Detach()
{
    m_owned = false;
    return std::exchange(m_hDC, nullptr);
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

// Detach clears both members before the handle is destroyed, so a second call returns FALSE.
BOOL CDC::DeleteDC()
{
    if (!m_hDC || !m_owned)
        return FALSE;
    ::DeleteDC(Detach());
    return TRUE;
}

// The brush lives only for this fill, but the background colour stays set to color afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
    ::SetBkColor(m_hDC, color);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    const RECT rect = {x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}

CPoint CDC::MoveTo(int x, int y)
{
    // Zeroed so that the result is defined even if the call does not fill it in; GetTextExtent
    // does the same with its size.
    POINT previous = {0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text, text.GetLength());
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return size;
}
