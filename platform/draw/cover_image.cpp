#include "platform/draw/cover_image.h"

#include <string>

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "platform/base/file_system.h"
#include "platform/draw/png_file.h"

namespace {

// Seven-segment digits made of rounded bars, so no font (and no GUI application) is needed.
// Bit s of a digit's mask lights segment s of kSegments.
constexpr unsigned kDigitSegments[10] = {
    0b0111111,  // 0
    0b0000110,  // 1
    0b1011011,  // 2
    0b1001111,  // 3
    0b1100110,  // 4
    0b1101101,  // 5
    0b1111101,  // 6
    0b0000111,  // 7
    0b1111111,  // 8
    0b1101111,  // 9
};

// Each segment's bar (left, top, width, height) in a digit box 1 wide and 2 high.
constexpr double kBar = 0.24;
constexpr double kSegments[7][4] = {
    {0.0, 0.0, 1.0, kBar},                             // top
    {1.0 - kBar, 0.0, kBar, 1.0 + kBar / 2},           // upper right
    {1.0 - kBar, 1.0 - kBar / 2, kBar, 1.0 + kBar / 2},  // lower right
    {0.0, 2.0 - kBar, 1.0, kBar},                      // bottom
    {0.0, 1.0 - kBar / 2, kBar, 1.0 + kBar / 2},       // lower left
    {0.0, 0.0, kBar, 1.0 + kBar / 2},                  // upper left
    {0.0, 1.0 - kBar / 2, 1.0, kBar},                  // middle
};

// The digits of number, centred in a square of `size` pixels.
QPainterPath NumberPath(int number, int size)
{
    const std::string digits = std::to_string(number);
    const double count = double(digits.size());
    double width = size * 0.22;
    double gap = width * 0.35;
    const double fit = size * 0.8 / (count * width + (count - 1) * gap);
    if (fit < 1) {
        width *= fit;
        gap *= fit;
    }
    const double left = (size - (count * width + (count - 1) * gap)) / 2;
    const double top = (size - 2 * width) / 2;

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);  // overlapping bars fill once
    for (std::size_t i = 0; i < digits.size(); ++i)
        for (int s = 0; s < 7; ++s)
            if (kDigitSegments[digits[i] - '0'] & (1u << s)) {
                const double* bar = kSegments[s];
                path.addRoundedRect(left + double(i) * (width + gap) + bar[0] * width, top + bar[1] * width,
                                    bar[2] * width, bar[3] * width, kBar * width / 2, kBar * width / 2);
            }
    return path;
}

}  // namespace

bool SaveCoverImage(const char16_t* path, int number, COLORREF color, int size)
{
    if (number < 0 || size < 16 || size > 4096)
        return false;
    const QColor base(GetRValue(color), GetGValue(color), GetBValue(color));
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient shade(0, 0, size, size);
    shade.setColorAt(0, base.lighter(135));
    shade.setColorAt(1, base.darker(190));
    painter.fillRect(image.rect(), shade);

    painter.setBrush(Qt::NoBrush);
    for (int ring = 1; ring <= 6; ++ring) {
        painter.setPen(QPen(QColor(255, 255, 255, 22 + 6 * ring), size / 90.0));
        const double r = size * 0.08 * ring;
        painter.drawEllipse(QPointF(size / 2.0, size / 2.0), r, r);
    }

    const QPainterPath digits = NumberPath(number, size);
    painter.fillPath(digits.translated(size / 80.0, size / 80.0), QColor(0, 0, 0, 90));
    painter.fillPath(digits, QColor(255, 255, 255, 235));
    painter.end();
    return SaveImageAsPngFile(image, path);
}
