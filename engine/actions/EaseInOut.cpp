/*
 * Eases a timed action at both ends by a rate that copies and reverses keep.
 */
#include "actions/EaseInOut.h"

#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    auto* eased = new EaseInOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action, rate));
}

EaseInOut* EaseInOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseInOut::create(inner, m_rate) : nullptr;
}

ActionEase* EaseInOut::reverse() const
{
    // The rate is not inverted, since the halves mirror each other: with rate 2, progress 0.25
    // gives 0.125 and 0.75 gives 0.875.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseInOut::create(inner, m_rate) : nullptr;
}

float EaseInOut::ease(float time) const
{
    return detail::easeInOut(time, m_rate);
}

} // namespace engine
