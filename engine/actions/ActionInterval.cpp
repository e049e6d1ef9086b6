/*
 * Turns frame times into progress for timed actions.
 */
#include "actions/ActionInterval.h"

#include <limits>

namespace engine {

bool ActionInterval::initWithDuration(float seconds)
{
    m_duration = seconds == 0.0f ? std::numeric_limits<float>::min() : seconds;
    m_elapsed = 0.0;
    m_firstTick = true;
    m_done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstTick = true;
    m_done = false;
}

void ActionInterval::step(float dt)
{
    // The first step discards dt. With a duration of 1 and dt of 0.25, progress runs 0, 0.25, 0.5,
    // 0.75, 1, so five steps are needed.
    if (m_firstTick)
    {
        m_firstTick = false;
        m_elapsed = 0.0;
    }
    else
    {
        m_elapsed += dt;
    }
    m_done = m_elapsed >= m_duration;
    if (m_done)
        update(1.0f);
    else
        updateSeconds(m_elapsed);
}

bool ActionInterval::isDone() const
{
    return m_done;
}

} // namespace engine
