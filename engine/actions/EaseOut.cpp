/*
 * Eases a timed action by raising its progress to 1 / rate; reversal keeps the class and inverts
 * the rate.
 */
#include "actions/EaseOut.h"

#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    auto* eased = new EaseOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action, rate));
}

EaseOut* EaseOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseOut::create(inner, m_rate) : nullptr;
}

ActionEase* EaseOut::reverse() const
{
    // Rate 2 becomes 0.5, so the exponent goes from 0.5 to 2: progress 0.25 gives 0.5 before and
    // 0.0625 after.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseOut::create(inner, 1.0f / m_rate) : nullptr;
}

float EaseOut::ease(float time) const
{
    return detail::easeOut(time, m_rate);
}

} // namespace engine
