/*
 * Moves a node along a straight displacement with parabolic hops added to y. startWithTarget gives
 * the stacking helper the start and the landing point from endFrom, and update passes it the
 * offset due so far, hop included.
 */
#include "actions/JumpBy.h"

#include "base/Ref.h"
#include "scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float seconds, const Vec2& delta, float height, int jumps)
{
    auto* action = new JumpBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, delta, height, jumps));
}

bool JumpBy::initWithDuration(float seconds, const Vec2& delta, float height, int jumps)
{
    m_positionDelta = delta;
    m_height = height;
    m_jumps = jumps;
    return ActionInterval::initWithDuration(seconds);
}

JumpBy* JumpBy::clone() const
{
    return JumpBy::create(m_duration, m_positionDelta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const
{
    return JumpBy::create(m_duration, -m_positionDelta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Vec2 position = target->getPosition();
    m_stack.start(position, endFrom(position));
}

Vec2 JumpBy::endFrom(Vec2 start) const
{
    return start + m_positionDelta;
}

void JumpBy::update(float time)
{
    if (m_target == nullptr)
        return;
    // The fraction of the current hop: with 2 jumps, time 0.25 gives 0.5 and a lift of 4 * 0.5 *
    // 0.5 = 1 times m_height, the peak. At time 1 it is 0, so the landing has no lift.
    const float hop = std::fmod(time * static_cast<float>(m_jumps), 1.0f);
    const float lift = m_height * 4.0f * hop * (1.0f - hop);
    const Vec2 offset(m_positionDelta.x * time, m_positionDelta.y * time + lift);
    m_target->setPosition(m_stack.advance(m_target->getPosition(), offset, time == 1.0f));
}

} // namespace engine
