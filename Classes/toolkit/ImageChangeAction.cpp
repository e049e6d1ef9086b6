/*
 * Hands the image swap to a second action on the target instead of doing it in its own steps. The
 * init overloads store the file name and the duration; startWithTarget builds a one-frame
 * animation and runs it, behind a wait when the duration is not 0. The duration thus also chooses
 * between the two paths.
 */
#include "toolkit/ImageChangeAction.h"

#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "render/Animate.h"
#include "render/FrameAnimation.h"
#include "scene/Node.h"

namespace game {

namespace {
// With a delay of 1.5 s the sequence lasts 1.6 s: the wait, then this one frame.
constexpr float kFrameSeconds = 0.1f;
} // namespace

ImageChangeAction* ImageChangeAction::create(const std::string& fileName, float delay)
{
    auto* action = new ImageChangeAction();
    return engine::autoreleasedIfInitialised(action, action->init(fileName, delay));
}

ImageChangeAction* ImageChangeAction::create(const std::string& fileName)
{
    auto* action = new ImageChangeAction();
    return engine::autoreleasedIfInitialised(action, action->init(fileName));
}

bool ImageChangeAction::init(const std::string& fileName, float delay)
{
    if (!initWithDuration(delay))
        return false;
    m_fileName = fileName;
    return true;
}

bool ImageChangeAction::init(const std::string& fileName)
{
    // Exactly 0, not raised: done at its first step.
    setDuration(0.0f);
    m_fileName = fileName;
    return true;
}

void ImageChangeAction::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target == nullptr)
        return;
    engine::FrameAnimation* animation = engine::FrameAnimation::create();
    animation->addSpriteFrameWithFile(m_fileName);
    animation->setDelayPerUnit(kFrameSeconds);
    // The new image has to stay once the single frame is over; restoring would bring the old
    // picture back.
    animation->setRestoreOriginalFrame(false);
    engine::Animate* show = engine::Animate::create(animation);
    // Without a delay the image changes at the first step; a zero DelayTime would hold it back a frame.
    if (m_duration == 0.0f)
        target->runAction(show);
    else
        target->runAction(engine::Sequence::create(engine::DelayTime::create(m_duration), show));
}

ImageChangeAction* ImageChangeAction::clone() const
{
    // The copy of a zero-duration action takes the overload without a delay to keep exactly 0,
    // which startWithTarget tests for.
    return m_duration == 0.0f ? create(m_fileName) : create(m_fileName, m_duration);
}

} // namespace game
