/*
 * Turns an action's progress into a ProgressTimer's percentage by interpolating between two stored
 * end values.
 */
#include "render/ProgressFromTo.h"

#include "render/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->m_from = fromPercentage;
    action->m_to = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float time)
{
    // Other kinds of target are left alone. From 20 to 80, time 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * time);
}

} // namespace engine
