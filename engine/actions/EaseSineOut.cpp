/*
 * Eases a timed action with the sine-out curve, the counterpart that EaseSineIn builds when
 * reversed.
 */
#include "actions/EaseSineOut.h"

#include "actions/EaseSineIn.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    auto* eased = new EaseSineOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseSineOut* EaseSineOut::clone() const
{
    // The copy gets its own inner action instead of sharing this one, so the two easings do not
    // drive the same object.
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseSineOut::create(inner) : nullptr;
}

ActionEase* EaseSineOut::reverse() const
{
    // The slow end becomes a slow start, which is the sine-in curve.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseSineIn::create(inner) : nullptr;
}

float EaseSineOut::ease(float time) const
{
    return detail::sineOut(time);
}

} // namespace engine
