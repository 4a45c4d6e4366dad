/*
 * Lends an owner-drawn item an image to draw on in the control's coordinates, which PaintOn then
 * copies to the item's place.
 */
#include "platform/kit/item_context.h"

#include <algorithm>

#include <QFontInfo>
#include <QPainter>
#include <QWidget>

#include "platform/draw/device_context.h"
#include "platform/draw/device_context_record.h"
#include "platform/qt/qt_text.h"

ItemContext::ItemContext(const QWidget* control, const QRect& rect, COLORREF background)
    : m_rect(rect), m_hdc(CreateImageDC(std::max(rect.width(), 1), std::max(rect.height(), 1)))
{
    if (!m_hdc)
        return;
    // For an item at (10, 40) the origin is (-10, -40), so drawing at (12, 45) lands on pixel (2,
    // 5) of the image.
    m_hdc->origin = -rect.topLeft();
    m_hdc->Pixels().fill(m_hdc->Color(background));
    const QFont font = control->font();
    LOGFONT logFont = {};
    // A negative height asks for the character height in pixels. pixelSize() is -1 for a font set
    // in points; QFontInfo then gives the real size.
    logFont.lfHeight = -(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    logFont.lfWeight = LONG(font.weight());
    logFont.lfItalic = font.italic();
    logFont.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(logFont, FromQString(QFontInfo(font).family()).view());
    m_font = CreateFontIndirect(&logFont);
    SelectObject(m_hdc, m_font);
}

ItemContext::~ItemContext()
{
    // The context goes first, as the font is still selected in it.
    if (m_hdc)
        DeleteDC(m_hdc);
    if (m_font)
        DeleteObject(m_font);
}

void ItemContext::PaintOn(QPainter& painter) const
{
    if (m_hdc)
        painter.drawImage(m_rect.topLeft(), m_hdc->Pixels());
}
