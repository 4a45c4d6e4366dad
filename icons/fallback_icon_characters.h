// The glyphs offered for a font without an icon map: the printable ASCII characters other
// than space, in keyboard order rather than code order.
#pragma once

#include <string_view>

inline constexpr std::u16string_view FallbackIconCharacters =
    u"abcdefghijklmnopqrstuvwxyz"
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    u"1234567890"
    u"`-=[]\\;',./"
    u"~!@#$%^&*()_+{}|:\"<>?";
