/*
 * Eases a timed action with the two-sided sine curve, for copies and reverses alike.
 */
#include "actions/EaseSineInOut.h"

#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    auto* eased = new EaseSineInOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseSineInOut* EaseSineInOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseSineInOut::create(inner) : nullptr;
}

ActionEase* EaseSineInOut::reverse() const
{
    // The half cosine wave mirrors itself: progress 0.25 gives about 0.146 and 0.75 about 0.854,
    // adding up to 1, so the reversed inner keeps this curve.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseSineInOut::create(inner) : nullptr;
}

float EaseSineInOut::ease(float time) const
{
    return detail::sineInOut(time);
}

} // namespace engine
