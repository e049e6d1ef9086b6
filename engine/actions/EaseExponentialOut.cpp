/*
 * Eases a timed action with the exponential-out curve; clone keeps that curve, while reverse
 * changes to EaseExponentialIn.
 */
#include "actions/EaseExponentialOut.h"

#include "actions/EaseExponentialIn.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    auto* eased = new EaseExponentialOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseExponentialOut* EaseExponentialOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseExponentialOut::create(inner) : nullptr;
}

ActionEase* EaseExponentialOut::reverse() const
{
    // The fast start becomes a fast finish when run backwards. An inner action without a reverse
    // makes this one irreversible as well.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseExponentialIn::create(inner) : nullptr;
}

float EaseExponentialOut::ease(float time) const
{
    return detail::exponentialOut(time);
}

} // namespace engine
