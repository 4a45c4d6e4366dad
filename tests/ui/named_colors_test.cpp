// The palette's colours against Qt's own table of the CSS colour keywords.
#include <gtest/gtest.h>

#include <set>

#include <QColor>
#include <QString>

#include "tests/support/test_support.h"
#include "ui/named_colors.h"

namespace {

// Each palette entry is looked up among the exceptions first and, failing that, under its CSS
// keyword. CSS gives fuchsia and magenta the same 255, 0, 255, and aqua and cyan the same 0, 255,
// 255, so the palette's Fuchsia and Aqua sit one step off.
TEST(NamedColorsTest, EachIsItsCssColourButThreeThatStayApartFromTheirTwins)
{
    struct Exception {
        const char16_t* name;
        COLORREF color;
    };
    const Exception exceptions[] = {
        { u"Dark Slate Gray", RGB(79, 79, 79) },
        { u"Fuchsia", RGB(254, 0, 254) },
        { u"Aqua", RGB(0, 254, 254) },
    };
    // A set drops repeats, so its size falls short of the entry count as soon as two entries share
    // a colour.
    std::set<COLORREF> colors;
    for (const NamedColor& entry : kNamedColors) {
        const std::string name = Utf8(entry.name);
        colors.insert(entry.color);
        COLORREF expected = 0;
        bool exception = false;
        for (const Exception& e : exceptions)
            if (CString(entry.name) == e.name) {
                expected = e.color;
                exception = true;
            }
        if (!exception) {
            // "Dark Olive Green" is looked up as "darkolivegreen", the form of the CSS keyword.
            const QColor css = QColor::fromString(QString::fromStdString(name).remove(' ').toLower());
            // An invalid QColor reads as 0, 0, 0 and would pass for black, so a name Qt does not
            // know ends the test here.
            ASSERT_TRUE(css.isValid()) << name;
            expected = RGB(css.red(), css.green(), css.blue());
        }
        EXPECT_EQ(entry.color, expected) << name;
    }
    // So that every colour has a cell of its own to be chosen by.
    EXPECT_EQ(colors.size(), std::size_t(kNamedColorCount));
    // Comparing colours by name says nothing of the order, so three positions are pinned as well.
    EXPECT_EQ(CString(kNamedColors[0].name), u"Black");
    EXPECT_EQ(CString(kNamedColors[14].name), u"Dark Slate Gray");
    EXPECT_EQ(CString(kNamedColors[139].name), u"Sea Shell");
}

} // namespace
