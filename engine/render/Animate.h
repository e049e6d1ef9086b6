#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

#include <vector>

namespace engine {

class FrameAnimation;
class SpriteFrame;

/// Plays a FrameAnimation on a Sprite: duration = delay units × delay per unit × loops. Ends showing the last
/// frame, or the frame from before it started when the animation restores it. Retains the animation.
class Animate : public ActionInterval
{
public:
    /// nullptr for a null animation.
    static Animate* create(FrameAnimation* animation);
    ~Animate() override;

    FrameAnimation* getAnimation() const { return m_animation.get(); }

    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    Animate* clone() const override { return create(m_animation.get()); }

protected:
    Animate() = default;

private:
    RefPtr<FrameAnimation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame; // while running, when restoring
    std::vector<float> m_splitTimes;     // fraction of one pass at which each frame starts
    std::size_t m_nextFrame = 0;
    unsigned m_executedLoops = 0;
};

} // namespace engine
