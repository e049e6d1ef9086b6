/*
 * Makes its node invisible on update, whatever the progress; reverse passes on no record of
 * whether the node was visible before.
 */
#include "actions/Hide.h"

#include "actions/Show.h"
#include "scene/Node.h"

namespace engine {

Hide* Hide::create()
{
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const
{
    return Hide::create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

void Hide::update(float)
{
    if (m_target != nullptr)
        m_target->setVisible(false);
}

} // namespace engine
