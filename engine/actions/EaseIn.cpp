/*
 * Eases a timed action by raising its progress to a rate, which copies keep and reverses invert.
 */
#include "actions/EaseIn.h"

#include "base/Ref.h"
#include "actions/detail/EasingFunctions.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    auto* eased = new EaseIn();
    return autoreleasedIfInitialised(eased, eased->initWithAction(action, rate));
}

EaseIn* EaseIn::clone() const
{
    ActionInterval* inner = cloneInner();
    return inner != nullptr ? EaseIn::create(inner, m_rate) : nullptr;
}

ActionEase* EaseIn::reverse() const
{
    // Rate 2 becomes 0.5, and reversing again restores 2. At progress 0.5 the curves give 0.25 and
    // about 0.71. The rate must not be 0.
    ActionInterval* inner = reverseInner();
    return inner != nullptr ? EaseIn::create(inner, 1.0f / m_rate) : nullptr;
}

float EaseIn::ease(float time) const
{
    return detail::easeIn(time, m_rate);
}

} // namespace engine
