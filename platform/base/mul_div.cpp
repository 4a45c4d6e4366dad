/*
 * Scales an integer by a ratio, rounding by hand because integer division truncates.
 */
#include "platform/base/mul_div.h"

#include <climits>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    long long product = static_cast<long long>(number) * numerator;
    long long divisor = denominator;
    // Moving the sign to the product lets the rounding look at one sign only.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // For -7 * 1 / 2, half is 1 and (-7 - 1) / 2 gives -4.
    const long long half = divisor / 2;
    const long long result = (product >= 0 ? product + half : product - half) / divisor;
    if (result > INT_MAX || result < -INT_MAX)
        return -1;
    return int(result);
}
