/*
 * Flips the bound node's visibility on every update, whatever the progress, so a second update in
 * one run would undo the first. Without a node nothing happens.
 */
#include "actions/ToggleVisibility.h"

#include "scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create()
{
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return ToggleVisibility::create();
}

ActionInstant* ToggleVisibility::reverse() const
{
    return ToggleVisibility::create();
}

void ToggleVisibility::update(float)
{
    if (m_target != nullptr)
        m_target->setVisible(!m_target->isVisible());
}

} // namespace engine
