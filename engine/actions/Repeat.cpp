/*
 * Runs an inner action repeatedly by counting finished passes. step, update and updateSeconds all
 * feed advanceTo, which closes the passes whose end has come and then positions the current one.
 * m_completed, reset by startWithTarget, also decides when the repeat is done.
 */
#include "actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (action == nullptr)
        return nullptr;
    auto* repeat = new Repeat();
    repeat->m_inner.reset(action);
    repeat->m_times = times;
    repeat->initWithDuration(static_cast<float>(double(action->getDuration()) * times));
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    if (m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::step(float dt)
{
    // The first tick counts as time 0 and its dt is dropped.
    if (m_firstTick)
    {
        m_firstTick = false;
        m_elapsed = 0.0;
    }
    else
    {
        m_elapsed += dt;
    }
    advanceTo(m_elapsed, false);
    m_done = m_completed >= m_times;
}

void Repeat::update(float time)
{
    advanceTo(time * double(m_duration), time >= 1.0f);
}

void Repeat::updateSeconds(double seconds)
{
    advanceTo(seconds, false);
}

bool Repeat::isDone() const
{
    return m_completed >= m_times;
}

void Repeat::advanceTo(double seconds, bool finish)
{
    const double pass = m_inner->getDuration();
    // A long frame can close several passes: with 0.5 s passes, 1.2 s ends two and puts the third
    // at 0.2 s. Zero-length passes all run at once, and finish closes the rest even if rounding
    // left the time short.
    while (m_completed < m_times && (finish || pass <= 0.0 || seconds >= double(m_completed + 1) * pass))
    {
        m_inner->update(1.0f);
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times)
            m_inner->startWithTarget(m_target);
    }
    if (m_completed < m_times)
    {
        m_inner->updateSeconds(seconds - double(m_completed) * pass);
    }
}

Repeat* Repeat::clone() const
{
    Action* copy = m_inner->clone();
    return copy != nullptr ? create(static_cast<FiniteTimeAction*>(copy), static_cast<unsigned>(m_times)) : nullptr;
}

Repeat* Repeat::reverse() const
{
    Action* reversed = m_inner->reverse();
    return reversed != nullptr ? create(static_cast<FiniteTimeAction*>(reversed), static_cast<unsigned>(m_times))
                               : nullptr;
}

} // namespace engine
