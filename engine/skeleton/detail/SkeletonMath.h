/*
 * Trigonometry in degrees on top of the radian functions, plus angle wrapping.
 */
#pragma once

#include "base/Geometry.h"

#include <cmath>

namespace engine::detail {

inline float cosDeg(float degrees)
{
    return std::cos(degreesToRadians(degrees));
}

inline float sinDeg(float degrees)
{
    return std::sin(degreesToRadians(degrees));
}

inline float atan2Deg(float y, float x)
{
    return radiansToDegrees(std::atan2(y, x));
}

/// Into [-180, 180].
inline float wrapDegrees(float degrees)
{
    // Subtracts the nearest whole turns: 270 becomes -90, and 180 becomes -180 because round()
    // takes halves away from zero.
    return degrees - 360.0f * std::round(degrees / 360.0f);
}

} // namespace engine::detail
