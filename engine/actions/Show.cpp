/*
 * Sets the bound node visible on each update, ignoring progress and doing nothing without a node;
 * reverse() hands back a Hide.
 */
#include "actions/Show.h"

#include "actions/Hide.h"
#include "scene/Node.h"

namespace engine {

Show* Show::create()
{
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const
{
    return Show::create();
}

ActionInstant* Show::reverse() const
{
    return Hide::create();
}

void Show::update(float)
{
    if (m_target != nullptr)
        m_target->setVisible(true);
}

} // namespace engine
