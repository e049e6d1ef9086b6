/*
 * Scales a node from its scale at the start to that scale times a factor per axis. update
 * interpolates from the captured start, so the factor is applied once over the run and not
 * compounded at each step.
 */
#include "actions/ScaleBy.h"

#include "base/Ref.h"
#include "scene/Node.h"

#include <cmath>

namespace engine {

ScaleBy* ScaleBy::create(float seconds, float factor)
{
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY)
{
    auto* action = new ScaleBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, factorX, factorY));
}

bool ScaleBy::initWithDuration(float seconds, float factorX, float factorY)
{
    m_factorX = factorX;
    m_factorY = factorY;
    return ActionInterval::initWithDuration(seconds);
}

ScaleBy* ScaleBy::clone() const
{
    return ScaleBy::create(m_duration, m_factorX, m_factorY);
}

ScaleBy* ScaleBy::reverse() const
{
    // A factor of 0 has no inverse, and one such axis is enough to give no reverse.
    if (m_factorX == 0.0f || m_factorY == 0.0f)
        return nullptr;
    return ScaleBy::create(m_duration, 1.0f / m_factorX, 1.0f / m_factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
}

void ScaleBy::update(float time)
{
    if (m_target == nullptr)
        return;
    // From scale 2 with factor 3, time 0.5 gives 4 and time 1 gives 6.
    m_target->setScale(std::lerp(m_startScaleX, m_startScaleX * m_factorX, time),
                       std::lerp(m_startScaleY, m_startScaleY * m_factorY, time));
}

} // namespace engine
