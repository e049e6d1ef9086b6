/*
 * Pairs a sprite frame with its delay units in an autoreleased object; a caller that keeps it must
 * retain it.
 */
#include "render/AnimationFrame.h"

#include "render/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits)
{
    if (spriteFrame == nullptr)
        return nullptr;
    auto* frame = new AnimationFrame();
    frame->m_spriteFrame.reset(spriteFrame);
    frame->m_delayUnits = delayUnits;
    frame->autorelease();
    return frame;
}

AnimationFrame::~AnimationFrame() = default;

} // namespace engine
