/*
 * Eases a timed action with the bounce-out curve; its reverse is an EaseBounceIn, whose own
 * reverse leads back here.
 */
#include "actions/EaseBounceOut.h"

#include "actions/EaseBounceIn.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action)
{
    auto* eased = new EaseBounceOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseBounceOut* EaseBounceOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseBounceOut::create(inner) : nullptr;
}

ActionEase* EaseBounceOut::reverse() const
{
    // The inner's reverse is made first because it may not exist; returning null then avoids an
    // easing with nothing to run.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseBounceIn::create(inner) : nullptr;
}

float EaseBounceOut::ease(float time) const
{
    return detail::bounceOut(time);
}

} // namespace engine
