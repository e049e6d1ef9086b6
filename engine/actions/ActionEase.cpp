/*
 * Wraps a timed action and bends the progress it receives.
 */
#include "actions/ActionEase.h"

#include "base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (action == nullptr)
    {
        log::warn("actions", "easing: null inner action");
        return false;
    }
    m_inner.reset(action);
    // The wrapper takes the inner duration and keeps the time itself.
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time)
{
    // The inner action's update() is called directly, never its step(), so its own elapsed time
    // and done flag play no part.
    m_inner->update(ease(time));
}

ActionInterval* ActionEase::cloneInner() const
{
    return dynamic_cast<ActionInterval*>(m_inner->clone());
}

ActionInterval* ActionEase::reverseInner() const
{
    return dynamic_cast<ActionInterval*>(m_inner->reverse());
}

} // namespace engine
