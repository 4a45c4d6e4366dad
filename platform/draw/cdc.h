// The class library's device context and drawing object classes over the handle functions.
// Selecting an object returns the handle selected before (not a temporary object, as the
// class library does), which is selected back the same way:
//
//     CClientDC dc(this);  // or any CDC (client_dc.h has those of windows)
//     CBrush brush(RGB(255, 0, 0));
//     const HGDIOBJ old = dc.SelectObject(&brush);
//     ...
//     dc.SelectObject(old);
#pragma once

#include "platform/base/cstring.h"
#include "platform/draw/device_context.h"
#include "platform/draw/drawing.h"
#include "platform/base/geometry.h"
#include "platform/draw/memory_context.h"

// Owns its handle and deletes it when destroyed (a stock object is never deleted).
class CGdiObject {
public:
    CGdiObject() = default;
    // Copying is ruled out because two owners would each delete the same handle.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // Select the previous object back before this one is destroyed, because DeleteObject refuses
    // while a context still holds the handle.
    virtual ~CGdiObject() { DeleteObject(); }

    // Null until a create call or Attach supplies a handle. The derived classes' conversion
    // operators cast it without a check, so only a handle of the class's own kind belongs here.
    HGDIOBJ m_hObject = nullptr;
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    // FALSE, keeping the handle, while a context holds the object selected.
    BOOL DeleteObject();
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // The result of the creation is dropped here. A caller who must know whether it worked
    // constructs an empty pen and tests what CreatePen returns.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

// Has no creating constructor, so a font holds no handle until CreateFontIndirect or Attach gives
// it one.
class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirect(logFont)); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};

class CDC;

// Not a CGdiObject: its handle is an HBITMAP, which goes through SelectObject overloads of its
// own, while the HGDIOBJ function swaps pens, brushes and fonts.
class CBitmap {
public:
    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;
    ~CBitmap() { DeleteObject(); }

    HBITMAP m_hObject = nullptr;
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL DeleteObject();
    operator HBITMAP() const { return m_hObject; }
};

// Deletes a context it created (CreateCompatibleDC); an attached one is the attacher's.
class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // Null until a context is created or attached. The wrappers below pass it on unchecked, and
    // the handle functions in device_context.cpp answer a null handle with a failure value such as
    // 0 or CLR_INVALID.
    HDC m_hDC = nullptr;
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC hdc);
    HDC Detach();

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // The pointer is followed unchecked, so it must not be null; an object whose handle is null
    // leaves the selection as it was and gives null. A CPalette compiles here too but selects
    // nothing, since palettes go through SelectPalette.
    HGDIOBJ SelectObject(CGdiObject* object) { return ::SelectObject(m_hDC, object->m_hObject); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HBITMAP SelectObject(CBitmap* bitmap) { return ::SelectObject(m_hDC, bitmap->m_hObject); }
    HBITMAP SelectObject(HBITMAP bitmap) { return ::SelectObject(m_hDC, bitmap); }
    // A null pointer becomes a null handle, for which the handle function returns null and keeps
    // the current palette. To undo a selection, pass the returned handle to the overload below.
    HPALETTE SelectPalette(CPalette* palette, BOOL forceBackground)
    {
        return ::SelectPalette(m_hDC, palette ? HPALETTE(*palette) : nullptr, forceBackground);
    }
    HPALETTE SelectPalette(HPALETTE palette, BOOL forceBackground)
    {
        return ::SelectPalette(m_hDC, palette, forceBackground);
    }
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }

    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int IntersectClipRect(int left, int top, int right, int bottom)
    {
        return ::IntersectClipRect(m_hDC, left, top, right, bottom);
    }
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    // Accepts just a null region, which removes the clipping; any other pointer gives ERROR.
    int SelectClipRgn(const void* region) { return ::SelectClipRgn(m_hDC, region); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }

    // The brush may be null here, unlike the object given to SelectObject, and then goes on as a
    // null handle.
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
    BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }

    // The string's own length goes along, so the text is not searched for a terminator.
    int DrawText(const CString& text, LPRECT rect, UINT format) { return ::DrawText(m_hDC, text, text.GetLength(), rect, format); }
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format) { return ::DrawText(m_hDC, text, count, rect, format); }
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(LPCWSTR text, int count) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD operation)
    {
        return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, operation);
    }

private:
    // Tells a context created here, which the destructor must delete, from an attached one, which
    // it must leave alone.
    bool m_owned = false;
};
