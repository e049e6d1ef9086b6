/*
 * An action of duration 0 that sets its target's tag as it starts; clone makes a fresh action from
 * the value alone.
 */
#include "toolkit/TagChangeAction.h"

#include "scene/Node.h"

namespace game {

TagChangeAction* TagChangeAction::create(const std::uint32_t& value)
{
    auto* action = new TagChangeAction();
    action->init(value);
    action->autorelease();
    return action;
}

bool TagChangeAction::init(const std::uint32_t& value)
{
    // Exactly 0, not raised: done at its first step.
    setDuration(0.0f);
    m_value = value;
    return true;
}

void TagChangeAction::startWithTarget(engine::Node* target)
{
    // The base start runs for a null target too; only the tag change is skipped.
    engine::ActionInterval::startWithTarget(target);
    if (target != nullptr)
        target->setTag(static_cast<int>(m_value));
}

TagChangeAction* TagChangeAction::clone() const
{
    return create(m_value);
}

} // namespace game
