/*
 * An action of duration 0 that sets its target's local z-order as it starts; clone carries over
 * only the value.
 */
#include "toolkit/ZorderLocalAction.h"

#include "scene/Node.h"

namespace game {

ZorderLocalAction* ZorderLocalAction::create(const std::uint32_t& value)
{
    auto* action = new ZorderLocalAction();
    action->init(value);
    action->autorelease();
    return action;
}

bool ZorderLocalAction::init(const std::uint32_t& value)
{
    // Exactly 0, not raised: done at its first step.
    setDuration(0.0f);
    m_value = value;
    return true;
}

// Values above 2147483647 turn negative in the cast, so 4294967294 gives order -2.
void ZorderLocalAction::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target != nullptr)
        target->setLocalZOrder(static_cast<int>(m_value));
}

ZorderLocalAction* ZorderLocalAction::clone() const
{
    return create(m_value);
}

} // namespace game
