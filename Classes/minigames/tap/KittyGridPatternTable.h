#pragma once

#include "base/Geometry.h"

#include <array>
#include <vector>

namespace game {

/// The kitty grid of Tap_Tap_Cat and Connect_the_kitty: 17 patterns on a 7 × 7 grid (patterns 9 to 16
/// repeat 0 to 7), their sizes, and the 20 size entries the games write (17 to 19 never used).
class KittyGridPatternTable
{
public:
    static constexpr int kSlots = 20;

    /// Points of patterns 0..16 (design canvas, × the screen ratios); 17..19 stay empty.
    static void fill(std::array<std::vector<engine::Vec2>, kSlots>& table);
    static std::array<int, kSlots> sizes();
};

} // namespace game
