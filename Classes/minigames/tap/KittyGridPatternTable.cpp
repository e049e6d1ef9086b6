/*
 * Turns a fixed set of nine kitty layouts into seventeen scaled patterns and supplies the matching
 * kitty counts.
 */
#include "minigames/tap/KittyGridPatternTable.h"

#include "core/GameGlobals.h"

#include <initializer_list>

namespace game {

namespace {

using Points = std::initializer_list<engine::Vec2>;

// Patterns 0 to 8; 9 to 16 repeat 0 to 7 point for point.
const std::array<Points, 9> kPatterns = {{
    {{304, 587}, {304, 437}, {464, 587}, {464, 437}},
    {{384, 587}, {384, 437}, {224, 587}, {224, 437}, {544, 587}, {544, 437}},
    {{304, 587}, {304, 437}, {464, 587}, {464, 437}, {144, 587}, {144, 437}, {624, 587}, {624, 437}},
    {{384, 662}, {384, 362}, {224, 662}, {224, 362}, {544, 662}, {544, 362}, {384, 512}, {224, 512}, {544, 512}},
    {{304, 737},
     {464, 737},
     {224, 587},
     {384, 587},
     {544, 587},
     {224, 437},
     {384, 437},
     {544, 437},
     {304, 287},
     {464, 287}},
    {{304, 512},
     {464, 512},
     {144, 512},
     {624, 512},
     {304, 662},
     {464, 662},
     {144, 662},
     {624, 662},
     {304, 362},
     {464, 362},
     {144, 362},
     {624, 362}},
    {{224, 737},
     {384, 737},
     {544, 737},
     {144, 587},
     {304, 587},
     {464, 587},
     {624, 587},
     {144, 437},
     {304, 437},
     {464, 437},
     {624, 437},
     {224, 287},
     {384, 287},
     {544, 287}},
    {{144, 737},
     {304, 737},
     {464, 737},
     {624, 737},
     {144, 587},
     {304, 587},
     {464, 587},
     {624, 587},
     {144, 437},
     {304, 437},
     {464, 437},
     {624, 437},
     {224, 287},
     {384, 287},
     {544, 287}},
    {{304, 662}, {464, 662}, {144, 512}, {304, 512}, {464, 512}, {624, 512}, {304, 362}, {464, 362}},
}};

} // namespace

// Reads ScreenRatioX and ScreenRatioY at the time of the call, so the ratios must be set before
// it; a later change needs another call.
void KittyGridPatternTable::fill(std::array<std::vector<engine::Vec2>, kSlots>& table)
{
    for (std::size_t pattern = 0; pattern < 17; ++pattern)
    {
        // Pattern 13 reads entry 4 and so gets the same 10 points as pattern 4.
        const Points& source = kPatterns[pattern < 9 ? pattern : pattern - 9];
        std::vector<engine::Vec2>& points = table[pattern];
        // Lets the table be filled again without adding the points a second time.
        points.clear();
        for (const engine::Vec2& p : source)
            points.emplace_back(p.x * ScreenRatioX, p.y * ScreenRatioY);
    }
}

std::array<int, KittyGridPatternTable::kSlots> KittyGridPatternTable::sizes()
{
    // Entries 0 to 16 must agree with the number of points fill() writes: patterns 7 and 16 both
    // have 15. Whoever adds a point to a layout has to change its entry here, and the entry of the
    // repeat nine places on.
    return {4, 6, 8, 9, 10, 12, 14, 15, 8, 4, 6, 8, 9, 10, 12, 14, 15, 14, 8, 4};
}

} // namespace game
