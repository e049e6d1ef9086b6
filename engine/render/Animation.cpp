/*
 * Builds a frame list with a delay per unit and a loop count. The factories start from the empty
 * create(), and sprite frames, image files and ready frames all end in addFrame(), the one place
 * that appends.
 */
#include "render/Animation.h"

#include "render/AnimationFrame.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

Animation* Animation::create()
{
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (AnimationFrame* frame : frames)
        animation->addFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // A null sprite frame makes AnimationFrame::create return null, which addFrame() drops, so
    // callers need no check of their own.
    addFrame(AnimationFrame::create(frame, 1.0f));
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr)
        return;
    // The whole image becomes a single frame; when no texture was loaded, the list stays as it
    // was.
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

float Animation::getTotalDelayUnits() const
{
    // Summed anew on each call, so frames added later count; units 1, 2 and 1 give 4, and an empty
    // list gives 0.
    float units = 0.0f;
    for (const AnimationFrame* frame : m_frames)
        units += frame->getDelayUnits();
    return units;
}

void Animation::addFrame(AnimationFrame* frame)
{
    if (frame == nullptr)
        return;
    m_frames.pushBack(frame);
}

} // namespace engine
