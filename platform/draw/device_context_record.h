// The record behind a device context handle, shared by the drawing files of the platform
// layer. There is one platform layer in a process, so a context made by the host draws in the
// extension and the other way round.
#pragma once

#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "platform/draw/bitmap.h"
#include "platform/base/geometry.h"
#include "platform/draw/drawn_text.h"
#include "platform/draw/gdi_objects.h"

struct DeviceContextRecord {
    QImage image;              // the context's own pixels (image and memory contexts)
    QImage* target = nullptr;  // a window's pixels, when the context draws on a window
    QPoint origin;             // the device point of logical (0, 0): the viewport origin
    QRect clip;                // device coordinates; null for no clipping beyond the pixels
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;  // the stock DEFAULT_PALETTE at first
    HBITMAP bitmap = nullptr;  // selected into a memory context; its pixels are `image`
    POINT position = {0, 0};   // where LineTo starts
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int resolution = 96;
    int attributeResolution = 96;
    bool screen = false;  // the screen's context, GetDC(nullptr)
    std::vector<DrawnText> drawnTexts;

    QImage& Pixels() { return target ? *target : image; }
    // The device rectangle of logical (left, top) to (right, bottom), right and bottom
    // excluded, that may be drawn: inside the pixels and the clip; empty when none.
    QRect Area(long long left, long long top, long long right, long long bottom);
    QRect Area(const RECT& rect) { return Area(rect.left, rect.top, rect.right, rect.bottom); }
    // Where drawing may go at all.
    QRect Drawable();
    // The colour a COLORREF stands for here, a palette index resolved through the selected
    // palette.
    QColor Color(COLORREF color) const;
};

// A logical font as drawn: the Qt font at an integral em size and the cell above and below
// the baseline, measured the way the original platform measures TrueType fonts (the OS/2
// table's Windows ascent and descent).
struct RealizedFont {
    QFont font;
    int ascent = 0;
    int descent = 0;
};
RealizedFont Realize(const LOGFONT& logFont);

// The stock objects and the screen's resolution, for a new context.
void InitializeContext(DeviceContextRecord& hdc);
// A memory context lets go of the bitmap selected into it, which takes the context's pixels.
void ReleaseContextBitmap(HDC hdc);
