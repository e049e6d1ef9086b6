/*
 * Eases a timed action with the exponential-in curve; the easing has no settings, so a copy needs
 * nothing but a copied inner action.
 */
#include "actions/EaseExponentialIn.h"

#include "actions/EaseExponentialOut.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action)
{
    auto* eased = new EaseExponentialIn();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseExponentialIn* EaseExponentialIn::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseExponentialIn::create(inner) : nullptr;
}

ActionEase* EaseExponentialIn::reverse() const
{
    // The slow stretch lies at the start here and must lie at the end when run backwards, hence
    // the exponential-out curve.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseExponentialOut::create(inner) : nullptr;
}

float EaseExponentialIn::ease(float time) const
{
    return detail::exponentialIn(time);
}

} // namespace engine
