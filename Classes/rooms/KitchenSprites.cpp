/*
 * Builds sprites for the kitchen screens, falling back to a sprite made without a file, so the
 * placing helper uses the result without a null check.
 */
#include "rooms/KitchenSprites.h"

#include "render/Sprite.h"

namespace game {

engine::Sprite* kitchenSprite(const std::string& file)
{
    if (engine::Sprite* sprite = engine::Sprite::create(file))
        return sprite;
    return engine::Sprite::create();
}

engine::Sprite* addKitchenSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z)
{
    engine::Sprite* sprite = kitchenSprite(file);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace game
