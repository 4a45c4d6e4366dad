#pragma once

// The C library's wide-string number readers: leading white space, an optional sign, then
// digits up to the first other character; no digits give 0. Out-of-range values saturate.
int _wtoi(const char16_t* text);
// `base` 16 also accepts a "0x" or "0X" prefix; `end`, when given, receives where reading stopped.
unsigned long wcstoul(const char16_t* text, const char16_t** end, int base);
// The value of a digit in any base up to 36: 0 to 9, then a (or A) to z (or Z) as 10 to 35;
// 99 for any other character.
int DigitValue(char16_t ch);
