/*
 * Creates pictures, particle effects and frame loops, places them and adds them to a parent,
 * handing each back for further setup.
 */
#include "rooms/CareRoomProps.h"

#include "actions/RepeatForever.h"
#include "render/Animate.h"
#include "render/FrameAnimation.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "toolkit/CreationHelpers.h"

namespace game {

// A picture that cannot be loaded is replaced by an empty sprite, so callers can use the result
// without a null check.
engine::Sprite* addProp(engine::Node* parent, const std::string& fileName, const engine::Vec2& position, int z)
{
    engine::Sprite* sprite = engine::Sprite::create(fileName);
    if (sprite == nullptr)
        sprite = engine::Sprite::create();
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

engine::ParticleSystemQuad* addParticleProp(engine::Node* parent, const std::string& plistFile,
                                            const engine::Vec2& position, int z)
{
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(plistFile);
    // An emitter with no particles stands in for an unreadable plist, keeping the result usable.
    if (particles == nullptr)
        particles = engine::ParticleSystemQuad::createWithTotalParticles(0);
    particles->setPosition(position);
    parent->addChild(particles, z);
    return particles;
}

// Both frame numbers are inclusive: 2 to 20 at 0.1 seconds gives 19 frames and a 1.9 second loop.
// The first frame is also the sprite's starting picture.
engine::Sprite* addFrameLoop(engine::Node* parent, const std::string& pattern, int first, int last, float seconds,
                             const engine::Vec2& position, int z)
{
    engine::Sprite* sprite = addProp(parent, getFormatedString(pattern, first), position, z);
    engine::FrameAnimation* animation = engine::FrameAnimation::create();
    for (int frame = first; frame <= last; ++frame)
        animation->addSpriteFrameWithFile(getFormatedString(pattern, frame));
    animation->setDelayPerUnit(seconds);
    // With no frames there is nothing to animate, and the sprite stays still.
    if (!animation->getFrames().empty())
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return sprite;
}

} // namespace game
