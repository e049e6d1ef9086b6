#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::detail {

/// A 0..255 channel (opacity, colour) between from and to at progress t, rounded; eased progress outside 0..1
/// is clamped to the channel's range.
inline std::uint8_t lerpChannel(float from, float to, float t)
{
    const float value = std::lerp(from, to, t);
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace engine::detail
