#pragma once

#include "base/Ref.h"
#include "base/RefVector.h"

#include <string>
#include <vector>

namespace engine {

class AnimationFrame;
class SpriteFrame;

/// Frames shown one after another, each for its delay units × the delay per unit (seconds), `loops`
/// times. Retains its frames.
class FrameAnimation : public Ref
{
public:
    static FrameAnimation* create();
    /// Each frame lasts one unit; null frames are skipped.
    static FrameAnimation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                                  unsigned loops = 1);
    static FrameAnimation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    ~FrameAnimation() override;

    /// Appends a frame of one delay unit; a null frame is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& filename);
    const std::vector<AnimationFrame*>& getFrames() const { return m_frames.items(); }

    /// Seconds.
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    float getTotalDelayUnits() const;
    /// Seconds for one pass.
    float getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    /// Whether Animate puts back the sprite's frame from before it started when it completes.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

protected:
    FrameAnimation() = default;

private:
    void addFrame(AnimationFrame* frame);

    RefVector<AnimationFrame> m_frames;
    float m_delayPerUnit = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine
