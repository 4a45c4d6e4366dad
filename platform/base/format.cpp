/*
 * Expands a printf-style UTF-16 format in one pass, copying plain text and parsing each directive
 * into flags, width, precision and conversion. The directive's arguments are taken in order, then
 * the value's kind is checked against the conversion before anything is formatted. Numbers are
 * handed to snprintf through a rebuilt narrow format, while text and single code units are padded
 * here. A directive that does not match its argument is copied to the output unchanged.
 */
#include "platform/base/format.h"

#include <algorithm>
#include <cstdio>
#include <string>

// Reinterprets the 64 bits, so an unsigned value of 2^64 - 1 reads as -1.
std::int64_t FormatArg::asSigned() const
{
    return m_kind == Kind::Unsigned ? std::int64_t(m_unsigned) : m_signed;
}

// A negative value wraps: -1 of any signed type was widened to 64 bits, so %x prints sixteen f
// digits.
std::uint64_t FormatArg::asUnsigned() const
{
    return m_kind == Kind::Signed ? std::uint64_t(m_signed) : m_unsigned;
}

namespace {

struct Directive {
    std::string flags;
    // -1 means not given, which differs from 0: "%.0f" asks for no decimals, "%f" for the default
    // six.
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

bool IsInteger(FormatArg::Kind k)
{
    return k == FormatArg::Kind::Signed || k == FormatArg::Kind::Unsigned;
}

// Numbers go through snprintf so that rounding and padding are the C library's.
std::u16string FormatNumber(const Directive& directive, const FormatArg& arg)
{
    std::string fmt = "%" + directive.flags;
    if (directive.width >= 0)
        fmt += std::to_string(directive.width);
    if (directive.precision >= 0)
        fmt += "." + std::to_string(directive.precision);
    char buffer[512];
    int n = 0;
    switch (directive.conversion) {
    case 'd':
    case 'i':
        // Integers are held in 64 bits whatever type they came from, so the length prefix is
        // supplied here.
        fmt += "lld";
        n = std::snprintf(buffer, sizeof buffer, fmt.c_str(), static_cast<long long>(arg.asSigned()));
        break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        fmt += "ll";
        fmt += directive.conversion;
        n = std::snprintf(buffer, sizeof buffer, fmt.c_str(),
                          static_cast<unsigned long long>(arg.asUnsigned()));
        break;
    default:
        fmt += directive.conversion;
        n = std::snprintf(buffer, sizeof buffer, fmt.c_str(),
                          arg.kind() == FormatArg::Kind::Real ? arg.real() : double(arg.asSigned()));
        // An integer is accepted for a floating conversion and converted first: 3 under %f gives
        // 3.000000.
        break;
    }
    std::u16string out;
    // snprintf returns the length it needed, not what it stored. 1e308 under "%.256f" needs 566
    // characters, and the second bound stops at the 511 that fit.
    for (int i = 0; i < n && i < int(sizeof buffer) - 1; ++i)
        out += char16_t(static_cast<unsigned char>(buffer[i]));
    return out;
}

// Width counts UTF-16 code units. Filling is with spaces whatever the flags, on the right when '-'
// is among them, and longer text is never cut.
std::u16string Pad(std::u16string text, const Directive& directive)
{
    if (directive.width > int(text.size())) {
        const std::u16string fill(std::size_t(directive.width) - text.size(), u' ');
        text = directive.flags.find('-') != std::string::npos ? text + fill : fill + text;
    }
    return text;
}

}  // namespace

std::u16string FormatText(const char16_t* format, const FormatArg* args, std::size_t count)
{
    std::u16string out;
    std::size_t next = 0;
    // Once the arguments run out this gives null and stays there, so the array is not read past
    // `count`.
    auto take = [&]() -> const FormatArg* { return next < count ? &args[next++] : nullptr; };

    for (const char16_t* p = format; p && *p; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        const char16_t* start = p++;
        if (*p == u'%') {
            out += u'%';
            continue;
        }
        Directive directive;
        while (*p && std::u16string_view(u"-+ #0").find(*p) != std::u16string_view::npos)
            directive.flags += char(*p++);
        if (*p == u'*') {
            const FormatArg* a = take();
            directive.width = a && IsInteger(a->kind()) ? int(a->asSigned()) : 0;
            // As in C, a negative width from an argument means left alignment: -6 becomes the flag
            // '-' and width 6.
            if (directive.width < 0) {
                directive.flags += '-';
                directive.width = -directive.width;
            }
            ++p;
        } else {
            for (; *p >= u'0' && *p <= u'9'; ++p)
                directive.width = (directive.width < 0 ? 0 : directive.width * 10) + (*p - u'0');
        }
        if (*p == u'.') {
            ++p;
            directive.precision = 0;
            if (*p == u'*') {
                const FormatArg* a = take();
                // A negative precision stays negative, and so counts as not given.
                directive.precision = a && IsInteger(a->kind()) ? int(a->asSigned()) : 0;
                ++p;
            } else {
                for (; *p >= u'0' && *p <= u'9'; ++p)
                    directive.precision = directive.precision * 10 + (*p - u'0');
            }
        }
        // The caps bound the padding and digits a format can ask for; the unset -1 passes through.
        directive.width = std::min(directive.width, 256);
        directive.precision = std::min(directive.precision, 256);
        while (*p == u'h' || *p == u'l')
            ++p;
        // Leaving here keeps the loop's ++p from stepping over the terminator.
        if (!*p)
            break;
        directive.conversion = char(*p);
        // The argument is used up even when its kind does not fit, so later directives still get
        // their own.
        const FormatArg* arg = take();
        const auto kind = arg ? arg->kind() : FormatArg::Kind::None;
        switch (directive.conversion) {
        case 's':
            if (kind == FormatArg::Kind::Text) {
                std::u16string text = arg->text();
                if (directive.precision >= 0 && std::size_t(directive.precision) < text.size())
                    text.resize(std::size_t(directive.precision));
                out += Pad(std::move(text), directive);
                continue;
            }
            break;
        case 'c':
            if (IsInteger(kind)) {
                out += Pad(std::u16string(1, char16_t(arg->asUnsigned())), directive);
                continue;
            }
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (IsInteger(kind)) {
                out += FormatNumber(directive, *arg);
                continue;
            }
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            if (kind == FormatArg::Kind::Real || IsInteger(kind)) {
                out += FormatNumber(directive, *arg);
                continue;
            }
            break;
        default:
            break;
        }
        // Reached only when no case formatted the value, since those that did continue the outer
        // loop. It copies from '%' through the conversion character.
        out.append(start, std::size_t(p - start + 1));
    }
    return out;
}
