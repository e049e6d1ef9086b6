/*
 * Turns an action's progress into sprite frames. create() works out at which fraction of a pass
 * each frame starts; update() scales the progress by the loop count and sets the frames that have
 * come due since the last call. m_nextFrame and m_executedLoops carry the position between
 * updates, and startWithTarget() resets them so the action can run again.
 */
#include "render/Animate.h"

#include "render/AnimationFrame.h"
#include "render/FrameAnimation.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"

#include <cmath>

namespace engine {

Animate* Animate::create(FrameAnimation* animation)
{
    if (animation == nullptr)
        return nullptr;
    auto* animate = new Animate();
    animate->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    animate->m_animation.reset(animation);
    const float totalUnits = animation->getTotalDelayUnits();
    float units = 0.0f;
    for (const AnimationFrame* frame : animation->getFrames())
    {
        // Delay units 1, 2, 1 give starts at 0, 0.25 and 0.75. update() reads these by the same
        // index as the frame list.
        animate->m_splitTimes.push_back(totalUnits > 0.0f ? units / totalUnits : 0.0f);
        units += frame->getDelayUnits();
    }
    animate->autorelease();
    return animate;
}

Animate::~Animate() = default;

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_originalFrame.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite != nullptr && m_animation->getRestoreOriginalFrame())
        m_originalFrame.reset(sprite->getSpriteFrame());
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void Animate::update(float time)
{
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite == nullptr)
        return;
    float t = time;
    // Within the run, t is the progress of the current pass; at the end every frame is due.
    if (t < 1.0f)
    {
        t *= static_cast<float>(m_animation->getLoops());
        const unsigned loop = static_cast<unsigned>(t);
        // With 2 loops, time 0.6 becomes 1.2: pass 1 begins, frames restart from the first, and t
        // is 0.2.
        if (loop > m_executedLoops)
        {
            m_nextFrame = 0;
            m_executedLoops = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    const std::vector<AnimationFrame*>& frames = m_animation->getFrames();
    for (std::size_t i = m_nextFrame; i < frames.size(); ++i)
    {
        if (m_splitTimes[i] > t)
            break;
        sprite->setSpriteFrame(frames[i]->getSpriteFrame());
        m_nextFrame = i + 1;
    }
}

void Animate::stop()
{
    // m_originalFrame is set only when the animation restores it, so otherwise the last frame
    // stays.
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite != nullptr && m_originalFrame != nullptr)
        sprite->setSpriteFrame(m_originalFrame.get());
    m_originalFrame.reset();
    ActionInterval::stop();
}

} // namespace engine
