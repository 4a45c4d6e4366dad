#pragma once

// The C library's wide-string number readers: leading white space, an optional sign, then
// digits up to the first other character; no digits give 0. Out-of-range values saturate.
int _wtoi(const char16_t* text);
// `base` 16 also accepts a "0x" or "0X" prefix; `end`, when given, receives where reading stopped.
unsigned long wcstoul(const char16_t* text, const char16_t** end, int base);
