/*
 * Moves a node by a displacement in proportion to progress. startWithTarget hands the stacking
 * helper the start and expected end; update gives it the whole offset so far, not the step's
 * share.
 */
#include "actions/MoveBy.h"

#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Vec2& delta)
{
    auto* action = new MoveBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, delta));
}

bool MoveBy::initWithDuration(float seconds, const Vec2& delta)
{
    m_positionDelta = delta;
    return ActionInterval::initWithDuration(seconds);
}

MoveBy* MoveBy::clone() const
{
    return MoveBy::create(m_duration, m_positionDelta);
}

MoveBy* MoveBy::reverse() const
{
    return MoveBy::create(m_duration, -m_positionDelta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Vec2 position = target->getPosition();
    // endFrom is virtual, so a subclass can name its exact landing point where the sum might round
    // differently.
    m_stack.start(position, endFrom(position));
}

Vec2 MoveBy::endFrom(Vec2 start) const
{
    return start + m_positionDelta;
}

void MoveBy::update(float time)
{
    if (m_target == nullptr)
        return;
    m_target->setPosition(m_stack.advance(m_target->getPosition(), m_positionDelta * time, time == 1.0f));
}

} // namespace engine
