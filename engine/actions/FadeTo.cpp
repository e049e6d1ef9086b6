/*
 * Fades by blending from the opacity read in startWithTarget to a fixed end value, so
 * startWithTarget has to run before update.
 */
#include "actions/FadeTo.h"

#include "actions/detail/ChannelLerp.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity)
{
    auto* action = new FadeTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, opacity));
}

bool FadeTo::initWithDuration(float seconds, std::uint8_t opacity)
{
    m_endOpacity = opacity;
    return ActionInterval::initWithDuration(seconds);
}

FadeTo* FadeTo::clone() const
{
    // The start opacity is not passed on; the copy reads its own when it starts.
    return FadeTo::create(m_duration, m_endOpacity);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startOpacity = target->getOpacity();
}

void FadeTo::update(float time)
{
    if (m_target == nullptr)
        return;
    m_target->setOpacity(detail::lerpChannel(m_startOpacity, m_endOpacity, time));
}

} // namespace engine
