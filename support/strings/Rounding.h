// Rounding of script and layout numbers.
#pragma once

#include <cstdint>

// The nearest int, halves away from zero (2.5 gives 3, -2.5 gives -3);
// saturated at the limits of int, 0 for NaN.
int RoundHalfAway(double x);

// x rounded to the given number of decimal places (negative places round to
// tens, hundreds ...); halves go towards positive infinity.
double RoundToPlaces(double x, int places);

// x truncated toward zero; saturated at the limits of int, 0 for NaN.
int TruncateToInt(double x);

// A colour number: truncated through 64 bits of which the low 32 are kept,
// 0 for NaN.
std::uint32_t TruncateToColour(double x);
