/*
 * Sets a sprite's vertical flip to a stored value rather than toggling it, so running it twice
 * changes nothing more.
 */
#include "render/FlipY.h"

#include "render/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flipped)
{
    auto* action = new FlipY();
    action->m_flipped = flipped;
    action->autorelease();
    return action;
}

void FlipY::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(m_target))
        sprite->setFlippedY(m_flipped);
}

} // namespace engine
