/*
 * Turns numbers, colors and point sizes into CSS text and cuts fields out of separated strings.
 * The functions share no state; FloatToText builds its format with IntToText and splits the result
 * with ExtractField.
 */
#include "output/formatting.h"

#include <cmath>

#include "platform/base/extract_field.h"
#include "output/font_size_ladder.h"

CString IntToText(int n)
{
    CString text;
    text.Format(u"%d", n);
    return text;
}

CString FloatToText(float value, int decimals)
{
    CString format = u"%." + IntToText(decimals) + u"f";
    CString text;
    text.Format(format, double(value));
    const CString whole = ExtractField(text, 0, u'.');
    CString fraction = ExtractField(text, 1, u'.');
    // Only the fraction is trimmed, so zeros of the whole part survive: "10.00" gives "10", "0.50"
    // gives "0.5".
    fraction.TrimRight(u".0");
    return fraction.IsEmpty() ? whole : whole + u"." + fraction;
}

CString ColorToHex(COLORREF color)
{
    CString text;
    text.Format(u"#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

CString ColorToRgba(COLORREF color, int alpha)
{
    constexpr float kPerUnit = 1.0f / 255.0f;
    CString text;
    text.Format(u"rgba(%d,%d,%d,%0.2f)", GetRValue(color), GetGValue(color), GetBValue(color),
                double(float(alpha) * kPerUnit));
    return text;
}

COLORREF BlendColors(COLORREF first, COLORREF second, int weight)
{
    // Weight 255 gives `a`, 0 gives `b`. Truncating twice can lose one: 100 with 100 at weight 128
    // is 49 + 50 = 99.
    auto mix = [weight](int a, int b) { return b * (255 - weight) / 255 + a * weight / 255; };
    return RGB(mix(GetRValue(first), GetRValue(second)), mix(GetGValue(first), GetGValue(second)),
               mix(GetBValue(first), GetBValue(second)));
}

CString PointSizeToPixels(int points)
{
    // Rows ascend, so the first match is the tightest: 13 takes the 14 row, "19"; zero and
    // negative sizes take "8".
    for (const auto& step : kFontSizeLadder)
        if (points <= step.maxPoints)
            return step.pixels;
    // Past the ladder the size keeps growing at 96 / 72 pixels per point.
    CString text;
    text.Format(u"%lld", std::llround(double(points) * 4.0 / 3.0));
    return text;
}

CString ExtractField(const char16_t* text, int index, char16_t separator)
{
    CString field;
    AfxExtractSubString(field, text, index, separator);
    return field;
}
