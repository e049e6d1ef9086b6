/*
 * Eases a timed action with the two-sided back curve, building each copy or reverse around a fresh
 * inner action.
 */
#include "actions/EaseBackInOut.h"

#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action)
{
    auto* eased = new EaseBackInOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseBackInOut* EaseBackInOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseBackInOut::create(inner) : nullptr;
}

ActionEase* EaseBackInOut::reverse() const
{
    // The class stays the same because the curve mirrors itself about the middle: backwards, the
    // final overshoot takes the place of the opening pull-back.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseBackInOut::create(inner) : nullptr;
}

float EaseBackInOut::ease(float time) const
{
    return detail::backInOut(time);
}

} // namespace engine
