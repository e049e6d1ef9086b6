/*
 * An action of duration 0 that sets its target's global z-order as it starts; clone carries over
 * only the value.
 */
#include "toolkit/ZorderGlobalAction.h"

#include "scene/Node.h"

namespace game {

ZorderGlobalAction* ZorderGlobalAction::create(const std::uint32_t& value)
{
    auto* action = new ZorderGlobalAction();
    action->init(value);
    action->autorelease();
    return action;
}

bool ZorderGlobalAction::init(const std::uint32_t& value)
{
    // Exactly 0, not raised: done at its first step.
    setDuration(0.0f);
    m_value = value;
    return true;
}

// The float holds whole numbers exactly up to 16777216; 16777217 becomes 16777216, so larger
// orders can tie.
void ZorderGlobalAction::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target != nullptr)
        target->setGlobalZOrder(static_cast<float>(m_value));
}

ZorderGlobalAction* ZorderGlobalAction::clone() const
{
    return create(m_value);
}

} // namespace game
