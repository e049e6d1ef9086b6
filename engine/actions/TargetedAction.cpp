/*
 * Wraps an action so that it acts on a node chosen at creation. The node given to startWithTarget
 * goes to the base class only, while the inner action is started on the forced one. Updates and
 * stop are passed through to the inner action.
 */
#include "actions/TargetedAction.h"

#include "base/Log.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    auto* targeted = new TargetedAction();
    return autoreleasedIfInitialised(targeted, targeted->initWithTarget(target, action));
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action)
{
    if (target == nullptr || action == nullptr)
    {
        log::warn("actions", "TargetedAction: null target or action");
        return false;
    }
    m_forcedTarget.reset(target);
    m_action.reset(action);
    // The duration is copied here once, so changing the inner action's duration later does not
    // alter this one's.
    return ActionInterval::initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() = default;

TargetedAction* TargetedAction::clone() const
{
    // The cast gives null for a null copy and for one that is not a FiniteTimeAction; both end in
    // nullptr.
    auto* copy = dynamic_cast<FiniteTimeAction*>(m_action->clone());
    return copy != nullptr ? TargetedAction::create(m_forcedTarget.get(), copy) : nullptr;
}

TargetedAction* TargetedAction::reverse() const
{
    auto* reversed = dynamic_cast<FiniteTimeAction*>(m_action->reverse());
    return reversed != nullptr ? TargetedAction::create(m_forcedTarget.get(), reversed) : nullptr;
}

void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Cleared at each start so that an instant inner action does its work again on a rerun.
    m_instantDone = false;
    m_action->startWithTarget(m_forcedTarget.get());
}

void TargetedAction::stop()
{
    m_action->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float time)
{
    // This action lasts at least two steps; an instant inner must still do its work only once.
    if (m_action->getDuration() == 0.0f)
    {
        if (!m_instantDone)
        {
            m_instantDone = true;
            m_action->update(1.0f);
        }
        return;
    }
    m_action->update(time);
}

} // namespace engine
