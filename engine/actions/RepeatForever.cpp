/*
 * Steps an inner interval action and restarts it whenever it reports done, carrying the time past
 * its end into the next pass so that the loop does not drift.
 */
#include "actions/RepeatForever.h"

#include <cmath>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (action == nullptr)
        return nullptr;
    auto* repeat = new RepeatForever();
    repeat->m_inner.reset(action);
    repeat->initWithDuration(action->getDuration());
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    m_inner->step(dt);
    if (!m_inner->isDone())
        return;
    // Carry the time past the pass's end into the next pass.
    const double pass = m_inner->getDuration();
    double overshoot = double(m_inner->getElapsed()) - pass;
    // A step restarts the action once, so whole passes in the excess are dropped: with a 1 s pass,
    // 2.3 s over becomes 0.3 s.
    if (pass > 0.0 && overshoot > pass)
        overshoot = std::fmod(overshoot, pass);
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    // A Repeat, for one, ignores dt on its first tick; without this zero step the overshoot would
    // be lost.
    m_inner->step(0.0f);
    if (overshoot > 0.0)
        m_inner->step(static_cast<float>(overshoot));
}

RepeatForever* RepeatForever::clone() const
{
    Action* copy = m_inner->clone();
    return copy != nullptr ? create(static_cast<ActionInterval*>(copy)) : nullptr;
}

RepeatForever* RepeatForever::reverse() const
{
    Action* reversed = m_inner->reverse();
    return reversed != nullptr ? create(static_cast<ActionInterval*>(reversed)) : nullptr;
}

} // namespace engine
