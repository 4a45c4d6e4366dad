/*
 * Paints fills, frames, lines, inverted pixels and frame controls straight into a context's
 * pixels. Logical coordinates become device ones through the context's origin, and everything is
 * clipped on the way: fills by Area, inversions by a test of each pixel, controls by the painter's
 * clip. A brush is resolved to a colour first, and one that paints nothing still counts as
 * success. MoveToEx and LineTo share the position stored in the context, so the order of their
 * calls matters.
 */
#include "platform/draw/drawing.h"

#include <cstdlib>

#include <QApplication>
#include <QStyle>
#include <QStyleOption>

#include "platform/draw/device_context_record.h"
#include "platform/qt/qt_rect.h"
#include "platform/draw/system_metrics.h"

namespace {

// System colour indexes passed as brushes are small numbers, never addresses.
constexpr UINT_PTR kLargestColorBrush = 64;

bool BrushColor(HDC hdc, HBRUSH brush, QColor& color)
{
    const auto value = reinterpret_cast<UINT_PTR>(brush);
    // This range test must come before the brush is dereferenced, since a small value is no
    // pointer: the value 6 means system colour 5.
    if (value > 0 && value <= kLargestColorBrush) {
        color = hdc->Color(GetSysColor(int(value) - 1));
        return true;
    }
    if (!brush || brush->hollow)
        return false;
    color = hdc->Color(brush->color);
    return true;
}

// The edges are 64-bit so that callers can add one or a pen's width to an extreme int coordinate
// without overflow.
void Fill(HDC hdc, QPainter& painter, long long l, long long t, long long r, long long b, const QColor& color)
{
    const QRect area = hdc->Area(l, t, r, b);
    if (!area.isEmpty())
        painter.fillRect(area, color);
}

void InvertPixel(QImage& image, const QRect& drawable, int x, int y)
{
    if (!drawable.contains(x, y))
        return;
    const QRgb pixel = image.pixel(x, y);
    // Each channel is mirrored, (10, 200, 0) to (245, 55, 255), so a second pass brings the colour
    // back.
    image.setPixel(x, y, qRgb(255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel)));
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    QColor color;
    if (!hdc || !rect)
        return FALSE;
    if (!BrushColor(hdc, brush, color))
        return TRUE;
    QPainter painter(&hdc->Pixels());
    Fill(hdc, painter, rect->left, rect->top, rect->right, rect->bottom, color);
    return TRUE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    QColor color;
    if (!hdc || !rect)
        return FALSE;
    // An empty rectangle must stop here: the strips below are a pixel thick whatever its size, and
    // with left and right both 5 the left strip would still paint column 5.
    if (!BrushColor(hdc, brush, color) || rect->right <= rect->left || rect->bottom <= rect->top)
        return TRUE;
    const RECT& r = *rect;
    QPainter painter(&hdc->Pixels());
    Fill(hdc, painter, r.left, r.top, r.right, r.top + 1LL, color);
    Fill(hdc, painter, r.left, r.bottom - 1LL, r.right, r.bottom, color);
    Fill(hdc, painter, r.left, r.top, r.left + 1LL, r.bottom, color);
    Fill(hdc, painter, r.right - 1LL, r.top, r.right, r.bottom, color);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    if (!hdc || !rect)
        return FALSE;
    QImage& image = hdc->Pixels();
    const QRect drawable = hdc->Drawable();
    // These pixels are addressed directly, without Area, so the origin is added by hand; the -1 on
    // right and bottom makes both edges inclusive.
    const int left = rect->left + hdc->origin.x();
    const int top = rect->top + hdc->origin.y();
    const int right = rect->right + hdc->origin.x() - 1;
    const int bottom = rect->bottom + hdc->origin.y() - 1;
    if (right < left || bottom < top)
        return TRUE;
    // Every other pixel, in the checkered pattern of the original platform's focus brush.
    for (int x = left; x <= right; ++x) {
        // The pattern follows device coordinates, not the rectangle's corner: with left 3 and top
        // 2, pixel 3 is skipped (sum 5) and pixel 4 inverted (sum 6). Drawing the same rectangle
        // again therefore hits the same pixels.
        if ((x + top) % 2 == 0)
            InvertPixel(image, drawable, x, top);
        // In a rectangle one row high both edges are the same row, and inverting it twice would
        // leave nothing visible.
        if (bottom != top && (x + bottom) % 2 == 0)
            InvertPixel(image, drawable, x, bottom);
    }
    // The corners belong to the rows above, so the columns leave them out; otherwise they would be
    // inverted twice.
    for (int y = top + 1; y < bottom; ++y) {
        if ((left + y) % 2 == 0)
            InvertPixel(image, drawable, left, y);
        if (right != left && (right + y) % 2 == 0)
            InvertPixel(image, drawable, right, y);
    }
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    if (!hdc || !rect)
        return FALSE;
    // The area is already clipped, and when it is empty its last row or column lies before its
    // first, so the loops touch no pixel.
    const QRect area = hdc->Area(*rect);
    QImage& image = hdc->Pixels();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            InvertPixel(image, area, x, y);
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous)
{
    if (!hdc)
        return FALSE;
    if (previous)
        *previous = hdc->position;
    hdc->position = {x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    if (!hdc)
        return FALSE;
    const POINT from = hdc->position;
    // The position moves even when the null pen draws nothing, so a following LineTo starts from
    // the right point.
    hdc->position = {x, y};
    if (hdc->pen->style == PS_NULL)
        return TRUE;
    QPainter painter(&hdc->Pixels());
    const QColor color = hdc->Color(hdc->pen->color);
    const long long w = hdc->pen->width;
    long long px = from.x, py = from.y;
    // dy is kept negative, so that one error term serves both axes. From (0, 0) to (3, 1), dx is
    // 3, dy is -1 and the error starts at 2; the walk paints (0, 0), (1, 0) and (2, 1), then stops
    // at the end point.
    const long long dx = std::llabs(static_cast<long long>(x) - px), dy = -std::llabs(static_cast<long long>(y) - py);
    const int sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
    long long error = dx + dy;
    // Bresenham's walk, the end point excluded; wider pens draw a square at every step.
    while (px != x || py != y) {
        // The square reaches (w - 1) / 2 pixels left of and above the point: width 3 covers -1 to
        // +1, width 4 covers -1 to +2.
        Fill(hdc, painter, px - (w - 1) / 2, py - (w - 1) / 2, px - (w - 1) / 2 + w, py - (w - 1) / 2 + w, color);
        const long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += sx;
        }
        if (doubled <= dx) {
            error += dx;
            py += sy;
        }
    }
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state)
{
    if (!hdc || !rect || (type != DFC_SCROLL && type != DFC_BUTTON))
        return FALSE;
    QStyle::PrimitiveElement arrow = QStyle::PE_IndicatorArrowDown;
    if (type == DFC_SCROLL) {
        // The arrow's kind is in the low byte, with DFCS_INACTIVE and DFCS_PUSHED above it: 0x0201
        // is a pushed down arrow.
        switch (state & 0xFF) {
        case DFCS_SCROLLUP:
            arrow = QStyle::PE_IndicatorArrowUp;
            break;
        case DFCS_SCROLLDOWN:
        case DFCS_SCROLLCOMBOBOX:
            arrow = QStyle::PE_IndicatorArrowDown;
            break;
        case DFCS_SCROLLLEFT:
            arrow = QStyle::PE_IndicatorArrowLeft;
            break;
        case DFCS_SCROLLRIGHT:
            arrow = QStyle::PE_IndicatorArrowRight;
            break;
        default:
            return FALSE;
        }
    } else if (!(state & DFCS_BUTTONPUSH)) {
        return FALSE;
    }
    const QRect area = ToQRect(*rect).translated(hdc->origin);
    QPainter painter(&hdc->Pixels());
    // The style paints by itself and never passes through Area, so the painter has to carry the
    // clip, in device coordinates like the translated rectangle.
    painter.setClipRect(hdc->Drawable());
    QStyle* style = QApplication::style();
    QStyleOptionButton option;
    option.rect = area;
    option.palette = QApplication::palette();
    option.state = (state & DFCS_INACTIVE) ? QStyle::State_None : QStyle::State_Enabled;
    option.state |= (state & DFCS_PUSHED) ? QStyle::State_Sunken : QStyle::State_Raised;
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    if (type == DFC_SCROLL) {
        QStyleOption arrowOption = option;
        // A quarter of the shorter side is left free around the arrow, at least 2 pixels: a 16 by
        // 16 button gets an 8 by 8 arrow.
        const int inset = std::max(2, std::min(area.width(), area.height()) / 4);
        arrowOption.rect = area.adjusted(inset, inset, -inset, -inset);
        // The arrow moves with the sunken face, one pixel right and down.
        if (state & DFCS_PUSHED)
            arrowOption.rect.translate(1, 1);
        style->drawPrimitive(arrow, &arrowOption, &painter);
    }
    return TRUE;
}
