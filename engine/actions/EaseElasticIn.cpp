/*
 * Eases a timed action with the elastic-in curve, reading the stored period at each call of
 * ease(), so setPeriod also affects a running action.
 */
#include "actions/EaseElasticIn.h"

#include "actions/EaseElasticOut.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    auto* eased = new EaseElasticIn();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action, period));
}

EaseElasticIn* EaseElasticIn::clone() const
{
    // The period is passed on explicitly; otherwise a copy of an easing with period 0.5 would fall
    // back to 0.3.
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseElasticIn::create(inner, m_period) : nullptr;
}

ActionEase* EaseElasticIn::reverse() const
{
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseElasticOut::create(inner, m_period) : nullptr;
}

float EaseElasticIn::ease(float time) const
{
    return detail::elasticIn(time, m_period);
}

} // namespace engine
