#pragma once

#include "actions/JumpBy.h"

namespace engine {

/// Jumps its node to a position: the displacement is fixed when it starts, and from then on it stacks like
/// JumpBy. Lands exactly on the target when nothing else moved the node.
class JumpTo : public JumpBy
{
public:
    static JumpTo* create(float seconds, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    /// None: the displacement is only known once started.
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;
    bool initWithDuration(float seconds, const Vec2& position, float height, int jumps);
    Vec2 endFrom(Vec2 start) const override;

private:
    Vec2 m_endPosition;
};

} // namespace engine
