// Rectangles between RECT, whose right and bottom edges lie outside it, and QRect, whose
// right() and bottom() are its last pixels. Private to the platform layer.
#pragma once

#include <QRect>

#include "platform/base/win_types.h"

inline QRect ToQRect(const RECT& rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

inline RECT ToRect(const QRect& rect) { return { rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1 }; }
