/*
 * Turns a node by adding a share of a fixed turn to the angles captured in startWithTarget. Which
 * create was used decides, through m_is3D, whether update writes the 2D rotation or all three
 * axes. Both clone and reverse go back through the matching create, so the mode carries over.
 */
#include "actions/RotateBy.h"

#include "base/Ref.h"

namespace engine {

RotateBy* RotateBy::create(float seconds, float degrees)
{
    auto* action = new RotateBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, Rotation3D{0.0f, 0.0f, degrees}, false));
}

RotateBy* RotateBy::create(float seconds, const Rotation3D& degrees)
{
    auto* action = new RotateBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, degrees, true));
}

bool RotateBy::initWithDuration(float seconds, const Rotation3D& degrees, bool is3D)
{
    m_turn = degrees;
    m_is3D = is3D;
    return ActionInterval::initWithDuration(seconds);
}

RotateBy* RotateBy::clone() const
{
    return m_is3D ? RotateBy::create(m_duration, m_turn) : RotateBy::create(m_duration, m_turn.z);
}

RotateBy* RotateBy::reverse() const
{
    const Rotation3D back{-m_turn.x, -m_turn.y, -m_turn.z};
    return m_is3D ? RotateBy::create(m_duration, back) : RotateBy::create(m_duration, back.z);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation3D();
}

void RotateBy::update(float time)
{
    if (m_target == nullptr)
        return;
    // Worked out from the start angle, not the node's current one, so rounding does not build up:
    // start 30, turn 90, time 0.5 gives 75.
    const float z = m_start.z + m_turn.z * time;
    if (!m_is3D)
    {
        m_target->setRotation(z);
        return;
    }
    m_target->setRotation3D({m_start.x + m_turn.x * time, m_start.y + m_turn.y * time, z});
}

} // namespace engine
