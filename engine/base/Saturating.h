#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace engine {

/// A number read from a file as an integer of type Int: fractions go toward zero, NaN gives 0, and values beyond
/// Int's range give its nearest limit (a plain cast of those is undefined).
template <std::integral Int> Int saturatingCast(double value)
{
    if (std::isnan(value))
        return 0;
    // The limits as doubles may round up (2^63 for int64): >= keeps the cast below in range.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

/// The same from a wider integer.
template <std::integral Int> Int saturatingCast(long long value)
{
    if (value > static_cast<long long>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if constexpr (std::is_signed_v<Int>)
    {
        if (value < static_cast<long long>(std::numeric_limits<Int>::min()))
            return std::numeric_limits<Int>::min();
    }
    else if (value < 0)
        return 0;
    return static_cast<Int>(value);
}

/// A double as a float: finite values beyond the float range give the largest float of their sign; infinities and
/// NaN stay what they are.
inline float saturatingFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax && std::isfinite(value))
        return std::numeric_limits<float>::max();
    if (value < -kMax && std::isfinite(value))
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

} // namespace engine
