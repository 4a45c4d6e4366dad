/*
 * Reads integers from UTF-16 text with plain pointer scans that go no further than the terminator.
 * Both readers skip white space and one sign, then gather digits; input that is out of range is
 * still consumed to its last digit. DigitValue decides which characters the reader with a base
 * accepts.
 */
#include "platform/base/text_number.h"

#include <climits>
#include <cstdint>

namespace {

bool IsSpace(char16_t ch)
{
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

} // namespace

int DigitValue(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'z')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'Z')
        return ch - u'A' + 10;
    return 99;
}

int _wtoi(const char16_t* text)
{
    if (!text)
        return 0;
    const char16_t* p = text;
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+')
        ++p;
    std::int64_t value = 0;
    // Once value passes 2147483648 further digits are skipped, so it stays well inside 64 bits and
    // still saturates below, while -2147483648 remains exact.
    for (; *p >= u'0' && *p <= u'9'; ++p)
        if (value <= std::int64_t(INT_MAX) + 1)
            value = value * 10 + (*p - u'0');
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

unsigned long wcstoul(const char16_t* text, const char16_t** end, int base)
{
    const char16_t* p = text ? text : u"";
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+')
        ++p;
    // The prefix counts only before a hex digit: "0xg" reads as 0 and stops at the x.
    if (base == 16 && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16)
        p += 2;
    const char16_t* digits = p;
    unsigned long long value = 0;
    bool overflow = false;
    for (; DigitValue(*p) < base; ++p) {
        const unsigned digit = unsigned(DigitValue(*p));
        if (value > (ULONG_MAX - digit) / unsigned(base))
            overflow = true;
        else
            value = value * unsigned(base) + digit;
    }
    // Without digits, end goes back to text itself, before any white space or sign.
    if (end)
        *end = p == digits ? text : p;
    if (overflow)
        return ULONG_MAX;
    return negative ? (unsigned long)(0 - value) : (unsigned long)value;
}
