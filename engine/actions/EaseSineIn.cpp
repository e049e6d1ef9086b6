/*
 * Eases a timed action with the sine-in curve and hands over to EaseSineOut when reversed.
 */
#include "actions/EaseSineIn.h"

#include "actions/EaseSineOut.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    auto* eased = new EaseSineIn();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseSineIn* EaseSineIn::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseSineIn::create(inner) : nullptr;
}

ActionEase* EaseSineIn::reverse() const
{
    // The slow start must become a slow end. Both curves are quarter waves: halfway, sine-in has
    // reached about 0.29 and sine-out about 0.71, which add up to 1.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseSineOut::create(inner) : nullptr;
}

float EaseSineIn::ease(float time) const
{
    return detail::sineIn(time);
}

} // namespace engine
