#include "actions/JumpTo.h"

#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float seconds, const Vec2& position, float height, int jumps)
{
    auto* action = new JumpTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, position, height, jumps));
}

bool JumpTo::initWithDuration(float seconds, const Vec2& position, float height, int jumps)
{
    m_endPosition = position;
    return JumpBy::initWithDuration(seconds, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const
{
    return JumpTo::create(m_duration, m_endPosition, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    m_positionDelta = m_endPosition - target->getPosition();
    JumpBy::startWithTarget(target);
}

// The target itself rather than start + (target - start), which can miss it by a rounding step.
Vec2 JumpTo::endFrom(Vec2) const
{
    return m_endPosition;
}

} // namespace engine
