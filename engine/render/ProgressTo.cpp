/*
 * Drives a ProgressTimer's percentage over an action's duration: the start reads the current value
 * and update() writes a point on the line to the target.
 */
#include "render/ProgressTo.h"

#include "render/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent)
{
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->m_to = percent;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        m_from = timer->getPercentage();
}

void ProgressTo::update(float time)
{
    // From 20 to 80, time 0.25 sets 35.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * time);
}

} // namespace engine
