#pragma once

#include "actions/ActionInterval.h"
#include "actions/detail/StackedPosition.h"
#include "base/Geometry.h"

namespace engine {

/// Moves its node by a displacement. Stacks: each step adds only its own progress since the previous step to
/// the node's current position, so overlapping moves add up and a position set meanwhile shifts the end.
class MoveBy : public ActionInterval
{
public:
    static MoveBy* create(float seconds, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float seconds, const Vec2& delta);
    /// Where the move lands from start when nothing else moves the node.
    virtual Vec2 endFrom(Vec2 start) const;

    Vec2 m_positionDelta;

private:
    detail::StackedPosition m_stack;
};

} // namespace engine
