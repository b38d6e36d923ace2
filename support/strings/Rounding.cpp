#include "support/strings/Rounding.h"

#include <climits>
#include <cmath>
#include <cstdint>

int RoundHalfAway(double x)
{
    if (std::isnan(x))
        return 0;
    const double truncated = std::trunc(x);
    double rounded = truncated;
    if (x > 0 && x - truncated >= 0.5)
        rounded = truncated + 1;
    else if (x <= 0 && truncated - x >= 0.5)
        rounded = truncated - 1;
    // Converting a double outside int's range is undefined: clamp first.
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

double RoundToPlaces(double x, int places)
{
    // 10 to the power |places| by repeated squaring; the magnitude is taken in
    // 64 bits so that INT_MIN does not overflow.
    int64_t exponent = places < 0 ? -static_cast<int64_t>(places) : places;
    double factor = 1.0;
    for (double base = 10.0; exponent != 0; exponent >>= 1, base *= base) {
        if (exponent & 1)
            factor *= base;
    }
    if (places < 0)
        factor = 1.0 / factor;
    // So many negative places that the factor vanished: every finite x rounds
    // to 0 (and 0 / 0 must not turn it into NaN).
    if (factor == 0.0)
        return std::isfinite(x) ? 0.0 : x;
    const double scaled = x * factor;
    // So many places that scaling overflowed: rounding cannot change x.
    if (!std::isfinite(scaled))
        return x;
    return std::floor(scaled + 0.5) / factor;
}

int TruncateToInt(double x)
{
    if (std::isnan(x))
        return 0;
    const double truncated = std::trunc(x);
    if (truncated <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (truncated >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(truncated);
}

std::uint32_t TruncateToColour(double x)
{
    if (std::isnan(x))
        return 0;
    const double limit = 9.2e18;
    const double held = x < -limit ? -limit : (x > limit ? limit : x);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(held)) & 0xFFFFFFFFu);
}
