#pragma once

#include "base/Geometry.h"

namespace engine::detail {

/// Position bookkeeping of a stacking move: each step adds only the action's own progress since its previous
/// step to wherever the node is now, so overlapping moves add up and a position set from outside shifts the end.
class StackedPosition
{
public:
    /// end: where the move lands if nothing else moves the node.
    void start(Vec2 position, Vec2 end);
    /// The node's next position, given its current one and the action's offset from its start. At the end
    /// (progress exactly 1) the end itself, so an undisturbed move lands exactly on it.
    Vec2 advance(Vec2 current, Vec2 offset, bool atEnd);

private:
    Vec2 m_start;
    Vec2 m_end;
    Vec2 m_previous;
};

} // namespace engine::detail
