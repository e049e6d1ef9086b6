#include "actions/MoveTo.h"

#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, const Vec2& position)
{
    auto* action = new MoveTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, position));
}

bool MoveTo::initWithDuration(float seconds, const Vec2& position)
{
    m_endPosition = position;
    return ActionInterval::initWithDuration(seconds);
}

MoveTo* MoveTo::clone() const
{
    return MoveTo::create(m_duration, m_endPosition);
}

void MoveTo::startWithTarget(Node* target)
{
    m_positionDelta = m_endPosition - target->getPosition();
    MoveBy::startWithTarget(target);
}

// The target itself rather than start + (target - start), which can miss it by a rounding step.
Vec2 MoveTo::endFrom(Vec2) const
{
    return m_endPosition;
}

} // namespace engine
