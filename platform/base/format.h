// printf-style formatting of UTF-16 text with type-checked arguments.
//
// Conversions: d i u x X o c s f F e E g G and %%, with the flags - + space # 0, a width
// and a precision (either may be *), and the length prefixes h l ll, which are accepted
// and ignored. %s takes a UTF-16 string (a CString or a const char16_t*); %c a code unit.
// A conversion whose argument is missing or of the wrong kind is written as it stands.
// CString::Format (cstring.h) formats through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class FormatArg {
public:
    enum class Kind { None, Signed, Unsigned, Real, Text };

    FormatArg() = default;
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T value) : m_kind(Kind::Signed), m_signed(value) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T>, int> = 0>
    FormatArg(T value) : m_kind(Kind::Unsigned), m_unsigned(value) {}
    FormatArg(double value) : m_kind(Kind::Real), m_real(value) {}
    FormatArg(float value) : m_kind(Kind::Real), m_real(value) {}
    // A CString is taken as its text.
    FormatArg(const char16_t* text)
        : m_kind(Kind::Text)
        , m_text(text)
    {
    }

    Kind kind() const { return m_kind; }
    std::int64_t asSigned() const;
    std::uint64_t asUnsigned() const;
    double real() const { return m_real; }
    const char16_t* text() const { return m_text ? m_text : u"(null)"; }

private:
    Kind m_kind = Kind::None;
    std::int64_t m_signed = 0;
    std::uint64_t m_unsigned = 0;
    double m_real = 0;
    const char16_t* m_text = nullptr;
};

std::u16string FormatText(const char16_t* format, const FormatArg* args, std::size_t count);
