/*
 * Eases a timed action with oscillations at both ends, carrying the current period into copies and
 * reverses.
 */
#include "actions/EaseElasticInOut.h"

#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    auto* eased = new EaseElasticInOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action, period));
}

EaseElasticInOut* EaseElasticInOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseElasticInOut::create(inner, m_period) : nullptr;
}

ActionEase* EaseElasticInOut::reverse() const
{
    // The period is a fraction of the action, not seconds, so it needs no conversion for the
    // reversed inner: 0.3 stays 0.3.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseElasticInOut::create(inner, m_period) : nullptr;
}

float EaseElasticInOut::ease(float time) const
{
    return detail::elasticInOut(time, m_period);
}

} // namespace engine
