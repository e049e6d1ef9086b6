#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"

namespace engine {

class SpriteFrame;

/// One frame of a FrameAnimation: a sprite frame shown for a number of delay units. Retains the frame.
class AnimationFrame : public Ref
{
public:
    /// nullptr for a null sprite frame.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return m_spriteFrame.get(); }
    float getDelayUnits() const { return m_delayUnits; }

protected:
    AnimationFrame() = default;

private:
    RefPtr<SpriteFrame> m_spriteFrame;
    float m_delayUnits = 1.0f;
};

} // namespace engine
