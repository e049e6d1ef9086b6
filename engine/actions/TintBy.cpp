/*
 * Shifts a node's colour by signed amounts per channel, blending from the colour read in
 * startWithTarget. Later updates work from that stored colour, so a colour set by other code while
 * this runs is overwritten at the next update.
 */
#include "actions/TintBy.h"

#include "actions/detail/ChannelLerp.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

namespace {

std::uint8_t shiftedChannel(std::uint8_t start, std::int16_t delta, float time)
{
    // The sum is formed as an int and passed on as a float, so it can leave the 0..255 range
    // without wrapping: start 200 with delta 100 heads for 300, not 44.
    return detail::lerpChannel(start, static_cast<float>(start + delta), time);
}

} // namespace

TintBy* TintBy::create(float seconds, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue)
{
    auto* action = new TintBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(seconds, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float seconds, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue)
{
    m_deltaRed = deltaRed;
    m_deltaGreen = deltaGreen;
    m_deltaBlue = deltaBlue;
    return ActionInterval::initWithDuration(seconds);
}

TintBy* TintBy::clone() const
{
    return TintBy::create(m_duration, m_deltaRed, m_deltaGreen, m_deltaBlue);
}

TintBy* TintBy::reverse() const
{
    // Negating an int16_t yields an int, hence the casts. Deltas of 40, -20, 0 become -40, 20, 0,
    // applied to the colour the node has when the reversed action starts.
    return TintBy::create(m_duration, static_cast<std::int16_t>(-m_deltaRed), static_cast<std::int16_t>(-m_deltaGreen),
                          static_cast<std::int16_t>(-m_deltaBlue));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startColor = target->getColor();
}

void TintBy::update(float time)
{
    if (m_target == nullptr)
        return;
    m_target->setColor({shiftedChannel(m_startColor.r, m_deltaRed, time),
                        shiftedChannel(m_startColor.g, m_deltaGreen, time),
                        shiftedChannel(m_startColor.b, m_deltaBlue, time)});
}

} // namespace engine
