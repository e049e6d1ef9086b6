/*
 * Interpolates a node's x and y scales separately from the values read in startWithTarget to fixed
 * end values.
 */
#include "actions/ScaleTo.h"

#include "base/Ref.h"
#include "scene/Node.h"

#include <cmath>

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale)
{
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    auto* action = new ScaleTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float seconds, float scaleX, float scaleY)
{
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return ActionInterval::initWithDuration(seconds);
}

ScaleTo* ScaleTo::clone() const
{
    return ScaleTo::create(m_duration, m_endScaleX, m_endScaleY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read on each start, so a repeated run begins from the scale the node has by then; if that is
    // already the end scale, nothing changes.
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
}

void ScaleTo::update(float time)
{
    if (m_target == nullptr)
        return;
    // std::lerp returns the end value exactly at time 1.
    m_target->setScale(std::lerp(m_startScaleX, m_endScaleX, time), std::lerp(m_startScaleY, m_endScaleY, time));
}

} // namespace engine
