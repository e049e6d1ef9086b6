#pragma once

#include "actions/MoveBy.h"

namespace engine {

/// Moves its node to a position: the displacement (target minus position) is fixed when it starts, and from
/// then on it stacks like MoveBy. Ends exactly on the target when nothing else moved the node.
class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float seconds, const Vec2& position);

    MoveTo* clone() const override;
    /// None: the displacement is only known once started.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;
    bool initWithDuration(float seconds, const Vec2& position);
    Vec2 endFrom(Vec2 start) const override;

private:
    Vec2 m_endPosition;
};

} // namespace engine
