#pragma once

#include "actions/ActionInterval.h"
#include "actions/detail/StackedPosition.h"
#include "base/Geometry.h"

namespace engine {

/// Moves its node by a displacement in a number of parabolic hops of the given height. Stacks like MoveBy;
/// every hop starts and ends on the straight line from start to end.
class JumpBy : public ActionInterval
{
public:
    static JumpBy* create(float seconds, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    JumpBy() = default;
    bool initWithDuration(float seconds, const Vec2& delta, float height, int jumps);
    /// Where the jump lands from start when nothing else moves the node.
    virtual Vec2 endFrom(Vec2 start) const;

    Vec2 m_positionDelta;
    float m_height = 0.0f;
    int m_jumps = 0;

private:
    detail::StackedPosition m_stack;
};

} // namespace engine
