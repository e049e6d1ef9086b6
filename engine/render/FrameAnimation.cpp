/*
 * Builds the frame list and timing that Animate plays. The factories fill an empty animation
 * through addFrame(), where null frames are dropped, and then set the delay and loops. The total
 * of the delay units feeds getDuration(), which covers one pass without the loops.
 */
#include "render/FrameAnimation.h"

#include "render/AnimationFrame.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

FrameAnimation* FrameAnimation::create()
{
    auto* animation = new FrameAnimation();
    animation->autorelease();
    return animation;
}

FrameAnimation* FrameAnimation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                                       unsigned loops)
{
    // The result is autoreleased, so a caller that keeps it must retain it, as Animate does.
    FrameAnimation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

FrameAnimation* FrameAnimation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops)
{
    FrameAnimation* animation = create();
    for (AnimationFrame* frame : frames)
        animation->addFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

FrameAnimation::~FrameAnimation() = default;

void FrameAnimation::addSpriteFrame(SpriteFrame* frame)
{
    // One unit per frame means three frames at 0.1 s per unit last 0.3 s a pass.
    addFrame(AnimationFrame::create(frame, 1.0f));
}

void FrameAnimation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr)
        return;
    // The frame's rectangle starts at zero and has the texture's content size, so it shows the
    // whole image.
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

float FrameAnimation::getTotalDelayUnits() const
{
    // Recomputed on each call, so it follows added frames; an empty list gives 0, which Animate
    // checks before dividing.
    float units = 0.0f;
    for (const AnimationFrame* frame : m_frames)
        units += frame->getDelayUnits();
    return units;
}

void FrameAnimation::addFrame(AnimationFrame* frame)
{
    if (frame == nullptr)
        return;
    m_frames.pushBack(frame);
}

} // namespace engine
