/*
 * Eases a timed action with bounces at both ends; clone and reverse go through create, so they get
 * the same initialisation and autorelease.
 */
#include "actions/EaseBounceInOut.h"

#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action)
{
    auto* eased = new EaseBounceInOut();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseBounceInOut* EaseBounceInOut::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseBounceInOut::create(inner) : nullptr;
}

ActionEase* EaseBounceInOut::reverse() const
{
    // Only the inner action is turned round: with hops at both ends, the curve already serves
    // either direction.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseBounceInOut::create(inner) : nullptr;
}

float EaseBounceInOut::ease(float time) const
{
    return detail::bounceInOut(time);
}

} // namespace engine
