#pragma once

namespace game {

/// One painted run of a canvas row, both ends inclusive.
struct FillRange
{
    int x1 = 0;
    int x2 = -1;
    int y = 0;
};

} // namespace game
