/*
 * Eases a timed action with the back-out curve and pairs with EaseBackIn, each building the other
 * as its reverse.
 */
#include "actions/EaseBackOut.h"

#include "actions/EaseBackIn.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    auto* eased = new EaseBackOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseBackOut* EaseBackOut::clone() const
{
    // Without an inner copy the clone is null too; the check also keeps create from logging a null
    // action.
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseBackOut::create(inner) : nullptr;
}

ActionEase* EaseBackOut::reverse() const
{
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseBackIn::create(inner) : nullptr;
}

float EaseBackOut::ease(float time) const
{
    return detail::backOut(time);
}

} // namespace engine
