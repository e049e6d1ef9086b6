/*
 * Sets a sprite's horizontal flip to a stored value rather than toggling it, so running it twice
 * changes nothing more.
 */
#include "render/FlipX.h"

#include "render/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped)
{
    auto* action = new FlipX();
    action->m_flipped = flipped;
    action->autorelease();
    return action;
}

void FlipX::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(m_target))
        sprite->setFlippedX(m_flipped);
}

} // namespace engine
