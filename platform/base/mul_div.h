#pragma once

// number * numerator / denominator with a 64-bit product, rounded to the nearest integer
// (halves away from zero); -1 when the denominator is 0 or the result does not fit.
int MulDiv(int number, int numerator, int denominator);
