/*
 * Runs a timed action's progress through the back-in curve; copies and reverses wrap a cloned or
 * reversed inner action in a new easing.
 */
#include "actions/EaseBackIn.h"

#include "actions/EaseBackOut.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action)
{
    auto* eased = new EaseBackIn();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseBackIn* EaseBackIn::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseBackIn::create(inner) : nullptr;
}

ActionEase* EaseBackIn::reverse() const
{
    // Running backwards swaps start and end, so the pull-back at the start has to become an
    // overshoot at the end.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseBackOut::create(inner) : nullptr;
}

float EaseBackIn::ease(float time) const
{
    return detail::backIn(time);
}

} // namespace engine
