/*
 * Eases a timed action with the bounce-in curve, which receives the progress in ease() and holds
 * no settings of its own.
 */
#include "actions/EaseBounceIn.h"

#include "actions/EaseBounceOut.h"
#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action)
{
    auto* eased = new EaseBounceIn();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action));
}

EaseBounceIn* EaseBounceIn::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseBounceIn::create(inner) : nullptr;
}

ActionEase* EaseBounceIn::reverse() const
{
    // Hops at the start become hops at the end when run backwards, so the reversed inner needs the
    // bounce-out curve.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseBounceOut::create(inner) : nullptr;
}

float EaseBounceIn::ease(float time) const
{
    return detail::bounceIn(time);
}

} // namespace engine
