// The device context an owner-drawn control hands its parent in WM_DRAWITEM: over the item's
// rectangle, in the control's coordinates, filled with a background and with the control's
// own font selected, as on the original platform. Private to the platform layer.
#pragma once

#include <QRect>

#include "platform/base/win_types.h"

class QPainter;
class QWidget;
struct FontObject;

class ItemContext {
public:
    ItemContext(const QWidget* control, const QRect& rect, COLORREF background);
    ItemContext(const ItemContext&) = delete;
    ItemContext& operator=(const ItemContext&) = delete;
    ~ItemContext();

    // Null when the rectangle cannot be had.
    HDC Handle() const { return m_hdc; }
    // Puts what was drawn where the item lies.
    void PaintOn(QPainter& painter) const;

private:
    QRect m_rect;
    HDC m_hdc;
    FontObject* m_font = nullptr;
};
