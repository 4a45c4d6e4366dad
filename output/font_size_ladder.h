#pragma once

// CSS pixel texts of point sizes up to 72; each row covers the sizes up to `maxPoints`.
struct FontSizeStep {
    int maxPoints;
    const char16_t* pixels;
};

inline constexpr FontSizeStep kFontSizeLadder[] = {
    {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},  {10, u"13"}, {11, u"15"},
    {12, u"16"}, {14, u"19"}, {16, u"21"}, {18, u"24"}, {20, u"27"}, {22, u"29"},
    {24, u"32"}, {26, u"35"}, {28, u"37"}, {36, u"48"}, {48, u"64"}, {72, u"96"},
};
