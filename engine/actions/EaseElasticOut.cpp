/*
 * Eases a timed action with the elastic-out curve and swaps with EaseElasticIn on reversal,
 * keeping the period.
 */
#include "actions/EaseElasticOut.h"

#include "actions/EaseElasticIn.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    auto* eased = new EaseElasticOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action, period));
}

EaseElasticOut* EaseElasticOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseElasticOut::create(inner, m_period) : nullptr;
}

ActionEase* EaseElasticOut::reverse() const
{
    // Oscillations about the end move to the start when run backwards; the same period keeps them
    // equally long on both sides.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseElasticIn::create(inner, m_period) : nullptr;
}

float EaseElasticOut::ease(float time) const
{
    return detail::elasticOut(time, m_period);
}

} // namespace engine
