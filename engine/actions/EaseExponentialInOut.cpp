/*
 * Eases a timed action with the two-sided exponential curve, using the same class for copies and
 * reverses.
 */
#include "actions/EaseExponentialInOut.h"

#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action)
{
    // The new object goes to the helper together with the result of its initialisation, so a null
    // action gives a null return instead of a half-built easing.
    auto* eased = new EaseExponentialInOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseExponentialInOut* EaseExponentialInOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseExponentialInOut::create(inner) : nullptr;
}

ActionEase* EaseExponentialInOut::reverse() const
{
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseExponentialInOut::create(inner) : nullptr;
}

float EaseExponentialInOut::ease(float time) const
{
    return detail::exponentialInOut(time);
}

} // namespace engine
