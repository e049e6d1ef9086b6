#include "render/AnimationFrame.h"

#include "render/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits)
{
    if (spriteFrame == nullptr)
        return nullptr;
    auto* frame = new AnimationFrame();
    assignRetained(frame->m_spriteFrame, spriteFrame);
    frame->m_delayUnits = delayUnits;
    frame->autorelease();
    return frame;
}

AnimationFrame::~AnimationFrame()
{
    safeRelease(m_spriteFrame);
}

} // namespace engine
