/*
 * Moves a node's colour to a fixed end colour. create() stores the end, startWithTarget() samples
 * the start, and update() blends the two, so it needs the start colour to be set first.
 */
#include "actions/TintTo.h"

#include "actions/detail/ChannelLerp.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

TintTo* TintTo::create(float seconds, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return create(seconds, Color3B(red, green, blue));
}

TintTo* TintTo::create(float seconds, const Color3B& color)
{
    auto* action = new TintTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, color));
}

bool TintTo::initWithDuration(float seconds, const Color3B& color)
{
    m_endColor = color;
    return ActionInterval::initWithDuration(seconds);
}

TintTo* TintTo::clone() const
{
    return TintTo::create(m_duration, m_endColor);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Sampled here rather than in create(), so the blend begins from whatever colour the node has
    // when the action starts.
    m_startColor = target->getColor();
}

void TintTo::update(float time)
{
    if (m_target == nullptr)
        return;
    // Each channel blends on its own: from 255 to 0 at time 0.25 gives 191.25, stored as 191.
    m_target->setColor({detail::lerpChannel(m_startColor.r, m_endColor.r, time),
                        detail::lerpChannel(m_startColor.g, m_endColor.g, time),
                        detail::lerpChannel(m_startColor.b, m_endColor.b, time)});
}

} // namespace engine
