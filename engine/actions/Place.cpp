/*
 * Sets its node's position to the stored point on update, ignoring the progress value; without a
 * target it does nothing.
 */
#include "actions/Place.h"

#include "scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position)
{
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

Place* Place::clone() const
{
    return Place::create(m_position);
}

void Place::update(float)
{
    if (m_target != nullptr)
        m_target->setPosition(m_position);
}

} // namespace engine
