// Lengths scaled by the screen's resolution: unchanged at 96 dpi and just above it, rounded
// beyond.
#include <gtest/gtest.h>

#include "ui/scale_by_dpi.h"

namespace {

TEST(ScaleByDpiTest, ScalesFromTenPercentAboveNinetySixAndRounds)
{
    struct Case {
        int dpi;
        int length;
        int scaled;
    };
    const Case cases[] = {
        { 96, 18, 18 },
        { 100, 18, 18 },
        { 105, 18, 18 },
        { 106, 18, 20 },
        { 120, 18, 23 },
        { 120, 2, 3 },
        { 120, 5, 6 },
        { 144, 24, 36 },
        { 192, 18, 36 },
        { 72, 18, 18 },
        { 96, -3, -3 },
        { 120, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleByDpi(c.dpi, c.length), c.scaled) << c.dpi << " dpi, " << c.length;
}

} // namespace
