#pragma once

#include "rooms/colouring/FillRange.h"

namespace game {

/// Runs waiting to be scanned. Entry 0 is never used, so a stack of `count` entries holds count − 1 runs;
/// it is empty when top == base.
struct FillRangeStack
{
    FillRange* base = nullptr;
    FillRange* top = nullptr;
    FillRange* data = nullptr;
    int count = 0;
};

} // namespace game
